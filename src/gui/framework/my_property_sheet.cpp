/*
 * Runs a list of pages behind one of two faces, a tab bar with a stack or an embedded QWizard,
 * chosen before Create. Create builds the face, gives each page its place in it and activates the
 * start page. After that a move first asks the active page through OnKillActive, and ActivatePage
 * then takes over the new one, initialising it on its first turn. m_nActive, an index into
 * m_pages, records the current page for both faces, while m_bSyncingTabs marks tab bar changes
 * made by the code rather than the user.
 */
#include "gui/framework/my_property_sheet.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWizard>
#include <algorithm>
#include <vector>

#include "gui/framework/balloon_tip.h"
#include "gui/framework/my_property_page.h"

namespace veld {

namespace {
const char* const kEntryLeft = "left";

// The text without the marker of its mnemonic ("Company &Name:" -> "Company Name:"); a
// doubled "&&" stays, since it shows one ampersand.
QString WithoutMnemonic(const QString& str) {
  // A marker needs a character after it, so the loop stops one short of the end and a trailing "&"
  // stays. In "A&&B &C" the pair at 1 and 2 is skipped and the "&" at 5 removed, which gives "A&&B
  // C".
  for (qsizetype i = 0; i + 1 < str.size(); ++i) {
    if (str[i] != QLatin1Char('&')) continue;
    if (str[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return QString(str).remove(i, 1);
  }
  return str;
}

// Alt+N and Alt+B belong to the wizard's Next and Back: a control of the step that has the
// same mnemonic gives it up, or the key would go to the control instead of the button.
void YieldWizardMnemonics(QWizard& wizard, QWidget& page) {
  // The keys are read from the buttons' current texts, so Next and Back in another wording or
  // language are covered too.
  std::vector<QKeySequence> taken;
  for (QWizard::WizardButton b : {QWizard::BackButton, QWizard::NextButton}) {
    const QKeySequence key = QKeySequence::mnemonic(wizard.button(b)->text());
    if (!key.isEmpty()) taken.push_back(key);
  }
  auto clashes = [&](const QString& str) {
    const QKeySequence key = QKeySequence::mnemonic(str);
    return !key.isEmpty() && std::find(taken.begin(), taken.end(), key) != taken.end();
  };
  // A label's mnemonic works only through its buddy; without one the ampersand is ordinary text
  // and must stay.
  for (QLabel* p : page.findChildren<QLabel*>())
    if (p->buddy() && clashes(p->text())) p->setText(WithoutMnemonic(p->text()));
  for (QAbstractButton* p : page.findChildren<QAbstractButton*>())
    if (clashes(p->text())) p->setText(WithoutMnemonic(p->text()));
}
const char* const kEntryTop = "top";
}  // namespace

// The wizard face of a sheet: QWizard's page flow and buttons, with the decisions
// (may the step be left? which buttons?) handed to the sheet and its pages.
class CSheetWizard : public QWizard {
public:
  explicit CSheetWizard(CMyPropertySheet* pSheet) : QWizard(pSheet), m_pSheet(pSheet) {
    // Embedded in the sheet rather than a window of its own.
    setWindowFlags(Qt::Widget);
    // With these options QWizard offers both Next and Finish on every step, which leaves the
    // choice between them to ApplyWizardButtons.
    setOptions(QWizard::HaveHelpButton | QWizard::HaveNextButtonOnLastPage |
               QWizard::HaveFinishButtonOnEarlyPages);
    button(QWizard::HelpButton)->setObjectName(QString::fromLatin1(kHelpButtonName));
    // Back asks the step first; QWizard's own Back would not.
    QAbstractButton* pBack = button(QWizard::BackButton);
    QObject::disconnect(pBack, nullptr, this, nullptr);
    QObject::connect(pBack, &QAbstractButton::clicked, pSheet, [pSheet] { pSheet->WizardBack(); });
  }

  int nextId() const override { return m_nJump >= 0 ? m_nJump : QWizard::nextId(); }
  bool validateCurrentPage() override {
    // QWizard validates the step before it reads nextId, so a target set here takes effect in the
    // same click. Clearing it first keeps an older target from surviving a refusal.
    m_nJump = -1;
    return m_pSheet->WizardNext(m_nJump);
  }
  void accept() override { m_pSheet->WizardFinish(); }
  void reject() override { m_pSheet->OnCancel(); }
  void ClearJump() { m_nJump = -1; }

private:
  CMyPropertySheet* m_pSheet;
  int m_nJump = -1;  // step chosen by the page's OnWizardNext, -1 for the next one
};

// Only the right and bottom are limited: on a 1024 x 768 screen with a 32 pixel icon, (1500, 100)
// becomes (992, 100). RestorePosition drops negative values before it calls this.
QPoint ClampSheetPosition(QPoint ptStored, QSize screen, QSize icon) {
  return {std::min(ptStored.x(), screen.width() - icon.width()),
          std::min(ptStored.y(), screen.height() - icon.height())};
}

CMyPropertySheet::CMyPropertySheet(const FrameworkEnv& env, const QString& strCaption, QWidget* pParent,
                                   int nSelectPage)
    : QDialog(pParent), m_bQuickTips(env.QuickTipsOn()), m_env(env), m_nStartPage(nSelectPage) {
  setWindowTitle(strCaption);
}

CMyPropertySheet::CMyPropertySheet(const FrameworkEnv& env, QWidget* pParent)
    : CMyPropertySheet(env, QStringLiteral("Page Setup"), pParent, 0) {}

CMyPropertySheet::~CMyPropertySheet() {
  // Pages that are Qt children are deleted after this body has run. With the pointer cleared,
  // their destructors do not call ForgetPage on a sheet whose members are gone.
  for (CMyPropertyPage* p : m_pages) p->m_pSheet = nullptr;
}

void CMyPropertySheet::AddPage(CMyPropertyPage* pPage) {
  pPage->m_pSheet = this;
  m_pages.push_back(pPage);
  if (m_bCreated) AddPageWindow(pPage);
}

void CMyPropertySheet::ForgetPage(CMyPropertyPage* pPage) {
  const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  if (it == m_pages.end()) return;
  const int i = static_cast<int>(it - m_pages.begin());
  m_pages.erase(it);
  if (m_pTabBar) {
    // Removing the current tab makes the tab bar choose another and emit currentChanged; the flag
    // keeps OnTabChanged from acting on that.
    m_bSyncingTabs = true;
    m_pTabBar->removeTab(i);
    m_bSyncingTabs = false;
  }
  // Keeps the index on the same page: with page 3 active, forgetting page 1 makes it 2, while
  // forgetting page 3 itself leaves no active page.
  if (m_nActive == i) m_nActive = -1;
  else if (m_nActive > i) --m_nActive;
}

CMyPropertyPage* CMyPropertySheet::GetPage(int i) const {
  return (i >= 0 && i < GetPageCount()) ? m_pages[static_cast<size_t>(i)] : nullptr;
}

QWizard* CMyPropertySheet::Wizard() const { return m_pWizard; }

QAbstractButton* CMyPropertySheet::HelpButton() const {
  return m_pWizard ? m_pWizard->button(QWizard::HelpButton) : m_pHelp;
}

bool CMyPropertySheet::Create() {
  if (m_bCreated) return true;
  m_bCreated = true;
  if (m_bWizard)
    BuildWizard();
  else
    BuildTabs();
  for (CMyPropertyPage* p : m_pages) AddPageWindow(p);
  return OnInitDialog();
}

int CMyPropertySheet::DoModal() {
  if (!Create()) return IDCANCEL;
  exec();
  return m_nModalResult;
}

void CMyPropertySheet::BuildTabs() {
  auto* pLayout = new QVBoxLayout(this);
  m_pTabBar = new QTabBar(this);
  m_pTabBar->setExpanding(false);
  m_pStack = new QStackedWidget(this);
  m_pStack->setFrameShape(QFrame::StyledPanel);
  pLayout->addWidget(m_pTabBar);
  pLayout->addWidget(m_pStack, 1);

  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch(1);
  m_pOk = new QPushButton(tr("OK"), this);
  m_pCancel = new QPushButton(tr("Cancel"), this);
  m_pApply = new QPushButton(tr("&Apply"), this);
  m_pHelp = new QPushButton(tr("Help"), this);
  m_pHelp->setObjectName(QString::fromLatin1(kHelpButtonName));
  m_pOk->setDefault(true);
  for (QPushButton* p : {m_pOk, m_pCancel, m_pApply, m_pHelp}) pButtons->addWidget(p);
  pLayout->addLayout(pButtons);
  m_pApply->setEnabled(false);
  m_pApply->setVisible(!m_bNoApply);

  connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(m_pApply, &QPushButton::clicked, this, [this] { OnApplyNow(); });
  connect(m_pHelp, &QPushButton::clicked, this, [this] { OnHelpButton(); });
  connect(m_pTabBar, &QTabBar::currentChanged, this, [this](int i) { OnTabChanged(i); });
}

void CMyPropertySheet::BuildWizard() {
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  m_pWizard = new CSheetWizard(this);
  pLayout->addWidget(m_pWizard);
  connect(m_pWizard, &QWizard::currentIdChanged, this, [this](int nId) { OnWizardPageShown(nId); });
  connect(m_pWizard, &QWizard::helpRequested, this, [this] { OnHelpButton(); });
}

void CMyPropertySheet::AddPageWindow(CMyPropertyPage* pPage) {
  if (m_pWizard) {
    auto* pHost = new QWizardPage;
    auto* pLayout = new QVBoxLayout(pHost);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(pPage);
    // addPage numbers the steps from 0 in the order they are added, so a step id is also the
    // page's index in m_pages. OnWizardPageShown relies on this.
    m_pWizard->addPage(pHost);
  } else {
    m_pStack->addWidget(pPage);
    // The first tab added becomes current and emits currentChanged, which would otherwise activate
    // a page before OnInitDialog picks the start page.
    m_bSyncingTabs = true;
    m_pTabBar->addTab(pPage->GetCaption());
    m_bSyncingTabs = false;
  }
}

bool CMyPropertySheet::OnInitDialog() {
  // With four pages a start page of 7 becomes 3 and -1 becomes 0. The inner max keeps the upper
  // bound at 0 for an empty sheet, because clamp needs a low bound no greater than the high one.
  const int nStart = std::clamp(m_nStartPage, 0, std::max(GetPageCount() - 1, 0));
  if (m_pWizard) {
    m_pWizard->setStartId(nStart);
    m_pWizard->restart();  // shows the start step: OnWizardPageShown
  } else if (GetPageCount() > 0) {
    ActivatePage(nStart);
  }
  RestorePosition();
  return true;
}

void CMyPropertySheet::ActivatePage(int i) {
  CMyPropertyPage* pPage = GetPage(i);
  if (!pPage) return;
  // Set before the page's hooks run, so GetActivePage already returns this page inside them.
  m_nActive = i;
  if (m_pStack) {
    m_pStack->setCurrentWidget(pPage);
    m_bSyncingTabs = true;
    m_pTabBar->setCurrentIndex(i);
    m_bSyncingTabs = false;
  }
  if (!pPage->m_bInitialized) {
    // Marked before the call, so OnInitDialog is not entered twice if it leads back here.
    // Mnemonics are checked afterwards, when the texts it sets are in place.
    pPage->m_bInitialized = true;
    pPage->OnInitDialog();
    if (m_pWizard) YieldWizardMnemonics(*m_pWizard, *pPage);
  }
  pPage->OnSetActive();
}

bool CMyPropertySheet::SetActivePage(int i) {
  if (!GetPage(i)) return false;
  if (i == m_nActive) return true;
  if (m_pWizard) return false;  // a wizard moves only by its buttons
  if (CMyPropertyPage* pOld = GetActivePage(); pOld && !pOld->OnKillActive()) return false;
  ActivatePage(i);
  return true;
}

void CMyPropertySheet::OnTabChanged(int i) {
  if (m_bSyncingTabs) return;
  // The tab bar moved first; the page decides whether it may be left.
  if (!SetActivePage(i)) {
    // A refusal leaves m_nActive unchanged, so it still names the tab to return to; the flag stops
    // this correction from counting as another user move.
    m_bSyncingTabs = true;
    m_pTabBar->setCurrentIndex(m_nActive);
    m_bSyncingTabs = false;
  }
}

void CMyPropertySheet::OnWizardPageShown(int nId) {
  if (nId < 0) return;
  // The jump was meant for the move just made; left set, nextId would go on returning it from the
  // new step.
  m_pWizard->ClearJump();
  ActivatePage(nId);
  // A wizard's title bar names the step ("... Wizard--Step 3 (Aquifer Data)").
  if (const CMyPropertyPage* pPage = GetPage(nId); pPage && !pPage->GetCaption().isEmpty())
    setWindowTitle(pPage->GetCaption());
}

bool CMyPropertySheet::WizardNext(int& nJump) {
  CMyPropertyPage* pPage = GetActivePage();
  if (!pPage) return false;
  const int nTarget = pPage->OnWizardNext();
  if (nTarget == -1) return false;
  if (!pPage->OnKillActive()) return false;
  // A result of 4 makes nextId return 4, while 0 becomes -1 and leaves the choice to QWizard. A
  // page therefore cannot jump to step 0 this way.
  nJump = nTarget > 0 ? nTarget : -1;
  return true;
}

void CMyPropertySheet::WizardBack() {
  CMyPropertyPage* pPage = GetActivePage();
  if (!pPage || pPage->OnWizardBack() == -1) return;
  if (!pPage->OnKillActive()) return;
  // QWizard goes back along the steps visited, so after 0, 1 and a jump to 4 this shows 1.
  m_pWizard->back();
}

void CMyPropertySheet::WizardFinish() {
  CMyPropertyPage* pPage = GetActivePage();
  if (pPage && !pPage->OnWizardFinish()) return;
  EndDialog(ID_WIZFINISH);
}

void CMyPropertySheet::SetWizardButtons(int nFlags) {
  m_nWizardButtons = nFlags;
  ApplyWizardButtons();
}

void CMyPropertySheet::ApplyWizardButtons() {
  if (!m_pWizard) return;
  const int n = m_nWizardButtons;
  // Finish takes the place of Next, as in the classic wizards.
  const bool bFinish = (n & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  QAbstractButton* pBack = m_pWizard->button(QWizard::BackButton);
  QAbstractButton* pNext = m_pWizard->button(QWizard::NextButton);
  QAbstractButton* pFinishBtn = m_pWizard->button(QWizard::FinishButton);
  pBack->setVisible(true);
  pBack->setEnabled((n & PSWIZB_BACK) != 0);
  pNext->setVisible(!bFinish);
  pNext->setEnabled((n & PSWIZB_NEXT) != 0);
  // With PSWIZB_DISABLEDFINISH alone, Finish replaces Next but stays grey, because only
  // PSWIZB_FINISH enables it.
  pFinishBtn->setVisible(bFinish);
  pFinishBtn->setEnabled((n & PSWIZB_FINISH) != 0);
  if (auto* p = qobject_cast<QPushButton*>(bFinish ? pFinishBtn : pNext)) p->setDefault(true);
}

void CMyPropertySheet::showEvent(QShowEvent* pEvent) {
  QDialog::showEvent(pEvent);
  ApplyWizardButtons();  // QWizard may have laid its buttons out again
}

void CMyPropertySheet::UpdateApplyButton() {
  if (!m_pApply) return;
  m_pApply->setEnabled(std::any_of(m_pages.begin(), m_pages.end(), [](auto* p) { return p->IsModified(); }));
}

void CMyPropertySheet::OnApplyNow() {
  // Only the active page needs checking, as the others were validated when they were left.
  // Validate is used rather than OnKillActive because the page stays open.
  if (CMyPropertyPage* pPage = GetActivePage(); pPage && !pPage->Validate()) return;
  // Set before ApplyChanges, so that even an attempt that returns false is followed by
  // RevertChanges on cancel.
  m_bApplied = true;
  if (!ApplyChanges()) return;
  for (CMyPropertyPage* p : m_pages) p->m_bModified = false;
  UpdateApplyButton();
  if (m_bCancelToClose) CancelToClose();
}

void CMyPropertySheet::CancelToClose() {
  if (m_pCancel) m_pCancel->setEnabled(false);
  if (m_pOk) m_pOk->setText(tr("Close"));
}

void CMyPropertySheet::OnOK() {
  if (CMyPropertyPage* pPage = GetActivePage(); pPage && !pPage->OnKillActive()) return;
  // Pages the user has not opened have no loaded fields, so they are passed over.
  for (CMyPropertyPage* p : m_pages)
    if (p->IsInitialized()) p->OnOK();
  EndDialog(IDOK);
}

void CMyPropertySheet::OnCancel() {
  for (CMyPropertyPage* p : m_pages)
    if (p->IsInitialized()) p->OnCancel();
  EndDialog(IDCANCEL);
}

void CMyPropertySheet::done(int nResult) {
  // Every way of ending passes here: undo an Apply on cancel, remember the place.
  m_nModalResult = nResult == QDialog::Rejected ? IDCANCEL : nResult;
  if (m_nModalResult == IDCANCEL && m_bApplied) RevertChanges();
  SavePosition();
  QDialog::done(m_nModalResult);
}

void CMyPropertySheet::closeEvent(QCloseEvent* pEvent) {
  if (!isVisible()) {
    pEvent->accept();
    return;
  }
  if (m_bApplied) RevertChanges();
  OnCancel();
  // OnCancel is virtual, and an override may keep the sheet open; the event is then ignored so
  // that the window stays.
  if (isVisible())
    pEvent->ignore();
  else
    pEvent->accept();
}

void CMyPropertySheet::keyPressEvent(QKeyEvent* pEvent) {
  if (pEvent->key() == Qt::Key_F1 && pEvent->modifiers() == Qt::NoModifier) {
    if (OnHelpInfo()) {
      pEvent->accept();
      return;
    }
  } else if (m_pTabBar && (pEvent->modifiers() & Qt::ControlModifier) &&
             (pEvent->key() == Qt::Key_Tab || pEvent->key() == Qt::Key_Backtab) && GetPageCount() > 0) {
    const int nStep = pEvent->key() == Qt::Key_Backtab ? -1 : 1;
    // Adding the page count keeps the sum from going negative when stepping back: with three
    // pages, back from 0 gives (0 - 1 + 3) % 3 = 2, and forward from 2 gives 0.
    SetActivePage((m_nActive + nStep + GetPageCount()) % GetPageCount());
    pEvent->accept();
    return;
  }
  QDialog::keyPressEvent(pEvent);
}

bool CMyPropertySheet::OnHelpInfo() {
  if (CMyPropertyPage* pPage = GetActivePage()) pPage->ShowHelp();
  return true;
}

void CMyPropertySheet::OnHelpButton() {
  if (CMyPropertyPage* pPage = GetActivePage()) pPage->ShowHelp();
}

void CMyPropertySheet::ShowQuickTip(const QString& strText) {
  if (!m_bQuickTips) return;
  QWidget* pAnchor = HelpButton();
  if (!pAnchor) pAnchor = this;
  CBalloonTip::ShowQuickTip(this, strText, pAnchor);
}

std::intptr_t CMyPropertySheet::SendToActiveFrame(unsigned nMsg, std::uintptr_t wParam, std::intptr_t lParam) {
  return m_env.sendToView ? m_env.sendToView(nMsg, wParam, lParam) : 0;
}

void CMyPropertySheet::RestorePosition() {
  if (m_strSettingsSection.empty()) return;
  const int nLeft = m_env.profile.GetProfileInt(m_strSettingsSection, kEntryLeft, -1);
  const int nTop = m_env.profile.GetProfileInt(m_strSettingsSection, kEntryTop, -1);
  // A missing entry reads as -1, so unless both values are present and non-negative the sheet is
  // left where it would open anyway.
  if (nLeft < 0 || nTop < 0) return;
  QScreen* pScreen = QGuiApplication::primaryScreen();
  const QSize screen = pScreen ? pScreen->geometry().size() : QSize(1024, 768);
  const int nIcon = style()->pixelMetric(QStyle::PM_LargeIconSize);
  // The place is the client area's, on both ways: before the sheet first shows, the
  // window system's frame is not known yet, so a frame position moved there and read
  // back afterwards would lose the frame's width and title bar at every opening.
  if (!testAttribute(Qt::WA_Resized)) adjustSize();  // what showing would do
  setGeometry(QRect(ClampSheetPosition(QPoint(nLeft, nTop), screen, QSize(nIcon, nIcon)), size()));
}

void CMyPropertySheet::SavePosition() {
  // A sheet that was not created has no place worth keeping, and saving it would overwrite the
  // remembered one.
  if (m_strSettingsSection.empty() || !m_bCreated) return;
  const QPoint pt = (isMaximized() || isMinimized() ? normalGeometry() : geometry()).topLeft();
  m_env.profile.WriteProfileInt(m_strSettingsSection, kEntryLeft, pt.x());
  m_env.profile.WriteProfileInt(m_strSettingsSection, kEntryTop, pt.y());
}

}  // namespace veld
