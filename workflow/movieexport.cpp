/*
 * Renders an exposure series as numbered JPEG frames and packs them into a QuickTime movie.
 * RenderMovie drives the work: each frame is composed at full size, optionally run through the 3D
 * kernels, scaled into a box, centred on a fixed canvas and saved with a caption. WriteMovie then
 * measures the files and writes head, frame data and index in that order, since the head needs the
 * total size and the index the single sizes. The frame buffer keeps its content from one frame to
 * the next, so frames must be composed in ascending order.
 */
#include "movieexport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "QZ_Global.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_calc.h"
#include "core/MP_params.h"
#include "core/MP_settings.h"
#include "core/kernelthreads.h"
#include "cropdata.h"
#include "exportsupport.h"
#include "openclmanager.h"
#include "resultimagewriter.h"

namespace MovieExport {

namespace {

constexpr float kPi = 3.14159265358979f;

// ---- bands ------------------------------------------------------------------------------------------------------

struct SComposeVars {
    const unsigned short* source;
    unsigned short* frame;
    int width;
    int firstColumn;
};

// Copies rows p.first to p.end - 1 from firstColumn to the right edge. Columns further left are
// left as they are, which ComposeFrame relies on. Source and frame must have the same width and
// height, as one row offset serves both.
void ComposeBand(TaskFuncParams p)
{
    const auto* v = static_cast<const SComposeVars*>(p.vars);
    const size_t w = static_cast<size_t>(v->width);
    const size_t x0 = static_cast<size_t>(v->firstColumn);
    for (int y = p.first; y < p.end; ++y) {
        const size_t row = static_cast<size_t>(y) * w * 3;
        std::memcpy(v->frame + row + x0 * 3, v->source + row + x0 * 3, (w - x0) * 3 * sizeof(unsigned short));
    }
}

struct SChannelVars {
    unsigned short* frame;
    int width;
    int channel;
};

void ChannelBand(TaskFuncParams p)
{
    const auto* v = static_cast<const SChannelVars*>(p.vars);
    const size_t w = static_cast<size_t>(v->width);
    for (int y = p.first; y < p.end; ++y) {
        unsigned short* row = v->frame + static_cast<size_t>(y) * w * 3;
        // Pixels are three interleaved values, so channel c of pixel x lies at x * 3 + c.
        for (size_t x = 0; x < w; ++x) row[x * 3 + static_cast<size_t>(v->channel)] = 0;
    }
}

struct SLetterboxVars {
    const unsigned short* box;
    unsigned short* canvas;
    int boxWidth;
    int boxHeight;
    int left;
    int top;
};

void LetterboxBand(TaskFuncParams p)
{
    const auto* v = static_cast<const SLetterboxVars*>(p.vars);
    const size_t canvasRow = static_cast<size_t>(kCanvasWidth) * 3;
    for (int y = p.first; y < p.end; ++y) {
        unsigned short* row = v->canvas + static_cast<size_t>(y) * canvasRow;
        // The row is blacked out first, so margins beside, above and below the box hold nothing
        // from the previous frame.
        std::memset(row, 0, canvasRow * sizeof(unsigned short));
        const int by = y - v->top;
        if (by < 0 || by >= v->boxHeight) continue;
        std::memcpy(row + static_cast<size_t>(v->left) * 3, v->box + static_cast<size_t>(by) * v->boxWidth * 3,
                    static_cast<size_t>(v->boxWidth) * 3 * sizeof(unsigned short));
    }
}

// ---- the container's bytes ---------------------------------------------------------------------------------------

class CAtomWriter {
public:
    // Every number goes through here byte by byte, highest byte first, because the container is
    // big-endian. Shifting makes this independent of the machine's own byte order: U16(0x1234)
    // appends 0x12, then 0x34.
    void U8(uint8_t v) { m_bytes.append(static_cast<char>(v)); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v >> 8));
        U8(static_cast<uint8_t>(v));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v >> 16));
        U16(static_cast<uint16_t>(v));
    }
    // Takes exactly four bytes, so shorter codes must be padded with blanks, as in "url " and "qt
    // ".
    void Type(const char* fourCC) { m_bytes.append(fourCC, 4); }
    void Zeros(int n) { m_bytes.append(n, '\0'); }
    void Text(const char* text, int n) { m_bytes.append(text, n); }
    // The size includes these eight bytes of header. It is stated in advance and not compared with
    // what is appended afterwards, so a changed field means changing the size of its atom and of
    // every atom around it.
    void Head(uint32_t size, const char* fourCC)
    {
        U32(size);
        Type(fourCC);
    }
    void Matrix()
    {
        // The identity matrix: the first two columns are 16.16 fixed point, where 0x00010000 is
        // 1.0, and the last is 2.30, where 0x40000000 is 1.0.
        for (uint32_t v : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) U32(v);
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// One second per frame in the movie's and the track's time; 1/15 second per
// sample in the media's. Both are kept as players expect them from this
// writer's movies.
constexpr uint32_t kMovieScale = 1000;
constexpr uint32_t kMediaScale = 15360;
constexpr uint32_t kSampleDuration = 1024;
// The length of MovieHead: 20 bytes for "ftyp", 8 for "wide" and 8 for the header of "mdat". The
// first frame starts right after it, and WriteMovie compares the written length with this value.
constexpr uint32_t kFrameDataOffset = 36;

// Fits the picture into the canvas and keeps its proportions; fractions are cut off. With no
// requested width, 6000 x 4000 gives 800 x 533. A requested width of 1600 first gives a height of
// 1066 and is then halved to the same 800 x 533.
QSize ScaledBox(float w, float h, int requestedWidth)
{
    int bw = 0, bh = 0;
    if (requestedWidth <= 0) {
        bw = kCanvasWidth;
        bh = static_cast<int>(h * 800.0f / w);
    } else {
        const float a = static_cast<float>(requestedWidth);
        bw = requestedWidth;
        bh = static_cast<int>(h * a / w);
        if (requestedWidth > kCanvasWidth) {
            bh = static_cast<int>(static_cast<float>(bh) * 800.0f / a);
            bw = kCanvasWidth;
        }
    }
    // Tall pictures are limited by the height instead: 4000 x 6000 first gives 800 x 1200 and ends
    // as 400 x 600.
    if (bh > kCanvasHeight) {
        bw = static_cast<int>(static_cast<float>(bw) * 600.0f / static_cast<float>(bh));
        bh = kCanvasHeight;
        if (bw > kCanvasWidth) bw = kCanvasWidth;
    }
    return QSize(bw, bh);
}

template <typename T>
std::unique_ptr<T[]> Allocate(uint64_t count)
{
    // The count is in elements, not bytes. Zero and absurdly large counts give null just like a
    // failed allocation, so callers have one case to test. The trailing brackets below set all
    // elements to zero.
    if (count == 0 || count > (uint64_t(1) << 40)) return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(count)]());
}

}  // namespace

