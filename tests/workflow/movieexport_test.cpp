// The movie export: content box, frame composition and letterbox, the 3-D
// pass table, the container's bytes (walked atom by atom) and a whole run
// read back with ffprobe and decoded with ffmpeg.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <vector>

#include "core/MP_settings.h"
#include "exportsupport.h"
#include "movieexport.h"

namespace {

using MovieExport::SFrameSource;

// Waits up to a minute and returns standard output only. A crash is reported as -1, so it cannot
// be taken for an exit code of 0.
QString RunTool(const QString& program, const QStringList& args, int* status = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (status) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The bytes are read as unsigned, since a plain char of 0x80 or more could be sign-extended and
// spoil the sum. For example 00 00 03 F0 gives 1008. The caller must make sure that four bytes are
// left at this position.
uint32_t Be32(const QByteArray& b, qint64 at)
{
    const auto* u = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | u[3];
}

// Every atom's size by its path ("moov/trak/mdia/minf/stbl/stsz").
void WalkAtoms(const QByteArray& b, qint64 from, qint64 to, const QString& prefix, std::map<QString, uint32_t>& out)
{
    static const QStringList containers = {"moov", "trak", "edts", "mdia", "minf", "dinf", "stbl", "udta"};
    qint64 at = from;
    // An atom starts with a 4-byte size, which counts the header too, and a 4-byte type, so fewer
    // than 8 bytes cannot hold another one.
    while (at + 8 <= to) {
        const uint32_t size = Be32(b, at);
        const QString type = QString::fromLatin1(b.mid(at + 4, 4));
        const QString path = prefix.isEmpty() ? type : prefix + "/" + type;
        // A path that occurs twice keeps the size of its last atom; the movies here have a single
        // track, so paths do not clash.
        out[path] = size;
        // A size below 8 would stop the walk from moving on, or let it loop forever. It is already
        // in the map, where a comparison shows it.
        if (size < 8) return;
        // Children begin behind the 8-byte header. udta is recorded with its size but not entered,
        // so the expected table needs no entry below it.
        if (containers.contains(type) && type != "udta") WalkAtoms(b, at + 8, at + size, path, out);
        at += size;
    }
    // The children must fill their parent exactly; one wrong size anywhere inside shows up here.
    EXPECT_EQ(at, to) << prefix.toStdString();
}

// w, h and a are the arguments of ContentBox and the rest is the expected result. An a of 0 sets
// no limit of its own, while 400 shrinks 640 x 480 to 400 x 300.
struct SBoxCase {
    int w, h, a;
    int bw, bh, left, top;
};

class ContentBoxTest : public ::testing::TestWithParam<SBoxCase> {};

// The offset centres the box in an 800 x 600 frame and comes as a QSize holding left and top: a
// 400 x 300 box gives (800 - 400) / 2 = 200 and (600 - 300) / 2 = 150.
TEST_P(ContentBoxTest, FitsTheFrame)
{
    const SBoxCase& c = GetParam();
    const QSize box = MovieExport::ContentBox(c.w, c.h, c.a);
    EXPECT_EQ(box, QSize(c.bw, c.bh));
    EXPECT_EQ(MovieExport::ContentOffset(box), QSize(c.left, c.top));
}

// The cases cover both limiting sides. 4000 x 1000 is bound by its width and leaves bars of 200
// above and below; 1000 x 3000 is bound by its height, giving 200 x 600 with 300 at the left.
INSTANTIATE_TEST_SUITE_P(Cases, ContentBoxTest,
                         ::testing::Values(SBoxCase{1000, 1000, 0, 600, 600, 100, 0},
                                           SBoxCase{4000, 1000, 0, 800, 200, 0, 200},
                                           SBoxCase{4000, 3000, 1200, 800, 600, 0, 0},
                                           SBoxCase{4000, 3000, 0, 800, 600, 0, 0},
                                           SBoxCase{640, 480, 400, 400, 300, 200, 150},
                                           SBoxCase{1000, 3000, 0, 200, 600, 300, 0}));

// An ending of .mov is recognised in any case and kept as typed. Another ending is not replaced
// but extended, so "b.mp4" becomes "b.mp4.mov".
TEST(MovieExportNames, MovieEndingAndCaption)
{
    const struct {
        const char* in;
        const char* out;
    } paths[] = {{"/a/b.mov", "/a/b.mov"}, {"/a/b.MOV", "/a/b.MOV"}, {"/a/b.MoV", "/a/b.MoV"},
                 {"/a/b", "/a/b.mov"},     {"/a/b.mp4", "/a/b.mp4.mov"}};
    for (const auto& p : paths) EXPECT_EQ(MovieExport::MoviePath(p.in).toStdString(), p.out);
    // The separator appears only if title and author are both there, so a lone part stands without
    // a stray dash.
    const struct {
        const char* title;
        const char* author;
        const char* caption;
    } captions[] = {{"T", "A", "T - A"}, {"T", "", "T"}, {"", "A", "A"}, {"", "", ""}};
    for (const auto& c : captions) EXPECT_EQ(MovieExport::CaptionText(c.title, c.author).toStdString(), c.caption);
}

// Exposures of constant values 1, 2, 3 and the result 9 on a 9 x 2 source.
struct SConstantSeries {
    // Nine columns divide evenly among three exposures, which gives each a stripe three columns
    // wide.
    int w = 9, h = 2;
    std::vector<std::vector<unsigned short>> pictures;
    SFrameSource source;
    explicit SConstantSeries(int n = 3)
    {
        for (int k = 0; k <= n; ++k)
            pictures.emplace_back(size_t(w) * h * 3, static_cast<unsigned short>(k < n ? k + 1 : 9));
        // The source holds bare pointers into pictures. They are taken once the list is complete,
        // and the series has to stay alive as long as the source is used.
        for (int k = 0; k < n; ++k) source.exposures.append(pictures[k].data());
        source.result = pictures[n].data();
        source.width = w;
        source.height = h;
    }
};

// Each new exposure enters from a later column and leaves the stripes to its left standing: frame
// 1 shows the second exposure from column 3, frame 2 the third from column 6. From frame 3 on the
// result covers everything. Three exposures make eight frames in all, of which the first five are
// compared.
TEST(MovieFrames, ExposuresWipeInThenTheResultHolds)
{
    MP_UI_SetIdealThreadCount(3);
    SConstantSeries s;
    ASSERT_EQ(s.source.Count(), 8);
    const std::vector<std::vector<int>> expected = {
        {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 2, 2, 2, 3, 3, 3},
        {9, 9, 9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9, 9, 9}};
    std::vector<unsigned short> frame(size_t(s.w) * s.h * 3, 0);
    for (int i = 0; i < 5; ++i) {
        MovieExport::ComposeFrame(s.source, i, frame.data());
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(frame[(size_t(y) * s.w + x) * 3 + c], expected[i][x]) << "frame " << i << " x " << x;
    }
}

// Modes 0 and 1 leave the pixel as it is, 2 clears green and 3 clears blue. The second pixel is
// the one checked, which shows that the work goes on past the first.
TEST(MovieFrames, StereoChannelsAndLetterbox)
{
    const struct {
        int stereo;
        unsigned short r, g, b;
    } cases[] = {{0, 10, 20, 30}, {1, 10, 20, 30}, {2, 10, 0, 30}, {3, 10, 20, 0}};
    for (const auto& c : cases) {
        std::vector<unsigned short> f = {10, 20, 30, 10, 20, 30};
        MovieExport::ClearStereoChannel(f.data(), 2, 1, c.stereo);
        EXPECT_EQ(f[3], c.r);
        EXPECT_EQ(f[4], c.g);
        EXPECT_EQ(f[5], c.b);
    }
    // The canvas starts at 1 rather than 0, so the bars pass only if Letterbox really writes black
    // to them.
    std::vector<unsigned short> box(600 * 600 * 3, 7), canvas(800 * 600 * 3, 1);
    MovieExport::Letterbox(box.data(), QSize(600, 600), canvas.data());
    // The columns lie on both sides of each edge: a 600 wide box starts at (800 - 600) / 2 = 100
    // and ends before 700.
    for (int x : {0, 99, 100, 699, 700, 799}) {
        const unsigned short want = (x >= 100 && x < 700) ? 7 : 0;
        EXPECT_EQ(canvas[(size_t(300) * 800 + x) * 3], want) << x;
    }
}

// Passes come in a fixed order: lighting, focal length, then rotation or stereo. Light flag 8
// selects ray tracing and wins over flag 1, as light = 9 shows. With a rotation active there is no
// separate stereo pass, and rotation 0x20 alone starts none.
TEST(MovieFrames, ThreeDPassesByFlags)
{
    const struct {
        int focal, light, rotation, stereo;
        std::vector<std::string> kernels;
    } cases[] = {
        {0, 0, 0, 0, {}},
        {0, 8, 0, 0, {"MP_calcPixel3draytrace"}},
        {0, 1, 0, 0, {"MP_calcPixel3dlight"}},
        {1, 0, 0, 0, {"MP_calcPixel3dfocallength"}},
        {0, 0, 0, 2, {"MP_calcPixel3dstereo"}},
        {0, 0, 1, 2, {"MP_calcPixel3drotation"}},
        {0, 0, 0x20, 0, {}},
        {4, 9, 8, 3, {"MP_calcPixel3draytrace", "MP_calcPixel3dfocallength", "MP_calcPixel3drotation"}},
    };
    for (const auto& c : cases) {
        const QVector<MovieExport::SPass> passes = MovieExport::ThreeDPasses(c.focal, c.light, c.rotation, c.stereo, 0.25f);
        std::vector<std::string> names;
        for (const auto& p : passes) names.push_back(p.kernel);
        EXPECT_EQ(names, c.kernels);
    }
    // Stereo 2 is set as well, and still a single pass must come back; the checks then pin its
    // parameters. p[0][0] has to equal the fifth argument, 0.25.
    const auto rotation = MovieExport::ThreeDPasses(0, 0, 1 | 0x40 | 0x80, 2, 0.25f);
    ASSERT_EQ(rotation.size(), 1);
    EXPECT_FLOAT_EQ(rotation[0].p[0][0], 0.25f);
    EXPECT_FLOAT_EQ(rotation[0].p[1][0], 0.5f);
    EXPECT_FLOAT_EQ(rotation[0].p[3][0], 0.1f);
    EXPECT_FLOAT_EQ(rotation[0].p[5][0], 1.0f);
    EXPECT_FLOAT_EQ(rotation[0].p[6][0], 1.0f);
    EXPECT_FLOAT_EQ(rotation[0].p[7][0], 1.0f);
    EXPECT_FLOAT_EQ(rotation[0].p[8][1], 100.0f);
    // At 0.25 the light has made a quarter turn, so the sine term is 1 and the cosine term 0.
    // Computed in floating point the cosine is not exactly zero, hence the tolerance.
    const auto light = MovieExport::ThreeDPasses(0, 1 | 2, 0, 0, 0.25f);
    ASSERT_EQ(light.size(), 1);
    EXPECT_NEAR(light[0].p[3][0], 1.5f, 1e-6f);   // 0.75 sin(pi/2) + 0.75
    EXPECT_NEAR(light[0].p[3][1], 0.75f, 1e-6f);  // 0.75 cos(pi/2) + 0.75
}

// The head is 20 bytes of ftyp, 8 of wide and the 8-byte header of mdat, 36 in all. The mdat size
// counts its own header, so 1000 bytes of frames give 1008.
TEST(MovieContainer, AtomSizesAndBytes)
{
    const QByteArray head = MovieExport::MovieHead(1000);
    ASSERT_EQ(head.size(), 36);
    // The length is given because the text contains zero bytes. The literal is split before "ftyp"
    // because f is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(head.left(20), QByteArray("\x00\x00\x00\x14" "ftyp" "qt  " "\x00\x00\x02\x00" "qt  ", 20));
    EXPECT_EQ(head.mid(20, 8), QByteArray("\x00\x00\x00\x08" "wide", 8));
    EXPECT_EQ(Be32(head, 28), 1008u);
    EXPECT_EQ(head.mid(32, 4), "mdat");

    // The index takes 680 bytes plus 4 for each frame, so 8 frames make 712.
    for (int n : {1, 8, 38}) {
        QVector<uint32_t> sizes;
        for (int i = 0; i < n; ++i) sizes.append(uint32_t(1000 + i));
        const QByteArray moov = MovieExport::MovieIndex(sizes);
        ASSERT_EQ(moov.size(), 680 + 4 * n);
        std::map<QString, uint32_t> atoms;
        WalkAtoms(moov, 0, moov.size(), QString(), atoms);
        // Only the stsz table grows with n, and with it every atom around it. The fixed parts add
        // up at each level, headers included: moov is 8 + 108 + 531 + 33 = 680 and stbl is 8 + 102
        // + 24 + 28 + 20 + 20 = 202. Changing one atom therefore means changing all its parents
        // here.
        const std::map<QString, uint32_t> expected = {
            {"moov", 680 + 4 * n},
            {"moov/mvhd", 108},
            {"moov/trak", 531 + 4 * n},
            {"moov/trak/tkhd", 92},
            {"moov/trak/edts", 36},
            {"moov/trak/edts/elst", 28},
            {"moov/trak/mdia", 395 + 4 * n},
            {"moov/trak/mdia/mdhd", 32},
            {"moov/trak/mdia/hdlr", 45},
            {"moov/trak/mdia/minf", 310 + 4 * n},
            {"moov/trak/mdia/minf/vmhd", 20},
            {"moov/trak/mdia/minf/hdlr", 44},
            {"moov/trak/mdia/minf/dinf", 36},
            {"moov/trak/mdia/minf/dinf/dref", 28},
            {"moov/trak/mdia/minf/stbl", 202 + 4 * n},
            {"moov/trak/mdia/minf/stbl/stsd", 102},
            {"moov/trak/mdia/minf/stbl/stts", 24},
            {"moov/trak/mdia/minf/stbl/stsc", 28},
            {"moov/trak/mdia/minf/stbl/stsz", 20 + 4 * n},
            {"moov/trak/mdia/minf/stbl/stco", 20},
            {"moov/udta", 33},
        };
        EXPECT_EQ(atoms, expected) << n;
        // Timing: 1000 per frame at 1000, 1024 per sample at 15360.
        const qint64 mvhd = moov.indexOf("mvhd") - 4;
        // indexOf finds the type, and the atom starts 4 bytes earlier with its size. Counted from
        // there, the time scale is at 20 and the duration at 24, behind the header, the version
        // and flags and two dates. mdhd begins with the same fields.
        EXPECT_EQ(Be32(moov, mvhd + 20), 1000u);
        EXPECT_EQ(Be32(moov, mvhd + 24), 1000u * n);
        const qint64 mdhd = moov.indexOf("mdhd") - 4;
        EXPECT_EQ(Be32(moov, mdhd + 20), 15360u);
        EXPECT_EQ(Be32(moov, mdhd + 24), 1024u * n);
        const qint64 stsz = moov.indexOf("stsz") - 4;
        // The sizes follow the header, the version and flags, a common size and the count, 20
        // bytes together; entry 2 is thus at 28. Their order must be the order of the frames.
        for (int i = 0; i < n; ++i) ASSERT_EQ(Be32(moov, stsz + 20 + 4 * i), uint32_t(1000 + i));
        const qint64 stco = moov.indexOf("stco") - 4;
        // The single chunk offset equals the length of MovieHead, because the first frame follows
        // the head directly. If the head changes its length, this value has to follow.
        EXPECT_EQ(Be32(moov, stco + 16), 36u);
        // The inner atom is 25 bytes long, 0x19 in its own size field, and with the 8-byte header
        // of udta this gives the 33 expected above.
        EXPECT_TRUE(moov.endsWith(QByteArray("\x00\x00\x00\x19\xA9swr\x00\x0D\x55\xC4Lavf55.16.102", 25)));
    }
}

// The middle frame is listed but never written to disk. It must keep its place in the size table
// with 0, so that the table still has three entries, while the other frames lie next to each other
// in the data.
TEST(MovieContainer, MissingFrameCountsZero)
{
    QTemporaryDir dir;
    QStringList frames;
    for (int i = 0; i < 3; ++i) {
        const QString f = dir.path() + QString::asprintf("/%04d.jpg", i);
        if (i != 1) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Each frame has its own length and letter, 100 times 'a' and 102 times 'c', so
            // swapped or misplaced data would be noticed.
            file.write(QByteArray(100 + i, char('a' + i)));
        }
        frames << f;
    }
    const QString movie = dir.path() + "/m.mov";
    ASSERT_TRUE(MovieExport::WriteMovie(movie, frames));
    QFile file(movie);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Only the two existing frames count: 202 bytes of data, and 210 in the mdat size.
    const qint64 T = 100 + 102;
    EXPECT_EQ(bytes.size(), 36 + T + 680 + 4 * 3);
    EXPECT_EQ(Be32(bytes, 28), uint32_t(T + 8));
    EXPECT_EQ(bytes.mid(36, 100), QByteArray(100, 'a'));
    // The last frame starts at 36 + 100 = 136, with no gap for the missing one.
    EXPECT_EQ(bytes.mid(136, 102), QByteArray(102, 'c'));
    // Searching the whole file for the type works here because the frame data consists of nothing
    // but 'a' and 'c'.
    const qint64 stsz = bytes.indexOf("stsz") - 4;
    EXPECT_EQ(Be32(bytes, stsz + 20), 100u);
    EXPECT_EQ(Be32(bytes, stsz + 24), 0u);
    EXPECT_EQ(Be32(bytes, stsz + 28), 102u);
    // A movie that cannot be written keeps nothing half-done.
    EXPECT_FALSE(MovieExport::WriteMovie(dir.path() + "/none/m.mov", frames));
}

// A gradient exposure series of w x h with the result brighter.
struct SGradientSeries {
    std::vector<std::vector<unsigned short>> pictures;
    SFrameSource source;
    SGradientSeries(int n, int w, int h)
    {
        // The divisor n + 1 - k falls from n + 1 to 1, so each exposure is brighter than the one
        // before and the result is undivided. The modulo keeps the value within 16 bits: at 320 x
        // 200 the last blue value of the result is 59812 + 4975 + 2000 = 66787 and becomes 1251.
        for (int k = 0; k <= n; ++k) {
            std::vector<unsigned short> p(size_t(w) * h * 3);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < 3; ++c)
                        p[(size_t(y) * w + x) * 3 + c] =
                            static_cast<unsigned short>((x * 60000 / w + y * 5000 / h + c * 1000) / (n + 1 - k) % 65536);
            pictures.push_back(std::move(p));
        }
        for (int k = 0; k < n; ++k) source.exposures.append(pictures[k].data());
        source.result = pictures[n].data();
        source.width = w;
        source.height = h;
    }
};

