#pragma once
// The "Aquifer/Aquitard Properties" sheet and its "Advanced" image-well dialog.
//
// Three ways to open it:
//   Full: Edit>Aquifer Data on a document. Apply stores into the document and
//     refreshes the view; Cancel after Apply puts back what the sheet opened with.
//   Wizard: the Advanced button of the General page inside a new-data-set wizard;
//     no General page (the wizard edits b and Kz/Kr itself), no Apply.
//   BoundariesOnly: the mound calculators' own boundary set; no document at all.

#include <array>

#include "gui/editors/aquifer_pages.h"
#include "gui/framework/my_dialog.h"
#include "gui/framework/my_property_sheet.h"
#include "model/aquifer_record.h"

namespace veld {

class CAQBoundary;
class CIntegerEdit;
class CNumberEdit;
class CVeldDoc;

enum class AquiferSheetMode { Full, Wizard, BoundariesOnly };

class CAquiferDataSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  // nTestType: 1 pumping, 2 slug, 3 constant head.
  CAquiferDataSheet(const FrameworkEnv& env, AquiferSheetMode nMode, int nTestType,
                    QWidget* pParent = nullptr);
  ~CAquiferDataSheet() override;

  // Full mode: the document's record, which is also the backup for Revert.
  void LoadFromDocument(CVeldDoc& doc);
  void LoadFromDocument(CVeldDoc& doc, const AquiferRecord& rec);
  // Wizard mode: every value but b and Kz/Kr, without backup or solution work.
  void LoadAdvancedFromDocument(CVeldDoc& doc);
  void StoreAdvancedToDocument(CVeldDoc& doc) const;
  // The exchange of the boundary set with its image-well settings.
  void SetBoundaries(const std::array<CAQBoundary*, kBoundarySides>& boundaries, double dTolerance,
                     int nLimit, int bEnabled);
  void GetBoundaries(const std::array<CAQBoundary*, kBoundarySides>& boundaries, double& dTolerance,
                     int& nLimit, int& bEnabled) const;
  // The record as the pages hold it now.
  AquiferRecord GetRecord() const;
  void SetLengthUnits(const std::string& str);

  bool OnInitDialog() override;
  bool ApplyChanges() override;
  bool RevertChanges() override;

  AquiferSheetMode GetMode() const { return m_nMode; }
  int GetTestType() const { return m_nTestType; }

  CAquiferGeneralPage m_pageGeneral;
  CAquitardPage m_pageAquitard;
  CAquiferDoublePorosityPage m_pageDoublePorosity;
  CAquiferFracturePage m_pageFracture;
  CAquiferWedgePage m_pageWedge;
  CAquiferTrenchPage m_pageTrench;
  CAquiferBoundariesPage m_pageBoundaries;

private:
  void SetRecord(const AquiferRecord& rec);
  // The value pages in their order on the sheet.
  std::array<CAquiferValuesPage*, 6> ValuePages();
  std::array<const CAquiferValuesPage*, 6> ValuePages() const;
  void Refresh();

  AquiferSheetMode m_nMode;
  int m_nTestType;
  CVeldDoc* m_pDoc = nullptr;  // full mode only
  AquiferRecord m_record;      // what the sheet opened with: the backup, and the values no page shows
};

// Runs the sheet in full mode on the document's record; true after OK, with the
// edited values in the record.
bool RunAquiferDataSheet(const FrameworkEnv& env, CVeldDoc& doc, AquiferRecord& rec, QWidget* pParent);

class CImageWellOptionsDlg : public CMyDialog {
  Q_OBJECT
public:
  explicit CImageWellOptionsDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);

  double m_dTolerance = 0.00001;
  int m_nReflectionLimit = 1000;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CNumberEdit* m_pTolerance;
  CIntegerEdit* m_pMaximum;
};

}  // namespace veld
