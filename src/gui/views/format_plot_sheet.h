#pragma once
// View > Format on a plot: the "Format Plot" sheet with its Graph, X Axis, Y Axis,
// Legend, Family, Theis Curve and Fitted pages over a CPlotFormat record. Apply
// sends the edited record to the view (0x505), Revert the record as it came in.

#include <QString>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "model/display_formats.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace veld {

class CIntegerEdit;
class CNumberEdit;

// The Graph page.
class CAxisOptionsPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CAxisOptionsPage(const FrameworkEnv& env, CPlotFormat& format, QWidget* pParent = nullptr);
  QCheckBox* GraphPaper() const { return m_pGraphPaper; }
  QRadioButton* AllTicks() const { return m_pAllTicks; }
  CNumberEdit* Magnification() const { return m_pMagnification; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  void EnableTicks();
  CPlotFormat& m_f;
  int m_nTicks = 0;  // 0 all ticks, 1 major ticks only
  CIntegerEdit *m_pBorder, *m_pTicks;
  QCheckBox *m_pOrigin, *m_pGraphPaper, *m_pBase10;
  QRadioButton *m_pAllTicks, *m_pMajorOnly;
  CNumberEdit* m_pMagnification;
};

// The X Axis and Y Axis pages.
class CAxisPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CAxisPage(const FrameworkEnv& env, CAxisFormat& axis, bool bX, QWidget* pParent = nullptr);
  QCheckBox* Auto() const { return m_pAuto; }
  CNumberEdit* Min() const { return m_pMin; }
  CNumberEdit* Max() const { return m_pMax; }
  CIntegerEdit* Major() const { return m_pMajor; }
  QComboBox* Title() const { return m_pTitle; }

protected:
  void DoDataExchange(CDataExchange& dx) override;
  bool OnSetActive() override;

private:
  void OnAuto();
  void EnableFields();
  CAxisFormat& m_a;
  const bool m_bX;
  QCheckBox* m_pAuto;
  CNumberEdit *m_pMin, *m_pMax;
  CIntegerEdit *m_pMajor, *m_pMinor, *m_pSpacing;
  QComboBox *m_pTitle, *m_pUnits;
};

class CXAxisPage : public CAxisPage {
  Q_OBJECT
public:
  CXAxisPage(const FrameworkEnv& env, CAxisFormat& axis, QWidget* pParent = nullptr)
      : CAxisPage(env, axis, true, pParent) {}
};

class CYAxisPage : public CAxisPage {
  Q_OBJECT
public:
  CYAxisPage(const FrameworkEnv& env, CAxisFormat& axis, QWidget* pParent = nullptr)
      : CAxisPage(env, axis, false, pParent) {}
};

// The Legend page.
class CFormatLegendPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CFormatLegendPage(const FrameworkEnv& env, CPlotFormat& format, QWidget* pParent = nullptr);
  QComboBox* Style() const { return m_pStyle; }
  QCheckBox* ShowCheck(int i) const { return m_show[static_cast<std::size_t>(i)]; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  void OnFont();
  void OnColor();
  void OnBrowse();
  CPlotFormat& m_f;
  int m_nChooser = 0;  // 0 standard text, 1 title, 2 project information
  std::array<QRadioButton*, 3> m_choosers{};
  QComboBox* m_pStyle;
  QLineEdit* m_pLogo;
  std::array<QCheckBox*, 6> m_show{};
};

// The Family, Theis Curve and Fitted pages: the pen of one curve kind (0, 1, 2).
class CFormatCurvePage : public CMyPropertyPage {
  Q_OBJECT
public:
  CFormatCurvePage(const FrameworkEnv& env, CPlotFormat& format, int nCurve, QWidget* pParent = nullptr);
  QComboBox* Style() const { return m_pStyle; }
  CIntegerEdit* Thickness() const { return m_pThickness; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CPlotFormat& m_f;
  const std::size_t m_nCurve;
  QComboBox* m_pStyle;
  CIntegerEdit* m_pThickness;
};

class CFormatPlotSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  CFormatPlotSheet(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetFormat(const CPlotFormat& format);
  void GetFormat(CPlotFormat& format) const { format = m_format; }
  bool ApplyChanges() override;
  bool RevertChanges() override;

  CAxisOptionsPage& GraphPage() { return m_graph; }
  CAxisPage& XAxisPage() { return m_xAxis; }
  CAxisPage& YAxisPage() { return m_yAxis; }
  CFormatLegendPage& LegendPage() { return m_legend; }
  CFormatCurvePage& CurvePage(int i) { return i == 0 ? m_family : i == 1 ? m_theis : m_fitted; }

private:
  CPlotFormat m_format;    // what the pages edit
  CPlotFormat m_original;  // as it came in: Revert sends it back
  CAxisOptionsPage m_graph;
  CXAxisPage m_xAxis;
  CYAxisPage m_yAxis;
  CFormatLegendPage m_legend;
  CFormatCurvePage m_family, m_theis, m_fitted;
};

}  // namespace veld