// ffprobe and ffmpeg have to be on the search path; without them the test fails instead of being
// skipped. The byte checks come first, then both tools read the same file.
TEST(MovieRun, IndependentReaderSeesTheMovie)
{
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    ASSERT_FALSE(ffprobe.isEmpty());
    ASSERT_FALSE(ffmpeg.isEmpty());
    MP_UI_SetIdealThreadCount(3);
    QTemporaryDir dir;
    SGradientSeries series(3, 320, 200);
    MovieExport::SMovieRequest req;
    // The request gets the pointers, not the pictures; series still owns those and must outlive
    // the run.
    req.source = series.source;
    req.quality = 80;
    req.caption = "Titel - Autor";
    req.frameFolder = dir.path() + "/user/";
    req.moviePath = dir.path() + "/movie.mov";
    int passRuns = 0;
    // The hook only counts and leaves the picture unchanged. It must run once per frame, which
    // makes eight for three exposures.
    req.runPasses = [&passRuns](const QVector<MovieExport::SPass>&, unsigned short*, int, int) { ++passRuns; };
    ASSERT_EQ(MovieExport::RenderMovie(req), MovieExport::eMovieWritten);
    EXPECT_EQ(passRuns, 8);
    // The frame files are gone.
    EXPECT_TRUE(QDir(req.frameFolder).entryList(QDir::Files).isEmpty());

    QFile file(req.moviePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The length of the JPEG data is not known in advance, so it is taken from the mdat size and
    // then used to check the length of the whole file.
    const uint32_t T = Be32(bytes, 28) - 8;
    EXPECT_EQ(bytes.size(), qint64(36 + T + 680 + 4 * 8));
    std::map<QString, uint32_t> atoms;
    // Walking from byte 0 also covers ftyp, wide and mdat, and fails unless the last atom ends
    // exactly at the end of the file.
    WalkAtoms(bytes, 0, bytes.size(), QString(), atoms);
    EXPECT_EQ(atoms["moov"], 712u);

    // With -count_frames ffprobe decodes the stream and counts what it gets, so the eight frames
    // do not rest on the index alone. The size is 800 x 600 although the source is 320 x 200.
    const QString probe = RunTool(ffprobe, {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                                            "stream=codec_name,width,height,nb_read_frames,time_base", "-of",
                                            "default=noprint_wrappers=1", req.moviePath});
    EXPECT_TRUE(probe.contains("codec_name=mjpeg")) << probe.toStdString();
    EXPECT_TRUE(probe.contains("width=800")) << probe.toStdString();
    EXPECT_TRUE(probe.contains("height=600")) << probe.toStdString();
    EXPECT_TRUE(probe.contains("time_base=1/15360")) << probe.toStdString();
    EXPECT_TRUE(probe.contains("nb_read_frames=8")) << probe.toStdString();
    int status = -1;
    // With -xerror ffmpeg stops at an error and returns a failing status; the decoded pictures
    // themselves are thrown away.
    RunTool(ffmpeg, {"-v", "error", "-xerror", "-i", req.moviePath, "-f", "null", "-"}, &status);
    EXPECT_EQ(status, 0);
}

// An empty request must be turned down before anything is created, so neither the movie nor the
// frame folder may exist afterwards.
TEST(MovieRun, NoSeriesAndUnwritableMovie)
{
    QTemporaryDir dir;
    MovieExport::SMovieRequest none;
    none.frameFolder = dir.path() + "/user/";
    none.moviePath = dir.path() + "/none.mov";
    EXPECT_EQ(MovieExport::RenderMovie(none), MovieExport::eNoSeries);
    EXPECT_FALSE(QFileInfo::exists(none.moviePath));
    EXPECT_FALSE(QFileInfo::exists(none.frameFolder));

    std::vector<std::pair<unsigned, QString>> reports;
    // Only reports with a third argument of 2 are collected. The sink refers to the local list, so
    // it has to be removed before that list goes away.
    ExportSupport::SetReportSink([&](unsigned c, const QString& t, unsigned l) {
        if (l == 2) reports.emplace_back(c, t);
    });
    SGradientSeries series(2, 64, 48);
    MovieExport::SMovieRequest req;
    req.source = series.source;
    req.frameFolder = dir.path() + "/user/";
    // The folder "missing" is never created, so the frames can be rendered but the movie cannot be
    // opened for writing.
    req.moviePath = dir.path() + "/missing/m.mov";
    EXPECT_EQ(MovieExport::RenderMovie(req), MovieExport::eMovieNotWritten);
    // This comes before the ASSERT below, which leaves the test on failure and would otherwise
    // keep the sink installed with a dangling reference.
    ExportSupport::SetReportSink({});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, 14u);
    EXPECT_EQ(reports[0].second, "Dateifehler: " + req.moviePath + " konnte nicht erstellt werden");
    // The frame files have to be cleaned up after a failed run as well.
    EXPECT_TRUE(QDir(req.frameFolder).entryList(QDir::Files).isEmpty());
}

}  // namespace