QSize ContentBox(int width, int height, int requestedWidth)
{
    // Rules out a division by zero in ScaledBox. A very flat picture can still give a height of 0
    // (10000 x 10 gives 0.8, cut to 0), which RenderMovie tests for.
    if (width < 1 || height < 1) return QSize(0, 0);
    return ScaledBox(static_cast<float>(width), static_cast<float>(height), requestedWidth);
}

QString MoviePath(const QString& chosen)
{
    // "trip.MOV" stays as it is, while "trip.avi" becomes "trip.avi.mov".
    return chosen.endsWith(QLatin1String(".mov"), Qt::CaseInsensitive) ? chosen : chosen + ".mov";
}

QString CaptionText(const QString& title, const QString& author)
{
    if (!title.isEmpty() && !author.isEmpty()) return title + " - " + author;
    return title.isEmpty() ? author : title;
}

// Needs the same buffer as the call for i - 1, with i rising from 0. Frame 0 fills the whole width
// and later exposures overwrite only their right part; from i = n on the finished result covers
// everything. A missing source leaves the frame unchanged.
void ComposeFrame(const SFrameSource& source, int i, unsigned short* frame)
{
    const int n = static_cast<int>(source.exposures.size());
    if (!frame || source.width < 1 || source.height < 1 || i < 0) return;
    SComposeVars vars{nullptr, frame, source.width, 0};
    if (i < n) {
        // Exposure i wins over every earlier one from this column on, so it
        // is the only one copied.
        vars.firstColumn = static_cast<int>(static_cast<float>(source.width) * static_cast<float>(i) /
                                            static_cast<float>(n));
        vars.source = source.exposures[i];
    } else {
        vars.source = source.result;
    }
    if (!vars.source) return;
    TaskFuncParams tp{};
    // The bands get only a pointer to this local struct, so the pass must be finished when
    // MP_RunPlainPass returns.
    tp.vars = &vars;
    MP_RunPlainPass(&ComposeBand, tp, source.height);
}

