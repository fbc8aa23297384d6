// CVeldDoc: the import of older keyword data sets from File>New: one data set read into
// the new document, or every "*.dat" of a folder read in turn and each saved as a
// data-set file beside its source.

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/data_set_file.h"
#include "model/veld_doc.h"
#include "platform/user_file.h"
#include "platform/ui_services.h"

namespace veld {

namespace {

constexpr int kErrorLogPlot = 17;

void ShowImportError(UiServices& ui, const std::filesystem::path& file, const std::string& strError) {
  // A file that could not be read as text ("<path>: <why>": a pipe, a device, a folder, a
  // binary or too large file) has no format errors to look for, and names its path once.
  const std::string strPath = PathForMessage(file);
  if (strError.starts_with(strPath + ": ")) {
    ui.Message("An error occurred while importing " + strError + ".", MsgIcon::Stop);
    return;
  }
  ui.Message("An error occurred while importing " + strPath + " (" + strError +
                 ").\nCheck for format errors in data set.",
             MsgIcon::Stop);
}

// The data set read into this document failed: the Error Log shows what its check found.
void ReportImportError(CVeldDoc& doc, const std::filesystem::path& file, const std::string& strError) {
  ShowImportError(doc.Ui(), file, strError);
  doc.m_nPlotType = kErrorLogPlot;
}

}  // namespace

int CVeldDoc::ImportDosDataSets(int bFromNewDataSet) {
  DosImportRequest rq;
  if (bFromNewDataSet) rq.bShowReplaceWarning = 0;
  if (!m_ui.RunDosImportWizard(rq)) return 0;

  if (!rq.bConvertAll) {
    std::string strError;
    if (ReadDosDataSet(rq.strFileName, strError))
      SetModifiedFlag();
    else
      ReportImportError(*this, rq.strFileName, strError);
    UpdateAllViews(6);
    return 1;
  }

  // The folder of the typed or browsed name; a bare name stands for the current folder.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = fs::path(rq.strFileName).parent_path();
  if (folder.empty()) folder = fs::current_path(ec);
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsDosDataSetPath(it->path()) && !it->is_directory(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());  // a steady order whatever the file system lists

  // Each file becomes a data set of its own: read into a fresh document, nothing of the
  // files before it (their wells, their values) carries over, and this document stays as it is.
  int nConverted = 0;
  for (const fs::path& file : files) {
    CVeldDoc converted(m_ui, m_profile);
    converted.CreatePlotFonts();
    std::string strError;
    if (converted.ReadDosDataSet(file, strError)) {
      fs::path target = file;
      target.replace_extension(".vdr");
      if (converted.OnSaveDocument(target)) ++nConverted;
    } else {
      ShowImportError(m_ui, file, strError);
    }
  }
  m_ui.Message(
      "Successful conversion of " + std::to_string(nConverted) + " data sets from DOS to Windows format!",
      MsgIcon::Information);
  UpdateAllViews(6);
  return 1;
}

int CVeldDoc::OpenDosDataSet(const std::filesystem::path& path) {
  CreatePlotFonts();
  std::string strError;
  if (!ReadDosDataSet(path, strError)) {
    ReportImportError(*this, path, strError);
    return 0;
  }
  SetModifiedFlag();
  return 1;
}

}  // namespace veld
