// The series in a project: keys, side files, compression on a copy, and
// damaged or missing files refused as a whole.
#include "ExposureTestUtil.h"

#include "alignmentthread.h"
#include "exposureseries.h"

#include "blocks/MP_calc_compress.h"
#include "core/MP_init.h"
#include "core/MP_settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// At 40 x 24 a picture has 960 pixels: 2880 colour samples or 5760 bytes (W * H * 6), and a weight
// map of 1920 bytes (W * H * 2). The byte counts in the comparisons below follow from this.
constexpr unsigned W = 40;
constexpr unsigned H = 24;

// An exposure with a textured picture and a manual map that differ per seed.
CExposure* texturedExposure(unsigned seed, unsigned w = W, unsigned h = H)
{
    // The size fields must be set before CreateBuffer, because the loops below write w * h * 3
    // samples and w * h weights into the buffers it provides. The caller receives a raw pointer
    // that is not kept here.
    auto* e = new CExposure();
    e->m_uiWidth = w;
    e->m_uiHeight = h;
    e->m_uiWidthPrev = w / 2;
    e->m_uiHeightPrev = h / 2;
    EXPECT_TRUE(e->CreateBuffer());
    // The samples run from 1000 to 60999, so they fit in 16 bits and are never zero. Sample 0 of
    // seed 1 is 4099 + 1000 = 5099.
    for (size_t i = 0; i < size_t(w) * h * 3; ++i)
        e->m_pusBuffer[i] = (unsigned short)((i * 977u + seed * 4099u) % 60000u + 1000u);
    // The weights run from -1000 to 999, so both signs go through the files. The remainder is cast
    // to int before 1000 is taken off, since an unsigned subtraction would wrap for remainders
    // below 1000.
    for (size_t i = 0; i < size_t(w) * h; ++i)
        e->m_psMWeight[i] = short(int((i * 31u + seed) % 2000u) - 1000);
    // The map was written straight into the buffer, so the painted flag has to be set by hand to
    // match it.
    e->m_bMWeightPainted = true;
    e->m_sFileName = QString("img%1.tif").arg(seed);
    e->m_sFilePath = "/photos/" + e->m_sFileName;
    e->m_fAvgLuminance = 0.1f * float(seed + 1);
    // Steps of 0.125 are exact in binary: seed 1 gives 0.375, the number the key test expects in
    // the project file.
    e->m_fGlobalWeight = 0.25f + 0.125f * float(seed);
    e->m_fExposureValue = 0.5f;
    // Only seed 2 is inactive, so a series of three or more holds both states of the flag.
    e->m_bActive = seed != 2;
    return e;
}

// Fixture for tests that save a project into a data folder beside its ini file. The compression
// mode and the project save mode are set through calls that belong to no series object, so they
// outlive a test; both are put to known values before and after each one.
class SeriesProjectTest : public ExposureTest {
protected:
    void SetUp() override
    {
        ExposureTest::SetUp();
        MP_UI_SetBufferCompressionMode(0);
        CExposureSeries::SetProjectSaveMode(MP_COMPRESS_DCT_ZIGZAG);
        data = dir.filePath("data");
        QDir().mkpath(data);
    }
    void TearDown() override
    {
        MP_UI_SetBufferCompressionMode(0);
        CExposureSeries::SetProjectSaveMode(MP_COMPRESS_DCT_ZIGZAG);
        ExposureTest::TearDown();
    }

    // Builds a series whose sizes match its exposures. The master is set once the list is filled
    // and is the one at count / 2: index 1 for two or three exposures, 2 for five, 16 for
    // thirty-three. Tests that make another exposure synthetic or check the master rely on this.
    std::unique_ptr<CExposureSeries> makeSeries(int count)
    {
        auto s = std::make_unique<CExposureSeries>();
        s->m_uiWidth = W;
        s->m_uiHeight = H;
        s->m_uiWidthPrev = W / 2;
        s->m_uiHeightPrev = H / 2;
        for (int i = 0; i < count; ++i)
            s->m_vExposures.append(texturedExposure(unsigned(i)));
        s->SetMaster(s->m_vExposures[count / 2]);
        return s;
    }