// Stereo type 2 blanks channel 1 and type 3 blanks channel 2; other types leave the frame alone.
void ClearStereoChannel(unsigned short* frame, int width, int height, int stereoType)
{
    if (!frame || width < 1 || height < 1 || (stereoType != 2 && stereoType != 3)) return;
    SChannelVars vars{frame, width, stereoType == 2 ? 1 : 2};
    TaskFuncParams tp{};
    tp.vars = &vars;
    MP_RunPlainPass(&ChannelBand, tp, height);
}

void Letterbox(const unsigned short* box, const QSize& boxSize, unsigned short* canvas)
{
    // A box larger than the canvas is refused, because the row copy would run past the end of a
    // canvas row.
    if (!box || !canvas || boxSize.width() > kCanvasWidth || boxSize.height() > kCanvasHeight) return;
    const QSize offset = ContentOffset(boxSize);
    SLetterboxVars vars{box, canvas, boxSize.width(), boxSize.height(), offset.width(), offset.height()};
    TaskFuncParams tp{};
    tp.vars = &vars;
    MP_RunPlainPass(&LetterboxBand, tp, kCanvasHeight);
}

// Builds the kernel list for one moment of the movie. t runs from 0 to just below 1, and th is the
// same as an angle over one full turn, so the sine and cosine movements end where they began. The
// order of the list is the order of execution: light, focal length, then stereo or rotation.
QVector<SPass> ThreeDPasses(int focal, int light, int rotation, int stereo, float t)
{
    const float th = 2.0f * kPi * t;
    QVector<SPass> passes;
    // The returned reference points into the vector and becomes invalid with the next append, so
    // each pass is filled in completely before another is added. The empty braces set its
    // parameters to zero.
    auto add = [&passes](const char* name) -> SPass& {
        passes.append(SPass{name, {}});
        return passes.last();
    };
    // Bit 8 selects ray tracing instead of the plain light. Bits 1, 2 and 4 animate one parameter
    // each; a bit that is not set leaves its parameter at a fixed value.
    if (light != 0 && (light & 8)) {
        SPass& s = add("MP_calcPixel3draytrace");
        s.p[0][0] = 1.0f;
        s.p[1][0] = (light & 4) ? 0.5f * std::sin(th - kPi / 2.0f) : 0.0f;
        s.p[2][0] = 0.5f;
        s.p[4][0] = 0.3f;
        s.p[5][0] = 0.75f;
        s.p[6][0] = (light & 1) ? 0.5f * std::sin(th) + 0.5f : 0.5f;
        s.p[6][1] = (light & 2) ? 0.5f * std::cos(th) + 0.5f : 0.5f;
        s.p[7][2] = s.p[7][3] = s.p[7][4] = 1.0f;
        s.p[8][1] = 100.0f;
    } else if (light != 0) {
        SPass& s = add("MP_calcPixel3dlight");
        s.p[0][0] = 1.0f;
        s.p[1][0] = (light & 4) ? 0.5f * std::sin(th - kPi / 2.0f) + 0.5f : 0.0f;
        s.p[2][0] = 0.5f;
        s.p[3][0] = (light & 1) ? 0.75f * std::sin(th) + 0.75f : 0.5f;
        s.p[3][1] = (light & 2) ? 0.75f * std::cos(th) + 0.75f : 0.5f;
        s.p[4][2] = s.p[4][3] = s.p[4][4] = 1.0f;
        s.p[5][1] = 100.0f;
    }
    if (focal != 0) {
        SPass& s = add("MP_calcPixel3dfocallength");
        // Starts at 1 for t = 0, falls to 0 at t = 0.5 and rises again.
        s.p[0][0] = (focal & 4) ? 0.5f * std::sin(th + kPi / 2.0f) + 0.5f : 0.0f;
        s.p[1][0] = 1.0f;
        s.p[2][0] = (focal & 1) ? 0.6f * std::sin(-th) + 0.6f : 0.5f;
        s.p[2][1] = (focal & 2) ? 0.6f * std::cos(-th) + 0.6f : 0.5f;
        s.p[3][1] = 100.0f;
    }
    // Only the four low bits start the rotation pass. Bits 0x20, 0x40 and 0x80 merely adjust it
    // and do nothing alone.
    const bool rotating = (rotation & (1 | 2 | 4 | 8)) != 0;
    // While rotating, stereo is passed on as p[5][0] of the rotation kernel, so the separate
    // stereo pass is left out.
    if (stereo != 0 && !rotating) {
        SPass& s = add("MP_calcPixel3dstereo");
        s.p[0][0] = 0.5f;
        s.p[1][0] = 1.0f;
        s.p[2][0] = 0.5f;
        s.p[3][0] = 0.25f;
        s.p[4][1] = 100.0f;
    }
    if (rotating) {
        SPass& s = add("MP_calcPixel3drotation");
        // Falls evenly with time instead of swinging: 0.5 at t = 0, 0.25 at t = 0.25 and 0 at t =
        // 0.5.
        s.p[0][0] = (rotation & 1) ? 0.5f - t : 0.5f;
        s.p[1][0] = (rotation & 2) ? 0.5f - t : 0.5f;
        s.p[2][0] = (rotation & 4) ? 0.5f - t : 0.5f;
        s.p[3][0] = (rotation & 8) ? 0.3f * std::sin(-th) + 0.5f : 0.1f;
        s.p[4][0] = 0.4f;
        s.p[5][0] = stereo != 0 ? 1.0f : 0.0f;
        // 0x40 takes precedence when 0x20 is set as well.
        s.p[6][0] = (rotation & 0x40) ? 1.0f : ((rotation & 0x20) ? 0.5f : 0.0f);
        s.p[7][0] = (rotation & 0x80) ? 1.0f : 0.0f;
        s.p[8][1] = 100.0f;
    }
    return passes;
}

