/*
 * Checks how IProject hands its fixed table of slots to participants and calls them on save and
 * load. Constructing a Participant takes a slot and destroying it empties the slot again, so the
 * scopes and resets in the tests decide who is registered. Save and Load walk the table, and each
 * participant called appends its name to one shared list, which is how the tests see the order.
 * Table, flags and list are static, so a test has to start with empty slots and a cleared list.
 */
#include "project.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// A participant that writes its name under its own key and records the
// flags it saw.
class Participant : public IProject {
public:
    explicit Participant(QString name) : m_sName(std::move(name)) {}
    void SaveProject(QSettings& settings, QString const& folder) const override
    {
        settings.setValue(m_sName, m_sName + "@" + folder);
        s_order.push_back(m_sName);
        m_bSavingSeen = s_bSaving;
        m_bLoadingSeen = s_bLoading;
    }
    void LoadProject(QSettings& settings, QString const& folder) override
    {
        m_sLoaded = settings.value(m_sName).toString();
        m_sFolder = folder;
        s_order.push_back(m_sName);
        m_bSavingSeen = s_bSaving;
        m_bLoadingSeen = s_bLoading;
    }
    QString m_sName, m_sLoaded, m_sFolder;
    // Mutable because SaveProject is const. Both are overwritten on each call, so they describe
    // only the latest save or load.
    mutable bool m_bSavingSeen = false, m_bLoadingSeen = false;
    static std::vector<QString> s_order;
};
std::vector<QString> Participant::s_order;

int Registered()
{
    int n = 0;
    // Goes through the whole table instead of stopping at the first null, since a destroyed
    // participant can leave a gap between two others.
    for (IProject* p : IProject::s_ppPtr)
        n += p ? 1 : 0;
    return n;
}

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        Participant::s_order.clear();
        // The tests name slots by index, so a participant left over from elsewhere would shift
        // them all.
        ASSERT_EQ(Registered(), 0);
    }
    QString File() const { return m_Dir.filePath("p.hdrQuorbel"); }
    QTemporaryDir m_Dir;
};

}  // namespace

TEST_F(ProjectTest, RegistrationFillsSlotsInOrder)
{
    Participant a("a"), b("b"), c("c");
    EXPECT_EQ(IProject::s_ppPtr[0], &a);
    EXPECT_EQ(IProject::s_ppPtr[1], &b);
    EXPECT_EQ(IProject::s_ppPtr[2], &c);
    {
        Participant d("d");
        EXPECT_EQ(IProject::s_ppPtr[3], &d);
    }
    EXPECT_EQ(IProject::s_ppPtr[3], nullptr);
}

TEST_F(ProjectTest, SaveAndLoadDispatchInSlotOrder)
{
    Participant a("a"), b("b");
    {
        // The end of this scope destroys the settings object, which writes the values to disk
        // before the file is opened again.
        QSettings out(File(), QSettings::IniFormat);
        IProject::Save(out, "data/");
    }
    EXPECT_EQ(Participant::s_order, (std::vector<QString>{"a", "b"}));
    EXPECT_TRUE(a.m_bSavingSeen);
    EXPECT_FALSE(a.m_bLoadingSeen);
    EXPECT_FALSE(IProject::s_bSaving);

    Participant::s_order.clear();
    QSettings in(File(), QSettings::IniFormat);
    IProject::Load(in, "folder/");
    EXPECT_EQ(Participant::s_order, (std::vector<QString>{"a", "b"}));
    // The value carries the folder given to Save, while m_sFolder holds the one given to Load, so
    // a mix-up of the two would show.
    EXPECT_EQ(a.m_sLoaded, "a@data/");
    EXPECT_EQ(b.m_sLoaded, "b@data/");
    EXPECT_EQ(b.m_sFolder, "folder/");
    EXPECT_TRUE(b.m_bLoadingSeen);
    EXPECT_FALSE(b.m_bSavingSeen);
    EXPECT_FALSE(IProject::s_bLoading);
}

namespace {
// A Qt message handler is a plain function without captures, so it reaches the test's list through
// this pointer. While it is null, messages are dropped.
QStringList* s_criticals = nullptr;
void recordCritical(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg && s_criticals)
        *s_criticals << text;
}
}  // namespace

// A ninth participant has no slot: it is left out loudly, with an error in
// the log (and a failed assertion in debug builds, which end the program).
TEST_F(ProjectTest, NinthParticipantIsLeftOut)
{
    std::vector<std::unique_ptr<Participant>> ps;
    for (int i = 0; i < 8; ++i)
        ps.push_back(std::make_unique<Participant>(QString("p%1").arg(i)));
    EXPECT_EQ(Registered(), 8);
#ifndef NDEBUG
    // The death test runs its statement in a child process, so the table here still holds eight.
    EXPECT_DEATH(Participant("p8"), "kMaxParticipants");
    return;  // the rest needs the ninth to have been made
#endif
    QStringList criticals;
    s_criticals = &criticals;
    const QtMessageHandler previous = qInstallMessageHandler(recordCritical);
    ps.push_back(std::make_unique<Participant>("p8"));
    // Handler and pointer are put back before the next ASSERT, which may leave the test while the
    // list goes out of scope.
    qInstallMessageHandler(previous);
    s_criticals = nullptr;
    ASSERT_EQ(criticals.size(), 1);
    EXPECT_TRUE(criticals[0].contains("all 8 participant slots are taken")) << criticals[0].toStdString();
    EXPECT_EQ(Registered(), 8);
    QSettings out(File(), QSettings::IniFormat);
    IProject::Save(out, "d");
    EXPECT_EQ(Participant::s_order.size(), 8u);
    EXPECT_FALSE(out.contains("p8"));
    // Destroying the unregistered one frees no slot of another.
    ps.pop_back();
    EXPECT_EQ(Registered(), 8);
}

TEST_F(ProjectTest, GapIsSkippedAndRefilled)
{
    auto a = std::make_unique<Participant>("a");
    auto b = std::make_unique<Participant>("b");
    auto c = std::make_unique<Participant>("c");
    b.reset();
    EXPECT_EQ(IProject::s_ppPtr[1], nullptr);
    {
        QSettings out(File(), QSettings::IniFormat);
        IProject::Save(out, "d");
    }
    EXPECT_EQ(Participant::s_order, (std::vector<QString>{"a", "c"}));

    // Takes the first free slot, 1, and is therefore loaded between a and c although it was made
    // last.
    Participant series("series");
    EXPECT_EQ(IProject::s_ppPtr[1], &series);
    Participant::s_order.clear();
    QSettings in(File(), QSettings::IniFormat);
    IProject::Load(in, "d");
    EXPECT_EQ(Participant::s_order, (std::vector<QString>{"a", "series", "c"}));
}

TEST_F(ProjectTest, CopyIsAParticipantOfItsOwn)
{
    Participant a("a");
    Participant copy(a);
    EXPECT_EQ(IProject::s_ppPtr[0], &a);
    EXPECT_EQ(IProject::s_ppPtr[1], &copy);
    Participant other("o");
    // Assignment copies the name but leaves the slots alone: other stays in slot 2.
    other = a;
    EXPECT_EQ(IProject::s_ppPtr[2], &other);
}
