/*
 * Builds the progress window and feeds it from messages. HDRProgressThread creates it through the
 * factory that Install registers; text, level and progress then arrive in receiveMessage, and the
 * window switches from its waiting look to a continue or a cancel button when asked. Two static
 * rectangles carry the position from one window to the next: moveEvent writes them and
 * MoveToScreenPosition reads the second. Style sheets contain placeholder codes and must pass
 * through ResolveStyleCodes before Qt sees them.
 */
#include "hdrprogresswindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMoveEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "hdrframe.h"
#include "hdrstyletheme.h"

// A negative width marks a rectangle as not set yet; moveEvent and MoveToScreenPosition test for
// that.
QRect HDRProgressWindow::ProgressInitialPosition(-1, -1, -1, -1);
QRect HDRProgressWindow::ProgressScreenPosition(-1, -1, -1, -1);

namespace {

// Shared by the buttons and the wait label, so swapping one for another leaves the width of the
// bar row unchanged.
constexpr int kButtonSize = 34;
constexpr int kWaitIconSize = 32;
constexpr int kLogHeight = 200;
constexpr int kBarWidth = 400;

// The STYLE_ words in these three sheets are codes, not valid style sheet values; Qt could not
// parse the text before they are replaced.
const char* const kLogStyle =
    "QTextEdit { border: 1px solid #STYLE_BORDERCOLOR; "
    "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+3, stop:1 #STYLE_BACKGROUND+2); }"
    "QScrollBar:vertical { width: 11px; margin: 22px 0px 22px 0px; background: #STYLE_BACKGROUND+1; }"
    "QScrollBar::handle:vertical { min-height: 20px; "
    "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #STYLE_MAINCOLOR-1, stop:1 #STYLE_MAINCOLOR+1); }";

const char* const kBarStyle =
    "QProgressBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+2, "
    "stop:1 #STYLE_BACKGROUND+1); border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; "
    "font-weight: bold; font-size: 11px; text-align: center; color: #STYLE_PROBARTEXTCOL; }"
    "QProgressBar::chunk { margin: 2px; border-radius: STYLE_BORDERRADIUS-2; "
    "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_MAINCOLOR+1, stop:1 #STYLE_MAINCOLOR-1); }";

const char* const kButtonStyle =
    "QPushButton { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; "
    "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_MAINCOLOR+1, stop:1 #STYLE_MAINCOLOR-1); }"
    "QPushButton:disabled { background: #STYLE_BACKGROUND+2; border: 1px solid #STYLE_BORDERCOLOR+1; }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_MAINCOLOR+3, "
    "stop:1 #STYLE_MAINCOLOR); }"
    "QPushButton:checked { background: #STYLE_SELECTCOLOR; }"
    "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_MAINCOLOR-2, "
    "stop:1 #STYLE_MAINCOLOR); }";

QString ToolTip(QString const& key) { return "<H3><p>" + key + "</p></H3><p></p>"; }

QPushButton* MakeButton(QWidget* parent, const char* iconName, QString const& toolTip)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon::fromTheme(iconName));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setToolTip(ToolTip(toolTip));
    button->setStyleSheet(HDRProgressWindow::ResolveStyleCodes(kButtonStyle));
    return button;
}

// Level 1 is yellow and level 2 is red; 0 and every other value fall to the light green.
QColor LevelColour(uint32_t level)
{
    switch (level) {
    case 1: return QColor(255, 255, 128);
    case 2: return QColor(255, 128, 128);
    default: return QColor(128, 255, 128);
    }
}

// The window has no parent, so no Qt parent deletes it; its lifetime is up to the caller of the
// factory.
IHDRProgressWindow* CreateWindow() { return new HDRProgressWindow(); }

}  // namespace

void HDRProgressWindow::Install() { HDRProgressThread::SetWindowFactory(&CreateWindow); }

// A progress window can be needed before the main window exists, so there are two sources for the
// codes: the running frame's theme, or a temporary default theme.
QString HDRProgressWindow::ResolveStyleCodes(QString const& text)
{
    if (IMainWindowFrame* frame = IMainWindowFrame::Instance())
        return frame->ReplaceStyleSheetCodes(text, CStyleTheme::eAllGroups);
    // Without a main window the default theme answers; the engine's display
    // colours stay the main window's to set.
    return CStyleTheme().ReplaceStyleSheetCodes(text, CStyleTheme::eAllGroups & ~CStyleTheme::eEngineColors);
}

HDRProgressWindow::HDRProgressWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 5, 10, 5);
    // The window takes the size of its contents, also when the log appears.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* logRow = new QHBoxLayout();
    logRow->setContentsMargins(0, 0, 0, 0);
    m_pLog = new QTextEdit(this);
    m_pLog->setReadOnly(true);
    m_pLog->setFixedHeight(kLogHeight);
    m_pLog->setStyleSheet(ResolveStyleCodes(kLogStyle));
    // A hidden widget takes no room in the layout, so the window starts as a single bar row and
    // grows by the log when that is shown.
    m_pLog->hide();
    logRow->addWidget(m_pLog);
    layout->addLayout(logRow);

    auto* barRow = new QHBoxLayout();
    barRow->setContentsMargins(0, 0, 0, 0);
    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setFixedWidth(kBarWidth);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    m_pProgressBar->setStyleSheet(ResolveStyleCodes(kBarStyle));
    barRow->addWidget(m_pProgressBar);

    m_pWaitLabel = new QLabel(this);
    m_pWaitLabel->setPixmap(QIcon::fromTheme("ProgressWait").pixmap(kWaitIconSize, kWaitIconSize));
    m_pWaitLabel->setAlignment(Qt::AlignCenter);
    m_pWaitLabel->setFixedSize(kButtonSize, kButtonSize);
    barRow->addWidget(m_pWaitLabel);

    m_pContinueButton = MakeButton(this, "ProgressContinue", tr("Fortfahren"));
    m_pContinueButton->hide();
    barRow->addWidget(m_pContinueButton);

    m_pCancelButton = MakeButton(this, "ProgressStop", tr("Abbrechen"));
    // Disabled as well as hidden; EnableCancelButton undoes both.
    m_pCancelButton->setEnabled(false);
    m_pCancelButton->hide();
    barRow->addWidget(m_pCancelButton);
    layout->addLayout(barRow);

    // Comes last because the position depends on the size, and the size on the finished contents.
    MoveToScreenPosition();
}

