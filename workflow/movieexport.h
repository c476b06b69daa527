// The animation of an exposure series: the exposures wipe in from left to
// right one after the other, then the finished result holds for five frames.
// The frames are rendered here, written as JPEG files through the result
// writer and packed into a QuickTime movie with Motion-JPEG samples by a
// container writer that lays out every atom itself.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>

struct MP_Params;

namespace MovieExport {

inline constexpr unsigned int kCategory = 14;
inline constexpr int kCanvasWidth = 800;
inline constexpr int kCanvasHeight = 600;
// Frames after the exposures: the result held.
inline constexpr int kResultFrames = 5;

// The content box of a w x h source inside the 800 x 600 frame for a
// requested width (0 or less: 800), single precision, truncated.
QSize ContentBox(int width, int height, int requestedWidth);
// Its top-left corner in the frame (centred, integer division).
inline QSize ContentOffset(const QSize& box)
{
    return QSize((kCanvasWidth - box.width()) / 2, (kCanvasHeight - box.height()) / 2);
}
// The chosen path with ".mov" appended unless it ends so (any case).
QString MoviePath(const QString& chosen);
// "title - author", the one given, or empty.
QString CaptionText(const QString& title, const QString& author);

// The pictures an animation is made of: N exposures and the result, all
// interleaved 16-bit RGB of the same w x h.
struct SFrameSource {
    QVector<const unsigned short*> exposures;
    const unsigned short* result = nullptr;
    int width = 0;
    int height = 0;
    int Count() const { return static_cast<int>(exposures.size()) + kResultFrames; }
};

// Frame i into the frame buffer: for i < N exposure i from column
// int(w x i / N) to the right edge (the columns left of it keep what the
// earlier frames put there), from N on the result.
void ComposeFrame(const SFrameSource& source, int i, unsigned short* frame);
// Stereo type 2 clears green, 3 clears blue; others change nothing.
void ClearStereoChannel(unsigned short* frame, int width, int height, int stereoType);
// The canvas black with the box at its centred offset.
void Letterbox(const unsigned short* box, const QSize& boxSize, unsigned short* canvas);

// The optional 3-D passes of a frame, in their order, with the parameter
// rows the flags give at t = i / n.
struct SPass {
    const char* kernel;
    float p[10][5];
};
QVector<SPass> ThreeDPasses(int focalFlags, int lightFlags, int rotationFlags, int stereoType, float t);
// Runs them in place through the kernel launcher.
void RunThreeDPasses(const QVector<SPass>& passes, unsigned short* frame, int width, int height,
                     int seriesWidth, int seriesHeight, const unsigned short* depthMap, int depthWidth,
                     int depthHeight);

// ---- the container --------------------------------------------------------------------------------------
// "ftyp", "wide" and the "mdat" header for T bytes of frames (36 bytes).
QByteArray MovieHead(uint64_t frameBytes);
// "moov" for the frame sizes (680 + 4n bytes).
QByteArray MovieIndex(const QVector<uint32_t>& frameSizes);
// The sizes of the frame files (0 for a missing one).
QVector<uint32_t> FrameSizes(const QStringList& frameFiles);
// Writes the movie from the frame files under a temporary name and renames
// it into place; false when it cannot be written (the old file stays).
bool WriteMovie(const QString& moviePath, const QStringList& frameFiles);

// ---- one run ----------------------------------------------------------------------------------------------
struct SMovieRequest {
    SFrameSource source;
    int quality = 80;
    int requestedWidth = 0;
    int focalFlags = 0;
    int lightFlags = 0;
    int rotationFlags = 0;
    int stereoType = 0;
    QString caption;
    // The master's file for the frames' metadata, or empty.
    QString masterPath;
    // Where the frame files live while the run lasts (ends with "/").
    QString frameFolder;
    QString moviePath;
    // The 3-D passes of a frame (null: none run).
    std::function<void(const QVector<SPass>&, unsigned short*, int, int)> runPasses;
};

enum ERunResult { eMovieWritten = 0, eNoSeries = 1, eNoMemory = -1, eMovieNotWritten = -2 };
// Renders, writes and packs every frame; the frame files are removed at the
// end (one "Removed: " line each). Progress in category 14.
int RenderMovie(const SMovieRequest& request);

}  // namespace MovieExport
