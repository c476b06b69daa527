// Every top-level window, opened the way its menu entry or button opens it,
// fits a laptop screen (1366 × 768) and a desktop one (1920 × 1080) in both
// interface languages: its frame lies on the screen and so does every button
// it shows, and no one-line label is cut or runs into its neighbour. The main
// window's image toolbar keeps its tools on it instead of folding them into
// the overflow arrow.
//
// The offscreen platform takes its screen from a configuration file given at
// start, so each screen and language runs in a child process of this test
// executable; the parent starts one per case and reports what it found.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <vector>

#include "GUI_Slider.h"
#include "MainWindowTestUtil.h"
#include "SePa_Window.h"
#include "hdraboutwindow.h"
#include "hdrpresetcombinewindow.h"
#include "hdrstyleselectwindow.h"
#include "hdrwelcomewindow.h"
#include "sequenceplayer.h"
#include "stencilpainter.h"
#include "textureselector.h"
#include "variantbrowser.h"
#include "hdrimagepreview.h"
#include "hdrpositionpicker.h"
#include "hdrslider.h"
#include "ppdockenvironment.h"

namespace {

constexpr const char* kScreenVariable = "HDRQ_FIT_SCREEN";
constexpr const char* kLocaleVariable = "HDRQ_FIT_LOCALE";
// Optional, for looking at the windows on a real display (QT_QPA_PLATFORM=xcb
// under xvfb-run): the folder that receives a picture of the screen per window.
constexpr const char* kShotsVariable = "HDRQ_FIT_SHOTS";

void TakeShot(const QString& name)
{
    const QString folder = qEnvironmentVariable(kShotsVariable);
    if (folder.isEmpty()) return;
    QTest::qWait(400);
    QString file = name;
    file.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + file + ".png");
}

struct SScreenCase {
    int width;
    int height;
    const char* locale;
};

void PrintTo(const SScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " " << c.locale; }

QString Describe(const QRect& r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A button inside a scrolled area is reached by scrolling; only the area
// itself has to lie on the screen.
bool InsideScrolledArea(QWidget* w, QWidget* window)
{
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(p)) return true;
    return false;
}

// The main window's dock layout moves what it does not show out of sight
// instead of hiding it: a dock behind another one's tab, and a tab bar it
// keeps for later.
bool InBackgroundTab(QWidget* w, QWidget* window)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    if (!main) return false;
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (auto* dock = qobject_cast<QDockWidget*>(p))
            return !main->tabifiedDockWidgets(dock).isEmpty() && dock->visibleRegion().isEmpty();
        if (qobject_cast<QTabBar*>(p) && p->parentWidget() == window) return !window->rect().intersects(p->geometry());
    }
    return false;
}

// Where a label's text stands, in its parent's coordinates: the opacity
// labels of the sliders draw it from their left edge, the others by their
// alignment.
QRect TextSpan(const QLabel* l)
{
    const QRect box = l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0);
    const int width = l->fontMetrics().horizontalAdvance(l->text());
    int left = box.left();
    if (!qobject_cast<const GUI::COpacityLabel*>(l)) {
        if (l->alignment() & Qt::AlignRight)
            left = box.right() + 1 - width;
        else if (l->alignment() & Qt::AlignHCenter)
            left = box.left() + (box.width() - width) / 2;
    }
    return QRect(l->mapToParent(QPoint(left, box.top())), QSize(width, box.height()));
}