HDRProgressWindow::~HDRProgressWindow() = default;

QObject* HDRProgressWindow::ContinueButton() { return m_pContinueButton; }

// Differs from Qt's setWindowTitle only by its capital letter, but also stores the base title that
// updateWindowTitle builds on. Calling the Qt method directly would lose the new title at the next
// update.
void HDRProgressWindow::SetWindowTitle(QString const& title)
{
    m_sBaseTitle = title;
    setWindowTitle(title);
}

void HDRProgressWindow::SetThemedStyleSheet(QString const& styleSheet)
{
    setStyleSheet(ResolveStyleCodes(styleSheet));
}

// Appends to the stored base, not to the title on show, so updates replace each other: base
// "Export" with "1/5" and then "2/5" ends as "Export 2/5".
void HDRProgressWindow::updateWindowTitle(QString WindowTitle) { setWindowTitle(m_sBaseTitle + " " + WindowTitle); }

// Text, progress and level are handled independently. An empty text adds no log line but can still
// move the bar and raise the highest level.
void HDRProgressWindow::receiveMessage(SMessage sMessage, f32 fOverallProgress)
{
    if (!sMessage.text.isEmpty()) {
        // Plain text in a coloured format: a log line is never read as HTML.
        QTextCursor cursor(m_pLog->document());
        cursor.movePosition(QTextCursor::End);
        // An empty document already has one block, so a new one is inserted only from the second
        // message on; otherwise the log would begin with a blank line.
        if (!m_pLog->document()->isEmpty())
            cursor.insertBlock();
        QTextCharFormat format;
        format.setForeground(LevelColour(sMessage.level));
        cursor.insertText(sMessage.text, format);
        m_pLog->verticalScrollBar()->setValue(m_pLog->verticalScrollBar()->maximum());
    }
    // Zero or less means no progress information and leaves the bar alone, so this path cannot
    // reset it to 0. The fraction is cut, not rounded: 0.429 shows as 42.
    if (fOverallProgress > 0.0f)
        m_pProgressBar->setValue((int)(fOverallProgress * 100.0f));
    // Only ever rises, so one error stays visible in HighestLevel() whatever follows it.
    if (sMessage.level > m_uiHighestLevel)
        m_uiHighestLevel = sMessage.level;
}

// Turns the window into its error state: the log opens and the user has to continue by hand. The
// message has level 2, the one receiveMessage paints red. The window is placed again at the end
// because the log has changed its size.
void HDRProgressWindow::EnableContinueButton()
{
    m_pWaitLabel->hide();
    m_pContinueButton->show();
    HDRProgressThread::AddMessage(0, tr("Es ist ein Fehler aufgetreten, Protokoll oder fortfahren"), 2);
    m_pLog->show();
    MoveToScreenPosition();
}

QPushButton* HDRProgressWindow::EnableCancelButton(bool showLog)
{
    m_pWaitLabel->hide();
    m_pContinueButton->hide();
    m_pCancelButton->setEnabled(true);
    m_pCancelButton->show();
    if (showLog)
        m_pLog->show();
    MoveToScreenPosition();
    return m_pCancelButton;
}

// Uses the shared position if there is one, otherwise centres the frame on the primary screen;
// without a screen the window stays where it is. A frame of 420 x 120 on a free area of 1920 x
// 1040 at the origin goes to (750, 460).
void HDRProgressWindow::MoveToScreenPosition()
{
    // The style sheets decide the final size and the platform window the
    // frame around it: both are needed to place the frame.
    ensurePolished();
    adjustSize();
    // Creates the platform window without showing it, and only once, as this method runs again
    // when the buttons change.
    if (!testAttribute(Qt::WA_WState_Created))
        create();
    if (ProgressScreenPosition.width() > 0) {
        move(ProgressScreenPosition.topLeft());
        return;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

// The label is a child of the window and is deleted with it, but is put into no layout; the caller
// has to place it.
QLabel* HDRProgressWindow::CreateLabel(QString const& iconName)
{
    auto* label = new QLabel(this);
    label->setEnabled(false);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setFixedSize(48, 48);
    label->setScaledContents(true);
    label->setPixmap(QIcon::fromTheme(iconName).pixmap(48, 48));
    return label;
}

// The first move in the process only records the initial frame. After that, a frame that differs
// from it, in position or size, becomes the position the next windows open at. Frame geometry is
// used because move() also counts from the frame's corner.
void HDRProgressWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    const QRect frame = frameGeometry();
    if (ProgressInitialPosition.width() < 0 || ProgressInitialPosition.height() < 0)
        ProgressInitialPosition = frame;
    if (frame != ProgressInitialPosition)
        ProgressScreenPosition = frame;
}

// Neither the user nor close() can dismiss the window; its owner has to hide or delete it.
void HDRProgressWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

void HDRProgressWindow::showEvent(QShowEvent* event) { QWidget::showEvent(event); }