void RunThreeDPasses(const QVector<SPass>& passes, unsigned short* frame, int width, int height, int seriesWidth,
                     int seriesHeight, const unsigned short* depthMap, int depthWidth, int depthHeight)
{
    if (passes.isEmpty() || !frame) return;
    auto params = std::make_unique<MP_Params>();
    for (const SPass& pass : passes) {
        // One parameter block serves all passes, so it is cleared each time to keep values of the
        // previous kernel out.
        std::memset(params.get(), 0, sizeof(MP_Params));
        params->previewscalingfactor = MP_UI_GetPreviewScalingFactorFromResolution(seriesWidth, seriesHeight, width, height);
        MP_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
        params->kernel_exponent = MP_UI_GetKernelExponent();
        params->loopstep = MP_UI_GetLoopstep();
        if (depthMap) {
            params->depthmapwidth = depthWidth;
            params->depthmapheight = depthHeight;
            // Stores the address of the depth map, not its pixels, in the parameter block. The map
            // must therefore stay alive while the kernels run.
            std::memcpy(params->depthmap, &depthMap, sizeof(depthMap) <= 8 ? sizeof(depthMap) : 8);
        }
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 5; ++c) params->p[r][c] = pass.p[r][c];
        // The frame is both input and output, so each kernel works on the result of the one
        // before.
        OpenCLManager::getInstance()->executeKernel(pass.kernel, static_cast<unsigned>(width),
                                                    static_cast<unsigned>(height), frame, frame, 6, 6, params.get(),
                                                    -1, 0.0f, 0.0f, true, true);
    }
}

