// The RAW adjust dialog: construction, its run, the central update and the
// input lock held while a preview is computed or the pipette is active.
#include "rawmodule.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ShortcutHelper.h"
#include "exposure.h"
#include "exposureseries.h"

// Set by the constructor. The destructor clears it only if it still points to the dialog being
// destroyed, so the end of an older dialog does not wipe out a newer one.
CRawModule* g_pRawModule = nullptr;

// Scales both sides by the same factor; the casts cut off the fraction instead of rounding.
QSize CRawModule::FixedSizeFor(const QSize& screen)
{
    return QSize(static_cast<int>(static_cast<float>(screen.width()) * fWINDOW_SCALE),
                 static_cast<int>(static_cast<float>(screen.height()) * fWINDOW_SCALE));
}

// Builds three columns and a bottom bar, then wires the parts together. Changes from the panels
// arrive at OnUpdate through SigUpdate, while a profile change takes its own way through
// OnProfileDataSet.
CRawModule::CRawModule(QWidget* parent, const QSize& screen) : GUI::CDialog(parent)
{
    m_Data.Clr();
    g_pRawModule = this;
    QSize screenSize = screen;
    // An empty size from the caller means that the primary screen decides.
    if (screenSize.isEmpty())
        if (QScreen* s = QGuiApplication::primaryScreen()) screenSize = s->geometry().size();
    const QSize fixed = FixedSizeFor(screenSize);
    m_iFixedWidth = fixed.width();
    m_iFixedHeight = fixed.height();

    setWindowTitle(tr("Raw Adjust Window"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(m_iFixedWidth, m_iFixedHeight);
    setWindowOpacity(1.0);

    auto* mainLayout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    mainLayout->addLayout(row, 0);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    row->addLayout(left, 0);
    row->addLayout(middle, 0);
    row->addLayout(right, 0);

    m_pExposureSeries = new CRawModuleExposureSeries(this);
    left->addWidget(m_pExposureSeries, 0);
    connect(m_pExposureSeries, &CRawModuleExposureSeries::SigUpdate, this, &CRawModule::OnUpdate);

    m_pProfileControls = new CRawModuleProfileControls(this);
    middle->addWidget(m_pProfileControls, 0);
    connect(m_pProfileControls, &CRawModuleProfileControls::SigProfileDataSet, this, &CRawModule::OnProfileDataSet);
    m_pImage = new CRawModuleImage(this);
    middle->addWidget(m_pImage, 0);
    connect(m_pImage, &CRawModuleImage::SigUpdate, this, &CRawModule::OnUpdate);

    m_pOptions = new CRawModuleOptions(this);
    right->addWidget(m_pOptions, 0);
    connect(m_pOptions, &CRawModuleOptions::SigResetZoom, m_pImage, &CRawModuleImage::OnResetZoom);
    connect(m_pOptions, &CRawModuleOptions::SigUpdate, this, &CRawModule::OnUpdate);
    m_pTopControls = new CRawModuleTopControls(this);
    right->addWidget(m_pTopControls, 0);
    connect(m_pTopControls, &CRawModuleTopControls::SigUpdate, this, &CRawModule::OnUpdate);
    m_pSelector = new CRawModuleSelector(this);
    right->addWidget(m_pSelector, 0);
    m_pControls = new CRawModuleControls(this);
    right->addWidget(m_pControls, 0);
    connect(m_pControls, &CRawModuleControls::SigUpdate, this, &CRawModule::OnUpdate);
    // The pipette is wired in both directions: the controls signal the image, and the image sends
    // back the colour and its own pipette signal.
    connect(m_pControls, &CRawModuleControls::SigPipette, m_pImage, &CRawModuleImage::OnPipette);
    connect(m_pImage, &CRawModuleImage::SigSetColor, m_pControls, &CRawModuleControls::OnSetColor);
    connect(m_pImage, &CRawModuleImage::SigPipette, m_pControls, &CRawModuleControls::OnPipette);
    connect(m_pSelector, &CRawModuleSelector::SigGroupSelected, m_pControls, &CRawModuleControls::OnGroupSelected);

    auto* bottom = new QHBoxLayout;
    GUI::AdjustLayout(bottom);
    bottom->setSpacing(20);
    mainLayout->addLayout(bottom, 0);
    CreatePageControls(bottom);
}

CRawModule::~CRawModule()
{
    // The override cursor belongs to the application, not to this dialog, and would stay after the
    // dialog is gone.
    if (m_bControlsDisabled) EnableControls();
    // The labels own the running preview thread: it must end before they go.
    if (CRawModuleLabel::g_pCalcThread) {
        CRawModuleLabel::g_pCalcThread->wait();
        delete CRawModuleLabel::g_pCalcThread;
        CRawModuleLabel::g_pCalcThread = nullptr;
    }
    // Deleted here by hand, after the thread has ended, rather than later with the other children
    // by the base class. Deleting a child also removes it from its parent, so it is not deleted
    // twice.
    delete m_pImage;
    m_pImage = nullptr;
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    if (g_pRawModule == this) g_pRawModule = nullptr;
}

void CRawModule::CreatePageControls(QBoxLayout* layout)
{
    m_pDefaultsButton = new QPushButton(tr("Unbearbeitet"), this);
    m_pDefaultsButton->setFixedSize(212, 34);
    m_pDefaultsButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Reset To Defaults")));
    layout->addWidget(m_pDefaultsButton, 0, Qt::AlignLeft);
    connect(m_pDefaultsButton, &QPushButton::clicked, this, &CRawModule::OnResetToDefaults);

    m_pApplyButton = new QPushButton(tr("Anwenden"), this);
    m_pApplyButton->setFixedSize(212, 34);
    m_pApplyButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Anwenden")));
    // Stretch 1 gives this cell the spare width; aligned right, the button sits beside the close
    // button while the reset button stays on the left.
    layout->addWidget(m_pApplyButton, 1, Qt::AlignRight);
    connect(m_pApplyButton, &QPushButton::clicked, this, &CRawModule::OnFinish);

    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(106, 34);
    m_pCloseButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Schließen")));
    layout->addWidget(m_pCloseButton, 0, Qt::AlignRight);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CRawModule::OnClose);
}

void CRawModule::CreateShortcuts(CShortcutHelper* shortcuts)
{
    if (!shortcuts) return;
    shortcuts->SetCategory("RawModule");
    m_pImage->CreateShortcuts(shortcuts);
}

// Runs the dialog once and returns its result, or -1 without touching any panel when there is no
// series or it is empty. Every Init comes before the run, and the Exit calls come last, after the
// thread has ended and the data has been handed over.
int CRawModule::Show()
{
    CExposureSeries* series = Series();
    if (!series || series->m_vExposures.isEmpty()) return -1;
    m_pOptions->Init();
    m_pControls->Init();
    m_pSelector->Init();
    m_pImage->Init();
    m_pExposureSeries->Init();
    m_pTopControls->Init();
    m_pProfileControls->Init();
    const int result = GUI::CDialog::Show();
    // A preview still computing works on the exposures: it ends first, and
    // the closed dialog starts no other one.
    if (isVisible()) hide();
    if (CRawModuleLabel::g_pCalcThread) CRawModuleLabel::g_pCalcThread->wait();
    // Delivers what is still queued, such as a signal posted by the thread that just ended, while
    // the image and the exposure list are still set up.
    QCoreApplication::sendPostedEvents();
    // The lock can still be held here, since reject() lets the program's own close through during
    // a preview.
    if (m_bControlsDisabled) EnableControls();
    // Only an accepted run hands its data on, and only if a target is set.
    if (result == eACCEPTED && m_ApplyTarget) m_ApplyTarget(m_Data.ToBlock());
    m_pImage->Exit();
    m_pExposureSeries->Exit();
    return result;
}

// Bit 1 goes to the image, bit 2 to the exposure list and bit 4 to the controls; the remaining
// panels are refreshed whatever the flags. So 7 sets all three, and 4 reaches the controls alone.
void CRawModule::Update(quint32 flags)
{
    UpdateControls();
    m_pOptions->Update();
    m_pControls->Update((flags & 4u) != 0);
    const int idx = m_pExposureSeries->GetSelectedExposureSourceIdx();
    m_pImage->Update((flags & 1u) != 0, static_cast<unsigned>(idx), m_Data);
    m_pExposureSeries->Update((flags & 2u) != 0, m_Data);
    m_pTopControls->Update();
    m_pSelector->Update();
}

void CRawModule::UpdateControls()
{
    m_pProfileControls->UpdateControls();
    // With the data equal to the defaults there is nothing to reset or apply, so both buttons are
    // greyed.
    const bool changed = !m_Data.IsEqual(m_pControls->DefaultData());
    m_pDefaultsButton->setEnabled(changed);
    m_pApplyButton->setEnabled(changed);
}

void CRawModule::OnProfileDataSet(bool bOpenModifiedGroups, bool bUpdateImages)
{
    // The new data has to be in place before the controls and the panels are told to follow it.
    m_Data = m_pProfileControls->GetCurrentProfileData();
    m_pControls->SetResetValues();
    m_pControls->SetOpenModifiedGroups(bOpenModifiedGroups);
    Update(bUpdateImages ? 7u : 4u);
}

void CRawModule::OnResetToDefaults()
{
    // Asked first, while m_Data still holds the edited values; the copy below overwrites them.
    m_pProfileControls->SaveProfileQuestion();
    m_Data.Copy(m_pControls->DefaultData());
    m_pControls->SetResetValues();
    m_pControls->SetOpenModifiedGroups(true);
    Update(7u);
}

void CRawModule::accept()
{
    m_pProfileControls->SaveProfileQuestion();
    GUI::CDialog::accept();
}

void CRawModule::reject()
{
    // The program's own close goes through even while a preview computes;
    // the run waits for the thread before anything else happens.
    if (m_bControlsDisabled && !IsClosingControlled()) return;
    // The question is left out when the program itself closes the dialog, so it cannot hold up
    // that close.
    if (!IsClosingControlled()) m_pProfileControls->SaveProfileQuestion();
    GUI::CDialog::reject();
}

void CRawModule::showEvent(QShowEvent* e)
{
    m_pProfileControls->OnSetAutoProfile();
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(e);
}

// Takes the input lock; true only for the call that took it. The lock does not nest: a second call
// changes nothing, its receiver is ignored, and one EnableControls() lifts it.
bool CRawModule::DisableControls(QObject* receiver)
{
    if (m_bControlsDisabled) return false;
    m_pAbortReceiver = receiver;
    // A filter on the application sees the events of all its windows, not just those of this
    // dialog.
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
    // The receiver is known only as a QObject, hence the connection by name: its class must
    // declare a slot OnAbort(), which is checked at run time and not by the compiler.
    if (receiver) connect(this, SIGNAL(SigAbort()), receiver, SLOT(OnAbort()));
    m_bControlsDisabled = true;
    return true;
}

// Undoes DisableControls() step by step. The early return keeps the cursor calls paired, since
// override cursors form a stack and an extra restore would remove someone else's.
void CRawModule::EnableControls()
{
    if (!m_bControlsDisabled) return;
    if (m_pAbortReceiver) disconnect(this, SIGNAL(SigAbort()), nullptr, nullptr);
    m_pAbortReceiver = nullptr;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    m_bControlsDisabled = false;
}

// While the lock is held, returning true swallows an event and false lets it reach its object.
bool CRawModule::eventFilter(QObject* object, QEvent* event)
{
    if (!m_bControlsDisabled) return GUI::CDialog::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // Without a receiver nobody can abort, so mouse input is dropped everywhere.
        if (!m_pAbortReceiver) return true;
        if (object == m_pAbortReceiver) return false;
        // Mouse events reach the window first; only the receiver's own
        // widget handles them.
        if (object->isWidgetType()) {
            // Only the press aborts, so the release of the same click does not signal again. The
            // press itself is still swallowed and triggers nothing in the widget below it.
            if (event->type() == QEvent::MouseButtonPress) emit SigAbort();
            return true;
        }
        return false;
    // These are swallowed for the receiver too: it gets single presses, releases and moves, but no
    // keys, wheel or double clicks.
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::Wheel:
    case QEvent::ToolTip:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        return true;
    // Painting, timers and the rest go the usual way, so the windows keep redrawing during the
    // lock.
    default:
        return GUI::CDialog::eventFilter(object, event);
    }
}
