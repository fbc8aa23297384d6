/*
 * Lets the user pick one solution from the document's catalogue, or none, and checks the pick
 * against what is known of the data. FillTree rebuilds the tree from the catalogue, keeping
 * solutions of the page's test type that pass every checked filter; each row carries its catalogue
 * index, from which the selection is turned back into a solution. The highlighted row becomes
 * m_nChosenCode once CheckSelection accepts it, which happens when the page is left. A code of 0
 * stands for no solution and goes with the inactive box. Test type, chosen code and data facts
 * have to be set before OnInitDialog, which builds the lists from the first two.
 */
#include "gui/matching/solution_sheet.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "gui/framework/quick_tip_ctrl.h"
#include "model/veld_doc.h"
#include "solutions/solution_base.h"

namespace veld {

namespace {

constexpr const char* kSelectSolution = "Select a solution.";

// Tree items carry the solution's place in the catalogue; -1 on the group roots.
constexpr int kIndexRole = Qt::UserRole;

// One line of the filter check list. It is offered for a single test type, and a solution stays in
// the tree while the line is checked only if keeps returns true for it.
struct FilterItem {
  int nTestType;
  const char* pText;
  std::function<bool(const CSolutionBase&)> keeps;
};

bool Recovery(const CSolutionBase& s) {
  return s.m_bRecovery || s.UsesRecoveryPeriodOnly();
}

// The table is built once and lives until the program ends, so the pointers handed out by
// FiltersOf stay valid. The order of the entries within a test type is also the order of the list
// rows and of m_filterStates, which are matched by position.
const std::vector<FilterItem>& FilterItems() {
  static const std::vector<FilterItem> items = {
      {kTestPumping, "Wellbore storage", [](const CSolutionBase& s) { return s.m_bWellboreStorage; }},
      {kTestPumping, "Wellbore skin", [](const CSolutionBase& s) { return s.m_bSkin; }},
      {kTestPumping, "Partial penetration", [](const CSolutionBase& s) { return s.m_bPartialPenetration; }},
      {kTestPumping, "Variable rate", [](const CSolutionBase& s) { return s.m_bVariableRate; }},
      {kTestPumping, "Recovery", Recovery},
      {kTestPumping, "Straight-line methods", [](const CSolutionBase& s) { return s.m_bStraightLine; }},
      {kTestPumping, "Step-drawdown tests", [](const CSolutionBase& s) { return s.m_bWellLoss; }},
      {kTestPumping, "Trench", [](const CSolutionBase& s) { return s.m_bTrench; }},
      {kTestPumping, "Horizontal well", [](const CSolutionBase& s) { return s.m_bHorizontal; }},
      {kTestPumping, "Bounded aquifer", [](const CSolutionBase& s) { return s.m_bImageWells; }},
      {kTestPumping, "Delayed OW response", [](const CSolutionBase& s) { return s.m_bChooserFilter; }},
      {kTestConstantHead, "Constant head",
       [](const CSolutionBase& s) { return !s.UsesRecoveryPeriodOnly(); }},
      {kTestConstantHead, "Recovery", Recovery},
      {kTestConstantHead, "Wellbore skin", [](const CSolutionBase& s) { return s.m_bSkin; }},
      {kTestConstantHead, "Partial penetration",
       [](const CSolutionBase& s) { return s.m_bPartialPenetration; }},
      {kTestConstantHead, "Straight-line methods", [](const CSolutionBase& s) { return s.m_bStraightLine; }},
      {kTestSlug, "Wellbore skin", [](const CSolutionBase& s) { return s.m_bSkin; }},
      {kTestSlug, "Partial penetration", [](const CSolutionBase& s) { return s.m_bPartialPenetration; }},
      {kTestSlug, "Inertial effect", [](const CSolutionBase& s) { return s.m_bUnderdamped; }},
      {kTestSlug, "Straight-line methods", [](const CSolutionBase& s) { return s.m_bStraightLine; }},
      {kTestSlug, "Multiwell methods",
       [](const CSolutionBase& s) { return !s.m_bSingleWell && !s.m_bConstantHead; }},
  };
  return items;
}

std::vector<const FilterItem*> FiltersOf(int nTestType) {
  std::vector<const FilterItem*> list;
  for (const FilterItem& item : FilterItems())
    if (item.nTestType == nTestType) list.push_back(&item);
  return list;
}

QString YesNo(const char* pFormat, bool b) {
  return QString::fromLatin1(pFormat).arg(b ? "Yes" : "No");
}

}  // namespace

// One value for the whole program run, 0 until an inactive box is first checked. It lets a later
// chooser bring back the solution that was switched off in an earlier one.
std::uint32_t& CSolutionTree::RememberedCode() {
  static std::uint32_t nCode = 0;
  return nCode;
}

CSolutionTree::CSolutionTree(const FrameworkEnv& env, const CVeldDoc& doc, QWidget* pParent)
    : CMyPropertyPage(env, pParent), m_doc(doc) {
  SetCaption(QStringLiteral("Methods"));
  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QGroupBox(QStringLiteral("Available Solutions"), this);
  auto* pLeftLayout = new QVBoxLayout(pLeft);
  m_pTree = new QTreeWidget(pLeft);
  m_pTree->setHeaderHidden(true);
  m_pTree->setRootIsDecorated(true);
  m_pTree->setDragEnabled(false);
  m_pTree->setMinimumSize(360, 300);
  pLeftLayout->addWidget(m_pTree);
  m_pDescription = new QLabel(pLeft);  // the chosen solution's description
  m_pDescription->setWordWrap(true);
  m_pDescription->setMinimumHeight(48);
  pLeftLayout->addWidget(m_pDescription);
  pLayout->addWidget(pLeft, 3);

  auto* pRight = new QVBoxLayout;
  auto* pExpert = new QGroupBox(QStringLiteral("Solution Expert"), this);
  auto* pExpertLayout = new QVBoxLayout(pExpert);
  m_pFilters = new QListWidget(pExpert);
  pExpertLayout->addWidget(m_pFilters);
  m_pMatches = new QLabel(QStringLiteral("0 matches found"), pExpert);
  m_pMatches->setAlignment(Qt::AlignCenter);
  pExpertLayout->addWidget(m_pMatches);
  pRight->addWidget(pExpert);
  m_pInactive = new QCheckBox(QStringLiteral("&Solution is inactive"), this);
  pRight->addWidget(m_pInactive);
  pLayout->addLayout(pRight, 2);

  connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this] { OnSelChangedTree(); });
  connect(m_pFilters, &QListWidget::itemChanged, this, [this] { OnFilterChange(); });
  // The clicked signal comes from the user alone; the setChecked call in OnInitDialog does not
  // raise it and so does not run OnInactive.
  connect(m_pInactive, &QCheckBox::clicked, this, [this](bool bChecked) { OnInactive(bChecked); });
  m_pTree->installEventFilter(this);
  m_pFilters->installEventFilter(this);
}