// Every shown one-line label is as wide as its text, and its text keeps a gap
// to the texts beside it: a layout squeezed below what its texts need cuts a
// name ("Edge detection" shown as "Edge") or runs it into the mark next to it.
void ExpectLabelsReadable(QWidget* window, const QString& name)
{
    // Closer than this, two texts read as one word.
    constexpr int kTextGap = 3;
    QList<QLabel*> labels;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window) && l->window() == window && !l->text().isEmpty() && !l->wordWrap() &&
            !Qt::mightBeRichText(l->text()) && !InBackgroundTab(l, window))
            labels << l;
    for (QLabel* l : labels) {
        const QMargins m = l->contentsMargins();
        const int needed = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin() + m.left() + m.right();
        EXPECT_GE(l->width(), needed) << name.toStdString() << ": label \"" << l->text().toStdString() << "\" is "
                                      << l->width() << " wide, its text needs " << needed;
    }
    // A choice box shows its chosen text whole in its text field.
    for (QComboBox* c : window->findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(window) || c->window() != window || c->isEditable() || c->currentText().isEmpty() ||
            InBackgroundTab(c, window))
            continue;
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.currentText = c->currentText();
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
        const int needed = c->fontMetrics().horizontalAdvance(c->currentText());
        EXPECT_GE(field.width(), needed) << name.toStdString() << ": the box showing \""
                                         << c->currentText().toStdString() << "\" has " << field.width()
                                         << " for it, its text needs " << needed;
    }
    for (int a = 0; a < labels.size(); ++a)
        for (int b = a + 1; b < labels.size(); ++b)
            if (labels[a]->parentWidget() == labels[b]->parentWidget())
                EXPECT_FALSE(TextSpan(labels[a]).adjusted(-kTextGap, 0, kTextGap, 0).intersects(TextSpan(labels[b])))
                    << name.toStdString() << ": the text \"" << labels[a]->text().toStdString() << "\" runs into \""
                    << labels[b]->text().toStdString() << "\"";
}

// The frame on the available area of the screen, and every shown button
// inside both the window and the screen.
void ExpectOnScreen(QWidget* window, const QString& name)
{
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isVisible()) << name.toStdString() << " did not open";
    // An untitled window would carry the executable's name.
    EXPECT_FALSE(window->windowTitle().isEmpty()) << name.toStdString() << " has no title";
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << name.toStdString() << ": frame " << Describe(frame).toStdString()
                                      << " is not on the screen " << Describe(area).toStdString();
    const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
    int buttons = 0;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || b->window() != window || InsideScrolledArea(b, window) ||
            InBackgroundTab(b, window))
            continue;
        ++buttons;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        const QString label = b->text().isEmpty() ? b->objectName() : b->text();
        EXPECT_TRUE(inside.contains(r) && area.contains(r))
            << name.toStdString() << ": button \"" << label.toStdString() << "\" at " << Describe(r).toStdString()
            << " lies outside the window " << Describe(inside).toStdString() << " or the screen";
    }
    EXPECT_GT(buttons, 0) << name.toStdString() << " shows no button";
    ExpectLabelsReadable(window, name);
    TakeShot(name);
}

class WindowsFitOneScreen : public BracketWindowFixture {
protected:
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        BracketWindowFixture::TearDown();
    }
};

