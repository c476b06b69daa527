// Starting other programs: identifiers are checked, executables and desktop
// entries become a program with an argument list, and hostile text in
// identifiers or file names stays an exact argument that no shell sees.
#include "ProgramLauncher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

struct SIdentifierCase {
    const char* identifier;
    bool safe;
};

class IdentifierTest : public ::testing::TestWithParam<SIdentifierCase> {};

// Passing names use ASCII letters, digits, dot, slash, hyphen and underscore. An empty name,
// spaces, quotes and shell characters are refused, and so is a letter outside ASCII: the last case
// is one such letter in two UTF-8 bytes.
TEST_P(IdentifierTest, OnlyThePlainCharactersPass)
{
    EXPECT_EQ(ProgramLauncher::IsSafeIdentifier(QString::fromUtf8(GetParam().identifier)), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdentifierTest,
                         ::testing::Values(SIdentifierCase{"org.gimp.GIMP", true},
                                           SIdentifierCase{"/usr/bin/gimp-2.10", true},
                                           SIdentifierCase{"gimp_tool", true}, SIdentifierCase{"", false},
                                           SIdentifierCase{"$(touch PWNED)", false},
                                           SIdentifierCase{"gimp\"; rm -rf x", false},
                                           SIdentifierCase{"a b", false}, SIdentifierCase{"`id`", false},
                                           SIdentifierCase{"a;b", false}, SIdentifierCase{"gimp|cat", false},
                                           SIdentifierCase{"bild\xc3\xa4", false}));

class LauncherTest : public ::testing::Test {
protected:
    // Builds a private world for each test: both XDG variables point into the temporary folder, so
    // the entry lookup meets the one desktop entry written here and not those installed on the
    // machine. The program file needs its execute permission to count as something that can be
    // started.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedData = qgetenv("XDG_DATA_HOME");
        m_savedDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + "/data"));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.path() + "/system"));
        QDir().mkpath(m_dir.path() + "/data/applications");
        QFile entry(m_dir.path() + "/data/applications/org.example.Editor.desktop");
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Editor\nExec=true %F\n");
        entry.close();
        m_program = m_dir.path() + "/editor";
        QFile program(m_program);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\nexit 0\n");
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Records each command instead of starting a process. m_status is read at the time of the
        // call, so a test can set it after SetUp.
        ProgramLauncher::SetRunner([this](const QString& p, const QStringList& a) {
            m_runs.append({p, a});
            return m_status;
        });
    }
    void TearDown() override
    {
        // The runner refers to this fixture, so it must be taken out before the object is
        // destroyed.
        ProgramLauncher::SetRunner({});
        qputenv("XDG_DATA_HOME", m_savedData);
        qputenv("XDG_DATA_DIRS", m_savedDirs);
    }
    struct SRun {
        QString program;
        QStringList arguments;
    };
    QTemporaryDir m_dir;
    QByteArray m_savedData, m_savedDirs;
    QString m_program;
    QList<SRun> m_runs;
    int m_status = 0;
};

// Each name arrives as one argument, unquoted and unsplit, although it holds a space, a command
// substitution or a quote.
TEST_F(LauncherTest, AnExecutableGetsTheFilesAsExactArguments)
{
    const QStringList files = {"/tmp/a b.tiff", "/tmp/$(touch PWNED).tiff", "/tmp/q\"uote.tif"};
    EXPECT_EQ(ProgramLauncher::Start(m_program, files), 0);
    ASSERT_EQ(m_runs.size(), 1);
    EXPECT_EQ(m_runs[0].program, m_program);
    EXPECT_EQ(m_runs[0].arguments, files);
}

// The identifier works with or without its ".desktop" ending. What runs is gio with "launch", the
// full path of the entry and then the files; the Exec line is not taken apart here.
TEST_F(LauncherTest, ADesktopEntryGoesThroughGioLaunch)
{
    const QString entry = m_dir.path() + "/data/applications/org.example.Editor.desktop";
    EXPECT_EQ(ProgramLauncher::FindDesktopEntry("org.example.Editor"), entry);
    EXPECT_EQ(ProgramLauncher::FindDesktopEntry("org.example.Editor.desktop"), entry);
    EXPECT_EQ(ProgramLauncher::Start("org.example.Editor", {"/tmp/x.tif"}), 0);
    ASSERT_EQ(m_runs.size(), 1);
    EXPECT_TRUE(m_runs[0].program.endsWith("gio"));
    EXPECT_EQ(m_runs[0].arguments, QStringList({"launch", entry, "/tmp/x.tif"}));
}

