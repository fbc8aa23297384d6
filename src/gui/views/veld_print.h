#pragma once
// Printing of a data-set view: the page area inside the document's margins, the
// header and footer of the text pages, the paging of the text pages, and the plot with
// its legend layout, all drawn onto a QPrinter that the caller has configured. The
// dialogs (File > Print, Print Preview, Print Setup) only configure the printer and
// then call PrintView, so that printing to a PDF file needs no dialog at all.

#include <QRect>
#include <ctime>
#include <memory>

class QPainter;
class QPrinter;

namespace veld {

class CVeldDoc;
class CVeldView;
class Profile;
struct CLegendRecord;

// The printer's own unprintable border is estimated as half the difference between a
// Letter sheet and the printable area.
inline constexpr double kLetterShortInches = 8.5;
inline constexpr double kLetterLongInches = 11.0;

// What a document margin adds to the printer's border, in 0.01 mm, truncated toward
// zero; a margin inside the border adds nothing (never a negative margin).
int ExtraMarginHundredthsMm(double dMarginInches, double dBorderInches);

// The margins applied to a page, in device units.
struct PrintMargins {
  int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
};

// The page area inside the document's margins: rcPrintable is the printable area in
// device units with the given resolutions.
QRect ApplyPageMargins(const CVeldDoc& doc, const QRect& rcPrintable, double dDpiX, double dDpiY,
                       bool bLandscape, PrintMargins* pApplied = nullptr);

// The printed pages of a text page of nLines lines at nLinesPerPage lines a page: a
// partial last page counts, an exact fit adds no blank page; an empty page still prints one.
int TextPageCount(int nLines, int nLinesPerPage);

// One print job for the pages of several PrintView calls (a batch): a printer that writes
// a file gets every page in that one file instead of each call replacing the one before.
class CPrintJob {
public:
  explicit CPrintJob(QPrinter& printer);
  ~CPrintJob();
  CPrintJob(const CPrintJob&) = delete;
  CPrintJob& operator=(const CPrintJob&) = delete;
  // The painter for the next page: the job starts at the first call, every later call
  // begins a new page. nullptr when the printer cannot start or take another page.
  QPainter* NextPage();
  // Finishes the job (the file is written); the destructor does it too.
  void End();

private:
  QPrinter& m_printer;
  std::unique_ptr<QPainter> m_pPainter;
};

struct CPrintOptions {
  int nLanguage = 0;     // report captions
  std::time_t tNow = 0;  // the date and time the pages show; 0: now
  bool bPreview = false;
  int nScreenDpi = 96;                     // the screen's resolution, for the printer scale
  CLegendRecord* pLegendRecord = nullptr;  // receives what the legend placed
  CPrintJob* pJob = nullptr;               // the pages continue this job; null: a job of their own
};

// Prints the view's current mode on the printer, in the printer's page range (all pages
// when none is set). The orientation is the printer's page layout's. Returns the number
// of pages printed (0 when the painter could not start on the printer).
int PrintView(CVeldView& view, QPrinter& printer, const CPrintOptions& options = {});

// The printer every print starts from; File > Print Setup and the print dialog change it.
QPrinter& DefaultPrinter();
// The process-wide landscape flag: follows the printer of the last print dialog.
int GetPrintLandscape();
void SetPrintLandscape(int bLandscape);
// The process-wide choice of File > Page Setup to rotate the y-axis label of printed plots
// whatever the data set's own rotate flag says.
int GetForceYLabelRotation();
void SetForceYLabelRotation(int bForce);
// "Settings"/"PageOrientation": read at start (into the flag and the default printer)
// and written at exit.
void LoadPageOrientation(Profile& profile);
void SavePageOrientation(Profile& profile);

}  // namespace veld
