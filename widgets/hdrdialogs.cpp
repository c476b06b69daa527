/*
 * Implements the program's dialog classes and the helpers that place them on the screen. The info
 * dialog can carry a help pane beside its content: showing the dialog fills the pane and sets its
 * visibility from the main window frame, the button toggles it, and closing writes the button's
 * state back. Size changes go through Resize, which ends in KeepOnScreen. The message and input
 * boxes can take their result from GUI instead of running their own modal loop.
 */
#include "hdrdialogs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "QZ_Global.h"
#include "hdrframe.h"

_QTextBrowser::_QTextBrowser(QWidget* parent) : QTextBrowser(parent) {}

// The empty override suppresses the browser's standard context menu.
void _QTextBrowser::contextMenuEvent(QContextMenuEvent*) {}

// ---- HDRInfoDialog ----------------------------------------------------------------------

HDRInfoDialog::HDRInfoDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowOpacity(1.0);
    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ties the dialog's size to the layout's size hint, so it grows and shrinks with the help pane
    // and cannot be resized by hand.
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
}

void HDRInfoDialog::CreateInfoArea()
{
    // The separator and pane are appended to the row, so content added before this call stands in
    // front of them.
    auto* separator = new QWidget(this);
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setFixedWidth(2);
    separator->setStyleSheet("border: 2px solid black;");
    m_pMainLayout->addWidget(separator);

    m_pInfoLayout = new QVBoxLayout;
    m_pInfoLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pMainLayout->addLayout(m_pInfoLayout);

    m_pInfoButton = new QPushButton(this);
    m_pInfoButton->setIcon(QIcon::fromTheme("help"));
    m_pInfoButton->setFixedSize(34, 34);
    m_pInfoButton->setCheckable(true);
    m_pInfoButton->setToolTip("<H3><p>" + tr("Informationen") + "</p></H3><p></p>");
    connect(m_pInfoButton, &QPushButton::clicked, this, &HDRInfoDialog::infoButtonClicked);
    m_pInfoLayout->addWidget(m_pInfoButton);

    m_pInfoBrowser = new _QTextBrowser(this);
    // The scroll bar is a widget with a menu of its own, which the browser's override does not
    // cover.
    m_pInfoBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pInfoBrowser->setFixedWidth(300);
    // Links open in the system's viewer (http, https and file only); anchors
    // inside the text scroll the pane.
    m_pInfoBrowser->setOpenLinks(false);
    connect(m_pInfoBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme().isEmpty() && url.hasFragment())
            m_pInfoBrowser->scrollToAnchor(url.fragment());
        else
            GUI::OpenExternalUrl(url);
    });
    m_pInfoLayout->addWidget(m_pInfoBrowser);

    QWidget* parent = parentWidget();
    // The parent is known just as a QWidget, so the slot is looked up by its signature at run
    // time; a parent without it is left unconnected, with no connection warning.
    if (parent && parent->metaObject()->indexOfSlot("showInfoClickedExternal(bool)") >= 0)
        connect(this, SIGNAL(showInfo(bool)), parent, SLOT(showInfoClickedExternal(bool)));
}

void HDRInfoDialog::showEvent(QShowEvent* e)
{
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    if (m_pInfoButton && m_pInfoBrowser) {
        const bool show = frame && frame->IsShowInfoActChecked();
        // setChecked does not emit clicked(), so infoButtonClicked does not run and showInfo is
        // not sent; the pane's visibility is therefore set directly below. Without a frame the
        // pane stays hidden and empty.
        m_pInfoButton->setChecked(show);
        m_pInfoBrowser->setHtml(frame ? frame->InfoDockHtml() : QString());
        m_pInfoBrowser->setVisible(show);
    }
    // The pane replaces the info dock while the dialog is open.
    if (frame) frame->SetInfoDockVisible(false);
    // Comes after the pane's visibility is settled, because the size and the centring depend on
    // it.
    Resize(true);
    QDialog::showEvent(e);
}

void HDRInfoDialog::infoButtonClicked()
{
    if (!m_pInfoButton || !m_pInfoBrowser) return;
    const bool checked = m_pInfoButton->isChecked();
    m_pInfoBrowser->setVisible(checked);
    emit showInfo(checked);
    // The dialog keeps its place here and moves just as far as needed to stay on the screen.
    Resize(false);
}