// Remembers which list had the focus last, because asking for help can move the focus away before
// ShowHelp runs. The event is only observed and still goes to the base class.
bool CSolutionTree::eventFilter(QObject* pObject, QEvent* pEvent) {
  if (pEvent->type() == QEvent::FocusOut && (pObject == m_pTree || pObject == m_pFilters))
    m_pLastFocus = pObject;
  return CMyPropertyPage::eventFilter(pObject, pEvent);
}

bool CSolutionTree::OnInitDialog() {
  CMyPropertyPage::OnInitDialog();
  // The order matters: FillTree reads the check states from the filter list and hangs its rows
  // under the five roots, so both must exist before it runs.
  FillFilterList();
  static const char* const kRoots[5] = {"Confined Aquifers", "Leaky Confined Aquifers", "Unconfined Aquifers",
                                        "Fractured Aquifers (Double Porosity)",
                                        "Fractured Aquifers (Single Fracture)"};
  for (int i = 0; i < 5; ++i) {
    auto* pRoot = new QTreeWidgetItem(m_pTree, QStringList(QString::fromLatin1(kRoots[i])));
    // A root stands for a group, not a solution; -1 is what makes GetSelectedCode and
    // OnSelChangedTree treat it as no choice.
    pRoot->setData(0, kIndexRole, -1);
    m_roots[static_cast<size_t>(i)] = pRoot;
  }
  FillTree();
  // No chosen code means the dialog opens with the box checked and both lists disabled, though the
  // tree has been filled.
  m_bInactive = m_nChosenCode == 0;
  m_pInactive->setChecked(m_bInactive);
  EnableLists();
  QuickTips().AddTool(m_pFilters, QStringLiteral("Select filters to search for matching solution methods"));
  return true;
}

