/*
 * Exercises the message box, input dialog and info dialog without a user or a browser. A callback
 * given to GUI::SetModalAnswer acts on the dialog that exec() runs, and one given to
 * GUI::SetUrlOpener receives the opened links. The tests of the info dialog let a FakeFrame play
 * the main window: they preset its fields before the dialog is shown and read back what the dialog
 * told it. A helper class here uses Q_OBJECT, so the moc output has to be included at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "FakeFrame.h"
#include "QZ_Global.h"
#include "hdrdialogs.h"

namespace {
class Dialogs : public ::testing::Test {
protected:
    // Both hooks outlive a test, and the URL opener set below captures a local list by reference,
    // so neither may stay installed for the next test.
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        GUI::SetUrlOpener({});
    }
};

// A main window stand-in with the slot the help button talks to.
class MainWindowStandIn : public QWidget {
    Q_OBJECT
public:
    QVector<bool> received;
public slots:
    void showInfoClickedExternal(bool show) { received << show; }
};

// An info dialog with some content and the help column.
class InfoDialog : public HDRInfoDialog {
public:
    explicit InfoDialog(QWidget* parent) : HDRInfoDialog(parent)
    {
        auto* content = new QLabel("Content", this);
        content->setFixedSize(200, 120);
        m_pMainLayout->addWidget(content);
        CreateInfoArea();
    }
    QPushButton* button() const { return m_pInfoButton; }
    QTextBrowser* pane() const { return m_pInfoBrowser; }
};
}  // namespace

TEST_F(Dialogs, MessageBoxWithoutYesHasOneButton)
{
    // An empty Yes text means no Yes button at all: YesButton() is then null, and YesClicked() has
    // to cope with that.
    HDRMessageBox box(nullptr, QMessageBox::Information, "Title", "Text", "", "Close");
    EXPECT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.YesButton(), nullptr);
    EXPECT_EQ(box.windowTitle(), "Title");
    EXPECT_EQ(box.styleSheet(), "QPushButton{min-width:50px; min-height: 20px}");
    GUI::SetModalAnswer([](QDialog* d) { static_cast<HDRMessageBox*>(d)->NoButton()->click(); });
    box.exec();
    EXPECT_FALSE(box.YesClicked());
}

TEST_F(Dialogs, ReturnChoosesTheDefaultButton)
{
    // The key goes to the dialog and not to a button, so the default button decides the result.
    // The answer stays installed and serves both boxes.
    GUI::SetModalAnswer([](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
    HDRMessageBox box(nullptr, QMessageBox::Question, "Title", "Save?", "Yes", "No");
    EXPECT_EQ(box.defaultButton(), box.NoButton());
    box.exec();
    EXPECT_EQ(box.clickedButton(), box.NoButton());
    EXPECT_FALSE(box.YesClicked());

    HDRMessageBox yesBox(nullptr, QMessageBox::Question, "Title", "Save?", "Yes", "No");
    yesBox.SetYesIsStandardButton();
    yesBox.exec();
    EXPECT_TRUE(yesBox.YesClicked());
    EXPECT_FALSE(yesBox.isVisible());
}

TEST_F(Dialogs, InputDialogWidensItsLabel)
{
    HDRInputDialog input(nullptr, "Name", "Preset name", "Preset 1", "OK", "Cancel");
    // The dialog appends 50 spaces to the label, so labelText() differs from the text passed in.
    EXPECT_EQ(input.labelText(), "Preset name" + QString(50, ' '));
    EXPECT_EQ(input.textValue(), "Preset 1");
    EXPECT_EQ(input.okButtonText(), "OK");
    EXPECT_EQ(input.cancelButtonText(), "Cancel");
    GUI::SetModalAnswer([](QDialog* d) {
        static_cast<QInputDialog*>(d)->setTextValue("Mine");
        d->accept();
    });
    EXPECT_EQ(input.exec(), QDialog::Accepted);
    EXPECT_EQ(input.textValue(), "Mine");
}

TEST_F(Dialogs, InfoDialogMirrorsTheShowInfoState)
{
    FakeFrame frame;
    frame.showInfoChecked = true;
    frame.infoHtml = "<p>Help text</p>";
    // QRect::center() is the mean of the inclusive edges: (100 + 900) / 2 = 500 and (100 + 700) /
    // 2 = 400. The dialog's frame must be centred on that point once it is shown.
    frame.geometry = QRect(100, 100, 801, 601);
    MainWindowStandIn main;
    InfoDialog dialog(&main);
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_EQ(dialog.button()->size(), QSize(34, 34));
    EXPECT_TRUE(dialog.button()->toolTip().contains("Informationen"));
    EXPECT_EQ(dialog.pane()->width(), 300);

    dialog.show();
    EXPECT_TRUE(dialog.button()->isChecked());
    EXPECT_FALSE(dialog.pane()->isHidden());
    EXPECT_TRUE(dialog.pane()->toPlainText().contains("Help text"));
    // While the dialog shows the help in its own pane, the last word to the main window's info
    // dock must be to hide.
    ASSERT_FALSE(frame.infoDockVisibility.isEmpty());
    EXPECT_FALSE(frame.infoDockVisibility.last());
    EXPECT_EQ(dialog.frameGeometry().center(), QPoint(500, 400));

    dialog.button()->click();  // unchecks
    EXPECT_TRUE(dialog.pane()->isHidden());
    EXPECT_EQ(main.received, QVector<bool>({false}));
    // Closing writes the button's state back to the frame, here the false left by the click.
    dialog.reject();
    ASSERT_FALSE(frame.showInfoSet.isEmpty());
    EXPECT_FALSE(frame.showInfoSet.last());
    EXPECT_FALSE(frame.showInfoChecked);
}

TEST_F(Dialogs, InfoDialogWithoutHelpColumnOrFrameIsSafe)
{
    // Neither a frame nor a help column exists yet, and show() and reject() must manage without
    // them. The single entry expected at the end also proves that only the second dialog reported,
    // and that accept() writes the state back as reject() does.
    HDRInfoDialog dialog(nullptr);
    dialog.show();
    dialog.reject();
    FakeFrame frame;
    InfoDialog withArea(nullptr);
    frame.showInfoChecked = false;
    withArea.show();
    EXPECT_TRUE(withArea.pane()->isHidden());
    withArea.accept();
    EXPECT_EQ(frame.showInfoSet, QVector<bool>({false}));
}

TEST_F(Dialogs, HelpPaneHasNoContextMenuAndOpensOnlyWebLinks)
{
    InfoDialog dialog(nullptr);
    dialog.show();
    const QPoint pos(10, 10);
    // Sent to the viewport, where a scroll area gets its mouse input. Processing events afterwards
    // gives a menu that opens late the chance to appear before the search.
    QContextMenuEvent e(QContextMenuEvent::Mouse, pos, dialog.pane()->mapToGlobal(pos));
    QApplication::sendEvent(dialog.pane()->viewport(), &e);
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<QMenu*>(w) && w->isVisible(), false);

    QList<QUrl> opened;
    GUI::SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // Emitting the signal directly avoids having to lay out and hit a link. Only the https address
    // may reach the opener.
    emit dialog.pane()->anchorClicked(QUrl("https://example.org/help"));
    emit dialog.pane()->anchorClicked(QUrl("javascript:alert(1)"));
    EXPECT_EQ(opened, QList<QUrl>({QUrl("https://example.org/help")}));
}

#include "hdrdialogs_test.moc"
