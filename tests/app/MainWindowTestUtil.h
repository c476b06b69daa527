// The main window tests' fixture: a fresh home and installation folder per
// test, the engine's modes reset, no modal answer left behind.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "BracketFiles.h"
#include "QZ_Global.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "hdrmainwindow.h"
#include "operatordockenvironment.h"
#include "options.h"
#include "rawdevelopmentfile.h"
#include "rawsettings.h"

// Runs the application's own event loop, as the program does, and returns its
// exit code. The last window that closes inside that loop posts a quit event;
// when the loop ends first, the event stays queued, and the next plain
// processEvents() of a later test in this process (a progress message does
// one) delivers it outside any loop: the application is then marked as
// quitting and every event loop after it returns at once. It is dropped here,
// and the pending events are processed once to check that none is left.
inline int RunApplicationLoop()
{
    const int code = QCoreApplication::exec();
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);

    struct QuitWatcher : QObject {
        bool seen = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == qApp && e->type() == QEvent::Quit) seen = true;
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watcher);
    EXPECT_FALSE(watcher.seen) << "a quit event was left queued";
    return code;
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_app.isValid());
        m_savedHome = qgetenv("HOME");
        m_savedApp = qgetenv("HDRQ_APP_DIR");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("HDRQ_APP_DIR", QFile::encodeName(m_app.path()));
        ResetModes();
        m_bHadOptions = COptions::getInstancePtr() != nullptr;
        m_savedRawOptions = RawDevelopmentSettings();
    }
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        // The window creates the language singleton; other tests expect it
        // only where they made it.
        if (!m_bHadOptions) COptions::destroy();
        // The RAW development options outlive the window (its construction
        // and an opened project write into them); the next test starts from
        // these.
        RawDevelopmentSettings() = m_savedRawOptions;
        ResetModes();
        qputenv("HOME", m_savedHome);
        qputenv("HDRQ_APP_DIR", m_savedApp);
    }
    static void ResetModes()
    {
        MP_UI_SetAnimMode(0);
        MP_UI_SetIsCalculatingMode(0);
        MP_UI_SetShowPreviewGenerationMode(0);
        MP_UI_SetKeyPressedMode(0);
    }
    std::unique_ptr<HDRMainWindow> MakeWindow(const QString& message = QString())
    {
        // The RAW development window reads its options from the per-user
        // folder: every window starts with the options the test set, and it
        // opens before a load only where a test asks for it.
        SRawDevelopmentSettings options = RawDevelopmentSettings();
        options.m_bShowAgain = m_bShowRawDevelopmentWindow;
        RawDevelopmentFile::Write(UserFolder() + "rawdev.ini", options);
        ::testing::internal::CaptureStdout();
        auto w = std::make_unique<HDRMainWindow>(-1, message, QString());
        m_sConstructionOutput = QString::fromStdString(::testing::internal::GetCapturedStdout());
        return w;
    }
    QString UserFolder() const { return m_home.path() + "/HDR Quorbel 4 Pro/"; }
    void WriteSibling(const QString& file, const QString& displayName)
    {
        const QString folder = m_home.path() + "/Quorbel Series/";
        QDir().mkpath(folder);
        // A sibling is listed only when its program exists.
        const QString program = m_home.path() + "/opt/other";
        QDir().mkpath(program);
        QFile(program + "/" + displayName).open(QIODevice::WriteOnly);
        QSettings ini(folder + file, QSettings::IniFormat);
        ini.setValue("Display_Name", displayName);
        ini.setValue("Path", program);
    }

    QTemporaryDir m_home;
    QTemporaryDir m_app;
    QByteArray m_savedHome, m_savedApp;
    QString m_sConstructionOutput;
    bool m_bHadOptions = false;
    SRawDevelopmentSettings m_savedRawOptions;
    bool m_bShowRawDevelopmentWindow = false;
};

// A main window test over one small generated bracket shared by the suite:
// the engine's tables ready, two threads, no alignment or de-noising on load,
// preview mode, plain side files and no project question.
class BracketWindowFixture : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { WriteBracket(160, 128); }
    // A suite whose checks need a larger picture (a preview scaled to fit,
    // frames of other sizes) writes its bracket in its own SetUpTestSuite.
    static void WriteBracket(int width, int height)
    {
        s_bracketDir = new QTemporaryDir;
        s_bracket = fixtures::writeBracketFiles(s_bracketDir->path(), width, height);
    }
    static void TearDownTestSuite()
    {
        delete s_bracketDir;
        s_bracketDir = nullptr;
    }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_EQ(s_bracket.size(), 3);
        MP_InitLookupTables();
        MP_UI_SetIdealThreadCount(2);
        // The bracket is generated in register: no alignment needed.
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        COptions::getInstance()->m_bPreviewMode = true;
        MP_UI_SetBufferCompressionMode(0);
        MP_UI_SetAskForSaveProjectMode(0);
    }
    void TearDown() override
    {
        RawDevelopmentSettings() = m_savedRaw;
        MainWindowFixture::TearDown();
    }

    SRawDevelopmentSettings m_savedRaw;
    static inline QTemporaryDir* s_bracketDir = nullptr;
    static inline QStringList s_bracket;
};

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
