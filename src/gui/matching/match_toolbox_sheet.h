#pragma once
// Match > Toolbox: the current solution's parameters adjusted by hand while the
// plots follow. The Tweak tab moves the selected parameter in equal steps (ratios
// when its minimum and value are positive, differences otherwise) between its
// minimum and maximum, applying each change when asked to; the Parameters tab edits
// values, bounds and active flags; the Options tab is the automatic sheet's. Cancel after an Apply restores
// the values the data set had when the sheet opened.

#include <QString>
#include <vector>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "gui/matching/auto_match_sheet.h"
#include "gui/matching/parameter_grid_page.h"
#include "platform/ui_services.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QScrollBar;

namespace veld {

class CVeldDoc;

// The tweak bar's steps between minimum and maximum.
inline constexpr int kTweakSteps = 200;

// Where a value lies on the bar (0..kTweakSteps, not clamped); a parameter whose
// minimum equals its maximum sits at 0.
int TweakPosition(double v, double lo, double hi);
// The value nSteps steps from v, kept within lo..hi.
double TweakValue(double v, double lo, double hi, int nSteps);

class CTweakPage : public CMyPropertyPage {
  Q_OBJECT
public:
  explicit CTweakPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // The sheet's parameters (internal units; shown times their factors), edited in place.
  void SetParameters(std::vector<MatchParameter>* pParams) { m_pParams = pParams; }
  bool OnInitDialog() override;
  bool OnSetActive() override;
  // A request of the bar, numbered like the view's scroll requests; nThumb is the
  // position of the two thumb requests.
  void OnScroll(int nCode, int nThumb = 0);
  void SelectParameter(int nIndex);  // 1-based
  void RefreshDisplay();

  QListWidget* List() const { return m_pList; }
  QScrollBar* Bar() const { return m_pBar; }
  QLabel* Display() const { return m_pDisplay; }
  QCheckBox* AutoApply() const { return m_pAutoApply; }

private:
  std::vector<MatchParameter>* m_pParams = nullptr;
  int m_nSelected = 1;
  int m_nPosition = 0;
  QListWidget* m_pList;
  QScrollBar* m_pBar;
  QLabel* m_pDisplay;
  QCheckBox* m_pAutoApply;
};

class CMatchToolboxSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  // Tells the active view that matching from the toolbox began.
  CMatchToolboxSheet(const FrameworkEnv& env, CVeldDoc& doc, ToolboxRecord& rec, QWidget* pParent = nullptr);
  // Tells the active view that it ended.
  ~CMatchToolboxSheet() override;

  bool ApplyChanges() override;
  bool RevertChanges() override;

  CTweakPage m_pageTweak;
  CParameterToolboxPage m_pageParameters;
  CMatchOptionsPage m_pageOptions;

private:
  CVeldDoc& m_doc;
  ToolboxRecord& m_rec;
  std::vector<double> m_opening;  // the document's values (1-based) when the sheet opened
  MatchOptionsRecord m_openingOptions;
};

// The document's Match > Toolbox hand-over.
bool RunMatchToolbox(const FrameworkEnv& env, ToolboxRecord& rec, QWidget* pParent);

}  // namespace veld