    QString ini() const { return dir.filePath("project.ini"); }
    // The pattern takes one int in printf style: "CMap%04i.dat" with 1 names CMap0001.dat in the
    // data folder.
    QString side(const char* pattern, int i) const
    {
        return QDir::toNativeSeparators(data + "/" + QString::asprintf(pattern, i));
    }

    QString data;
};

// Compares the whole key list, so an additional key fails the test just as a missing one does. Two
// exposures give 6 series keys and 2 * 10 exposure keys, 26 in all.
TEST_F(SeriesProjectTest, KeysAreExactlyTheSeriesAndExposureKeys)
{
    auto s = makeSeries(2);
    {
        // The inner scope ends this QSettings before the file is read again; its destructor writes
        // pending changes to disk. The other tests use the same pattern.
        QSettings settings(ini(), QSettings::IniFormat);
        s->SaveProject(settings, data);
    }
    QSettings settings(ini(), QSettings::IniFormat);
    QStringList keys = settings.allKeys();
    keys.sort();
    QStringList expected = {"ExposureSeries/Size", "ExposureSeries/Width", "ExposureSeries/Height",
                            "ExposureSeries/WidthPrev", "ExposureSeries/HeightPrev",
                            "ExposureSeries/ScalingFactor"};
    for (int i = 0; i < 2; ++i)
        for (const char* k : {"FileName", "FilePath", "Active", "Master", "Dark", "Flat", "Synthetic", "GlobalWeight",
                              "ExposureValue", "AvgLuminance"})
            expected << QString::asprintf("Exposure%04i/", i) + k;
    // Both lists are sorted, so the order in which the keys are written does not matter.
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(settings.value("ExposureSeries/Size").toUInt(), 2u);
    EXPECT_EQ(settings.value("Exposure0001/FileName").toString(), "img1.tif");
    EXPECT_TRUE(settings.value("Exposure0001/Master").toBool());
    EXPECT_FLOAT_EQ(settings.value("Exposure0001/GlobalWeight").toFloat(), 0.375f);
}

