#pragma once
// The well editor's Symbols and Curves pages: how the views draw the well's data and its
// computed curves. Like the field pages they move values between fields and the sheet's
// WellEditRecord; a colour button opens the colour dialog on the current colour.

#include "gui/framework/my_check_list_page.h"
#include "model/well_edit_record.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;

namespace veld {

class CIntegerEdit;

// A colour button and the colour it holds (COLORREF).
class CColorButton;

class CWellSymbols : public CMySymbolsPage {
  Q_OBJECT
public:
  explicit CWellSymbols(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetRecord(WellEditRecord* pRec) { m_pRec = pRec; }
  bool OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  void UpdateControls();
  WellEditRecord* m_pRec = nullptr;
  QComboBox *m_pSymbol, *m_pSize, *m_pDerivSymbol, *m_pDerivSize;
  CIntegerEdit *m_pThickness, *m_pDerivThickness;
  CColorButton *m_pColor, *m_pDerivColor;
  QCheckBox* m_pSameAsData;
};

class CWellCurves : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CWellCurves(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetRecord(WellEditRecord* pRec) { m_pRec = pRec; }
  bool OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  void UpdateControls();
  WellEditRecord* m_pRec = nullptr;
  QComboBox *m_pTypeStyle, *m_pDerivStyle, *m_pDischargeStyle;
  CIntegerEdit *m_pTypeThickness, *m_pDerivThickness, *m_pDischargeThickness;
  CColorButton *m_pTypeColor, *m_pDerivColor, *m_pDischargeColor;
  QCheckBox* m_pSameAsType;
};

}  // namespace veld
