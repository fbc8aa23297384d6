#pragma once
// The "Annotations" sheet of Edit>Annotations: the title, the seven lines of project
// information and the end notes of the report, on three pages that edit an
// AnnotationsRecord. Apply stores the record into the document and refreshes the view;
// Cancel after an Apply puts back the record the sheet was opened with. The Project Info
// page also serves the new-data-set wizards, where it shows the title field as well.

#include <array>
#include <string>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "model/annotations_record.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace veld {

class CVeldDoc;

class CTitlePage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CTitlePage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  std::string m_strTitle;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QLineEdit* m_pTitle;
};

class CProjectInfoPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CProjectInfoPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // The seven project texts and the title (the end notes of the record are not the page's).
  void SetValues(const AnnotationsRecord& rec);
  void GetValues(AnnotationsRecord& rec) const;
  // Before the page is first shown: the title label and field are shown too (wizards).
  void ShowTitle(bool bShow) { m_bShowTitle = bShow; }

  bool OnInitDialog() override;
  // Validates; the seven texts become the defaults of new data sets.
  bool OnKillActive() override;
  // Empties the seven texts and, when it is shown, the title.
  void OnClearAll();

  AnnotationsRecord m_values;
  bool m_bShowTitle = false;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  std::array<QLineEdit*, 7> m_pFields{};
  QLabel* m_pTitleLabel;
  QLineEdit* m_pTitle;
};

class CEndNotesPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CEndNotesPage(const FrameworkEnv& env, QWidget* pParent = nullptr);
  std::string m_strNotes;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  QPlainTextEdit* m_pNotes;
};

class CAnnotationsSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  explicit CAnnotationsSheet(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // The record into the pages; it is also what Revert puts back.
  void LoadFromDocument(CVeldDoc& doc, const AnnotationsRecord& rec);
  // The texts as the pages hold them now.
  AnnotationsRecord GetRecord() const;
  // The pages' texts into the document (which is marked modified).
  void StoreToDocument(CVeldDoc& doc) const;

  bool ApplyChanges() override;
  bool RevertChanges() override;

  CTitlePage m_pageTitle;
  CProjectInfoPage m_pageProjectInfo;
  CEndNotesPage m_pageEndNotes;

private:
  CVeldDoc* m_pDoc = nullptr;
  AnnotationsRecord m_backup;
};

// Runs the sheet on the document's record, opened at the Title page; true after OK, with
// the edited texts in the record.
bool RunAnnotationsSheet(const FrameworkEnv& env, CVeldDoc& doc, AnnotationsRecord& rec, QWidget* pParent);

}  // namespace veld