// Five exposures, one synthetic, through files with compression off, on with
// a lossless rearrangement, and on with the lossy default.
TEST_F(SeriesProjectTest, FiveExposuresRoundTrip)
{
    struct Case {
        int compression;
        int saveMode;
        // True when the loaded pictures must match byte for byte; otherwise only their mean
        // difference is bounded. Weight maps must match exactly in either case.
        bool exact;
    };
    for (const Case c : {Case{0, MP_COMPRESS_DCT_ZIGZAG, true}, Case{1, MP_COMPRESS_BYTEPLANES, true},
                         Case{1, MP_COMPRESS_DCT_ZIGZAG, false}}) {
        // The last digit of the trace number is the compression setting, the digits before it the
        // save mode.
        SCOPED_TRACE(c.saveMode * 10 + c.compression);
        MP_UI_SetBufferCompressionMode(c.compression);
        CExposureSeries::SetProjectSaveMode(c.saveMode);
        auto s = makeSeries(5);
        // Exposure 4 is not the master (index 2), so its picture can be derived from another one.
        // Its slider value differs from the 0.5 of the others, which shows that the value itself
        // was read back.
        s->m_vExposures[4]->m_bSynthetic = true;
        s->m_vExposures[4]->m_fExposureValue = 0.75f;
        s->m_vExposures[0]->m_bDark = true;
        // One exposure without painting: its map is stored and read as zeros.
        std::fill(s->m_vExposures[1]->m_psMWeight, s->m_vExposures[1]->m_psMWeight + W * H, short(0));
        s->m_vExposures[1]->m_bMWeightPainted = false;
        // The samples are copied before saving, as the check afterwards needs a state that
        // SaveProject cannot have touched.
        std::vector<std::vector<unsigned short>> pictures;
        for (CExposure* e : s->m_vExposures)
            pictures.emplace_back(e->m_pusBuffer, e->m_pusBuffer + W * H * 3);

        // The recorder lives through saving and loading, so it catches the closing message of
        // both.
        MessageRecorder rec;
        {
            QSettings settings(ini(), QSettings::IniFormat);
            s->SaveProject(settings, data);
        }
        EXPECT_TRUE(rec.contains("Projekt gespeichert", 0));
        // Saving never changes the live pictures, however lossy the file.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(std::vector<unsigned short>(s->m_vExposures[i]->m_pusBuffer,
                                                  s->m_vExposures[i]->m_pusBuffer + W * H * 3),
                      pictures[size_t(i)]);
        // A synthetic exposure has no colour file, because its picture is derived again on
        // loading. Its weight map cannot be derived and is still written.
        EXPECT_FALSE(QFile::exists(side("CMap%04i.dat", 4)));
        EXPECT_TRUE(QFile::exists(side("MWMap%04i.dat", 4)));

        CExposureSeries loaded;
        {
            QSettings settings(ini(), QSettings::IniFormat);
            loaded.LoadProject(settings, data);
        }
        EXPECT_TRUE(rec.contains("Projekt geladen", 0));
        ASSERT_EQ(loaded.m_vExposures.size(), 5);
        EXPECT_EQ(loaded.m_uiWidth, W);
        EXPECT_EQ(loaded.m_uiHeightPrev, H / 2);
        // This has to be an ASSERT: a null master would make the rest pointless. The master must
        // point into the loaded list itself, at 5 / 2 = 2, and not at the exposure of the saved
        // series.
        ASSERT_NE(loaded.m_pMaster, nullptr);
        EXPECT_EQ(loaded.m_pMaster, loaded.m_vExposures[2]);
        for (int i = 0; i < 5; ++i) {
            const CExposure* a = s->m_vExposures[i];
            const CExposure* b = loaded.m_vExposures[i];
            EXPECT_EQ(b->m_sFileName, a->m_sFileName);
            EXPECT_EQ(b->m_sFilePath, a->m_sFilePath);
            EXPECT_EQ(b->m_bActive, a->m_bActive);
            EXPECT_EQ(b->m_bMaster, a->m_bMaster);
            EXPECT_EQ(b->m_bDark, a->m_bDark);
            EXPECT_EQ(b->m_bSynthetic, a->m_bSynthetic);
            EXPECT_FLOAT_EQ(b->m_fGlobalWeight, a->m_fGlobalWeight);
            EXPECT_FLOAT_EQ(b->m_fExposureValue, a->m_fExposureValue) << i;
            if (!a->m_bSynthetic) { // a synthetic one measures its picture derived anew
                EXPECT_FLOAT_EQ(b->m_fAvgLuminance, a->m_fAvgLuminance);
            }
            EXPECT_EQ(0, std::memcmp(b->m_psMWeight, a->m_psMWeight, W * H * 2)) << i;
            // A loaded map counts as painting unless it holds only zeros.
            EXPECT_EQ(b->m_bMWeightPainted, i != 1) << i;
            // The saved series still holds the textured picture for this exposure, while the
            // loaded one holds a derived picture, so the two cannot be compared. The preview check
            // below is skipped with it.
            if (a->m_bSynthetic)
                continue;
            if (c.exact) {
                EXPECT_EQ(0, std::memcmp(b->m_pusBuffer, a->m_pusBuffer, W * H * 6)) << i;
            } else {
                // Mean absolute difference per sample. Over 2880 samples the limit of 2500 allows
                // a sum just under 7,200,000, about 4 % of the 16-bit range.
                double diff = 0;
                for (size_t k = 0; k < W * H * 3; ++k)
                    diff += std::abs(int(b->m_pusBuffer[k]) - int(a->m_pusBuffer[k]));
                EXPECT_LT(diff / (W * H * 3), 2500.0) << i; // lossy but the same picture
            }
            // The preview was made from the loaded picture.
            EXPECT_NE(b->m_pusBufferPrev[0], 0);
        }
    }
}