// Reads m_bInactive, so it has to be called after that flag has changed.
void CSolutionTree::EnableLists() {
  m_pTree->setEnabled(!m_bInactive);
  m_pFilters->setEnabled(!m_bInactive);
}

void CSolutionTree::FillFilterList() {
  // Adding rows and setting their check states would raise itemChanged, and OnFilterChange could
  // then rebuild the tree halfway through the filling.
  const QSignalBlocker block(m_pFilters);
  m_pFilters->clear();
  for (const FilterItem* pItem : FiltersOf(m_nTestType)) {
    auto* p = new QListWidgetItem(QString::fromLatin1(pItem->pText), m_pFilters);
    p->setFlags(p->flags() | Qt::ItemIsUserCheckable);
    p->setCheckState(Qt::Unchecked);
  }
  m_filterStates.assign(static_cast<size_t>(m_pFilters->count()), 0);
}

// Deletes the solutions with their detail lines but keeps the group roots, which m_roots points
// to. Roots are null until OnInitDialog has made them.
void CSolutionTree::ClearTree() {
  for (QTreeWidgetItem* pRoot : m_roots)
    if (pRoot) qDeleteAll(pRoot->takeChildren());
}

void CSolutionTree::ReadFilters() {
  for (int i = 0; i < m_pFilters->count() && i < static_cast<int>(m_filterStates.size()); ++i)
    m_filterStates[static_cast<size_t>(i)] = m_pFilters->item(i)->checkState() == Qt::Checked ? 1 : 0;
}

// Checked filters combine with "and": with Trench and Recovery checked, a solution has to satisfy
// both. With nothing checked, every solution passes.
bool CSolutionTree::Keeps(const CSolutionBase& sol) const {
  const std::vector<const FilterItem*> filters = FiltersOf(m_nTestType);
  for (size_t i = 0; i < filters.size() && i < m_filterStates.size(); ++i)
    if (m_filterStates[i] && !filters[i]->keeps(sol)) return false;
  return true;
}