QByteArray MovieHead(uint64_t frameBytes)
{
    CAtomWriter a;
    a.Head(20, "ftyp");
    a.Type("qt  ");
    a.U32(0x00000200);
    a.Type("qt  ");
    a.Head(8, "wide");
    // The size covers the frames and this header. The cast to 32 bits loses nothing after the
    // limit check in WriteMovie, which other callers would have to make themselves.
    a.Head(static_cast<uint32_t>(frameBytes + 8), "mdat");
    return a.Bytes();
}

QByteArray MovieIndex(const QVector<uint32_t>& sizes)
{
    const uint32_t n = static_cast<uint32_t>(sizes.size());
    CAtomWriter a;
    // The fixed parts add up to 8 + 108 + 531 + 33 = 680, and every frame adds one 4-byte entry in
    // "stsz". That is why each atom around "stsz" carries the same 4 * n; 10 frames give 720
    // bytes.
    a.Head(680 + 4 * n, "moov");

    a.Head(108, "mvhd");
    a.U32(0);  // version, flags
    a.U32(0);  // creation
    a.U32(0);  // modification
    a.U32(kMovieScale);
    a.U32(kMovieScale * n);
    a.U32(0x00010000);  // rate
    a.U16(0x0100);      // volume
    a.Zeros(10);
    a.Matrix();
    for (int i = 0; i < 6; ++i) a.U32(0);  // preview, poster, selection, current time
    a.U32(2);                              // next track

    // 8 + 92 + 36 + 395 = 531: its own header, "tkhd", "edts" and "mdia".
    a.Head(531 + 4 * n, "trak");
    a.Head(92, "tkhd");
    a.U32(0x000003);
    a.U32(0);
    a.U32(0);
    a.U32(1);  // track
    a.U32(0);
    a.U32(kMovieScale * n);
    a.Zeros(8);
    a.U16(0);  // layer
    a.U16(0);  // alternate group
    a.U16(0);  // volume
    a.U16(0);
    a.Matrix();
    // Width and height are 16.16 fixed point: 0x0320 is 800 and 0x0258 is 600. They are literals,
    // so they must be changed together with the canvas constants.
    a.U32(0x03200000);  // 800.0
    a.U32(0x02580000);  // 600.0

    a.Head(36, "edts");
    a.Head(28, "elst");
    a.U32(0);
    a.U32(1);
    a.U32(kMovieScale * n);
    a.U32(0);
    a.U32(0x00010000);

    a.Head(395 + 4 * n, "mdia");
    a.Head(32, "mdhd");
    a.U32(0);
    a.U32(0);
    a.U32(0);
    a.U32(kMediaScale);
    a.U32(kSampleDuration * n);
    a.U16(0);
    a.U16(0);

    a.Head(45, "hdlr");
    a.U32(0);
    a.Type("mhlr");
    a.Type("vide");
    a.U32(0);
    a.U32(0);
    a.U32(0);
    // The name is a counted string: its length in one byte, then the characters without a closing
    // zero. The second handler below does the same with 11.
    a.U8(12);
    a.Text("VideoHandler", 12);

    a.Head(310 + 4 * n, "minf");
    a.Head(20, "vmhd");
    a.U32(0x000001);
    a.U16(0);
    a.U16(0);
    a.U16(0);
    a.U16(0);

    a.Head(44, "hdlr");
    a.U32(0);
    a.Type("dhlr");
    a.Type("url ");
    a.U32(0);
    a.U32(0);
    a.U32(0);
    a.U8(11);
    a.Text("DataHandler", 11);

    a.Head(36, "dinf");
    a.Head(28, "dref");
    a.U32(0);
    a.U32(1);
    a.Head(12, "url ");
    a.U32(0x000001);

    // 8 + 102 + 24 + 28 + 20 + 20 = 202, plus the size entries.
    a.Head(202 + 4 * n, "stbl");
    a.Head(102, "stsd");
    a.U32(0);
    a.U32(1);
    a.Head(86, "jpeg");
    a.Zeros(6);
    a.U16(1);  // data reference
    a.U16(0);  // version
    a.U16(0);  // revision
    a.Type("FFMP");
    a.U32(512);
    a.U32(512);
    a.U16(kCanvasWidth);
    a.U16(kCanvasHeight);
    a.U32(0x00480000);
    a.U32(0x00480000);
    a.U32(0);
    a.U16(1);
    a.Zeros(32);
    a.U16(24);
    a.U16(0xFFFF);

    // One run covers all n samples, as they share one duration.
    a.Head(24, "stts");
    a.U32(0);
    a.U32(1);
    a.U32(n);
    a.U32(kSampleDuration);

    // One entry puts all n samples into a single chunk. The one offset in "stco" is then enough,
    // and a player finds each frame by adding up the sizes before it, so the frames must lie
    // without gaps in the order of sizes.
    a.Head(28, "stsc");
    a.U32(0);
    a.U32(1);
    a.U32(1);
    a.U32(n);
    a.U32(1);

    a.Head(20 + 4 * n, "stsz");
    a.U32(0);
    a.U32(0);
    a.U32(n);
    for (uint32_t s : sizes) a.U32(s);

    a.Head(20, "stco");
    a.U32(0);
    a.U32(1);
    a.U32(kFrameDataOffset);

    a.Head(33, "udta");
    a.U32(25);
    a.U8(0xA9);
    a.Text("swr", 3);
    a.U16(13);
    a.U16(0x55C4);
    a.Text("Lavf55.16.102", 13);
    return a.Bytes();
}

