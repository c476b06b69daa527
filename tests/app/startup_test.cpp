// Start-up and shut-down: the files start-up writes, the start-up log, the
// engine's calculation mode, and the program itself started headless.
#include "startup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include <FreeImage.h>

#include <iostream>

#include "ImageFiles.h"
#include "core/MP_calc.h"
#include "core/MP_init.h"
#include "openclmanager.h"
#include "options.h"
#include "QZ_Global.h"

#include <QUrl>

namespace {

// Checks start-up and shut-down on two levels: StartupTest calls the start-up functions inside the
// test process, and ProgramTest starts the built program as a child process and judges it by
// console output, exit code and written files. Both work in temporary home and installation
// folders, which HOME and HDRQ_APP_DIR point to, so results are read back from disk through
// UserFile and HandOffFile. The child gets the same two folders through its environment, plus
// copies of the factory presets. Environment variables, std::cout and the singletons belong to the
// whole test process, so whatever a test changes there has to be put back before the next one
// runs.
QString ReadText(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened and a file without content both give an empty string, so an
    // empty result does not prove that the file exists.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every test gets a fresh home directory and installation folder.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_app.isValid());
        // The old values have to be read before the two qputenv calls below replace them; TearDown
        // writes them back.
        m_savedHome = qgetenv("HOME");
        m_savedApp = qgetenv("HDRQ_APP_DIR");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("HDRQ_APP_DIR", QFile::encodeName(m_app.path()));
    }
    void TearDown() override
    {
        // This comes first so that a test that leaves early through an ASSERT between StartLogging
        // and StopLogging does not keep std::cout bound to its log. Tests such as PluginFile never
        // start the log, so the call also has to work when none is running.
        StopLogging();
        qputenv("HOME", m_savedHome);
        qputenv("HDRQ_APP_DIR", m_savedApp);
    }
    // Only composes the path. Neither the file nor its folder is created, so a test that writes
    // here itself has to make the folder first.
    QString UserFile(const QString& name) const { return m_home.path() + "/HDR Quorbel 4 Pro/" + name; }
    QString HandOffFile() const { return m_home.path() + "/Quorbel Series/HDR Quorbel 4 Pro.ini"; }

    // QTemporaryDir removes its folder in its destructor. GoogleTest builds a new fixture object
    // for each test and destroys it after TearDown, so the folders go only once the environment no
    // longer points to them.
    QTemporaryDir m_home;
    QTemporaryDir m_app;
    QByteArray m_savedHome, m_savedApp;
};

}  // namespace

TEST_F(StartupTest, IdentifierAndOperatingSystemText)
{
    EXPECT_TRUE(QRegularExpression("^HDR_QUORBEL_4_3_[0-9A-F]{8}$").match(ApplicationIdentifier()).hasMatch())
        << ApplicationIdentifier().toStdString();
    // The named cases fit a minor version of code minus 2: code 2 gives 10.0, code 9 gives 10.7
    // and code 11 gives 10.9. Codes 1 and 12 lie just outside that range; there the name is
    // dropped but the suffix stays, with its leading space.
    const struct {
        int code;
        const char* text;
    } cases[] = {{0, " (x64 Client)"},
                 {1, " (x64 Client)"},
                 {2, "MacOS 10.0 (Cheetah) (x64 Client)"},
                 {9, "MacOS 10.7 (Lion) (x64 Client)"},
                 {11, "MacOS 10.9 (Mavericks) (x64 Client)"},
                 {12, " (x64 Client)"}};
    for (const auto& c : cases)
        EXPECT_EQ(OperatingSystemText(c.code), QString(c.text)) << c.code;
}

TEST_F(StartupTest, HandOffFileWithoutPropertyList)
{
    ASSERT_TRUE(WriteVersionIni());
    QSettings ini(HandOffFile(), QSettings::IniFormat);
    // The path is that of the running executable, here the test binary. HDRQ_APP_DIR does not
    // influence it.
    EXPECT_EQ(ini.value("Path").toString(), QCoreApplication::applicationDirPath());
    // The fresh installation folder holds no info.plist. The two keys must then be absent
    // altogether, not present with an empty value.
    EXPECT_FALSE(ini.contains("Display_Name"));
    EXPECT_FALSE(ini.contains("Application"));
    EXPECT_EQ(ini.value("Version_Family").toInt(), 0);
    EXPECT_EQ(ini.value("Version_Version").toInt(), 3);
    EXPECT_EQ(ini.value("Version_Major").toInt(), 4);
    EXPECT_EQ(ini.value("Version_Minor").toInt(), 41);
    EXPECT_EQ(ini.value("Version_Build").toInt(), 2511);
}