void CSolutionTree::FillTree() {
  m_pTree->setUpdatesEnabled(false);
  // Signals are held back while rows are removed and added, so the selection handler does not run
  // on a half-built tree. That is why OnSelChangedTree is called by hand at the end.
  const QSignalBlocker block(m_pTree);
  ClearTree();
  // Records the states this tree is built with; OnFilterChange compares against them to see
  // whether a rebuild is needed.
  ReadFilters();
  const CSolutionCatalogue& catalogue = m_doc.m_solutions;
  int nMatches = 0;
  QTreeWidgetItem* pSelected = nullptr;
  for (int i = 0; i < catalogue.GetSize(); ++i) {
    const CSolutionBase* pSol = catalogue[i];
    if (!pSol || pSol->GetTestType() != m_nTestType || !pSol->m_bListed || !Keeps(*pSol)) continue;
    ++nMatches;
    const int nGroup = pSol->GetGroup();
    // Groups 1 to 3 go to roots 0 to 2, and anything below 1 goes to root 0. From group 4 on, the
    // plane fracture flag picks root 4, otherwise root 3.
    int nRoot = std::clamp(nGroup, 1, 4) - 1;
    if (nGroup >= 4) nRoot = pSol->m_bPlaneFracture ? 4 : 3;
    const std::string& strTitle = pSol->GetTitle();
    // Only the part after the first tab is shown, so "A\tB" appears as "B"; a title without a tab
    // is shown whole.
    const size_t nTab = strTitle.find('\t');
    const QString strText =
        QString::fromStdString(nTab == std::string::npos ? strTitle : strTitle.substr(nTab + 1));
    auto* pItem = new QTreeWidgetItem(m_roots[static_cast<size_t>(nRoot)], QStringList(strText));
    pItem->setData(0, kIndexRole, i);
    // The reselection follows the chosen code, not the row that was highlighted before the
    // rebuild. The test for 0 keeps "no solution" from matching anything.
    if (m_nChosenCode != 0 && pSol->GetCode() == m_nChosenCode) pSelected = pItem;

    QStringList details;
    details << QStringLiteral("Reference(s): %1").arg(QString::fromStdString(pSol->GetCitation()));
    // The first flag that holds decides the line: a plane fracture solution is described as such
    // even if it is also a line source.
    if (m_nTestType == kTestSlug) {
      details << QString::fromLatin1(
          pSol->m_bSingleWell || pSol->m_bConstantHead ? "Single well test" : "Single- or multi-well test");
    } else if (pSol->m_bPlaneFracture) {
      details << QStringLiteral("Plane fracture");
    } else if (pSol->m_bTrench) {
      details << QStringLiteral("Trench");
    } else if (pSol->m_bLineSource) {
      details << (pSol->m_bHorizontal ? QStringLiteral("Line source (horizontal)")
                                      : QStringLiteral("Line source"));
    } else {
      details << QStringLiteral("Finite-diameter well");
    }
    if (m_nTestType == kTestPumping) details << YesNo("Wellbore storage: %1", pSol->m_bWellboreStorage);
    details << YesNo("Wellbore skin: %1", pSol->m_bSkin);
    details << YesNo("Partial penetration: %1", pSol->m_bPartialPenetration);
    if (m_nTestType == kTestPumping) details << YesNo("Variable rate: %1", pSol->m_bVariableRate);
    details << (m_nTestType == kTestSlug ? YesNo("Underdamped: %1", pSol->m_bUnderdamped)
                                         : YesNo("Recovery: %1", pSol->m_bRecovery));
    for (const QString& strDetail : details) {
      auto* pDetail = new QTreeWidgetItem(pItem, QStringList(strDetail));
      // Detail lines carry the index of their solution, so selecting one counts as selecting the
      // solution itself.
      pDetail->setData(0, kIndexRole, i);
    }
  }
  if (pSelected) {
    m_pTree->setCurrentItem(pSelected);
    m_pTree->scrollToItem(pSelected);
  }
  m_pTree->setUpdatesEnabled(true);
  m_pMatches->setText(nMatches == 1 ? QStringLiteral("1 match found")
                                    : QStringLiteral("%1 matches found").arg(nMatches));
  OnSelChangedTree();
}

void CSolutionTree::OnSelChangedTree() {
  const QTreeWidgetItem* pItem = m_pTree->currentItem();
  if (!pItem) return;
  const int i = pItem->data(0, kIndexRole).toInt();
  const CSolutionCatalogue& catalogue = m_doc.m_solutions;
  // Group roots carry -1 and fall through to the prompt.
  if (i >= 0 && i < catalogue.GetSize() && catalogue[i])
    m_pDescription->setText(QString::fromStdString(catalogue[i]->GetDescription()));
  else
    m_pDescription->setText(QString::fromLatin1(kSelectSolution));
}

void CSolutionTree::OnFilterChange() {
  for (int i = 0; i < m_pFilters->count() && i < static_cast<int>(m_filterStates.size()); ++i) {
    const int nState = m_pFilters->item(i)->checkState() == Qt::Checked ? 1 : 0;
    // itemChanged reports any change to a row, not just its check mark. The first real difference
    // is enough, since FillTree reads all the states again.
    if (nState != m_filterStates[static_cast<size_t>(i)]) {
      FillTree();
      return;
    }
  }
}