// A project is read whatever the compression setting is now: saved with it on
// or off, it opens under the other setting with the very pictures and maps
// it gives under its own; buffer files likewise.
TEST_F(SeriesProjectTest, ProjectsOpenUnderEitherCompressionSetting)
{
    // Saves nothing and changes no setting, so the project is read under whatever compression mode
    // is in force at the call. The file check runs first, so that a refusal prints its reason.
    auto load = [this]() {
        auto loaded = std::make_unique<CExposureSeries>();
        QSettings settings(ini(), QSettings::IniFormat);
        QString why;
        EXPECT_TRUE(CExposureSeries::CheckProjectFiles(settings, data, &why)) << why.toStdString();
        loaded->LoadProject(settings, data);
        return loaded;
    };
    for (const int saveMode : {MP_COMPRESS_BYTEPLANES, MP_COMPRESS_DCT_ZIGZAG}) {
        for (const int savedWith : {0, 1}) {
            SCOPED_TRACE(saveMode * 10 + savedWith);
            CExposureSeries::SetProjectSaveMode(saveMode);
            MP_UI_SetBufferCompressionMode(savedWith);
            auto s = makeSeries(3);
            {
                QSettings settings(ini(), QSettings::IniFormat);
                s->SaveProject(settings, data);
            }
            // Loaded under the setting used for saving; this is the yardstick for the load after
            // the switch.
            const auto own = load();
            MP_UI_SetBufferCompressionMode(1 - savedWith);
            // Created after the first load, so the messages checked below can only come from the
            // load under the other setting.
            MessageRecorder rec;
            const auto other = load();
            EXPECT_TRUE(rec.contains("Projekt geladen", 0));
            EXPECT_FALSE(rec.contains("Projekt could not be loaded", 2));
            ASSERT_EQ(own->m_vExposures.size(), 3);
            ASSERT_EQ(other->m_vExposures.size(), 3);
            for (int i = 0; i < 3; ++i) {
                const CExposure* a = own->m_vExposures[i];
                const CExposure* b = other->m_vExposures[i];
                EXPECT_EQ(0, std::memcmp(b->m_pusBuffer, a->m_pusBuffer, W * H * 6)) << i;
                EXPECT_EQ(0, std::memcmp(b->m_psMWeight, a->m_psMWeight, W * H * 2)) << i;
                EXPECT_EQ(0, std::memcmp(b->m_psMWeight, s->m_vExposures[i]->m_psMWeight, W * H * 2)) << i;
                // The saved pictures themselves are a fair reference only where saving loses
                // nothing: with compression off, or with the byte planes. For the lossy mode with
                // compression on, the two loads are compared only with each other.
                if (savedWith == 0 || saveMode == MP_COMPRESS_BYTEPLANES) {
                    EXPECT_EQ(0, std::memcmp(b->m_pusBuffer, s->m_vExposures[i]->m_pusBuffer, W * H * 6)) << i;
                }
            }
        }
    }

    std::vector<unsigned char> bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (unsigned char)(i * 13);
    const QString f = dir.filePath("buffer.dat");
    for (const int savedWith : {0, 1}) {
        SCOPED_TRACE(savedWith);
        MP_UI_SetBufferCompressionMode(savedWith);
        // The two functions report in opposite ways: SaveDataBuffer returns false when the file
        // was written, LoadDataBuffer returns true when the buffer was filled.
        ASSERT_FALSE(CExposureSeries::SaveDataBuffer(bytes.data(), 1000, f));
        MP_UI_SetBufferCompressionMode(1 - savedWith);
        std::vector<unsigned char> back(1000, 0);
        EXPECT_TRUE(CExposureSeries::LoadDataBuffer(back.data(), 1000, f));
        EXPECT_EQ(back, bytes);
    }
}