TEST_F(StartupTest, HandOffFileTakesNameAndIdentifierFromThePropertyListAndIsRewritten)
{
    {
        // The block matters: QSettings writes its pending changes to disk at the latest in its
        // destructor, so the file is complete before WriteVersionIni() reads it.
        QSettings plist(m_app.path() + "/info.plist", QSettings::IniFormat);
        plist.setValue("CFBundleDisplayName", "HDR Quorbel 4 Pro");
        plist.setValue("CFBundleIdentifier", "com.quorbel.hdr4pro");
    }
    {
        // A key of an older start goes with the rewrite.
        QDir().mkpath(QFileInfo(HandOffFile()).path());
        QSettings old(HandOffFile(), QSettings::IniFormat);
        old.setValue("Stale", 1);
    }
    ASSERT_TRUE(WriteVersionIni());
    QSettings ini(HandOffFile(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("Display_Name").toString(), "HDR Quorbel 4 Pro");
    EXPECT_EQ(ini.value("Application").toString(), "com.quorbel.hdr4pro");
    EXPECT_EQ(ini.value("Version_Build").toInt(), 2511);
    EXPECT_FALSE(ini.contains("Stale"));
}

TEST_F(StartupTest, PluginFile)
{
    ASSERT_TRUE(WritePluginIni());
    QSettings ini(UserFile("plugin.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("ApplicationPath").toString(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(ini.value("MaxImages").toInt(), 33);
}

TEST_F(StartupTest, LanguageArgumentsOfTheCommandLineMode)
{
    // The match is case-sensitive: -Lang_DE gives de_DE, while -lang_de is not taken as a
    // language.
    const struct {
        const char* argument;
        const char* locale;
    } cases[] = {{"-Lang_DE", "de_DE"}, {"-Lang_EN", "en_GB"}, {"-Lang_FR", "fr_FR"},
                 {"-Lang_IT", ""},      {"-lang_de", ""},      {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(LocaleFromLanguageArgument(c.argument), QString(c.locale)) << c.argument;

    // The order counts. The two calls that name no known language come first, while language.ini
    // does not exist yet, so its absence shows that they write nothing. After -Lang_FR the file is
    // there and that check would be impossible.
    InitializeAndExitLocale({"-InitializeAndExit"});
    EXPECT_FALSE(QFileInfo::exists(UserFile("language.ini")));
    InitializeAndExitLocale({"-InitializeAndExit", "-Lang_XX"});
    EXPECT_FALSE(QFileInfo::exists(UserFile("language.ini")));
    InitializeAndExitLocale({"-InitializeAndExit", "-Lang_FR"});
    EXPECT_EQ(QSettings(UserFile("language.ini"), QSettings::IniFormat).value("locale").toString(), "fr_FR");
    // getInstancePtr() only looks at the singleton, whereas getInstance() would create it and
    // defeat the check.
    EXPECT_EQ(COptions::getInstancePtr(), nullptr) << "the language singleton is not left behind";
}

TEST_F(StartupTest, LogTakesTheStandardOutputStreamAndIsTruncatedAtEveryStart)
{
    StartLogging();
    std::cout << "erste Zeile" << std::endl;
    StopLogging();
    EXPECT_EQ(ReadText(UserFile("startup.log")), "erste Zeile\n");

    StartLogging();
    std::cout << "zweiter Start" << std::endl;
    // StopLogging has to come before the read, so that the log is finished when ReadText opens it.
    StopLogging();
    EXPECT_EQ(ReadText(UserFile("startup.log")), "zweiter Start\n");

    // After the logging period the console has the stream again.
    testing::internal::CaptureStdout();
    // CaptureStdout catches what reaches the process's standard output descriptor. The line
    // arrives there only if StopLogging has given std::cout its console buffer back.
    std::cout << "Konsole" << std::endl;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Konsole\n");
    EXPECT_EQ(ReadText(UserFile("startup.log")), "zweiter Start\n");
}

TEST_F(StartupTest, LogThatCannotBeCreatedLosesItsLinesOnly)
{
    // The per-user folder's name is taken by a file.
    QFile blocker(m_home.path() + "/HDR Quorbel 4 Pro");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    StartLogging();
    EXPECT_TRUE(std::cout.fail());
    std::cout << "verloren" << std::endl;
    StopLogging();
    // good() is true only when no error bit is set. Without clearing the failed state, std::cout
    // would go on dropping everything written after the logging period, not just the lines meant
    // for the log.
    EXPECT_TRUE(std::cout.good());
    testing::internal::CaptureStdout();
    std::cout << "wieder da" << std::endl;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "wieder da\n");
}

TEST_F(StartupTest, FreeImageMessagesGoToTheConsole)
{
    // Both redirections are active at once and do not collide: the log takes over the std::cout
    // stream, the capture the output descriptor beneath it. Text that shows up in the capture has
    // therefore been written past std::cout.
    StartLogging();
    testing::internal::CaptureStdout();
    FreeImageErrorHandler(FIF_JPEG, "Datei defekt");
    FreeImageErrorHandler(FIF_UNKNOWN, "ohne Format");
    const std::string console = testing::internal::GetCapturedStdout();
    StopLogging();
    // A known format puts its name and the word Format on the line with the stars and the message
    // on the next one. For FIF_UNKNOWN there is no name, so the message follows the stars
    // directly.
    EXPECT_EQ(console, "\n*** JPEG Format\nDatei defekt\n ***\n\n*** ohne Format\n ***\n");
    EXPECT_EQ(ReadText(UserFile("startup.log")), "") << "not captured by the start-up log";
}

TEST_F(StartupTest, EngineStartForcesTheCpuAndShutDownReleasesTheSingletons)
{
    testing::internal::CaptureStdout();
    InitEngine();
    const QString log = QString::fromStdString(testing::internal::GetCapturedStdout());
    const QString rule(61, '_');
    // The text is compared as a whole from the first expected line on, so an added, missing or
    // reordered line fails the test. join() puts a line break between the entries only; the empty
    // last entry supplies the one that ends the output.
    const QStringList expected = {
        QString("Setting IdealThreadCount: %1").arg(MP_UI_GetIdealThreadCount()),
        rule,
        "Checking availability of calculation methods",
        "CPU -> possible maximum picture size: " + QString::number(MP_UI_GetMegapixelMaxMemAllocSize(1)) +
            " Megapixel",
        "OpenCLCheck.exe = 0",
        "siErrorFlag: -1",
        "OpenCL init failed",
        "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)",
        rule,
        "OpenCL initialisation finished",
        ""};
    // The engine's own start-up lines come first.
    const int first = (int)log.indexOf("Setting IdealThreadCount: ");
    // indexOf() gives -1 when the line is missing. The ASSERT stops here, because mid() with that
    // value would compare the wrong text.
    ASSERT_GE(first, 0) << log.toStdString();
    EXPECT_EQ(log.mid(first).toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(MP_UI_GetIdealThreadCount(), std::max(1, QThread::idealThreadCount()));
    EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_CPU);
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU);
    // 1073741824 is 1024 * 1024 * 1024 bytes, one GiB, for index 1, which the log line above
    // reports as the CPU. The other two indexes stay at 0 after the failed OpenCL start.
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(1), 1073741824.0);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(2), 0.0);
    EXPECT_EQ(MP_UI_GetMaxMemAllocSize(3), 0.0);
    EXPECT_EQ(QString(MP_texturePath), m_app.path() + "/textures/");

    // Both singletons are requested first so that they surely exist. Otherwise the null checks
    // after ReleaseAll() could pass without anything having been released.
    COptions::getInstance();
    OpenCLManager::getInstance();
    ReleaseAll();
    EXPECT_EQ(COptions::getInstancePtr(), nullptr);
    EXPECT_EQ(OpenCLManager::getInstancePtr(), nullptr);
}

// ---- the program, started headless ---------------------------------------------------------------------

namespace {

// exitCode keeps -1 when the program did not end in time and was killed, and is -2 when it crashed
// or died by a signal. Neither can be mistaken for a real exit code, which lies between 0 and 255
// on Unix. console holds standard output and standard error merged.
struct SRun {
    int exitCode = -1;
    QString console;
};

class ProgramTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // The program ends at once without a factory preset.
        const QDir factory(QStringLiteral(HDRQ_SOURCE_DIR) + "/installation/settings");
        QDir().mkpath(m_app.path() + "/settings");
        for (const QString& name : factory.entryList({"pp_v3_*.ini"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(factory.filePath(name), m_app.path() + "/settings/" + name));
    }
    // Starts the program and collects its output and exit code. An -InitializeAndExit run, or one
    // without a display, is expected to end by itself; a run with a window is watched until it
    // prints its start-up time and is then terminated. Running out of time raises no failure here:
    // the result comes back with exitCode -1, and the caller's check of the exit code reports it.
    SRun Run(const QStringList& args, bool withDisplay)
    {
        const QString program = QString(HDRQ_BINARY_DIR) + "/app/bin/HDRQuorbel";
        EXPECT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
        // This copies the current environment, including variables a test has set with qputenv
        // before the call. HDRQ_UPDATE_SERVER reaches the program that way.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.insert("HDRQ_APP_DIR", m_app.path());
        env.insert("LANG", "de_CH.UTF-8");
        // LC_ALL outranks LANG and the other LC_ variables, so the program sees Swiss German
        // whatever the host uses. NormalStartLogsInOrderAndShutsDown relies on this when it
        // expects de_DE and German button names.
        env.insert("LC_ALL", "de_CH.UTF-8");
        // Removed in both modes: a run with a window uses the offscreen platform and must not
        // reach a real display of the host.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        if (withDisplay) {
            env.insert("QT_QPA_PLATFORM", "offscreen");
            // A loaded series is unsaved work: the close asks, and "Nein" quits.
            env.insert("HDRQ_TEST_MODAL_ANSWER", "no");
        } else {
            // A value such as offscreen inherited from the host would hide that the program needs
            // a display after all.
            env.remove("QT_QPA_PLATFORM");
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        SRun r;
        // A program with a window runs until it is closed: once its start-up
        // is done it gets SIGTERM, which closes it like "Beenden".
        if (withDisplay && args.value(0) != "-InitializeAndExit") {
            p.waitForStarted(30000);
            QElapsedTimer waited;
            waited.start();
            QByteArray seen;
            // The output is gathered in seen and searched as a whole, because the marker may
            // arrive split over two reads. The loop also ends after 60 seconds or when the program
            // stops early; terminate() then has a hung program to end, or nothing to do.
            while (!seen.contains("Startup-Time") && waited.elapsed() < 60000 && p.state() == QProcess::Running) {
                p.waitForReadyRead(200);
                seen += p.readAll();
            }
            r.console = QString::fromUtf8(seen);
            p.terminate();
        }
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        // Appended, because for a run with a window console already holds what was read up to the
        // start-up time.
        r.console += QString::fromUtf8(p.readAll());
        // exitCode() means something only after a normal exit, so the status is looked at first.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        return r;
    }
};

}  // namespace

TEST_F(ProgramTest, InitializeAndExitWritesTheFilesWithoutADisplay)
{
    const SRun r = Run({"-InitializeAndExit"}, false);
    EXPECT_EQ(r.exitCode, 0) << r.console.toStdString();
    EXPECT_TRUE(QFileInfo::exists(HandOffFile()));
    QSettings plugin(UserFile("plugin.ini"), QSettings::IniFormat);
    EXPECT_EQ(plugin.value("MaxImages").toInt(), 33);
    // Here the running executable is the program itself, so its own folder is recorded, not that
    // of the test binary.
    EXPECT_EQ(plugin.value("ApplicationPath").toString(), QString(HDRQ_BINARY_DIR) + "/app/bin");
    EXPECT_FALSE(QFileInfo::exists(UserFile("language.ini")));
    EXPECT_FALSE(QFileInfo::exists(UserFile("startup.log")));
}

TEST_F(ProgramTest, InitializeAndExitStoresTheNamedLanguageOnly)
{
    // The cases share one home folder and build on each other. -Lang_IT has to come first, while
    // no language.ini exists; a null locale stands for that missing file. English is then replaced
    // by German, and datei.jpg must leave de_DE in place.
    const struct {
        const char* argument;
        const char* locale;
    } cases[] = {{"-Lang_IT", nullptr}, {"-Lang_EN", "en_GB"}, {"-Lang_DE", "de_DE"}, {"datei.jpg", "de_DE"}};
    for (const auto& c : cases) {
        const SRun r = Run({"-InitializeAndExit", c.argument}, false);
        EXPECT_EQ(r.exitCode, 0) << c.argument << r.console.toStdString();
        if (!c.locale) {
            EXPECT_FALSE(QFileInfo::exists(UserFile("language.ini"))) << c.argument;
            continue;
        }
        // An argument that names no language leaves the stored one as it was.
        EXPECT_EQ(QSettings(UserFile("language.ini"), QSettings::IniFormat).value("locale").toString(),
                  QString(c.locale))
            << c.argument;
    }
}

TEST_F(ProgramTest, NormalStartLogsInOrderAndShutsDown)
{
    // An update server on this machine that refuses connections: the
    // downloads start (and are logged) but nothing arrives.
    quint16 port = 0;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of the block, so
        // nothing listens on that port any more and connections to it are refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    qputenv("HDRQ_UPDATE_SERVER", QString("http://127.0.0.1:%1/").arg(port).toUtf8());
    // The destructor also runs when an ASSERT returns early; a plain qunsetenv at the end of the
    // test would be skipped and the variable would leak into later tests.
    struct SUnset {
        ~SUnset() { qunsetenv("HDRQ_UPDATE_SERVER"); }
    } unset;
    // Started twice in the same home folder. The log below must hold the lines of one start only,
    // which shows that the second start truncated it.
    for (int start = 0; start < 2; ++start) {
        const SRun r = Run({}, true);
        ASSERT_EQ(r.exitCode, 0) << r.console.toStdString();
        EXPECT_TRUE(r.console.contains(QRegularExpression("Startup-Time: \\d+ ms")));
    }
    const QString log = ReadText(UserFile("startup.log"));
    // Each entry is compared with the log line at the same position, and only with its beginning,
    // so parts that vary, such as the thread count or the picture size, stay open. An empty entry
    // accepts any line.
    const QStringList beginnings = {"Programm-ID: HDR_QUORBEL_4_3_",
                                    "Programm-Version: 4.41.2511",
                                    "Selected Locale: de_DE",
                                    "",
                                    " (x64 Client)",
                                    "QSysInfo::MacintoshVersion: 0",
                                    "Setting IdealThreadCount: ",
                                    QString(61, '_'),
                                    "Checking availability of calculation methods",
                                    "CPU -> possible maximum picture size: ",
                                    "OpenCLCheck.exe = 0",
                                    "siErrorFlag: -1",
                                    "OpenCL init failed",
                                    "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)",
                                    QString(61, '_'),
                                    "OpenCL initialisation finished",
                                    "Argc: 1 Argv: ",
                                    // The sibling applications (none installed).
                                    "Looking for installed Quorbel products",
                                    // The add-on clean-up and table (no add-on installed).
                                    "Removing unused Addon files...",
                                    "Removing unused Addon directories...",
                                    UserFile("Addons/textures/"),
                                    UserFile("Addons/settings/"),
                                    UserFile("Addons/xml/"),
                                    UserFile("Addons/"),
                                    QString(61, '_'),
                                    "Loading Addons...",
                                    QString(61, '_'),
                                    "StyleCodeFromFolderSettings: 2",
                                    "StyleColorFromFolderSettings: 6250335",
                                    "StyleBorderFromFolderSettings: 1",
                                    // the presets dock's filter buttons with their heights
                                    "Alle - 20", "Benutzer - 20", "Natürlich - -1", "Surreal - -1",
                                    "Landschaft - -1", "Architektur - -1", "Monochrom - -1",
                                    "Künstlerisch - -1", "Farbtreue - -1", "Leuchten - -1", "Favouriten - 18",
                                    "LoadAllTextures - Texture Memory: 0 MB",
                                    "",  // the main window's construction time
                                    "InterpretReceivedMessage: ",
                                    "Starting Download: ",
                                    QString(61, '_'),
                                    "Starting...",
                                    ""};
    const QStringList lines = log.split('\n');
    // An ASSERT, because the checks below use fixed and running indexes that are valid only when
    // both lists have the same length.
    ASSERT_EQ(lines.size(), beginnings.size()) << log.toStdString();
    // Index 42 is the entry for the main window's construction time. A line added to or removed
    // from the list before it shifts this number.
    EXPECT_TRUE(QRegularExpression("^\\d+ ms - MainWindow Init$").match(lines[42]).hasMatch())
        << lines[42].toStdString();
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(beginnings[i])) << i << ": " << lines[i].toStdString();
    EXPECT_FALSE(log.contains("Startup-Time")) << "the start-up time goes to the console";
    // Written by the start: the plug-in file and the chosen language (the
    // system's de_CH becomes de_DE).
    EXPECT_EQ(QSettings(UserFile("plugin.ini"), QSettings::IniFormat).value("MaxImages").toInt(), 33);
    EXPECT_EQ(QSettings(UserFile("language.ini"), QSettings::IniFormat).value("locale").toString(), "de_DE");
}

