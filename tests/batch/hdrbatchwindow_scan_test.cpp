// The batch window's warnings of the scan side, as a user meets them: no
// test answer is installed, so a warning has to stay on the screen until
// its button is pressed, like every other message of the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "BracketFiles.h"
#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "QZ_Global.h"
#include "hdrbatchexposurewidget.h"
#include "hdrbatchenvironment.h"
#include "hdrbatchwindow.h"
#include "hdrframe.h"

namespace {

class CTestFrame : public IMainWindowFrame {
public:
    QRect MainWindowGeometry() const override { return QRect(0, 0, 1366, 768); }
};

struct SQuietEnvironment : IBatchEnvironment {
    int StructureType() const override { return 4; }
    void SetStructureType(int) override {}
    void RecoverOptimizers() override {}
};

// What a user saw of the message boxes a click opened: each box's title
// and text while it was open and shown, read by a watcher that then presses
// the box's only button, as the user would after reading it.
struct SSeenBox {
    QString title;
    QString text;
    bool shown = false;
};

QList<SSeenBox> BoxesSeenDuring(const std::function<void()>& click)
{
    QList<SSeenBox> seen;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.append({box->windowTitle(), box->text(), box->isVisible()});
        const QList<QAbstractButton*> buttons = box->buttons();
        if (buttons.size() == 1)
            buttons.first()->click();
        else
            box->reject();
    });
    watcher.start();
    click();
    // A box that was shown and closed at once left nothing for the watcher:
    // give it a few rounds to be sure nothing is still to come.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    watcher.stop();
    return seen;
}

class BatchScanWarningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IMainWindowFrame::SetInstance(&m_frame);
        GUI::SetModalAnswer({});
        GUI::SetFileDialogAnswer([](const GUI::SFileDialogRequest&) { return QString(); });
        m_window = std::make_unique<HDRBatchWindow>(nullptr, &m_env);
    }
    void TearDown() override
    {
        m_window.reset();
        GUI::SetFileDialogAnswer({});
        IMainWindowFrame::SetInstance(nullptr);
    }

    CTestFrame m_frame;
    SQuietEnvironment m_env;
    std::unique_ptr<HDRBatchWindow> m_window;
};

}  // namespace

TEST_F(BatchScanWarningTest, LoadingSelectedPicturesWithNoneSelectedWarnsUntilTheUserPressesOk)
{
    // The series browser over a folder with one bracket (the batch takes no
    // side under 500), none of its pictures ticked.
    QTemporaryDir folder;
    fixtures::BracketOptions o;
    o.width = 640;
    o.height = 512;
    ASSERT_FALSE(fixtures::writeBracketFiles(folder.path(), o, "s").isEmpty());
    HDRBatchWindow& w = *m_window;
    w.setWindowMode(1);
    w.show();
    w.m_pMatchModeComboBox->setCurrentIndex(3);
    w.m_pSourcePathLineEdit->setText(folder.path());
    QElapsedTimer timer;
    timer.start();
    while ((w.IsLoading() || !w.PreviewsDone()) && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(!w.IsLoading() && w.PreviewsDone());
    ASSERT_GE(w.SeriesSlotCount(), 1);
    for (int i = 0; i < w.SeriesSlotCount(); ++i)
        for (int j = 0; j < w.SeriesWidget(i)->NumExposures(); ++j)
            ASSERT_FALSE(w.SeriesWidget(i)->ExposureLabelIsChecked(j));
    ASSERT_TRUE(w.m_pLoadSelectedButton->isVisible());
    ASSERT_TRUE(w.m_pLoadSelectedButton->isEnabled());
    const QList<SSeenBox> seen = BoxesSeenDuring([&] { w.m_pLoadSelectedButton->click(); });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].shown);
    EXPECT_EQ(seen[0].title, QString("Warnung"));
    EXPECT_EQ(seen[0].text, QString("Bitte wählen Sie eine oder mehrere Dateien aus."));
    // Nothing was chosen, so the browser stays open.
    EXPECT_TRUE(w.isVisible());
}

TEST_F(BatchScanWarningTest, SwitchingFileSortingOnWarnsUntilTheUserPressesOkAndSwitchingItOffDoesNot)
{
    HDRBatchWindow& w = *m_window;
    w.setWindowMode(0);
    w.setHDRMode(0);
    w.show();
    ASSERT_TRUE(w.m_pResortCheckBox->isVisible());
    ASSERT_FALSE(w.m_pResortCheckBox->isChecked());
    QList<SSeenBox> seen = BoxesSeenDuring([&] { w.m_pResortCheckBox->click(); });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].shown);
    EXPECT_EQ(seen[0].title, QString("Warnung"));
    EXPECT_EQ(seen[0].text, QString("Batch Dateisortierung wurde aktiviert."));
    EXPECT_TRUE(w.m_pResortCheckBox->isChecked());

    seen = BoxesSeenDuring([&] { w.m_pResortCheckBox->click(); });
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(w.m_pResortCheckBox->isChecked());
}