// Runs only as the parent's child, on the screen its configuration file made
// (disabled, so the suite's own list does not count it as a skipped test).
TEST_F(WindowsFitOneScreen, DISABLED_EveryWindowAndItsButtonsLieOnTheScreen)
{
    const QString screenSize = qEnvironmentVariable(kScreenVariable);
    const QString locale = qEnvironmentVariable(kLocaleVariable);
    ASSERT_FALSE(screenSize.isEmpty() || locale.isEmpty()) << "started by WindowsFitTheScreen";
    const QStringList wh = screenSize.split('x');
    ASSERT_EQ(wh.size(), 2);
    const QSize wanted(wh[0].toInt(), wh[1].toInt());
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), wanted);

    QTranslator translator;
    ASSERT_TRUE(translator.load("hdrquorbel_" + locale, QString(HDRQ_BINARY_DIR) + "/app/translations"));
    QCoreApplication::installTranslator(&translator);

    // Every window is measured while it is open, then closed; so is one that
    // opens on the way (the batch window asks for the RAW development first).
    QString current;
    QWidget* expected = nullptr;
    bool seen = false;
    GUI::SetModalAnswer([&](QDialog* d) {
        // A question on the way (there should be none) is declined.
        if (qobject_cast<QMessageBox*>(d)) {
            ADD_FAILURE() << current.toStdString() << " asked: " << d->windowTitle().toStdString() << ": "
                          << static_cast<QMessageBox*>(d)->text().toStdString();
            d->reject();
            return;
        }
        seen = seen || d == expected;
        ExpectOnScreen(d, current + (d == expected ? QString() : " / " + d->objectName()));
        d->reject();
    });

    // A factory preset, so that the loaded series has a post-processed result
    // for the painters to work on.
    QDir().mkpath(m_app.path() + "/settings");
    ASSERT_TRUE(QFile::copy(QString(HDRQ_SOURCE_DIR) + "/installation/settings/pp_v3_000001_natuerlich.ini",
                            m_app.path() + "/settings/pp_v3_000001_natuerlich.ini"));
    auto w = MakeWindow();
    w->m_pOptionsWindow->m_pAutoFirstImageComboBox->setCurrentIndex(1);
    w->show();
    ExpectOnScreen(w.get(), "main window");

    w->loadExposureLatitude(s_bracket, true);
    ASSERT_NE(w->Series(), nullptr);
    QCoreApplication::processEvents();
    // The image toolbar's tools (zoom, fit, crop, turn, mirror) stay on the
    // bar, with the extra tools shown too; so do the main toolbar's.
    w->Preview()->m_pAdditionalButton->setChecked(true);
    QCoreApplication::processEvents();
    for (QToolBar* bar : {w->toolBar, w->toolBarImage}) {
        ASSERT_FALSE(bar->isHidden()) << bar->objectName().toStdString();
        auto* overflow = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
        ASSERT_NE(overflow, nullptr);
        EXPECT_FALSE(overflow->isVisible())
            << bar->objectName().toStdString() << " folds its tools into the overflow arrow";
    }
    ExpectOnScreen(w.get(), "main window with a series");
    w->Preview()->m_pAdditionalButton->setChecked(false);
    // The docks a user opens beside the step's own keep the window on the
    // screen, one by one and all together, and the one just opened is seen.
    const struct {
        QAction* act;
        QDockWidget* dock;
    } docks[] = {{w->showExifAct, w->m_pExifDock},
                 {w->showHistogramAct, w->m_pHistogramDock},
                 {w->compareWindowAct, w->m_pCompareDockWidget}};
    for (const auto& d : docks) {
        d.act->trigger();
        QCoreApplication::processEvents();
        ExpectOnScreen(w.get(), "main window with " + d.act->text());
        EXPECT_FALSE(d.dock->visibleRegion().isEmpty()) << d.dock->objectName().toStdString() << " is hidden";
    }
    for (QAction* a : {w->showExifAct, w->showHistogramAct, w->compareWindowAct}) a->trigger();
    QCoreApplication::processEvents();

    HDRPositionPicker picker(HDRPositionPicker::eMODE_GEOMETRY, "Geometrie", nullptr);
    HDRSlider slider(nullptr, QString(), "-", "+", QString(), 4, 10, false);
    const std::vector<std::vector<unsigned char>> variants(4, std::vector<unsigned char>(200 * 100 * 3, 90));
    IPostProcessingDockEnvironment& dock = PostProcessingDockEnvironment::Get();
    HDRMainWindow* m = w.get();
    const struct {
        const char* name;
        std::function<void()> open;
        QWidget* window;
    } windows[] = {
        // The painters first, on the result the load computed.
        {"selective painter", [&] { m->RunSelectivePainter(); }, m->SelectivePainterWindow()},
        {"stencil painter", [&] { dock.EditStencils(); }, m->m_pStencilPainter},
        {"settings", [&] { m->propertiesAct->trigger(); }, m->m_pOptionsWindow},
        {"about", [&] { m->aboutAct->trigger(); }, m->m_pAboutWindow},
        {"style", [&] { m->styleSheetFreeAct->trigger(); }, m->m_pStyleSelectWindow},
        {"panorama", [&] { m->panoramaViewAct->trigger(); }, m->m_pPanoramaView},
        {"history", [&] { m->historyShowAct->trigger(); }, m->m_pHistoryView},
        {"preset combiner", [&] { m->presetCombineClicked(); }, m->m_pPresetCombineWindow},
        {"RAW development", [&] { m->rawDevelopmentAct->trigger(); }, m->m_pRAWDevelopmentWindow},
        {"RAW adjust", [&] { m->rawModuleAct->trigger(); }, m->m_pRawModule},
        {"geometry painter", [&] { dock.EditGeometry(&picker, "Geometrie"); }, m->m_pGeometryPainter},
        {"sequence player", [&] { m->sequencePlayerAct->trigger(); }, m->m_pSequencePlayer},
        {"texture selector", [&] { dock.ChooseTexture(&slider); }, m->m_pTextureSelector},
        {"statistics", [&] { m->statisticAct->trigger(); }, m->m_pStatisticWindow},
        {"benchmark", [&] { m->benchmarkAct->trigger(); }, m->m_pBenchmarkWindow},
        {"variant browser", [&] { dock.BrowseVariants(variants, 200, 100, {"a", "b", "c", "d"}); },
         m->m_pAlgorithmBrowser},
        {"crop", [&] { m->OnImageCrop(); }, m->m_pCropWindowES},
        // Both batch modes drop the series first: they come last.
        {"series browser", [&] { m->exposureSeriesBrowseAct->trigger(); }, m->m_pBatchWindow},
        {"batch window", [&] { m->batchProcessingAct->trigger(); }, m->m_pBatchWindow},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        current = QString("%1 (%2, %3)").arg(c.name, screenSize, locale);
        expected = c.window;
        seen = false;
        c.open();
        QCoreApplication::processEvents();
        EXPECT_TRUE(seen) << c.name << " did not open as a window of its own";
    }
    // The welcome window opens beside the main window, not modally.
    GUI::SetModalAnswer({});
    w->showWelcomeWindow();
    ExpectOnScreen(w->m_pWelcomeWindow, "welcome window");
    w->m_pWelcomeWindow->hide();
    QCoreApplication::removeTranslator(&translator);
}

