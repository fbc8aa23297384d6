/*
 * Shows a bound vector of parameters in an editable grid and writes the user's changes back to it.
 * FillGrid writes each shown row and keeps the same texts in m_shown; ReadBackAndValidate later
 * compares cells with those texts to tell edited ones from untouched ones. The reading works on a
 * copy that replaces the bound vector after every check has passed, so a refusal leaves the
 * parameters as they were. Numbers in the grid are stored values times dFactor, and reading
 * divides by it again. The toolbox page refills the Value column through FillValueColumn, which
 * keeps the exact numbers in m_refilled.
 */
#include "gui/matching/parameter_grid_page.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/ms_flex_grid.h"
#include "gui/framework/qt_text.h"

namespace veld {

namespace {

// Data columns, counted after the grid's fixed ones: code that talks to the grid adds
// GetFixedCols(), while m_shown is indexed with these numbers directly. Value, Minimum and Maximum
// must stay adjacent and in this order, because the reading loop maps them to its targets by c -
// kColValue.
constexpr int kColName = 0;
constexpr int kColValue = 1;
constexpr int kColMin = 2;
constexpr int kColMax = 3;
constexpr int kColActive = 4;

// Never seen while the grid keeps its rows; said rather than reading values into the
// wrong parameters should a grid ever come back with rows missing or moved.
constexpr const char* kMsgParameterRowsChanged =
    "The parameter table no longer lists the solution's parameters in order; it has been filled again.";

}  // namespace

CParameterGridPage::CParameterGridPage(const FrameworkEnv& env, QWidget* pParent)
    : CMyGridPage(env, pParent) {
  SetCaption(QStringLiteral("Parameters"));
  SetToolboxMode(false);
  // The rows are the solution's parameters.
  SetRowsFixed(true);
  // A choice picked from the Estimation list with the mouse is the cell's at once.
  connect(CellList(), &QComboBox::activated, this, [this] {
    // The list can report a choice when no cell is being edited; there is nothing to commit then.
    if (!IsEditing()) return;
    CommitEdit();
    Grid().setFocus();
  });
}

// A count above the number of parameters is cut down: with 5 parameters, a count of 3 gives 3, 8
// gives 5 and -1 gives 5. Without a bound vector the answer is 0.
int CParameterGridPage::ShownParameterCount() const {
  const int n = m_pParams ? static_cast<int>(m_pParams->size()) : 0;
  return m_nShownCount < 0 ? n : std::min(m_nShownCount, n);
}

void CParameterGridPage::SetAutomaticMode(bool bOn) {
  m_bAutomaticMode = bOn;
  // The two modes exclude each other, so turning one on turns the other off. Turning one off
  // leaves the other flag alone.
  if (bOn) m_bToolboxMode = false;
  SetHeaderFormat(QStringLiteral("No.|Parameter|Value|Minimum|Maximum|Estimation"));
}

void CParameterGridPage::SetToolboxMode(bool bOn) {
  m_bToolboxMode = bOn;
  if (bOn) m_bAutomaticMode = false;
  SetHeaderFormat(bOn ? QStringLiteral("No.|Parameter|Value|Minimum|Maximum")
                      : QStringLiteral("No.|Parameter|Value|Minimum|Maximum|Estimation"));
  for (int c = kColValue; c <= kColMax; ++c) SetColumnType(c, kGridReal);
  // The Estimation column exists only outside toolbox mode; FillGrid and ReadBackAndValidate test
  // the same flag before they touch it.
  if (!bOn) SetColumnType(kColActive, kGridList);
  QStringList tips{QString(), QStringLiteral("Parameter value"), QStringLiteral("Minimum constraint"),
                   QStringLiteral("Maximum constraint")};
  if (!bOn) tips << QStringLiteral("Make parameter active/inactive during automatic estimation");
  SetHeaderTips(tips);
}

QStringList CParameterGridPage::GetListChoices(int nDataCol) const {
  if (nDataCol == kColActive) return {QStringLiteral("Active"), QStringLiteral("Inactive")};
  return {};
}

bool CParameterGridPage::OnInitDialog() {
  const bool b = CMyGridPage::OnInitDialog();
  // Wide enough for every column, the Estimation column included, beside the scroll bar.
  CMyFlexGrid& g = Grid();
  const int nRowHeads = std::max(g.verticalHeader()->sizeHint().width(), g.verticalHeader()->width());
  int nWidth = 2 * g.frameWidth() + nRowHeads + g.style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
               g.fontMetrics().averageCharWidth() * 2;
  for (int c = 0; c < g.columnCount(); ++c) {
    // Columns are only ever widened here, to fit their headings, and each final width goes into
    // the page's minimum width.
    g.setColumnWidth(c, std::max(g.columnWidth(c), g.horizontalHeader()->sectionSizeHint(c)));
    nWidth += g.columnWidth(c);
  }
  g.setMinimumWidth(nWidth);
  return b;
}

void CParameterGridPage::RefreshIfBound() {
  if (m_pParams) FillGrid();
}

void CParameterGridPage::FillGrid() {
  // Both records describe the grid's present contents, so they are dropped together before a
  // refill. Values put in by FillValueColumn and not yet read back are lost here.
  m_shown.clear();
  m_refilled.clear();
  if (!m_pParams) {
    ShowRows({});
    return;
  }
  CMyFlexGrid& g = Grid();
  const int nRow = g.GetRow();
  const int nCol = g.GetCol();
  g.SetRedraw(false);
  const int nShown = ShownParameterCount();
  g.SetRows(nShown + g.GetFixedRows());
  m_nDataRows = nShown;
  for (size_t i = 0; i < static_cast<size_t>(nShown); ++i) {
    const MatchParameter& p = (*m_pParams)[i];
    QString strName = QString::fromStdString(p.strName);
    if (!p.strUnits.empty()) strName += QStringLiteral(" (%1)").arg(QString::fromStdString(p.strUnits));
    QStringList cells{strName, QFormatG(p.dValue * p.dFactor), QFormatG(p.dMin * p.dFactor),
                      QFormatG(p.dMax * p.dFactor)};
    if (!m_bToolboxMode) cells << (p.bActive ? QStringLiteral("Active") : QStringLiteral("Inactive"));
    SetRowStrings(static_cast<int>(i), cells);
    m_shown.push_back(cells);
  }
  g.SetRedraw(true);
  // The cursor goes back to its cell only if that cell still exists, since the refill may have
  // left fewer rows.
  if (nRow >= g.GetFixedRows() && nRow < g.GetRows()) g.SetRow(nRow);
  if (nCol >= g.GetFixedCols() && nCol < g.GetCols()) g.SetCol(nCol);
}

void CParameterGridPage::FillValueColumn(const std::vector<double>& values) {
  // NaN marks a row that got no value. Extra values are ignored: with 5 values and 3 shown rows,
  // the last 2 go nowhere.
  m_refilled.assign(m_shown.size(), std::nan(""));
  for (size_t i = 0; i < values.size() && i < m_shown.size(); ++i) {
    const QString strText = QFormatG(values[i]);
    Grid().SetTextMatrix(static_cast<int>(i) + Grid().GetFixedRows(), Grid().GetFixedCols() + kColValue,
                         strText);
    // Read back as the exact value it stands for, unless the user changes it.
    m_shown[i][kColValue] = strText;
    // The text is rounded and this number is not: 0.123456789 may show as 0.123457, yet an
    // untouched cell is read back as 0.123456789 divided by the factor.
    m_refilled[i] = values[i];
  }
}

bool CParameterGridPage::OnSetActive() {
  RefreshIfBound();
  if (m_bAutomaticMode) SetModified(true);
  return CMyGridPage::OnSetActive();
}

// Puts the cursor on the offending cell and reopens it for editing before the balloon is built,
// because the balloon is anchored to the middle of the cell editor. If no editor is visible, the
// request keeps its default anchor.
void CParameterGridPage::Refuse(int nDataRow, int nDataCol, const QString& strText) {
  CMyFlexGrid& g = Grid();
  g.SetRow(nDataRow + g.GetFixedRows());
  g.SetCol(nDataCol + g.GetFixedCols());
  BeginEdit();
  BalloonRequest rq;
  rq.strText = strText.toStdString();
  rq.bIcon = false;
  rq.bSound = false;
  if (QWidget* pEdit = CellEdit(); pEdit && pEdit->isVisible()) {
    const QPoint pt = pEdit->mapToGlobal(pEdit->rect().center());
    rq.ptAnchor = ScreenPoint{pt.x(), pt.y()};
  }
  Env().ui.ShowBalloonTip(rq);
}

int CParameterGridPage::GridRowOf(size_t nParam) const {
  const CMyFlexGrid& g = Grid();
  const int nRow = static_cast<int>(nParam) + g.GetFixedRows();
  // The size test has to come before m_shown is indexed below. Only the row expected for the
  // parameter is examined; a name that moved to another row counts as missing.
  if (nParam >= m_shown.size() || nRow >= g.GetRows()) return -1;
  return g.GetTextMatrix(nRow, g.GetFixedCols() + kColName) == m_shown[nParam][kColName] ? nRow : -1;
}

bool CParameterGridPage::ReadBackAndValidate() {
  if (!m_pParams) return true;
  // Text still in the cell editor reaches the grid first, otherwise the last thing typed would be
  // missed.
  CommitEdit();
  std::vector<MatchParameter> params = *m_pParams;
  const int nFixedRows = Grid().GetFixedRows();
  // Each parameter is read from the row that names it; a grid that has lost one is
  // never read by position into the wrong parameter.
  const size_t nShown = static_cast<size_t>(ShownParameterCount());
  // The bound vector or the shown count may have changed since the last fill; the m_shown texts
  // would then belong to other rows.
  if (m_shown.size() != nShown || m_nDataRows != static_cast<int>(nShown)) {
    Env().ui.Message(kMsgParameterRowsChanged, MsgIcon::Exclamation);
    FillGrid();
    return false;
  }
  for (size_t n = 0; n < nShown; ++n) {
    if (GridRowOf(n) >= 0) continue;
    Env().ui.Message(kMsgParameterRowsChanged, MsgIcon::Exclamation);
    FillGrid();
    return false;
  }
  for (int i = 0; i < m_nDataRows && i < static_cast<int>(params.size()); ++i) {
    MatchParameter& p = params[static_cast<size_t>(i)];
    const QString strLimits =
        QString::asprintf("Enter a number between %g and %g.", p.dLowerLimit, p.dUpperLimit);
    double* targets[3] = {&p.dValue, &p.dMin, &p.dMax};
    for (int c = kColValue; c <= kColMax; ++c) {
      const QString strCell = Grid().GetTextMatrix(i + nFixedRows, Grid().GetFixedCols() + c).trimmed();
      // An unchanged cell is not parsed, so the copy keeps its full-precision number. The
      // exception is a Value cell refilled by FillValueColumn, which takes the exact number from
      // m_refilled.
      if (static_cast<size_t>(i) < m_shown.size() && strCell == m_shown[static_cast<size_t>(i)][c]) {
        if (c == kColValue && static_cast<size_t>(i) < m_refilled.size() &&
            !std::isnan(m_refilled[static_cast<size_t>(i)]))
          p.dValue = p.dFactor != 0.0 ? m_refilled[static_cast<size_t>(i)] / p.dFactor
                                      : m_refilled[static_cast<size_t>(i)];
        continue;
      }
      bool bOk = false;
      const double d = strCell.toDouble(&bOk);
      if (!bOk || !std::isfinite(d)) {
        Refuse(i, c, strLimits);
        return false;
      }
      *targets[c - kColValue] = p.dFactor != 0.0 ? d / p.dFactor : d;
    }
    if (!m_bToolboxMode)
      p.bActive =
          Grid().GetTextMatrix(i + nFixedRows, Grid().GetFixedCols() + kColActive) == QLatin1String("Active")
              ? 1
              : 0;
    // The value wins over its bounds, which are widened to include it: a value of 5 with a minimum
    // of 8 gives a minimum of 5, and with a maximum of 3 a maximum of 5.
    if (p.dMin > p.dValue) p.dMin = p.dValue;
    if (p.dMax < p.dValue) p.dMax = p.dValue;
  }
  // Limits are checked once all rows are read and their bounds adjusted. They are in display
  // units, hence the multiplication by dFactor: a stored 2 with factor 10 is tested as 20.
  for (int i = 0; i < static_cast<int>(params.size()) && i < m_nDataRows; ++i) {
    const MatchParameter& p = params[static_cast<size_t>(i)];
    const QString strLimits =
        QString::asprintf("Enter a number between %g and %g.", p.dLowerLimit, p.dUpperLimit);
    const auto outside = [&p](double d) {
      const double x = d * p.dFactor;
      return x < p.dLowerLimit || x > p.dUpperLimit;
    };
    const int nBad = outside(p.dValue) ? kColValue
                     : outside(p.dMin) ? kColMin
                     : outside(p.dMax) ? kColMax
                                       : -1;
    if (nBad >= 0) {
      Refuse(i, nBad, strLimits);
      return false;
    }
  }
  *m_pParams = std::move(params);
  // Refilling shows the accepted numbers, adjusted bounds included, and renews m_shown for the
  // next comparison.
  FillGrid();
  return true;
}

bool CParameterGridPage::Validate() {
  return ReadBackAndValidate();
}

bool CParameterGridPage::OnKillActive() {
  // Settings are saved even when the check below then keeps the user on the page.
  SaveSettings();
  return ReadBackAndValidate();
}

void CParameterGridPage::OnOK() {}

void CParameterGridPage::EndEdit() {
  CommitEdit();
}

CParameterToolboxPage::CParameterToolboxPage(const FrameworkEnv& env, QWidget* pParent)
    : CParameterGridPage(env, pParent) {
  SetToolboxMode(true);
  connect(AddCommandButton(ID_TOOLBOX_CURRENT_VALUES, QStringLiteral("&Current")), &QPushButton::clicked,
          this, [this] { OnValuesCommand(ID_TOOLBOX_CURRENT_VALUES); });
  connect(AddCommandButton(ID_TOOLBOX_ESTIMATES, QStringLiteral("&Estimates")), &QPushButton::clicked, this,
          [this] { OnValuesCommand(ID_TOOLBOX_ESTIMATES); });
  connect(AddCommandButton(ID_TOOLBOX_INITIAL_VALUES, QStringLiteral("&Initial")), &QPushButton::clicked,
          this, [this] { OnValuesCommand(ID_TOOLBOX_INITIAL_VALUES); });
}

void CParameterToolboxPage::OnValuesCommand(int nId) {
  if (!Params()) return;
  // An open edit is ended first, so that it cannot be committed later over the refilled value.
  CommitEdit();
  std::vector<double> values;
  for (const MatchParameter& p : *Params()) {
    // Any other id falls through to the current values. The bound parameters stay unchanged here;
    // the column reaches them through ReadBackAndValidate.
    const double d = nId == ID_TOOLBOX_ESTIMATES        ? p.dEstimate
                     : nId == ID_TOOLBOX_INITIAL_VALUES ? p.dInitial
                                                        : p.dValue;
    values.push_back(d * p.dFactor);
  }
  FillValueColumn(values);
  SetModified(true);
}

}  // namespace veld