void HDRInfoDialog::done(int r)
{
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    // accept(), reject() and the close button all end in done(), so the state is saved whichever
    // way the dialog closes, before the base call hides it and emits finished().
    if (frame && m_pInfoButton) frame->SetShowInfoActChecked(m_pInfoButton->isChecked());
    QDialog::done(r);
}

void HDRInfoDialog::Resize(bool centre)
{
    adjustSize();
    if (centre) {
        adjustSize();
        IMainWindowFrame* frame = IMainWindowFrame::Instance();
        const QRect main = frame ? frame->MainWindowGeometry() : QRect();
        if (!main.isNull()) {
            QRect g = frameGeometry();
            // QRect's right() is left + width - 1. A main window at 0,0 of 1000x800 has its centre
            // at 499,399, so a 400x300 frame gets its top left at 300,250. The frame geometry is
            // used because move() places a window by its frame, title bar included.
            g.moveCenter(QPoint((main.left() + main.right()) / 2, (main.top() + main.bottom()) / 2));
            move(g.topLeft());
        }
    }
    KeepOnScreen(this);
}

// Without an installed translation for this text, translate() returns "VERSION_NAME" itself.
QString ProductName() { return QCoreApplication::translate("Program", "VERSION_NAME"); }

void KeepOnScreen(QWidget* window)
{
    // Centred over a main window near a screen edge, or grown by the help
    // pane, a window would put its buttons past the edge.
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // For an area from 0 to 1919, a frame 400 wide at 1700 is pulled back to 1920 - 400 = 1520. A
    // frame wider than the area gets the area's left edge, since the outer max wins; the next line
    // treats the top likewise, which keeps the title bar reachable.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top()) window->move(window->pos() + QPoint(x - frame.left(), y - frame.top()));
}

// ---- HDRMessageBox -----------------------------------------------------------------------------

HDRMessageBox::HDRMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                             const QString& yesText, const QString& noText)
    : QMessageBox(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
    // An empty yesText leaves a box with one button; YesClicked() and SetYesIsStandardButton()
    // test the pointer for that case.
    if (!yesText.isEmpty()) m_pYesButton = addButton(yesText, QMessageBox::YesRole);
    m_pNoButton = addButton(noText, QMessageBox::NoRole);
    // Enter picks the no button unless SetYesIsStandardButton() is called. The cast holds because
    // addButton with a text and a role creates a QPushButton.
    setDefaultButton(static_cast<QPushButton*>(m_pNoButton));
}

bool HDRMessageBox::YesClicked() const { return m_pYesButton && clickedButton() == m_pYesButton; }

void HDRMessageBox::SetYesIsStandardButton()
{
    if (m_pYesButton) setDefaultButton(static_cast<QPushButton*>(m_pYesButton));
}

// When GUI has an answer ready, the base exec() and its event loop are not entered.
int HDRMessageBox::exec() { return GUI::HasModalAnswer() ? GUI::AnswerModal(this) : QMessageBox::exec(); }

// ---- HDRInputDialog ------------------------------------------------------------------------------

HDRInputDialog::HDRInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& text,
                               const QString& okText, const QString& cancelText)
    : QInputDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setInputMode(QInputDialog::TextInput);
    setWindowTitle(title);
    // The fifty trailing spaces lengthen the label line and so widen the dialog; labelText()
    // returns them too.
    setLabelText(label + QString(50, QLatin1Char(' ')));
    setTextValue(text);
    setOkButtonText(okText);
    setCancelButtonText(cancelText);
}

int HDRInputDialog::exec() { return GUI::HasModalAnswer() ? GUI::AnswerModal(this) : QInputDialog::exec(); }

// ---- HDRFileDialog -----------------------------------------------------------------------------------

HDRFileDialog::HDRFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter, QFileDialog::FileMode fileMode, QFileDialog::Option option)
    : QFileDialog(parent, caption, directory, filter)
{
    setWindowFlags(Qt::Dialog);
    setFileMode(fileMode);
    // Switches on this one option and leaves the others as they are.
    setOption(option);
}