// The first two are refused for their characters. The others consist of plain characters but lead
// to nothing that can be started; the last is a folder that does exist. BuildCommand must already
// report them as invalid, so the runner is never reached.
TEST_F(LauncherTest, RefusedOrUnknownIdentifiersRunNothing)
{
    const QDir before(QDir::currentPath());
    for (const QString& id : {QString("$(touch PWNED)"), QString("a\"b"), QString("no.such.App"),
                             QString("../editor"), QString("/no/such/program"), m_dir.path() + "/data"}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_NE(ProgramLauncher::Start(id, {"/tmp/x.tif"}), 0);
        EXPECT_FALSE(ProgramLauncher::BuildCommand(id, {}).valid);
    }
    EXPECT_TRUE(m_runs.isEmpty());
    EXPECT_FALSE(QFileInfo::exists("PWNED"));
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + "/PWNED"));
}

TEST_F(LauncherTest, ANonZeroStatusIsAFailure)
{
    // The runner's status comes back unchanged, not reduced to a plain success or failure.
    m_status = 3;
    EXPECT_EQ(ProgramLauncher::Start(m_program, {}), 3);
}

// An empty runner selects the real one, so this test starts a true process and needs no fixture.
// The exit status is the argument count: two names give 2, while splitting them at spaces would
// give 4. A shell reading the first name would create the PWNED file.
TEST(LauncherProcess, TheRealRunnerReportsTheStatusWithoutAShell)
{
    ProgramLauncher::SetRunner({});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.path() + "/count";
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Writes its argument count and arguments; exits with the count.
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\nexit $#\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList files = {"$(touch " + dir.path() + "/PWNED)", "a\"b c"};
    EXPECT_EQ(ProgramLauncher::Start(script, files), 2);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/PWNED"));
    QFile args(dir.path() + "/args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // printf repeats its format for each argument, so the file holds one name a line with a
    // newline after the last.
    EXPECT_EQ(QString::fromUtf8(args.readAll()), files.join('\n') + "\n");
}

}  // namespace

namespace {

// The desktop's default application: file names (hostile ones too) are exact
// arguments of "gio open" (or one "xdg-open" per file); no file, no command.
TEST_F(LauncherTest, DefaultApplicationOpensTheFilesAsExactArguments)
{
    EXPECT_TRUE(ProgramLauncher::BuildDefaultOpenCommands({}).empty());
    // An empty list has its own negative status and starts nothing.
    EXPECT_EQ(ProgramLauncher::OpenWithDefault({}), -3);
    EXPECT_TRUE(m_runs.isEmpty());
    const QStringList files = {"/tmp/a b.tif", "/tmp/$(touch PWNED).exr"};
    QString program;
    ASSERT_EQ(ProgramLauncher::OpenWithDefault(files, &program), 0);
    ASSERT_FALSE(m_runs.isEmpty());
    EXPECT_EQ(m_runs.last().program, program);
    // Which tool is used depends on the machine. xdg-open is run once per file, so two files make
    // two runs in their order; gio takes both in one run after "open".
    if (QFileInfo(program).fileName() == "xdg-open") {
        ASSERT_EQ(m_runs.size(), 2);
        EXPECT_EQ(m_runs[0].arguments, QStringList{files[0]});
        EXPECT_EQ(m_runs[1].arguments, QStringList{files[1]});
    } else {
        EXPECT_EQ(QFileInfo(program).fileName(), "gio");
        ASSERT_EQ(m_runs.size(), 1);
        EXPECT_EQ(m_runs[0].arguments, (QStringList{"open"} + files));
    }
    // A failing status must come through whichever tool was chosen.
    m_status = 2;
    EXPECT_EQ(ProgramLauncher::OpenWithDefault(files), 2);
    EXPECT_FALSE(QFileInfo::exists("PWNED"));
}

}  // namespace
