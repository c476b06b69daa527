// The application object: the input lock while the engine animates or
// generates previews, file-open events before and after the main window, and
// the crash guard's recovery save, box and exit code.
#include "hdrapplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QSysInfo>
#include <QTimer>
#include <QTimerEvent>
#include <QTranslator>

#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

#include "MainWindowTestUtil.h"
#include "hdrprogress.h"

namespace {

HDRApplication* App() { return static_cast<HDRApplication*>(QCoreApplication::instance()); }

class ApplicationTest : public MainWindowFixture {};

TEST_F(ApplicationTest, InputLockSwallowsInputAndTimersButNotPaintOrQueuedCalls)
{
    QWidget target;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QTimerEvent timer(1);
    QPaintEvent paint(QRect(0, 0, 1, 1));
    QResizeEvent resize(QSize(2, 2), QSize(1, 1));
    QEvent metaCall(QEvent::MetaCall);
    QEvent leave(QEvent::Leave);
    QEvent layout(QEvent::LayoutRequest);
    QEvent focus(QEvent::FocusIn);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    const struct {
        const char* name;
        QEvent* event;
        bool swallowed;
        bool keyPressed;
    } cases[] = {
        {"mouse", &press, true, false},     {"timer", &timer, true, false},   {"wheel", &wheel, true, false},
        {"focus", &focus, true, false},     {"paint", &paint, false, false},  {"resize", &resize, false, false},
        {"metacall", &metaCall, false, false}, {"leave", &leave, false, false}, {"layout", &layout, false, false},
        {"key", &key, false, false},        {"escape", &escape, true, true},
    };
    const struct {
        int anim;
        int previews;
        bool locked;
    } modes[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {2, 0, false}};
    for (const auto& m : modes) {
        for (const auto& c : cases) {
            MP_UI_SetAnimMode(m.anim);
            MP_UI_SetShowPreviewGenerationMode(m.previews);
            MP_UI_SetKeyPressedMode(0);
            EXPECT_EQ(App()->eventFilter(&target, c.event), m.locked && c.swallowed)
                << c.name << " anim " << m.anim << " previews " << m.previews;
            EXPECT_EQ(MP_UI_GetKeyPressedMode(), m.locked && c.keyPressed ? 1 : 0) << c.name;
        }
    }
    ResetModes();
    // A queued call still arrives while locked.
    MP_UI_SetAnimMode(1);
    bool called = false;
    QMetaObject::invokeMethod(&target, [&] { called = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    MP_UI_SetAnimMode(0);
    EXPECT_TRUE(called);
}

TEST_F(ApplicationTest, FileOpenEventsBeforeAndAfterTheWindow)
{
    App()->SetPendingFile(QString());
    QFileOpenEvent early(m_home.path() + "/first.jpg");
    QFileOpenEvent later(m_home.path() + "/second.jpg");
    QCoreApplication::sendEvent(App(), &early);
    QCoreApplication::sendEvent(App(), &later);
    EXPECT_EQ(App()->PendingFile(), m_home.path() + "/second.jpg") << "a later event replaces an earlier one";

    auto w = MakeWindow(App()->PendingFile());
    EXPECT_TRUE(m_sConstructionOutput.contains("Command Line Load:" + m_home.path() + "/second.jpg"));
    testing::internal::CaptureStdout();
    QFileOpenEvent open(m_home.path() + "/third.tif");
    QCoreApplication::sendEvent(App(), &open);
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(out.contains("Command Line Load:" + m_home.path() + "/third.tif")) << out.toStdString();
    EXPECT_EQ(App()->PendingFile(), m_home.path() + "/second.jpg") << "the window took it, nothing is kept";
    App()->SetPendingFile(QString());
}

// The application object is made before the interface language is chosen; the
// operating system line shown in the benchmark window and the crash box must
// still follow that language.
TEST_F(ApplicationTest, OperatingSystemTextFollowsTheTranslatorInstalledLater)
{
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {{"en_GB", "Operating system: "}, {"de_DE", "Betriebssystem: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString("hdrquorbel_") + c.locale, QString(HDRQ_BINARY_DIR) + "/app/translations"));
        QCoreApplication::installTranslator(&translator);
        // The distribution's name follows the label.
        const QString text = App()->OperatingSystemText();
        EXPECT_TRUE(text.startsWith(c.text)) << text.toStdString();
        EXPECT_EQ(text.mid(int(strlen(c.text))), QSysInfo::prettyProductName());
        EXPECT_FALSE(QSysInfo::prettyProductName().trimmed().isEmpty());
        QCoreApplication::removeTranslator(&translator);
    }
}

// A window without a title of its own (a message box's) shows the product's
// name with its space, not the executable's.
TEST_F(ApplicationTest, CrashTextLines)
{
    const QString os = "Betriebssystem: ";
    const QString version = "Client Version: V4.41.02511 (64-Bit)\r\n" + os + "\r\n\r\n";
    const QString saved = "Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären "
                          "Programmstart automatisch geladen.\r\n\r\n";
    const struct {
        bool memory;
        bool saved;
        QString text;
    } cases[] = {
        {true, true, version + "Ein schwerwiegender Speicherfehler ist aufgetreten\r\n\r\n" + saved + "D"},
        {true, false, version + "Ein schwerwiegender Speicherfehler ist aufgetreten\r\n\r\nD"},
        {false, true, version + "Ein schwerwiegender Fehler ist aufgetreten\r\n\r\n" + saved},
        {false, false, version + "Ein schwerwiegender Fehler ist aufgetreten\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HDRApplication::CrashText(c.memory, c.saved, os, "D"), c.text) << c.memory << c.saved;
    EXPECT_EQ(App()->OperatingSystemText(), os + QSysInfo::prettyProductName());
}

// An object whose event handler throws what it is told to.
class Thrower : public QObject {
public:
    int kind = 0;  // 1 bad_alloc, 2 runtime_error
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            if (kind == 1) throw std::bad_alloc();
            throw std::runtime_error("broken");
        }
        return QObject::event(e);
    }
};

}  // namespace

// The crash guard inside a running event loop: a throwing handler ends the
// loop with exit code 1 after the box; without a series nothing is saved.
TEST_F(ApplicationTest, CrashGuardWithoutSeriesShowsTheGeneralSentence)
{
    auto w = MakeWindow();
    const struct {
        int kind;
        const char* sentence;
        bool detail;
    } cases[] = {{1, "Ein schwerwiegender Speicherfehler ist aufgetreten", true},
                 {2, "Ein schwerwiegender Fehler ist aufgetreten", false}};
    for (const auto& c : cases) {
        QString text;
        GUI::SetModalAnswer([&](QDialog* d) {
            text = static_cast<QMessageBox*>(d)->text();
            d->accept();
        });
        Thrower thrower;
        thrower.kind = c.kind;
        // The application's own loop: its exit code is the program's.
        QTimer::singleShot(0, [&] { QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User)); });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(5000);
        EXPECT_EQ(RunApplicationLoop(), 1) << c.kind;
        EXPECT_TRUE(text.contains(c.sentence)) << text.toStdString();
        EXPECT_FALSE(text.contains("Eine Projektdatei wurde gespeichert"));
        EXPECT_EQ(text.contains("Error std::bad_alloc sending event"), c.detail) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(w->RecoveryProjectPath()));
    }
}