// Gives one entry per file in the same order. A file that is missing, unreadable, empty or too
// large for 32 bits counts as 0, which keeps the positions in step with the list.
QVector<uint32_t> FrameSizes(const QStringList& frameFiles)
{
    QVector<uint32_t> sizes;
    sizes.reserve(frameFiles.size());
    for (const QString& f : frameFiles) {
        QFile file(f);
        const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
        sizes.append(size > 0 && size <= qint64(UINT32_MAX) ? static_cast<uint32_t>(size) : 0u);
    }
    return sizes;
}

bool WriteMovie(const QString& moviePath, const QStringList& frameFiles)
{
    const QVector<uint32_t> sizes = FrameSizes(frameFiles);
    uint64_t total = 0;
    // The sum is 64 bits wide, so it cannot wrap before the limit check.
    for (uint32_t s : sizes) total += s;
    // Every size field of the container is 32 bits wide.
    if (total + 8 > UINT32_MAX || total + kFrameDataOffset + 680 + 4 * uint64_t(sizes.size()) > UINT32_MAX)
        return false;
    // All writing goes to the temporary path; Commit is reached only when every write and the
    // flush succeeded.
    ExportSupport::CTemporaryTarget temp(moviePath);
    if (!temp.IsValid()) return false;
    QFile out(temp.Path());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    bool ok = out.write(MovieHead(total)) == kFrameDataOffset;
    for (int i = 0; ok && i < frameFiles.size(); ++i) {
        // An empty frame adds no bytes but keeps its zero entry in the index, so the offsets of
        // the later frames stay right.
        if (sizes[i] == 0) continue;
        QFile frame(frameFiles[i]);
        ok = frame.open(QIODevice::ReadOnly);
        const QByteArray bytes = ok ? frame.read(sizes[i]) : QByteArray();
        // A frame that changed size since it was measured would shift every offset.
        ok = ok && bytes.size() == qint64(sizes[i]) && out.write(bytes) == bytes.size();
    }
    const QByteArray index = MovieIndex(sizes);
    ok = ok && out.write(index) == index.size();
    // flush stands first so that it runs even after an earlier failure, and its own failure, for
    // instance on a full disk, still prevents the commit.
    ok = out.flush() && ok;
    out.close();
    return ok && temp.Commit();
}