void CSolutionTree::OnInactive(bool bChecked) {
  if (bChecked) {
    // The code must be saved before it is set to 0 below, or unchecking the box would have nothing
    // to restore.
    RememberedCode() = m_nChosenCode;
    ClearTree();
    // Cleared after the tree, because removing rows can move the current item and so write a new
    // description.
    m_pDescription->clear();
    m_pMatches->clear();
    m_nChosenCode = 0;
  } else {
    // The code is restored first so that FillTree can select its row. The prompt is set before
    // that call as well, so that a reselected solution's description replaces it.
    m_nChosenCode = RememberedCode();
    m_pDescription->setText(QString::fromLatin1(kSelectSolution));
    FillTree();
  }
  m_bInactive = bChecked;
  EnableLists();
  m_pLastFocus = m_pInactive;
}

std::uint32_t CSolutionTree::GetSelectedCode() {
  // Tested before the tree is looked at, so that an inactive page answers 0 without a message,
  // whatever row is current.
  if (m_bInactive) return 0;
  const QTreeWidgetItem* pItem = m_pTree->currentItem();
  const int i = pItem ? pItem->data(0, kIndexRole).toInt() : -1;
  const CSolutionCatalogue& catalogue = m_doc.m_solutions;
  if (i >= 0 && i < catalogue.GetSize() && catalogue[i]) return catalogue[i]->GetCode();
  // Nothing or a group is selected: OK would otherwise drop the current solution.
  Env().ui.MessageBox(MessageRequest{"Choose a solution from the list.", "No Selection", MsgIcon::Exclamation,
                                     MsgButtons::Ok});
  return kNoSolutionSelected;
}

void CSolutionTree::ShowBalloonAtSelection(const std::string& strText) {
  BalloonRequest rq;
  rq.strText = strText;
  rq.bIcon = false;
  rq.bSound = false;
  if (const QTreeWidgetItem* pItem = m_pTree->currentItem()) {
    // The rectangle is in viewport coordinates, hence the mapping through the viewport. The
    // balloon points just past the text: a left edge of 40, a text width of 120 and an indentation
    // of 20 give x = 180.
    const QRect rc = m_pTree->visualItemRect(pItem);
    const int nRight =
        rc.left() + m_pTree->fontMetrics().horizontalAdvance(pItem->text(0)) + m_pTree->indentation();
    const QPoint pt = m_pTree->viewport()->mapToGlobal(QPoint(nRight, rc.center().y()));
    rq.ptAnchor = ScreenPoint{pt.x(), pt.y()};
  }
  Env().ui.ShowBalloonTip(rq);
}