TEST_F(ProgramTest, WithoutFactoryPresetsTheProgramReportsAndEndsWithMinusOne)
{
    for (const QString& name : QDir(m_app.path() + "/settings").entryList({"pp_v3_*.ini"}, QDir::Files))
        QFile::remove(m_app.path() + "/settings/" + name);
    qputenv("HDRQ_TEST_MODAL_ANSWER", "no");
    struct SUnset {
        ~SUnset() { qunsetenv("HDRQ_TEST_MODAL_ANSWER"); }
    } unset;
    // No signal is sent in this test: the program has to end by itself once the message box has
    // been answered.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home.path());
    env.insert("HDRQ_APP_DIR", m_app.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QString(HDRQ_BINARY_DIR) + "/app/bin/HDRQuorbel", {});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString console = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    // Unix keeps only the low eight bits of an exit code, so a return value of -1 arrives as 255.
    EXPECT_EQ(p.exitCode(), 255) << console.toStdString();  // -1
    EXPECT_TRUE(console.contains("Modal box: Critical error\nNo post-processing presets found! Please reinstall..."))
        << console.toStdString();
    EXPECT_FALSE(console.contains("Startup-Time")) << console.toStdString();
}

TEST_F(ProgramTest, StartWithAFileArgumentWritesNoPluginFile)
{
    // A picture the series takes (a file it cannot read would hold the start
    // at its error line until the user continues).
    FIBITMAP* picture = imagefiles::makeBitmap8(640, 512, 24);
    ASSERT_TRUE(imagefiles::save(picture, FIF_JPEG, m_home.path() + "/bild.jpg", 90));
    FreeImage_Unload(picture);
    // The RAW development window is not asked for before the load ("Fenster
    // immer anzeigen" off in its settings file).
    QDir().mkpath(QFileInfo(UserFile("rawdev.ini")).absolutePath());
    {
        // The file object lives in its own block, so it is closed and its content is on disk
        // before the program starts.
        QFile ini(UserFile("rawdev.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nm_pShowAgainCheckBox=false\n");
    }
    const SRun r = Run({m_home.path() + "/bild.jpg"}, true);
    EXPECT_EQ(r.exitCode, 0) << r.console.toStdString();
    // SIGTERM closes like "Beenden": the loaded picture is unsaved work.
    EXPECT_TRUE(r.console.contains("Projekt nicht gespeichert. Speichern?")) << r.console.toStdString();
    // A start without arguments does write plugin.ini, as NormalStartLogsInOrderAndShutsDown
    // checks.
    EXPECT_FALSE(QFileInfo::exists(UserFile("plugin.ini")));
    EXPECT_TRUE(QFileInfo::exists(HandOffFile()));
    // The file is handed to the window as an absolute path.
    EXPECT_TRUE(ReadText(UserFile("startup.log")).contains("Argc: 2 Argv: " + m_home.path() + "/bild.jpg\n"));
}

// A project whose side files are missing fails to load while the window is
// being built; the progress window then waits for "continue". SIGTERM in
// that wait ends the program through the normal shut-down with exit code 0,
// not by the signal.
TEST_F(ProgramTest, TerminationSignalDuringTheErrorWaitShutsDownNormally)
{
    const QString project = m_home.path() + "/broken.hdrQuorbel";
    // The data folder exists but stays empty, so the project file itself can be read and the load
    // fails at the side files.
    QDir().mkpath(m_home.path() + "/broken.data");
    {
        QSettings keys(project, QSettings::IniFormat);
        keys.setValue("Version", 300);
        keys.setValue("SaveMode", 8);
        keys.setValue("ExposureSeries/Size", 1);
        keys.setValue("ExposureSeries/Width", 40);
        keys.setValue("ExposureSeries/Height", 24);
        keys.setValue("ExposureSeries/WidthPrev", 20);
        keys.setValue("ExposureSeries/HeightPrev", 12);
        keys.setValue("Exposure0000/FileName", "a.tif");
    }
    // Run() does not fit here. It waits for the start-up time, which is printed only after the
    // error wait has ended, so it would sit out its whole time limit before sending the signal.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home.path());
    env.insert("HDRQ_APP_DIR", m_app.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HDRQ_TEST_MODAL_ANSWER", "no");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Line-buffered, so that the refusal shows the moment it is printed.
    p.start("stdbuf", {"-oL", QString(HDRQ_BINARY_DIR) + "/app/bin/HDRQuorbel", project});
    // stdbuf replaces itself with the program through exec and keeps the process id, so
    // terminate() below reaches the program and not a wrapper.
    ASSERT_TRUE(p.waitForStarted(30000));
    QByteArray seen;
    QElapsedTimer waited;
    waited.start();
    while (!seen.contains("Load Project: side file missing") && waited.elapsed() < 120000 &&
           p.state() == QProcess::Running) {
        p.waitForReadyRead(200);
        seen += p.readAll();
    }
    ASSERT_TRUE(seen.contains("Load Project: side file missing")) << seen.toStdString();
    // If the program had already ended, the signal would hit nothing and the test would say
    // nothing about the wait.
    ASSERT_EQ(p.state(), QProcess::Running) << "the error wait holds the program";
    p.terminate();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        FAIL() << "still running after SIGTERM";
    }
    seen += p.readAll();
    // QProcess reports a process killed by a signal as CrashExit, so a normal exit means that the
    // program handled SIGTERM itself.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << seen.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << seen.toStdString();
    EXPECT_TRUE(seen.contains("Termination signal received")) << seen.toStdString();
    // The orderly path: the start-up finished and the window was closed.
    EXPECT_TRUE(seen.contains("Startup-Time")) << seen.toStdString();
}

TEST_F(StartupTest, FirstStartPageOpensOnTheFirstTwoStartsAndOnlyAsWebPage)
{
    const struct {
        const char* page;
        bool web;
    } pages[] = {{"https://www.hdrquorbel.example/willkommen", true},
                 {"http://www.hdrquorbel.example/", true},
                 {"file:///etc/passwd", false},
                 {"/usr/bin/xterm", false},
                 {"javascript:alert(1)", false}};
    for (const auto& c : pages) {
        SCOPED_TRACE(c.page);
        // The counter file is removed for each page, so every case counts from its first start
        // again.
        QFile::remove(UserFile("oem.ini"));
        QDir().mkpath(m_app.path() + "/settings");
        // The temporary QSettings object is destroyed at the end of this statement and writes the
        // file then, before OpenFirstStartPage() reads it.
        QSettings(m_app.path() + "/settings/link_hdr.ini", QSettings::IniFormat).setValue("openbrowserpage", c.page);
        QList<QUrl> opened;
        // The opener records the address instead of launching a browser. It refers to the local
        // list opened, so it has to be taken out again before that list goes out of scope at the
        // end of the pass.
        GUI::SetUrlOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        // For a web page starts 1 and 2 open it and start 3 does not, which makes two addresses in
        // the list. The other pages open nothing, yet the counter reaches 3 for them as well.
        for (int start = 1; start <= 3; ++start) OpenFirstStartPage();
        GUI::SetUrlOpener({});
        EXPECT_EQ(opened.size(), c.web ? 2 : 0);
        EXPECT_EQ(QSettings(UserFile("oem.ini"), QSettings::IniFormat).value("loaded").toUInt(), 3u)
            << "the counter keeps counting";
    }
    // Without the file, or with an empty page, nothing is counted.
    QFile::remove(UserFile("oem.ini"));
    QSettings(m_app.path() + "/settings/link_hdr.ini", QSettings::IniFormat).setValue("openbrowserpage", "");
    EXPECT_FALSE(OpenFirstStartPage());
    EXPECT_FALSE(QFileInfo::exists(UserFile("oem.ini")));
}

TEST_F(StartupTest, CommandLineFilesBecomeOneStartMessageOfAbsolutePaths)
{
    // The paths are worked out as text, without the files having to exist: from /start, ../b.tif
    // becomes /b.tif and sub/./d.png becomes /start/sub/d.png. An absolute path stays as it is,
    // and one space separates the entries.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, ""},
        {{"a.tif"}, "/start/a.tif"},
        {{"a.tif", "../b.tif", "/abs/c.tif"}, "/start/a.tif /b.tif /abs/c.tif"},
        {{"sub/./d.png", ""}, "/start/sub/d.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartMessageFromArguments(c.args, "/start"), QString(c.message)) << c.message;
}
