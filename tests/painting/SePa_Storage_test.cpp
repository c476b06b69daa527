/*
 * Saves painted masks into a project folder under a temporary home, loads them back, and checks
 * which files appear and when a load or save is refused. StorageTest supplies the folder, the main
 * window frame that writes the mask files, and a messenger that collects error texts, so an empty
 * message list stands for success. The usual path is to open a PaintDoc, fill it with paintAll,
 * save, change something on disk or in the settings, and load into a second PaintDoc. The
 * messenger, the compression mode, HOME and the frame instance outlive a single test, so what a
 * test changes has to be put back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "SePaFixture.h"
#include "core/MP_settings.h"

namespace {

// Indices of the standard masks painted here. Seven mask files plus the ini give the 8 files
// counted in the tests below.
const unsigned kEnabled[] = {1, 2, 3, 4, 6, 8, 9};

struct StorageTest : ::testing::Test {
    QTemporaryDir home;
    // Read when the fixture is constructed, so it holds the value from before SetUp redirects
    // HOME; TearDown writes it back.
    QByteArray oldHome = qgetenv("HOME");
    // A test that swaps the frame instance must register this one again before it goes on saving.
    JobPoolFrame frame;
    QStringList messages;
    QString data;
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp, so HOME is not redirected to a folder that could not be
        // created.
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        data = home.path() + QStringLiteral("/project_data");
        ASSERT_TRUE(QDir().mkpath(data));
        CSePa_Document::SetMessenger([this](const QString&, const QString& t) { messages << t; });
        MP_UI_SetBufferCompressionMode(1);
    }
    void TearDown() override
    {
        // The messenger captures the fixture's this pointer and must be gone before the fixture is
        // destroyed.
        CSePa_Document::SetMessenger({});
        MP_UI_SetBufferCompressionMode(1);
        qputenv("HOME", oldHome);
    }
    QString folder() const { return data + QStringLiteral("/SelectivePainter"); }
    QString ini() const { return folder() + QStringLiteral("/SelectivePainter.ini"); }
    // Needs masks that have storage, so the document is opened first. The pattern depends on the
    // mask index, so swapped masks are noticed: sample 100 is 100 * 4 + 1 = 401 in mask 1 and 100
    // * 12 + 9 = 1209 in mask 9. Odd masks become active and even ones do not.
    static void paintAll(PaintDoc& d)
    {
        for (unsigned i : kEnabled) {
            TSePa_MaskBuffer& m = d.masks().AccessMask(PaintDoc::Std(i));
            for (uint64_t k = 0; k < m.SampleCount(); ++k) m.Data()[k] = static_cast<unsigned short>(k * (i + 3) + i);
            m.Param()->bOccupied = true;
            d.masks().GetParam(PaintDoc::Std(i))->bActive = (i % 2) == 1;
            d.masks().GetParam(PaintDoc::Std(i))->fIntensityRel = 0.1f * float(i);
        }
    }
    QStringList files() const
    {
        // Hidden and system entries are included so that a leftover dot file is noticed too.
        // Subfolders are not listed.
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // Shows what lies beside the painter's folder, which is how a temporary folder left by a save
    // would be found.
    QStringList siblings() const { return QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
};

class StorageRoundTrip : public StorageTest, public ::testing::WithParamInterface<int> {};

TEST_P(StorageRoundTrip, SevenMasksAreSavedAndLoadedIdentically)
{
    MP_UI_SetBufferCompressionMode(GetParam());
    PaintDoc d(37, 21);
    ASSERT_TRUE(d.doc.Open());
    paintAll(d);
    d.doc.SaveProject(data);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    QStringList expected{QStringLiteral("SelectivePainter.ini")};
    for (unsigned i : kEnabled) expected << QStringLiteral("StandardMask%1.dat").arg(i, 2, 10, QLatin1Char('0'));
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_EQ(siblings(), QStringList{QStringLiteral("SelectivePainter")});
    {
        QSettings s(ini(), QSettings::IniFormat);
        EXPECT_EQ(s.value("VersionMajor").toInt(), 1);
        EXPECT_EQ(s.value("VersionMinor").toInt(), 3);
        EXPECT_EQ(s.value("MaskResolution").toSize(), QSize(37, 21));
        QStringList groups = s.childGroups();
        groups.sort();
        QStringList want;
        // Each painted mask has two groups: Mask_ holds its occupied flag, Type_ its intensity.
        // Seven masks give fourteen groups.
        for (unsigned i : kEnabled)
            want << QStringLiteral("Mask_Standard_%1").arg(i, 2, 10, QLatin1Char('0'))
                 << QStringLiteral("Type_Standard_%1").arg(i, 2, 10, QLatin1Char('0'));
        want.sort();
        EXPECT_EQ(groups, want);
        EXPECT_TRUE(s.value("Mask_Standard_04/bOccupied").toBool());
        EXPECT_FLOAT_EQ(s.value("Type_Standard_04/fIntensityRel").toFloat(), 0.4f);
        // Passes when the key is absent or holds a real size; only a stored empty size fails.
        EXPECT_FALSE(s.contains("CompositeImageResolution") && s.value("CompositeImageResolution").toSize().isEmpty());
    }
    const long long rawBytes = 37LL * 21 * 2;
    // Compares two truth values: mode 0 must give exactly 37 * 21 * 2 = 1554 bytes, and mode 1
    // must give some other size.
    EXPECT_EQ(QFileInfo(folder() + "/StandardMask01.dat").size() == rawBytes, GetParam() == 0);

    // The size differs from the saved one on purpose: the masks must take 37 x 21 from the ini,
    // not from this document's picture.
    PaintDoc e(5, 5);
    e.doc.LoadProject(data);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_TRUE(e.masks().IsCreated());
    EXPECT_EQ(e.masks().Size(), Helper::CSize(37, 21));
    for (unsigned i : kEnabled) {
        const TSePa_MaskBuffer& a = d.masks().AccessMask(PaintDoc::Std(i));
        const TSePa_MaskBuffer& b = e.masks().AccessMask(PaintDoc::Std(i));
        // Has to stop the test on a mismatch, because std::equal below reads as many samples from
        // b as a has.
        ASSERT_EQ(b.SampleCount(), a.SampleCount());
        EXPECT_TRUE(std::equal(a.Data(), a.Data() + a.SampleCount(), b.Data())) << i;
        EXPECT_TRUE(b.Param()->bOccupied);
        EXPECT_EQ(e.masks().GetParam(PaintDoc::Std(i))->bActive, (i % 2) == 1);
        EXPECT_FLOAT_EQ(e.masks().GetParam(PaintDoc::Std(i))->fIntensityRel, 0.1f * float(i));
    }
    // The post-processing block points at the loaded masks.
    EXPECT_EQ(e.doc.Data().pStdMask[4], e.masks().AccessMask(PaintDoc::Std(4)).Data());
    EXPECT_EQ(e.doc.Data().iStdActive[3], 1);
    // The compression setting changed since saving: the files still load.
    MP_UI_SetBufferCompressionMode(1 - GetParam());
    PaintDoc f(5, 5);
    f.doc.LoadProject(data);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(f.masks().AccessMask(PaintDoc::Std(9)).Param()->bOccupied);
    EXPECT_EQ(f.masks().AccessMask(PaintDoc::Std(9)).Data()[100], d.masks().AccessMask(PaintDoc::Std(9)).Data()[100]);
}

INSTANTIATE_TEST_SUITE_P(Compression, StorageRoundTrip, ::testing::Values(0, 1));

TEST_F(StorageTest, UncompressedMaskOfA12MegapixelPictureIsExactlyItsSamples)
{
    MP_UI_SetBufferCompressionMode(0);
    PaintDoc d(1, 1);
    // Creates the large masks directly, without a picture of that size. One mask then takes 4000 *
    // 3000 * 2 = 24000000 bytes.
    d.masks().tCreateMasks(Helper::CSize(4000, 3000));
    // The occupied flag decides whether a mask gets a file, so setting it is enough although
    // nothing was painted.
    d.masks().AccessMask(PaintDoc::Std(6)).Param()->bOccupied = true;
    d.doc.SaveProject(data);
    EXPECT_EQ(QFileInfo(folder() + "/StandardMask06.dat").size(), 24000000);
    EXPECT_EQ(files().size(), 2);
}

TEST_F(StorageTest, StaleFilesVanishAndAnActiveUnpaintedMaskHasNoFile)
{
    ASSERT_TRUE(QDir().mkpath(folder() + "/sub"));
    for (const char* name : {"StandardMask05.dat", "StandardMask01.dat", ".hidden", "sub/keep.dat"}) {
        QFile f(folder() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    PaintDoc d(8, 8);
    ASSERT_TRUE(d.doc.Open());
    // Active but not occupied: the flag travels through the ini, and no mask file is written for
    // it.
    d.masks().GetParam(PaintDoc::Std(2))->bActive = true;
    d.doc.SaveProject(data);
    EXPECT_EQ(files(), QStringList{QStringLiteral("SelectivePainter.ini")});
    PaintDoc e(8, 8);
    e.doc.LoadProject(data);
    EXPECT_TRUE(e.masks().GetParam(PaintDoc::Std(2))->bActive);
    EXPECT_FALSE(e.masks().AccessMask(PaintDoc::Std(2)).Param()->bOccupied);
}

TEST_F(StorageTest, VersionsAndTheNeverOpenedPainter)
{
    PaintDoc d(8, 8);
    d.doc.SaveProject(data);
    {
        QSettings s(ini(), QSettings::IniFormat);
        // A painter that was never opened has no masks, so the save records the two version keys
        // and nothing else.
        EXPECT_EQ(s.allKeys().size(), 2);
        EXPECT_EQ(s.allKeys().contains("VersionMajor") && s.allKeys().contains("VersionMinor"), true);
    }
    {
        LogRecorder log;
        PaintDoc e(8, 8);
        e.doc.LoadProject(data);
        EXPECT_EQ(log.Count(QStringLiteral("There is nothing to load...")), 2);
        EXPECT_FALSE(e.masks().IsCreated());
    }
    struct Case {
        int major, minor;
        bool loads;
    };
    // The major number decides here: 1.7 loads despite its newer minor number, while 2.3 and 0.3
    // are refused without a message.
    for (const Case& c : {Case{2, 3, false}, Case{1, 7, true}, Case{0, 3, false}}) {
        {
            QSettings s(ini(), QSettings::IniFormat);
            s.setValue("VersionMajor", c.major);
            s.setValue("VersionMinor", c.minor);
            // Without this key even a matching version finds nothing to load, as the block above
            // shows.
            s.setValue("MaskResolution", QSize(6, 4));
        }
        PaintDoc e(8, 8);
        e.doc.LoadProject(data);
        EXPECT_EQ(e.masks().IsCreated(), c.loads) << c.major << "." << c.minor;
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StorageTest, HandEditedFractionsLoadAsValuesAndNonFiniteOnesAsDefaults)
{
    PaintDoc d(8, 8);
    ASSERT_TRUE(d.doc.Open());
    d.doc.SaveProject(data);
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::Append | QIODevice::Text));
    // The doubled backslashes put single ones into the file, so undoing the escapes is left to the
    // ini reader.
    f.write("[Type_Standard_01]\nfIntensityRel=0.25\n[Type_Standard_02]\nfIntensityRel=nan\n"
            "[Type_Standard_03]\nfIntensityRel=@Variant(\\0\\0\\0\\x87>\\x80\\0\\0)\n"
            "[Type_Standard_04]\nfIntensityRel=inf\n");
    f.close();
    PaintDoc e(8, 8);
    e.doc.LoadProject(data);
    struct Case {
        unsigned index;
        float value;
    };
    // Both spellings of a fraction give 0.25, while nan and inf fall back to the default 1.0.
    for (const Case& c : {Case{1, 0.25f}, Case{2, 1.0f}, Case{3, 0.25f}, Case{4, 1.0f}})
        EXPECT_FLOAT_EQ(e.masks().GetParam(PaintDoc::Std(c.index))->fIntensityRel, c.value) << c.index;
}

// Damaged projects: an IO message, no masks, nothing read past the data.
TEST_F(StorageTest, DamagedDataIsRefusedAndClearsTheMasks)
{
    struct Case {
        const char* name;
        std::function<void(const QString& file)> damage;
    };
    // 120 bytes, the exact size of one uncompressed 10 x 6 mask; the damaged files below are built
    // around this length.
    const QByteArray raw(10 * 6 * 2, '\x11');
    const Case cases[] = {
        {"oversized resolution",
         [this](const QString&) {
             QSettings s(ini(), QSettings::IniFormat);
             s.setValue("MaskResolution", QSize(2000000000, 2000000000));
         }},
        {"resolution over the allocation limit",
         [this](const QString&) {
             QSettings s(ini(), QSettings::IniFormat);
             // 200000 * 200000 is 4e10 samples, or 80 GB per mask: the product still fits 64 bits,
             // so it takes a limit and not just an overflow check to refuse it.
             s.setValue("MaskResolution", QSize(200000, 200000));
         }},
        {"truncated stream",
         [](const QString& file) {
             QFile f(file);
             // ReadWrite keeps the content, whereas WriteOnly would empty the file before it is
             // halved.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.resize(f.size() / 2);
         }},
        {"wrong declared length",
         [&](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // qCompress puts the uncompressed length in front of the stream. This one unpacks
             // without error but declares 240 bytes instead of 120.
             f.write(qCompress(raw + raw));
         }},
        {"garbage stream",
         [&](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // Keeps the correct four length bytes and replaces the rest, so the length check
             // passes and unpacking itself has to fail.
             QByteArray g = qCompress(raw).left(4) + QByteArray(40, '\x5a');
             f.write(g);
         }},
        {"raw file of another length",
         [&](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(raw.left(raw.size() - 2));
         }},
        {"missing file", [](const QString& file) { QFile::remove(file); }},
        {"linked file",
         [&](const QString& file) {
             const QString real = data + "/elsewhere.dat";
             // QFile::rename does not overwrite an existing target, so the name has to be free.
             QFile::remove(real);
             QFile::rename(file, real);
             QFile::link(real, file);
         }},
    };
    for (const Case& c : cases) {
        messages.clear();
        PaintDoc d(10, 6);
        ASSERT_TRUE(d.doc.Open());
        paintAll(d);
        // The save also repairs what the previous case damaged, including the resolution in the
        // ini, so each case starts from intact files.
        d.doc.SaveProject(data);
        ASSERT_TRUE(messages.isEmpty());
        c.damage(folder() + "/StandardMask03.dat");
        PaintDoc e(10, 6);
        // Opening first gives e masks of its own, so their absence after the load proves that the
        // failure cleared them.
        ASSERT_TRUE(e.doc.Open());
        e.doc.LoadProject(data);
        ASSERT_EQ(messages.size(), 1) << c.name;
        EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Something just went wrong: System error: Failure during IO process detected")))
            << c.name << ": " << messages.first().toStdString();
        EXPECT_FALSE(e.masks().IsCreated()) << c.name;
        // The block must not keep a pointer to a mask that was released.
        EXPECT_EQ(e.doc.Data().pStdMask[3], nullptr) << c.name;
    }
}

TEST_F(StorageTest, ALinkedFolderIsNeitherFollowedOnSaveNorRead)
{
    const QString outside = home.path() + "/outside";
    ASSERT_TRUE(QDir().mkpath(outside));
    {
        QFile f(outside + "/precious.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    {
        // A folder elsewhere that looks like the painter's.
        QSettings s(outside + "/SelectivePainter.ini", QSettings::IniFormat);
        // Version and resolution would be enough to create masks, so IsCreated staying false shows
        // that the link was not followed.
        s.setValue("VersionMajor", 1);
        s.setValue("MaskResolution", QSize(4, 4));
    }
    ASSERT_TRUE(QFile::link(outside, folder()));
    PaintDoc e(4, 4);
    e.doc.LoadProject(data);
    EXPECT_FALSE(e.masks().IsCreated());

    PaintDoc d(6, 6);
    ASSERT_TRUE(d.doc.Open());
    paintAll(d);
    d.doc.SaveProject(data);
    EXPECT_TRUE(messages.isEmpty());
    // The save puts a real folder in place of the link and leaves the two files behind the link as
    // they were.
    EXPECT_FALSE(QFileInfo(folder()).isSymLink());
    EXPECT_TRUE(QFileInfo(folder()).isDir());
    EXPECT_EQ(files().size(), 8);
    QStringList outsideFiles = QDir(outside).entryList(QDir::Files);
    outsideFiles.sort();
    EXPECT_EQ(outsideFiles, (QStringList{"SelectivePainter.ini", "precious.txt"}));
}

// A frame whose writer fails after writing the files.
struct FailingFrame : JobPoolFrame {
    int MT_SaveDataBuffer(int n, QString* p, unsigned char** b, int* w, int* h, int* bpp) override
    {
        // The base class does the real writing first, so the failed save has files to clear away.
        JobPoolFrame::MT_SaveDataBuffer(n, p, b, w, h, bpp);
        return 1;
    }
};

TEST_F(StorageTest, AFailedSaveKeepsTheOldFolderAndLeavesNoTemporaryOne)
{
    PaintDoc d(6, 6);
    ASSERT_TRUE(d.doc.Open());
    paintAll(d);
    d.doc.SaveProject(data);
    ASSERT_TRUE(messages.isEmpty());
    QFile old(folder() + "/StandardMask01.dat");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();

    // Changes mask 1 after the first save. Without this, old and new file would be equal and the
    // comparison below would prove nothing.
    d.masks().OnSelectMask(PaintDoc::Std(1));
    d.masks().InvertSelectedMask();
    {
        FailingFrame failing;
        d.doc.SaveProject(data);
    }
    // The failing frame is gone by now, so the fixture's frame has to be registered again.
    IMainWindowFrame::SetInstance(&frame);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(),
              QStringLiteral("Something just went wrong: System error: Failure during IO process detected.."));
    EXPECT_EQ(siblings(), QStringList{QStringLiteral("SelectivePainter")});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    EXPECT_EQ(files().size(), 8);

    // Without a main window nothing can be written either.
    IMainWindowFrame::SetInstance(nullptr);
    d.doc.SaveProject(data);
    IMainWindowFrame::SetInstance(&frame);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(siblings(), QStringList{QStringLiteral("SelectivePainter")});
}

}  // namespace