// Decides whether the highlighted solution becomes the chosen one. Each refusal returns before
// m_nChosenCode is assigned, so the earlier choice survives; an inactive page is accepted with
// code 0.
bool CSolutionTree::CheckSelection() {
  const std::uint32_t nCode = GetSelectedCode();
  if (nCode == 0) {
    m_nChosenCode = 0;
    return true;
  }
  // GetSelectedCode has already told the user, so no second message is needed; this value must not
  // reach FindSolution as if it were a code.
  if (nCode == kNoSolutionSelected) return false;
  const CSolutionBase* pSol = m_doc.FindSolution(nCode);
  if (!pSol) return false;
  // Slug test solutions skip the data checks and are accepted as they are.
  if (m_nTestType == kTestPumping || m_nTestType == kTestConstantHead) {
    const bool bForward = m_doc.m_bForwardSolution != 0;
    std::string strText;
    const auto add = [&strText](const char* pFirst, const char* pSecond) {
      strText += pFirst;
      strText += pSecond;
    };
    // At most one of these two messages is added, and a forward solution needs neither kind of
    // data. The checks further down apply to forward solutions too and can add their texts to the
    // same balloon.
    if (!m_dataFacts[0] && !pSol->m_bRecovery && !bForward) {
      add("You have chosen a solution that requires pumping drawdown data.",
          "\n\nTo use this solution, make sure that your observation well data include measurements taken "
          "during pumping (and not just recovery measurements).");
    } else if (pSol->UsesRecoveryPeriodOnly() && !bForward && !m_dataFacts[1]) {
      add("You have chosen a solution that requires recovery data.",
          "\n\nTo use this solution, make sure that your pumping well data includes a recovery period (a "
          "period "
          "with a rate equal to zero) and your observation well data includes recovery measurements.");
    }
    if (!m_dataFacts[2] && !pSol->m_bLineSource)
      add("You have chosen a solution that requires large-diameter well data.",
          "\n\nTo use this solution, make sure that your pumping well data include a casing radius and "
          "wellbore radius greater than 0.0.");
    if (!m_dataFacts[3] && pSol->m_bPiezometer)
      add("You have chosen a solution that requires a piezometer.",
          "\n\nTo use this solution, make sure that your observation well is a piezometer.");
    // Only the low byte of the default transform counts here: 0x0301 would match, 0x0102 would
    // not.
    if (!m_dataFacts[4] && (pSol->m_nDefaultTransform & 0xFF) == 1)
      add("You have chosen a solution that uses Jacob's correction for partial dewatering of an unconfined "
          "aquifer.",
          "\n\nTo use this solution, make sure that the maximum drawdown measured during the test is less "
          "than "
          "the saturated thickness of the aquifer.");
    if (!strText.empty()) {
      ShowBalloonAtSelection(strText);
      return false;
    }
    // This is advice, not a refusal: the balloon is shown and the solution is still accepted
    // below.
    if (m_nTestType == kTestPumping && m_doc.m_pumpingWells.size() > 1 && pSol->m_bStraightLine)
      ShowBalloonAtSelection(
          "You have chosen a straight-line solution method which assumes a single pumping well.\n\nVELDORAN "
          "will use the first pumping well in the data set to analyze the data.");
  }
  m_nChosenCode = nCode;
  return true;
}

bool CSolutionTree::OnKillActive() {
  // A refused selection stops here, before the base class does its part of leaving the page.
  if (!CheckSelection()) return false;
  return CMyPropertyPage::OnKillActive();
}

void CSolutionTree::ShowHelp() {
  // The tree leads to help on a particular solution only if it was the last list to lose the
  // focus. After the filter list, the inactive box or no focus change at all, the general topic is
  // shown.
  if (m_pLastFocus != m_pTree) {
    ShowHelpTopic("Match>Solution");
    return;
  }
  // With a group selected this also shows the message asking for a solution, and help then falls
  // back to the topic of the test type, as it does for a solution without a help key.
  const std::uint32_t nCode = GetSelectedCode();
  const CSolutionBase* pSol =
      nCode != 0 && nCode != kNoSolutionSelected ? m_doc.FindSolution(nCode) : nullptr;
  if (pSol && !pSol->GetHelpKey().empty()) {
    ShowHelpTopic(pSol->GetHelpKey());
    return;
  }
  switch (m_nTestType) {
    case kTestPumping:
      ShowHelpTopic("Pumping Test Solutions");
      break;
    case kTestSlug:
      ShowHelpTopic("Slug Test Solutions");
      break;
    case kTestConstantHead:
      ShowHelpTopic("Constant-Head Test Solutions");
      break;
    default:
      ShowHelpTopic("Match>Solution");
      break;
  }
}

// The page is a member of the sheet and is added by address, so it lives exactly as long as the
// sheet. The sheet's setters merely store values in the page, and GetSelection returns the code
// that CheckSelection last accepted or the inactive box last set.
CSolutionSheet::CSolutionSheet(const FrameworkEnv& env, const CVeldDoc& doc, QWidget* pParent)
    : CMyPropertySheet(env, QStringLiteral("Solution"), pParent), m_page(env, doc) {
  SetNoApply();
  m_bHelpToPage = true;
  m_strSettingsSection = "MatchSolutionSolutionSettings";
  AddPage(&m_page);
}

}  // namespace veld
