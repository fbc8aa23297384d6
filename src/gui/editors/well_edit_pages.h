#pragma once
// The field pages of the well editor. Each page moves values between its fields and the
// sheet's WellEditRecord (DoDataExchange); the sheet hands the record to the document.
// Fields carry object names (the tests find them by name) and tool tips; unit labels
// beside the fields show the well's units when the page becomes active.
//
// A disabled field is not checked when the page is left: it keeps the record's value, and
// a refusal could not be answered at a field the user cannot reach.

#include <QString>
#include <string>
#include <vector>

#include "gui/framework/my_property_page.h"
#include "model/well_edit_record.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace veld {

class CNumberEdit;
class CTipEdit;

// What the pages share: the record, the unit texts, and the building of labelled rows.
class CWellEditPage : public CMyPropertyPage {
  Q_OBJECT
public:
  void SetRecord(WellEditRecord* pRec) { m_pRec = pRec; }
  // The well's length, time and rate unit texts.
  void SetUnits(const std::string& strLength, const std::string& strTime, const std::string& strRate);
  bool OnInitDialog() override;
  bool OnSetActive() override;

protected:
  CWellEditPage(const FrameworkEnv& env, const QString& strCaption, const char* pszHelpKey, QWidget* pParent);
  // A labelled number field in the next row; a length unit label beside it when bLength.
  CNumberEdit* AddNumber(const QString& strLabel, const char* pszName, const QString& strTip,
                         bool bLength = true);
  CTipEdit* AddText(const QString& strLabel, const char* pszName, const QString& strTip);
  QComboBox* AddCombo(const QString& strLabel, const char* pszName, const QStringList& items,
                      const QString& strTip, QLabel** ppLabel = nullptr);
  QCheckBox* AddCheck(const QString& strText, const char* pszName, const QString& strTip = QString());
  // Enabling of the fields by the page's switches.
  virtual void UpdateControls() {}

  WellEditRecord* m_pRec = nullptr;
  std::string m_strLengthUnits = "ft";
  std::string m_strTimeUnits = "min";
  std::string m_strRateUnits = "cu. ft/min";
  QGridLayout* m_pGrid;
  std::vector<QLabel*> m_lengthLabels;

private:
  int m_nRow = 0;
};

class CWellEditGeneral : public CWellEditPage {
  Q_OBJECT
public:
  explicit CWellEditGeneral(const FrameworkEnv& env, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CTipEdit* m_pName;
  CNumberEdit *m_pX, *m_pY;
};

class CWellEditConstruction : public CWellEditPage {
  Q_OBJECT
public:
  explicit CWellEditConstruction(const FrameworkEnv& env, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;
  void UpdateControls() override;

private:
  QComboBox* m_pConfig;
  CNumberEdit *m_pD, *m_pL, *m_pZ, *m_pZh, *m_pLh;
  QComboBox* m_pUnit;
  QLabel* m_pUnitLabel = nullptr;
};

class CWellEditRadius : public CWellEditPage {
  Q_OBJECT
public:
  explicit CWellEditRadius(const FrameworkEnv& env, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;
  void UpdateControls() override;

private:
  CNumberEdit *m_pRc, *m_pRw, *m_pRsk, *m_pReq, *m_pRp;
};

class CConstantHeadPage : public CWellEditPage {
  Q_OBJECT
public:
  explicit CConstantHeadPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CNumberEdit* m_pHead;
  QCheckBox* m_pMultiRate;
};

class CWellOptions : public CWellEditPage {
  Q_OBJECT
public:
  explicit CWellOptions(const FrameworkEnv& env, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;
  void UpdateControls() override;

private:
  QCheckBox *m_pShowObs, *m_pShowRates, *m_pActive;
};

class CWellGeneralSlug : public CWellEditPage {
  Q_OBJECT
public:
  explicit CWellGeneralSlug(const FrameworkEnv& env, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;
  void UpdateControls() override;

private:
  CTipEdit* m_pName;
  CNumberEdit *m_pH0, *m_pH, *m_pX, *m_pY;
};

class CWellAquifer : public CWellEditPage {
  Q_OBJECT
public:
  explicit CWellAquifer(const FrameworkEnv& env, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CNumberEdit *m_pB, *m_pKzKr;
};

class CWellConstructionSlug : public CWellEditPage {
  Q_OBJECT
public:
  explicit CWellConstructionSlug(const FrameworkEnv& env, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CNumberEdit *m_pL, *m_pD, *m_pT;
};

class CWellCorrection : public CWellEditPage {
  Q_OBJECT
public:
  explicit CWellCorrection(const FrameworkEnv& env, QWidget* pParent = nullptr);

protected:
  void DoDataExchange(CDataExchange& dx) override;
  void UpdateControls() override;

private:
  QCheckBox* m_pFriction;
  CNumberEdit *m_pViscosity, *m_pGravity;
  QCheckBox* m_pEffective;
  QComboBox* m_pMethod;
  CNumberEdit *m_pPorosity, *m_pExpectedH0;
};

}  // namespace veld