// The exposure value of a project file is a slider position: values beyond
// 0..1 are taken at the nearest end and a value that is no number as 0.5, so
// a synthetic exposure made from it is the one of that position (the fuzzer's
// project with "ExposureValue=5.5" made the re-exposure curve not a number).
TEST_F(SeriesProjectTest, ExposureValuesOutsideTheSliderAreTakenAtItsEnds)
{
    struct Case {
        const char* written;
        float taken;
    };
    // Infinity is treated like a value that is no number and gives 0.5, not the upper end. The
    // expected values are all exact in binary, so they can be compared with EXPECT_EQ.
    const Case cases[] = {{"5.5", 1.0f}, {"-3", 0.0f}, {"nan", 0.5f}, {"inf", 0.5f}, {"0.75", 0.75f}};
    std::vector<std::vector<unsigned short>> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        auto s = makeSeries(3);
        // With three exposures the master is index 1, so the synthetic one at index 2 is derived
        // from another exposure.
        s->m_vExposures[2]->m_bSynthetic = true;
        {
            QSettings settings(ini(), QSettings::IniFormat);
            s->SaveProject(settings, data);
            // Set after SaveProject, which would otherwise overwrite the text with the exposure's
            // own value.
            settings.setValue("Exposure0002/ExposureValue", c.written);
        }
        CExposureSeries loaded;
        {
            QSettings settings(ini(), QSettings::IniFormat);
            loaded.LoadProject(settings, data);
        }
        ASSERT_EQ(loaded.m_vExposures.size(), 3);
        EXPECT_EQ(loaded.m_vExposures[2]->m_fExposureValue, c.taken);
        // The same picture as a synthetic exposure made at that position.
        CExposure reference;
        reference.m_uiWidth = W;
        reference.m_uiHeight = H;
        reference.m_uiWidthPrev = W / 2;
        reference.m_uiHeightPrev = H / 2;
        ASSERT_TRUE(reference.CreateBuffer());
        // Derived from the master as it was loaded, not from the one that was saved, so both
        // pictures start from the same samples.
        ASSERT_TRUE(reference.Synthetic(loaded.m_pMaster, c.taken));
        EXPECT_EQ(0, std::memcmp(loaded.m_vExposures[2]->m_pusBuffer, reference.m_pusBuffer, W * H * 6));
    }
}