namespace {

// A progress window that shows everything as an error, so that every scope
// ends waiting for "continue", and that runs `onWait` when it starts to
// wait. It keeps the titles of the scopes it was shown for.
class CErrorProgressWindow : public QWidget, public IHDRProgressWindow {
    Q_OBJECT
public:
    CErrorProgressWindow() : m_pContinue(new QPushButton(this)) {}
    QObject* Receiver() override { return this; }
    QObject* ContinueButton() override { return m_pContinue; }
    void SetWindowTitle(const QString& title) override { s_titles << title; }
    void SetThemedStyleSheet(const QString&) override {}
    uint32_t HighestLevel() const override { return 2; }
    void EnableContinueButton() override
    {
        if (s_onWait) QTimer::singleShot(0, s_onWait);
    }
    static IHDRProgressWindow* Create() { return new CErrorProgressWindow; }
    static inline QStringList s_titles;
    static inline std::function<void()> s_onWait;

public slots:
    void receiveMessage(SMessage, f32) {}
    void updateWindowTitle(QString title) { s_titles << title; }

private:
    QPushButton* m_pContinue;
};

class CrashGuardSaveTest : public BracketWindowFixture {};

}  // namespace

// The crash guard's recovery save waits for "continue" after an error, and a
// termination signal or a close of the window arrives meanwhile: neither
// asks to save the project nor starts a second save; the guard ends the
// loop itself, without waiting for its box to be read.
TEST_F(CrashGuardSaveTest, ATerminationDuringTheRecoverySaveStartsNoSecondSave)
{
    auto w = MakeWindow();
    w->loadExposureLatitude(s_bracket, true);
    ASSERT_NE(w->Series(), nullptr);
    // Unsaved work that a normal close would offer to save.
    MP_UI_SetAskForSaveProjectMode(1);
    QStringList boxes;
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        boxes << (box ? box->text() + " " + box->informativeText() : d->windowTitle());
        if (box)
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "Nein") {
                    b->click();
                    return;
                }
        d->accept();
    });
    CErrorProgressWindow::s_titles.clear();
    bool closed = true;
    int waits = 0;
    CErrorProgressWindow::s_onWait = [&] {
        if (waits++ > 0) return;
        closed = w->close();
        // As SIGTERM arrives through the termination handler.
        HDRApplication::OnTerminationSignal(w.get());
    };
    HDRProgressThread::SetWindowFactory(&CErrorProgressWindow::Create);
    Thrower thrower;
    thrower.kind = 2;
    QTimer::singleShot(0, [&] { QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User)); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    const int code = RunApplicationLoop();
    HDRProgressThread::SetWindowFactory(nullptr);
    CErrorProgressWindow::s_onWait = {};
    GUI::SetModalAnswer({});

    EXPECT_EQ(code, 1);
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(HDRApplication::IsHandlingFailure());
    // One save, the recovery project's, and no question.
    EXPECT_EQ(CErrorProgressWindow::s_titles.count("Projekt speichern"), 1)
        << CErrorProgressWindow::s_titles.join("|").toStdString();
    for (const QString& b : boxes) EXPECT_FALSE(b.contains("Projekt nicht gespeichert")) << b.toStdString();
    // The box of the guard is not waited for once the program is told to end.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_TRUE(QFileInfo::exists(w->RecoveryProjectPath()));
}

#include "hdrapplication_test.moc"