class WindowsFitTheScreen : public ::testing::TestWithParam<SScreenCase> {};

TEST_P(WindowsFitTheScreen, EveryWindowFitsWithItsButtonsOnTheScreen)
{
    const SScreenCase c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QJsonObject screen{{"name", "fit"},         {"x", 0},           {"y", 0},
                             {"width", c.width},      {"height", c.height}, {"logicalDpi", 96},
                             {"logicalBaseDpi", 96},  {"dpr", 1}};
    const QJsonObject config{{"windowFrameMargins", true}, {"screens", QJsonArray{screen}}};
    const QString configPath = dir.path() + "/screen.json";
    {
        QFile f(configPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(config).toJson());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + configPath);
    env.insert(kScreenVariable, QString("%1x%2").arg(c.width).arg(c.height));
    env.insert(kLocaleVariable, c.locale);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=WindowsFitOneScreen.DISABLED_EveryWindowAndItsButtonsLieOnTheScreen",
                 "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForFinished(240000)) << "the child did not finish";
    const QString output = QString::fromLocal8Bit(child.readAll());
    // Only the failures are worth reading.
    QStringList failures;
    bool inFailure = false;
    for (const QString& line : output.split('\n')) {
        if (line.contains("Failure") || line.contains("FAILED")) inFailure = true;
        if (line.startsWith("[ ") && !line.contains("FAILED")) inFailure = false;
        if (inFailure) failures << line;
    }
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << failures.join('\n').toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.right(4000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowsFitTheScreen,
                         ::testing::Values(SScreenCase{1366, 768, "de_DE"}, SScreenCase{1366, 768, "en_GB"},
                                           SScreenCase{1920, 1080, "de_DE"}, SScreenCase{1920, 1080, "en_GB"}),
                         [](const ::testing::TestParamInfo<SScreenCase>& info) {
                             return QString("%1x%2_%3")
                                 .arg(info.param.width)
                                 .arg(info.param.height)
                                 .arg(info.param.locale)
                                 .toStdString();
                         });

}  // namespace