// Saves a series of five and then one of three into the same folder. The files of exposures 3 and
// 4 must go, since the project no longer refers to them.
TEST_F(SeriesProjectTest, SmallerSeriesRemovesStaleSideFiles)
{
    auto five = makeSeries(5);
    {
        QSettings settings(ini(), QSettings::IniFormat);
        five->SaveProject(settings, data);
    }
    // Makes sure the file was there after the first save; without this the later check for its
    // absence would prove nothing.
    ASSERT_TRUE(QFile::exists(side("CMap%04i.dat", 4)));
    auto three = makeSeries(3);
    {
        QSettings settings(ini(), QSettings::IniFormat);
        three->SaveProject(settings, data);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(QFile::exists(side("CMap%04i.dat", i)));
    for (int i = 3; i < 5; ++i) {
        EXPECT_FALSE(QFile::exists(side("CMap%04i.dat", i)));
        EXPECT_FALSE(QFile::exists(side("MWMap%04i.dat", i)));
    }
}

// Asks for 40 exposures where 33 were saved. The load takes indices 0 to 32 and never needs the
// files of 33 to 39, which do not exist; its progress message still names the stored size,
// "33/40".
TEST_F(SeriesProjectTest, MissingFlagKeysReadFalseAndSizeIsCappedAtThirtyThree)
{
    auto s = makeSeries(33);
    s->m_vExposures[3]->m_bDark = true;
    s->m_vExposures[4]->m_bFlat = true;
    {
        QSettings settings(ini(), QSettings::IniFormat);
        s->SaveProject(settings, data);
        // The removed keys belong to exposures whose flags were true when saved, so false can only
        // come from the missing key.
        settings.remove("Exposure0003/Dark");
        settings.remove("Exposure0004/Flat");
        settings.setValue("ExposureSeries/Size", 40u);
    }
    MessageRecorder rec;
    CExposureSeries loaded;
    QSettings settings(ini(), QSettings::IniFormat);
    loaded.LoadProject(settings, data);
    ASSERT_EQ(loaded.m_vExposures.size(), 33);
    EXPECT_FALSE(loaded.m_vExposures[3]->m_bDark);
    EXPECT_FALSE(loaded.m_vExposures[4]->m_bFlat);
    EXPECT_TRUE(rec.contains("Belichtungsreihenbild wird dekomprimiert ... 33/40", 0));
}

TEST_F(SeriesProjectTest, DamagedSideFilesLoadNothing)
{
    using Damage = std::function<void(const QString& colour)>;
    // Opening with WriteOnly empties the file first, so the bytes replace the old content.
    // ASSERT_TRUE returns from the function it stands in, which works here because the lambda
    // returns nothing; readAll returns a value and has to use EXPECT_TRUE.
    auto rewrite = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto readAll = [](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    // One kind of damage, done to a single colour file after a good save. The compression setting
    // decides whether that file is raw or a stream behind its declared length.
    struct Case {
        const char* what;
        int compression;
        Damage damage;
    };
    const Case cases[] = {
        {"missing", 0, [](const QString& p) { QFile::remove(p); }},
        {"truncated", 0, [&](const QString& p) { rewrite(p, readAll(p).left(100)); }},
        {"oversized", 0, [&](const QString& p) { rewrite(p, readAll(p) + QByteArray(64, 'x')); }},
        {"truncated stream", 1, [&](const QString& p) { rewrite(p, readAll(p).left(40)); }},
        {"stream one byte short", 1,
         [&](const QString& p) {
             const QByteArray b = readAll(p);
             rewrite(p, b.left(b.size() - 1));
         }},
        {"only the length", 1, [&](const QString& p) { rewrite(p, readAll(p).left(4)); }},
        {"garbage stream", 1,
         [&](const QString& p) {
             // The first four bytes hold the declared length and stay as they are, so the damage
             // lies in the stream alone and a check of the length cannot find it.
             QByteArray b = readAll(p);
             for (int i = 4; i < b.size(); ++i)
                 b[i] = char(i * 7);
             rewrite(p, b);
         }},
        {"huge declared length", 1,
         [&](const QString& p) {
             QByteArray b = readAll(p);
             // The length is stored with its highest byte first, so this one byte raises it to at
             // least 0x7f000000, over two thousand million bytes.
             b[0] = char(0x7f);
             rewrite(p, b);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MP_UI_SetBufferCompressionMode(c.compression);
        CExposureSeries::SetProjectSaveMode(MP_COMPRESS_BYTEPLANES);
        auto s = makeSeries(3);
        {
            QSettings settings(ini(), QSettings::IniFormat);
            s->SaveProject(settings, data);
        }
        // Each case saves the project anew, which replaces the file damaged by the case before.
        // Only the middle exposure is hit: 0 and 2 remain readable, so an empty series shows that
        // nothing is kept from a partly good project.
        c.damage(side("CMap%04i.dat", 1));
        MessageRecorder rec;
        CExposureSeries loaded;
        QSettings settings(ini(), QSettings::IniFormat);
        loaded.LoadProject(settings, data);
        EXPECT_TRUE(loaded.m_vExposures.isEmpty());
        EXPECT_EQ(loaded.m_pMaster, nullptr);
        EXPECT_TRUE(rec.contains("Projekt could not be loaded", 2));
        EXPECT_FALSE(rec.contains("Projekt geladen", 0));
    }
}

// The side files are intact here and only a key is wrong: a preview width of 80 for a picture 40
// wide. The refusal therefore comes from the keys.
TEST_F(SeriesProjectTest, DamagedKeysLoadNothing)
{
    auto s = makeSeries(2);
    {
        QSettings settings(ini(), QSettings::IniFormat);
        s->SaveProject(settings, data);
        settings.setValue("ExposureSeries/WidthPrev", W * 2); // preview larger than the picture
    }
    MessageRecorder rec;
    CExposureSeries loaded;
    QSettings settings(ini(), QSettings::IniFormat);
    loaded.LoadProject(settings, data);
    EXPECT_TRUE(loaded.m_vExposures.isEmpty());
    EXPECT_TRUE(rec.contains("Projekt could not be loaded", 2));
}

// Only the data folder is missing, the ini file has a valid place. A save that fails on the side
// files must give the error message and leave out the one for success.
TEST_F(SeriesProjectTest, UnwritableFolderIsReportedNotSaved)
{
    auto s = makeSeries(2);
    MessageRecorder rec;
    QSettings settings(ini(), QSettings::IniFormat);
    s->SaveProject(settings, dir.filePath("no/such/folder"));
    EXPECT_TRUE(rec.contains("Eine Datei konnte nicht geschrieben werden", 2));
    EXPECT_FALSE(rec.contains("Projekt gespeichert", 0));
    EXPECT_EQ(settings.value("ExposureSeries/Size").toUInt(), 2u); // the keys are written anyway
}

TEST_F(SeriesProjectTest, DataBufferFilesCheckTheirLength)
{
    std::vector<unsigned char> bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (unsigned char)(i * 13);
    const QString f = dir.filePath("buffer.dat");
    for (int compression : {0, 1}) {
        SCOPED_TRACE(compression);
        MP_UI_SetBufferCompressionMode(compression);
        ASSERT_FALSE(CExposureSeries::SaveDataBuffer(bytes.data(), 1000, f));
        std::vector<unsigned char> back(1000, 0);
        EXPECT_TRUE(CExposureSeries::LoadDataBuffer(back.data(), 1000, f));
        EXPECT_EQ(back, bytes);
        // Asked for another length: refused and the buffer untouched.
        std::vector<unsigned char> other(999, 0xAB);
        EXPECT_FALSE(CExposureSeries::LoadDataBuffer(other.data(), 999, f));
        EXPECT_EQ(other, std::vector<unsigned char>(999, 0xAB));
        // A longer request is tried as well as a shorter one. A check for enough bytes alone would
        // let the 999 through, and a check for too many would let the 1001 through.
        std::vector<unsigned char> longer(1001, 0xAB);
        EXPECT_FALSE(CExposureSeries::LoadDataBuffer(longer.data(), 1001, f));
        EXPECT_EQ(longer, std::vector<unsigned char>(1001, 0xAB));
    }
    // True means failure for saving and false means failure for loading, here because the folder
    // does not exist.
    EXPECT_TRUE(CExposureSeries::SaveDataBuffer(bytes.data(), 1000, dir.filePath("missing/buffer.dat")));
    EXPECT_FALSE(CExposureSeries::LoadDataBuffer(bytes.data(), 1000, dir.filePath("missing/buffer.dat")));
}

} // namespace

namespace {

// Opens the named pipes for writing, last first, each as soon as a reader has
// it open; true when every one was met within the time. Afterwards every
// pipe is held open for writing until the caller lets go, so that a reader
// that came too late does not wait for ever.
struct PipeMeeter {
    // Filled by the test before the writer thread starts. The thread then works on this object
    // alone, and the result is read after it has been joined, so no lock is needed.
    std::vector<QByteArray> pipes;
    std::vector<int> held;
    bool metInReverse = false;
    void run()
    {
        metInReverse = true;
        for (auto it = pipes.rbegin(); it != pipes.rend() && metInReverse; ++it) {
            // The time limit is counted anew for each pipe. The first one that is not met within
            // it ends the loop, and the remaining pipes are not tried.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            int fd = -1;
            // Opening a FIFO for writing with O_NONBLOCK fails as long as no reader has it open.
            // The loop therefore tries again every millisecond, and success means that a job has
            // reached this pipe.
            while ((fd = ::open(it->constData(), O_WRONLY | O_NONBLOCK)) < 0 &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (fd < 0)
                metInReverse = false;
            else
                ::close(fd);  // the reader sees an empty file
        }
        for (const QByteArray& p : pipes)
            held.push_back(::open(p.constData(), O_RDWR | O_NONBLOCK));
    }
    ~PipeMeeter()
    {
        // A failed open leaves -1 in the list, which must not be passed to close.
        for (int fd : held)
            if (fd >= 0)
                ::close(fd);
    }
};

}  // namespace

// With the engine's start-up settings the side-file jobs of a project load
// run side by side: each colour file is a pipe that only opens when a writer
// comes, and the writer serves them last first. One job after the other would
// wait at the first pipe while the writer waits at the last.
TEST_F(SeriesProjectTest, SideFilesOfAllExposuresAreReadSideBySide)
{
    constexpr int kCount = 4;
    {
        // Saved as a real project first, so the weight files exist as ordinary files and only the
        // colour files are replaced by pipes below.
        auto s = makeSeries(kCount);
        QSettings settings(ini(), QSettings::IniFormat);
        s->SaveProject(settings, data);
    }
    MP_UI_Init("", 4);  // the start-up values: multithreading and buffer compression on
    ASSERT_EQ(MP_UI_GetUseMultithreadingMode(), 1);
    PipeMeeter meeter;
    // Declared before the loader and so destroyed after it: the jobs hold plain pointers to these
    // exposures.
    std::vector<std::unique_ptr<CExposure>> exposures;
    CAlignmentScheduler loader(0);  // as the project load queues its jobs
    for (int i = 0; i < kCount; ++i) {
        const QString pipe = side("CMap%04i.dat", i);
        // The saved file has to go first, as mkfifo fails on a path that already exists.
        ASSERT_TRUE(QFile::remove(pipe));
        meeter.pipes.push_back(QFile::encodeName(pipe));
        ASSERT_EQ(::mkfifo(meeter.pipes.back().constData(), 0600), 0);
        auto e = std::make_unique<CExposure>();
        e->m_uiWidth = W;
        e->m_uiHeight = H;
        e->m_uiWidthPrev = W / 2;
        e->m_uiHeightPrev = H / 2;
        ASSERT_TRUE(e->CreateBuffer());
        // Jobs are queued in index order, which lets the results be fetched with At(i) at the end.
        CAlignmentThread* job = loader.Enqueue(eLoadExposureData);
        job->m_pExposure = e.get();
        job->m_iIndex = i;
        job->m_sFile = pipe;
        job->m_sFile2 = side("MWMap%04i.dat", i);
        exposures.push_back(std::move(e));
    }
    // The writer must be running before Process, since the jobs wait for it when they open their
    // pipes. It begins with pipe 3, so the job for pipe 0 has to be waiting while the job for pipe
    // 3 is started.
    std::thread writer([&meeter] { meeter.run(); });
    loader.Process();
    // Joined before metInReverse is read. No ASSERT may stand between the start of the thread and
    // this line: its early return would destroy a joinable std::thread, which ends the program.
    writer.join();
    EXPECT_TRUE(meeter.metInReverse);
    // Empty colour files are damaged ones.
    for (int i = 0; i < kCount; ++i)
        EXPECT_NE(loader.At(i)->m_iResult, 0) << i;
}