int RenderMovie(const SMovieRequest& req)
{
    const SFrameSource& src = req.source;
    const int n = src.Count();
    if (src.exposures.isEmpty() || !src.result || src.width < 1 || src.height < 1) return eNoSeries;
    // Checked before any work, since a gap in the series would leave old pixels in the composed
    // frame.
    for (const unsigned short* e : src.exposures)
        if (!e) return eNoSeries;
    MP_ClearBuffer();
    const QSize box = ContentBox(src.width, src.height, req.requestedWidth);
    if (box.width() < 1 || box.height() < 1) return eNoSeries;
    auto frame = Allocate<unsigned short>(uint64_t(src.width) * uint64_t(src.height) * 3);
    auto boxBuffer = Allocate<unsigned short>(uint64_t(box.width()) * uint64_t(box.height()) * 3);
    auto canvas = Allocate<unsigned short>(uint64_t(kCanvasWidth) * kCanvasHeight * 3);
    // Memory is settled before the folder or any file is created, so this exit leaves nothing
    // behind on disk.
    if (!frame || !boxBuffer || !canvas) return eNoMemory;

    SCropData caption;
    caption.bValid = true;
    caption.bTextAtBottom = true;
    caption.bTextBackground = true;
    caption.iTextSize = 0;  // small
    caption.strText = req.caption;

    QDir().mkpath(req.frameFolder);
    QStringList frameFiles;
    const float w = static_cast<float>(src.width), h = static_cast<float>(src.height);
    for (int i = 0; i < n; ++i) {
        ComposeFrame(src, i, frame.get());
        if (req.runPasses) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            req.runPasses(ThreeDPasses(req.focalFlags, req.lightFlags, req.rotationFlags, req.stereoType, t),
                          frame.get(), src.width, src.height);
        }
        // Comes after the 3D passes, since a kernel run later could write to the blanked channel
        // again.
        ClearStereoChannel(frame.get(), src.width, src.height, req.stereoType);
        // The last four values lie 3 percent inside each edge: 180, 120, 5820 and 3880 for 6000 x
        // 4000. Equal fractions on both axes keep the proportions the box was computed from.
        MP_MT_zoomPreviewPicture(frame.get(), boxBuffer.get(), 0, 0, 0, 0, static_cast<float>(box.width()),
                                 static_cast<float>(box.height()), static_cast<float>(box.width()), w, h, 0.03f * w,
                                 0.03f * h, 0.97f * w, 0.97f * h);
        Letterbox(boxBuffer.get(), box, canvas.get());
        // No separator is added, so frameFolder must end with one. The number has at least four
        // digits: 0000.jpg, 0001.jpg and so on.
        const QString file = req.frameFolder + QString::asprintf("%04d.jpg", i);
        ResultWriter::SSaveRequest save;
        save.path = file;
        save.buffer = canvas.get();
        save.width = kCanvasWidth;
        save.height = kCanvasHeight;
        save.quality = req.quality;
        save.masterPath = req.masterPath;
        save.crop = &caption;
        ResultWriter::SaveImageFile(save);
        frameFiles.append(file);
        // The frames take up 99.5 percent of the bar; the rest is left for writing the movie.
        ExportSupport::ReportProgress(kCategory, static_cast<float>(i + 1) / static_cast<float>(n) * 0.995f);
    }
    // The large buffers are not needed any more and are freed before the movie file is put
    // together.
    frame.reset();
    boxBuffer.reset();
    canvas.reset();

    const bool written = WriteMovie(req.moviePath, frameFiles);
    // The single frames are deleted whether or not the movie could be written, so a new attempt
    // has to render them again.
    for (const QString& f : frameFiles) {
        if (!QFileInfo::exists(f)) continue;
        const bool removed = QFile::remove(f);
        GUI::LogLine(QString("Removed: %1 - %2").arg(removed ? 1 : 0).arg(f));
    }
    if (!written)
        ExportSupport::Report(kCategory,
                              QCoreApplication::translate("HDRMainWindow", "Dateifehler:") + " " + req.moviePath + " " +
                                  QCoreApplication::translate("HDRMainWindow", "konnte nicht erstellt werden"),
                              2);
    ExportSupport::ReportProgress(kCategory, 1.0f);
    return written ? eMovieWritten : eMovieNotWritten;
}

}  // namespace MovieExport
