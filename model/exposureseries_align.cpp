// Alignment of a bracketed series against its master exposure.
//
// The searches compare threshold code images, which are only meaningful when
// both pictures are reasonably exposed: the searches see the master through a
// re-exposure curve towards mid grey (the master itself never changes). A
// nearly black or nearly white exposure is checked for being in place through
// its own such curve; one to be searched is re-exposed before its first
// search and brought back at the end. Each stage (rotation, shift, zoom, mesh
// detail, micro detail) runs one job per exposure, one after another, each on
// every core through the engine's band threads; the whole set of stages may
// repeat in several passes while they still improve the congruence. The
// borders that the corrections emptied can be cropped. Only the full-size
// pictures are aligned; the previews of the changed ones are rebuilt from
// them.
#include "exposureseries.h"

#include "alignmentthread.h"
#include "hdrprogress.h"
#include "openclmanager.h"
#include "rawsettings.h"
#include "seriesalignservices.h"
#include "storesettings.h"

#include "core/MP_calc.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_stats.h"
#include "blocks/MP_calc_zoom.h"
#include "core/MP_math.h"
#include "core/MP_paramrows.h"
#include "core/MP_settings.h"
#include "effects/tone/MP_tone.h"
#include "effects/tone/MP_tone_rows.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <iostream>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kAlignCategory = 6;
constexpr float kDarkLimit = 0.02f;
constexpr float kBrightLimit = 0.98f;
constexpr int kMinCropSide = 500;
constexpr int kMaxCropRounds = 1000;
constexpr const char* kReExposeKernel = "MP_calcPixelReExposePicture";
// The least share of the picture's samples the last check must count for a
// plain translation to place a frame.
constexpr double kLeastCountedForTranslation = 0.05;
// What the tiles may leave of a plain translation for it to stand without a
// search: tile axes that said where they sit, turn (degrees), shift and root
// mean square of the tile offsets (pixels).
constexpr int kLeastTileAxes = MP_ALIGN_LEAST_TILE_AXES;
constexpr float kMostTurnLeft = 0.02f;
constexpr double kMostShiftLeft = 0.5;
constexpr double kMostTileResidual = 0.35;
// How many more samples the whole picture must agree with a translation
// than with where the frame was shot for the tiles to outweigh a few tiles of
// the bitmaps that lose.
constexpr double kOverwhelmingWhole = 2.5;
// How many more samples the frame next in exposure must agree with a plain
// translation of a frame nothing else placed than with where that frame
// was shot, and on how many tiles apart at least (worse on none), for that
// frame alone to place it (see PlaceOverwhelminglyOntoNext).
constexpr double kOverwhelmingOntoNext = 10.0;
constexpr int kLeastTilesOntoNext = 3;
// How far the cover of a nearly white or black frame's pixels holding
// detail looks for its shift, each way: the threshold bitmaps' reach.
constexpr int kCoverReach = 63;
// How far apart the moves two frames' covers find may lie and still agree,
// and how much more a move no second frame tells must cover than any shift
// well away from it.
constexpr int kCoverAgreement = 2;
constexpr double kCoverClearPeak = 1.1;
// The farthest a frame a plain move placed goes on by that cover, either
// way (pixels): a measure that placed it was off by less.
constexpr int kCoverRefinement = 16;
// The most a whole-pixel correction of the translation by the tiles may
// reach either way (pixels).
constexpr double kMostTileCorrection = 2.5;
// The levels of the median bitmaps that finish a searched shift: they
// reach up to six pixels either way.
constexpr int kFinishLevels = 3;
// The most the searches' plain shift may lie from the move the threshold
// bitmaps find onto the master and onto the frame next in exposure alike,
// along either axis, for that move to settle the frame (pixels; see
// SettleOnTranslationOntoBoth), or the check's lean to choose between that
// shift and the bitmaps' move onto the master (see SettleOnLeaningShift).
constexpr int kMostSettledApart = 3;
// How many times fewer mismatches the median-threshold bitmaps must count
// where they move a dark frame that no other measure moves than where it
// stands, and what share of the samples they count at least they must see
// mismatched where it stands, for that move alone to place it (see
// PlaceByMedianBitmapsAlone).
constexpr int64_t kMedianAloneFewer = 4;
constexpr double kMedianAloneLeastWrong = 0.02;
// The least turn (degrees) the tiles must tell onto a neighbour for it to
// place the frame turned: below it, the neighbour's own turn left and the
// far exposure's few tiles may tell as much.
constexpr float kLeastTurnOntoNeighbour = 0.1f;
// The most the tiles' turns of a bracket's frames may differ by for the
// bracket to share one (see PlaceByBracketTurn), in degrees.
constexpr float kMostBracketTurnSpread = 0.04f;
// The most turn the tiles onto the master may tell of a translation that
// the tiles onto the master and onto a neighbour both place within a pixel
// (degrees): the turns the turn search tells apart.
constexpr float kMostTurnOfTwo = 0.05f;
// The fewest tile axes (two tiles along both axes) that, fewer than
// the tiles need to settle a placement alone, may still confirm a
// translation the check leans towards (see PlaceByTranslation).
constexpr int kLeastFewTileAxes = 4;

enum EStage { eStageRotate, eStageShift, eStageZoom, eStageDetail, eStageMicro, eStageCount };

// One alignment stage: its job, what it reports and prints, which job
// settings it hands over and what its result codes do.
struct SStage {
    EAlignmentType job;
    const char* message;        // context "CExposureSeries"
    const char* timingLabel;
    bool narrowsCrop;           // the job reports the rectangle still holding image content
    bool searchSettings;        // accuracy and search radius
    float threshold;            // 0: none
    int cellSize;               // 0: none
    bool runsOnce;              // the mesh stages: done after running unless a job succeeded
};

constexpr SStage kStages[eStageCount] = {
    {eAlignRotate, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Rotate-Bildausrichtung"),
     "%11.4f ms AlignRotate Gesamt\n", true, true, 0.9f, 0, false},
    {eAlignScroll, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Verschiebungs-Bildausrichtung"),
     "%11.4f ms AlignScroll Gesamt\n", true, true, 0.0f, 0, false},
    {eAlignZoom, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Zoom-Bildausrichtung"),
     "%11.4f ms AlignZoom Gesamt\n", true, true, 0.9f, 0, false},
    {eAlignDetail, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Detail-Bildausrichtung"),
     "%11.4f ms AlignDetail Gesamt\n", false, true, 0.9f, 64, true},
    {eAlignMicroDetail, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Mikrodetail-Bildausrichtung"),
     "%11.4f ms AlignMikro Gesamt\n", false, false, 0.0f, 0, true},
};

// What a job's result code tells the user (context "CExposureSeries").
struct SResultMessage {
    int code;
    const char* text;
    unsigned level;
};
constexpr SResultMessage kResultMessages[] = {
    {0, QT_TRANSLATE_NOOP("CExposureSeries", "wurde erfolgreich ausgerichtet"), 0},
    {-5, QT_TRANSLATE_NOOP("CExposureSeries", "erreichte keine Verbesserung"), 1},
    {-4, QT_TRANSLATE_NOOP("CExposureSeries", "benötigt keine Ausrichtung"), 1},
    {-3, QT_TRANSLATE_NOOP("CExposureSeries", "enthält zu wenig Information"), 1},
    {-2, QT_TRANSLATE_NOOP("CExposureSeries", "enthält einen Leerzeiger"), 2},
    {-1, QT_TRANSLATE_NOOP("CExposureSeries", "nicht genug freier Speicher verfügbar"), 2},
};

QString Tr(const char* text) { return QCoreApplication::translate("CExposureSeries", text); }

void Report(const QString& text, unsigned level) { HDRProgressThread::AddMessage(kAlignCategory, text, level); }
void Report(const QString& text, unsigned level, float progress)
{
    HDRProgressThread::AddMessage(kAlignCategory, text, level, progress);
}

// Tells the user what a job's result code says of an exposure, when it says anything.
void ReportResult(const CExposure* e, int code, float progress)
{
    for (const SResultMessage& m : kResultMessages)
        if (m.code == code)
            Report(e->m_sFileName + " " + Tr(m.text), m.level, progress);
}

// Re-exposes a 16-bit RGB picture in place (from = to: no change). The
// brightness changes of the alignment come in pairs that must both run, or
// the exposures would end brighter or darker than they were: a cancel
// request, which makes the kernel launcher skip kernels, is lifted for the
// run and put back afterwards.
void ReExpose(unsigned short* source, unsigned short* destination, unsigned w, unsigned h, MP_Params& params,
              float from, float to)
{
    MP_ParamRowWriter(params).slider(ReExposePictureRows::From, from).slider(ReExposePictureRows::To, to);
    const int cancel = MP_UI_GetIsCalculatingCancelRequest();
    if (cancel != 0)
        MP_UI_SetIsCalculatingCancelRequest(0);
    OpenCLManager::getInstance()->executeKernel(kReExposeKernel, w, h, source, destination, 6, 6, &params, -1,
                                                0.0f, 0.0f, true, true);
    if (cancel != 0)
        MP_UI_SetIsCalculatingCancelRequest(cancel);
}

CExposure* FindMaster(const QVector<CExposure*>& list)
{
    CExposure* master = nullptr;
    for (CExposure* e : list)
        if (e->m_bMaster)
            master = e;
    return master;
}

// A w x h block of `bytesPerPixel` bytes, or null (size checked first). In
// large pages: each run takes its blocks afresh, and filling them page by
// small page costs more than the passes that fill them.
unsigned char* AllocateBlock(unsigned w, unsigned h, int64_t bytesPerPixel)
{
    uint64_t bytes = 0;
    if (!MP_CheckedSize(w, h, bytesPerPixel, &bytes))
        return nullptr;
    return static_cast<unsigned char*>(MP_AllocLarge(bytes));
}

// Picture blocks of 16-bit RGB pixels the start of a pass no longer uses,
// kept for the next it takes: a block taken afresh is cleared and faulted in
// by the pass that first fills it, page by page, and on many threads that
// cost more than the copy filling it (a frame's copy for its searches took
// some 4 ms of a megapixel bracket's 75 in a fresh block, a fifth of a
// millisecond in one the placements before the searches had used). Each
// holds at least the pictures' size when it was given back, which only a
// crop changes, to smaller.
class SpareBlocks {
public:
    SpareBlocks() = default;
    SpareBlocks(const SpareBlocks&) = delete;
    SpareBlocks& operator=(const SpareBlocks&) = delete;
    ~SpareBlocks() { Release(); }

    // A block of at least w x h pixels, or null.
    unsigned short* Take(unsigned w, unsigned h)
    {
        uint64_t bytes = 0;
        if (!MP_CheckedSize(w, h, 6, &bytes))
            return nullptr;
        for (size_t k = m_blocks.size(); k-- > 0;)
            if (m_blocks[k].bytes >= bytes) {
                unsigned short* block = m_blocks[k].block;
                m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(k));
                return block;
            }
        return reinterpret_cast<unsigned short*>(AllocateBlock(w, h, 6));
    }

    // Keeps a block the run took at w x h pixels or larger (null: none).
    void Give(unsigned short* block, unsigned w, unsigned h)
    {
        if (!block)
            return;
        try {
            m_blocks.push_back(Block{block, uint64_t(w) * h * 6});
        } catch (...) {
            std::free(block);
        }
    }

    void Release()
    {
        for (const Block& b : m_blocks)
            std::free(b.block);
        m_blocks.clear();
    }

private:
    struct Block {
        unsigned short* block;
        uint64_t bytes;
    };
    std::vector<Block> m_blocks;
};

} // namespace

int CExposureSeries::WidenCropRectangle(int& x1, int& y1, int& x2, int& y2, int w, int h)
{
    int rounds = 0;
    for (; rounds < kMaxCropRounds; ++rounds) {
        if (x2 - x1 > kMinCropSide - 1) {
            if (y2 - y1 > kMinCropSide - 1)
                break;
            --y1;
            ++y2;
        } else {
            --x1;
            ++x2;
            if (y2 - y1 <= kMinCropSide - 1) {
                --y1;
                ++y2;
            }
        }
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, w);
        y2 = std::min(y2, h);
    }
    return rounds;
}

float CExposureSeries::MapAlignmentSliderValue(float v)
{
    if (v < 0.5f)
        return 0.2f + 0.6f * v;
    return v;  // 0.5 and above, and a value that is not a number
}

namespace {

// What one alignment run keeps from its set-up to its end.
struct SAlignRun {
    SAlignRun(CExposureSeries& s, ISeriesAlignServices& services, CExposure* target)
        : series(s), services(services), target(target)
    {
    }
    CExposureSeries& series;
    ISeriesAlignServices& services;
    CExposure* target;
    int firstDetailPass = 1;
    float searchRadius = 0.0f, accuracy = 0.0f;
    bool autoCrop = false;
    int interpolation = 0;
    bool stageOn[eStageCount] = {};
    MP_Params params{};
    unsigned w = 0, h = 0;
    CExposure* master = nullptr;
    float baseShare = 0.0f;

    // Working memory: the master's code image and the jobs' work areas (the
    // master's codes are smoothed in the first one's smoothing part, before
    // any job of the pass uses it).
    unsigned char* codes = nullptr;
    bool masterCodesMade = false;  // the codes show the master as it is now
    std::vector<unsigned char*> areas;
    unsigned char* CodeScratch() const { return areas.empty() || !areas.front() ? nullptr : areas.front() + size_t(w) * h; }

    // The curve the searches see the master through, and the scope that
    // shows it to them.
    std::vector<uint16_t> masterCurve;
    MP_AlignCurveScope* curveScope = nullptr;

    // The size the pictures had at the start, and where the crops have cut
    // them since.
    unsigned startWidth = 0, startHeight = 0;
    int cropX = 0, cropY = 0;
    bool cropKnown = true;  // every crop cut the rectangle it was given
    bool cropped = false;

    // Nearly black or white exposures: the target of their re-exposure (-1:
    // none), its curve, and whether they are re-exposed (only before their
    // first search).
    int listSize = 0;
    // Each exposure's average luminance at the start, all through the same
    // weights, the ones the searches see the pictures through. Each loaded
    // picture's own was measured through the weights its load set, which
    // differ from frame to frame by more than two nearly white (or black)
    // frames differ: those would stand in the wrong order of exposure.
    std::vector<float> luminance;
    std::vector<float> storedReExposure;
    std::vector<std::vector<uint16_t>> extremeCurve;
    std::vector<char> extremeReExposed;
    std::vector<unsigned short*> extremeCopy;
    std::vector<char> moved;
    bool reExposed = false;

    // Passes.
    int eligibleCount = 0;
    int threads = 0;
    std::vector<MP_AlignCodeCache> codeCaches;
    int keptCodes = 0;  // how many exposures, first to last, keep their codes
    std::vector<char> skip, improved;
    float stageShare = 0.0f, cropShare = 0.0f, progress = 0.0f;
    float average[eStageCount] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    bool done[eStageCount] = {false, false, false, false, false};
    float overall = 0.0f;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the rectangle every job of the pass left with content

    // The last check of each pass: every frame searched in the pass as the
    // pass found it (null: not searched, or no memory for it), whether it
    // had moved before the pass, and the rectangle its own jobs of the pass
    // left with content.
    struct Rect {
        int x1, y1, x2, y2;
    };
    std::vector<unsigned short*> passCopy;
    std::vector<char> movedBefore;
    // The frames the last check of the pass has weighed already, and those
    // it left where the searches put them without weighing the move.
    std::vector<char> checked, unconfirmed;
    // The blocks the placements before the searches used, for the copies
    // the searches keep (see SpareBlocks); released once they are taken.
    SpareBlocks spare;
    // The frames a turn or scale stage changed, in this pass or an earlier one.
    std::vector<char> bent;
    // Per frame the turn (degrees) its tiles placed it with before the
    // searches; NaN where they placed none.
    std::vector<float> tilesTurn;
    // The frames whose translation onto the master the check found clearly
    // better than where they were shot, searched only because too few tiles
    // held detail to confirm it, or because they told a turn they could not
    // settle.
    std::vector<char> vouched;
    // The frames the codes' test found where they were shot and left there,
    // unmoved: they stand where they belong as surely as a frame moved and
    // checked does.
    std::vector<char> inPlace;
    // The frames the cover of their pixels holding detail found neither
    // nearly all clipped nor crushed (a move leaves that as it is): the
    // finish by that cover does not ask again.
    std::vector<char> neitherSide;
    // Per frame, the plain translation onto the master that the bitmaps
    // found clearly better than where it was shot, and what the tiles
    // holding detail told of it there (see PlaceByTranslation).
    struct MasterTranslation {
        bool known = false;
        int dx = 0, dy = 0;
        MP_AlignLeft left;
    };
    std::vector<MasterTranslation> ontoMaster;
    // Per frame, the threshold bitmaps' move onto the frame next to it (j)
    // that the check left it from, as their move onto the master went
    // against it while that frame leaned towards its own (see
    // CheckPlacement); j is -1 where there was none.
    struct MoveOntoNext {
        int j = -1;
        int dx = 0, dy = 0;
    };
    std::vector<MoveOntoNext> againstNext;
    // The frames that stand at a plain translation onto the master by the
    // codes' test alone, their tiles settling no turn: searched from there
    // for the turn a dark frame may hide from both (see CheckPlacements).
    std::vector<char> turnSought;
    // Such a frame as it was shot, where a block was at hand; given back
    // once the frames in place are settled.
    std::vector<unsigned short*> soughtShot;
    std::vector<Rect> frameRect;
    // The frames placed before the first pass (by a plain translation or by
    // their tiles' turn), and the rectangle each still holds content in (the
    // crop must leave it).
    std::vector<char> translated;
    std::vector<Rect> translatedRect;
    // Per nearly black or white exposure re-exposed for the searches: the
    // table that takes its pixels back to the brightness it was shot at.
    std::vector<std::vector<uint16_t>> toShot;

    bool Eligible(const CExposure* e) const { return e != master && !e->m_bSynthetic && (!target || e == target); }
    // Where exposure i keeps its codes between the searches of a pass; null:
    // every search builds them again (the same codes, so the same results).
    MP_AlignCodeCache* CodeCache(int i) { return i < keptCodes ? &codeCaches[size_t(i)] : nullptr; }
    int CountEligible() const
    {
        int n = 0;
        for (const CExposure* e : series.m_vExposures)
            if (Eligible(e))
                ++n;
        return n;
    }
    void FreeAreas()
    {
        for (unsigned char*& a : areas) {
            std::free(a);
            a = nullptr;
        }
    }
};

// ---- working memory ------------------------------------------------------------------------
// The master's code image and the jobs' work areas are all taken before any
// picture changes: without them the jobs would
// have no valid reference, or would each allocate their own at the same
// time, so the call stops with the series exactly as it was. One exposure
// is searched at a time, so one work area serves them all.
bool TakeWorkingMemory(SAlignRun& run)
{
    int others = 0;
    for (const CExposure* e : run.series.m_vExposures)
        if (e != run.master && !e->m_bSynthetic)
            ++others;
    const int areaCount = std::min(1, others);
    run.codes = AllocateBlock(run.w, run.h, 1);
    run.areas.assign(size_t(areaCount), nullptr);
    bool memoryOk = run.codes != nullptr;
    for (unsigned char*& a : run.areas) {
        if (!memoryOk)
            break;
        a = AllocateBlock(run.w, run.h, 8);
        memoryOk = a != nullptr;
    }
    if (memoryOk)
        return true;
    run.FreeAreas();
    std::free(run.codes);
    run.codes = nullptr;
    HDRProgressThread::AddMessage(
        kAlignCategory,
        QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2);
    return false;
}

// ---- every exposure's luminance through the searches' weights -----------------------------
void MeasureLuminances(SAlignRun& run)
{
    const QVector<CExposure*>& list = run.series.m_vExposures;
    run.luminance.assign(size_t(list.size()), 0.0f);
    for (int i = 0; i < list.size(); ++i)
        if (list[i]->m_pusBuffer)
            run.luminance[size_t(i)] = MP_MT_GetAverageLuminance(list[i]->m_pusBuffer, float(run.w), float(run.h));
}

float MasterLuminance(const SAlignRun& run)
{
    return run.luminance[size_t(run.series.m_vExposures.indexOf(run.master))];
}

// Whether frame i is brighter (darker) than the master, by the luminances
// above.
bool BrighterThanMaster(const SAlignRun& run, int i) { return run.luminance[size_t(i)] > MasterLuminance(run); }
bool DarkerThanMaster(const SAlignRun& run, int i) { return run.luminance[size_t(i)] < MasterLuminance(run); }

// ---- master seen re-exposed towards mid grey ----------------------------------------------
// The master never moves and never changes: the searches read it through the
// curve the re-exposure towards mid grey would apply (the same table, so the
// same codes), which spares a re-exposed or a saved copy of it and the
// rounded round trip of re-exposing it there and back.
void SeeMasterReExposed(SAlignRun& run)
{
    Report(Tr("Masterbild wird temporär umbelichtet"), 0);
    const float luminance = MasterLuminance(run);
    run.masterCurve.resize(65536);
    MP_reExposeTable(0.5f, 1.0f - luminance, run.masterCurve.data());
}

// ---- nearly black or white exposures re-exposed as well ----------------------------------
// Each is found at the start and checked for being in place through the
// curve its re-exposure would apply (the same codes), so one in place is
// neither re-exposed nor copied. One to be searched is re-exposed before its
// first search and, as with the master, kept as it was where memory allows:
// one that no search moves comes back with its very pixels instead of the
// rounded round trip of the two re-exposures.
void FindExtremes(SAlignRun& run)
{
    const double t0 = MP_UI_GetActualTime();
    for (int i = 0; i < run.listSize; ++i) {
        CExposure* e = run.series.m_vExposures[i];
        if (!run.Eligible(e) || !e->m_pusBuffer)
            continue;
        const float L = run.luminance[size_t(i)];
        if (L <= kDarkLimit || L >= kBrightLimit) {
            const float v = (1.0f - L) * (1.0f - L);
            run.storedReExposure[size_t(i)] = v;
            run.extremeCurve[size_t(i)].resize(65536);
            MP_reExposeTable(0.5f, v, run.extremeCurve[size_t(i)].data());
            std::cout << "Umbelichtung von " << L << " auf " << v << std::endl;
        }
    }
    std::printf("%11.4f ms Umbelichtung\n", MP_UI_CalcTimeDifference(t0));
}

// Re-exposes a nearly black or white exposure that is about to be searched
// (once). Its copy is taken at the size the pictures had at the start, which
// restoring it assumes: after a crop the round trip stands in for it.
void ReExposeForSearch(SAlignRun& run, int i)
{
    CExposure* e = run.series.m_vExposures[i];
    if (run.storedReExposure[size_t(i)] < 0.0f || run.extremeReExposed[size_t(i)] || !e->m_pusBuffer)
        return;
    const unsigned w = run.w, h = run.h;
    Report(e->m_sFileName + " " + Tr("wird temporär umbelichtet"), 0);
    if (!run.cropped) {
        run.extremeCopy[size_t(i)] = run.spare.Take(w, h);
        if (run.extremeCopy[size_t(i)])
            MP_UI_copyPicture(e->m_pusBuffer, run.extremeCopy[size_t(i)], int(w), int(h));
    }
    ReExpose(e->m_pusBuffer, e->m_pusBuffer, w, h, run.params, 0.5f, run.storedReExposure[size_t(i)]);
    run.extremeReExposed[size_t(i)] = 1;
}

// Copies the part of a picture kept at the start that the crops left,
// when they kept to the rectangles they were given.
bool RestoreFromCopy(const SAlignRun& run, const unsigned short* copy, unsigned short* to)
{
    const unsigned w = run.w, h = run.h;
    if (!copy || !to || !run.cropKnown || unsigned(run.cropX) + w > run.startWidth ||
        unsigned(run.cropY) + h > run.startHeight)
        return false;
    const unsigned short* from = copy + (size_t(run.cropY) * run.startWidth + size_t(run.cropX)) * 3;
    for (unsigned y = 0; y < h; ++y)
        std::memcpy(to + size_t(y) * w * 3, from + size_t(y) * run.startWidth * 3, size_t(w) * 6);
    return true;
}

void RestoreExtremes(SAlignRun& run)
{
    if (!run.reExposed)
        return;
    for (int i = 0; i < run.listSize; ++i) {
        CExposure* e = run.series.m_vExposures[i];
        if (!run.extremeReExposed[size_t(i)] || !e->m_pusBuffer)
            continue;
        const bool same = !run.moved[size_t(i)] && e->m_uiWidth == run.w && e->m_uiHeight == run.h;
        if (!(same && RestoreFromCopy(run, run.extremeCopy[size_t(i)], e->m_pusBuffer))) {
            ReExpose(e->m_pusBuffer, e->m_pusBuffer, run.w, run.h, run.params, run.storedReExposure[size_t(i)], 0.5f);
            run.moved[size_t(i)] = 1;  // its pixels changed by the round trip
        }
    }
    for (unsigned short*& c : run.extremeCopy) {
        std::free(c);
        c = nullptr;
    }
}

// ---- one stage of a pass: one job per exposure, one after another ----------------------------
void RunStage(SAlignRun& run, int s, int pass)
{
    const SStage& stage = kStages[s];
    const bool due = run.stageOn[s] && (!stage.runsOnce || (!run.done[s] && pass >= run.firstDetailPass));
    if (!due) {
        run.average[s] = 0.0f;
        return;
    }
    const double tStage = MP_UI_GetActualTime();
    CAlignmentScheduler scheduler(run.threads);
    Report(Tr(stage.message), 0);
    const int areaCount = int(run.areas.size());
    int k = 0;
    for (int i = 0; i < run.listSize; ++i) {
        CExposure* e = run.series.m_vExposures[i];
        if (!run.Eligible(e) || run.skip[size_t(i)])
            continue;
        CAlignmentThread* job = scheduler.Enqueue(stage.job);
        job->m_pExposure = e;
        job->m_pSource = run.master->m_pusBuffer;
        job->m_pImage = e->m_pusBuffer;
        job->m_iWidth = int(run.w);
        job->m_iHeight = int(run.h);
        job->m_pReference = run.codes;
        job->m_iIndex = i;
        job->m_iAlignMode = run.interpolation;
        job->m_iPass = pass;
        job->m_pScratch = areaCount > 0 ? run.areas[size_t(k % areaCount)] : nullptr;
        job->m_pCodeCache = run.CodeCache(i);
        if (stage.searchSettings) {
            job->m_fParam1 = run.accuracy;
            job->m_fParam2 = run.searchRadius;
        }
        if (stage.threshold > 0.0f)
            job->m_fQuality = stage.threshold;
        if (stage.cellSize > 0)
            job->m_iCellSize = stage.cellSize;
        ++k;
    }
    scheduler.ProcessInBands();
    if (stage.runsOnce)
        run.done[s] = true;

    float sum = 0.0f;
    for (int j = 0; j < scheduler.Count(); ++j) {
        const CAlignmentThread* job = scheduler.At(j);
        const int code = job->m_iResult;
        const int index = job->m_iIndex;
        ReportResult(job->m_pExposure, code, run.progress);
        if (code == 0) {
            sum += job->m_fCongruenceAfter - job->m_fCongruenceBefore;
            if (index >= 0 && index < run.listSize) {
                run.improved[size_t(index)] = run.moved[size_t(index)] = 1;
                if ((s == eStageRotate || s == eStageZoom) && index < int(run.bent.size()))
                    run.bent[size_t(index)] = 1;
            }
            if (stage.runsOnce)
                run.done[s] = false;
        } else if (code == -3 || (code == -4 && stage.runsOnce)) {
            if (index >= 0 && index < run.listSize)
                run.skip[size_t(index)] = 1;
        }
        std::cout << j << " to Master - from " << job->m_fCongruenceBefore << " to " << job->m_fCongruenceAfter
                  << " - Error:" << code << std::endl;
        if (stage.narrowsCrop && index >= 0 && index < run.listSize) {
            SAlignRun::Rect& r = run.frameRect[size_t(index)];
            r.x1 = std::max(r.x1, job->m_iX1);
            r.y1 = std::max(r.y1, job->m_iY1);
            r.x2 = std::min(r.x2, job->m_iX2);
            r.y2 = std::min(r.y2, job->m_iY2);
        }
    }
    run.average[s] = run.eligibleCount > 0 ? sum / float(run.eligibleCount) : std::numeric_limits<float>::quiet_NaN();
    std::printf(stage.timingLabel, MP_UI_CalcTimeDifference(tStage));
    std::fflush(stdout);
    run.progress += run.stageShare;
    HDRProgressThread::AddMessage(kAlignCategory, run.progress);
}

// The part of the picture a frame moved by the whole pixels (dx, dy) still
// holds content in (placed (x, y) = frame (x + dx, y + dy)).
SAlignRun::Rect ShiftedContent(int dx, int dy, int W, int H)
{
    return SAlignRun::Rect{std::clamp(-dx, 0, W), std::clamp(-dy, 0, H), std::clamp(W - dx, 0, W),
                           std::clamp(H - dy, 0, H)};
}

// The part both of two placements of a frame hold content in.
SAlignRun::Rect BothHold(const SAlignRun::Rect& a, const SAlignRun::Rect& b)
{
    return SAlignRun::Rect{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

// The share of the picture's samples a check's bitmaps counted.
double CountedShare(const MP_AlignCheck& c, int W, int H)
{
    return c.thresholds > 0 ? double(c.totalSamples) / (double(W) * double(H) * double(c.thresholds)) : 0.0;
}

// The counts of a check of a placement against where the frame was, for the log.
struct CheckCounts : MP_AlignCheckCounts {
    explicit CheckCounts(const MP_AlignCheck& c) : MP_AlignCheckCounts(c, "placed", "where it was") {}
};

// ---- frames already in place --------------------------------------------------------------
// A frame that no move by a pixel or two would bring closer, on the whole
// picture or on any part with detail, and that agrees clearly better where it
// is than moved far, is neither shifted, turned nor scaled by any search: it
// is left out of every later stage and pass. Before the first pass this spares
// an aligned frame every search; before a later one it spares a frame that the
// earlier passes brought in place the searches that would only confirm it.
// The check builds the codes the first stage would build, so a frame that is
// not in place loses nothing by it. With a mesh stage on, every frame is
// searched: the mesh corrects what a whole-picture check does not see.

// Whether the tiles holding detail find a frame in place as it stands: no
// turn, shift or spread of their offsets worth a search (the codes' test of
// a frame in place may doubt one whose exposure moves its codes' borders).
// Says so in the log.
bool InPlaceByTiles(const SAlignRun& run, int i, const unsigned short* reference)
{
    const CExposure* e = run.series.m_vExposures[i];
    MP_AlignLeft left;
    if (!MP_UI_measureWhatIsLeft(reference, e->m_pusBuffer, int(run.w), int(run.h), 0, 0, &left) ||
        left.equations < kLeastTileAxes || std::fabs(left.turnDegrees) > kMostTurnLeft ||
        left.residual > kMostTileResidual || std::fabs(left.dx) > kMostShiftLeft || std::fabs(left.dy) > kMostShiftLeft)
        return false;
    std::printf("%d to Master - the tiles leave a turn of %.3f and (%.2f, %.2f) px, %.2f px apart: in place, not "
                "searched\n",
                i, double(left.turnDegrees), left.dx, left.dy, left.residual);
    return true;
}

// The picture a frame is weighed against before the searches: the master,
// or with onto not negative that frame, already placed; and how the log
// names it (empty for the master).
struct WeighedAgainst {
    WeighedAgainst(const SAlignRun& run, int onto)
        : reference(onto < 0 ? run.master->m_pusBuffer : run.series.m_vExposures[onto]->m_pusBuffer)
    {
        if (onto >= 0)
            std::snprintf(name, sizeof name, " onto frame %d", onto);
    }
    const unsigned short* reference;
    char name[48] = "";
};

// A tiles' turn refused because it moves the picture's corners by less than
// a pixel, and the offset that went with it.
struct TurnBelowAPixel {
    bool refused = false;
    int ox = 0, oy = 0;
};

// A frame whose tiles, once translated, tell a turn: where the rotate stage
// is on, the tiles holding detail may place it themselves (see
// MP_UI_placeTurnByTiles). The placement stands, unsearched, where it is
// clearly better than where the frame was shot and the turn clearly better
// than the same offset unturned, by threshold bitmaps that count a good part
// of the picture (a mostly clipped frame's tiles may lean as if turned), and
// the tiles leave no more of it than of a translation. With onto not
// negative, all of it is weighed against that frame, already placed,
// instead of the master. measured is what the tiles told of the frame at
// (dx, dy) against the same picture, where the tiles' turn starts. With
// movesNothing, it tells whether the turn was refused because the bitmaps
// count not one sample apart between it and the same offset unturned. A
// turn that moves the picture's corners by less than a pixel is none the
// bitmaps can weigh against the same offset unturned: a turned copy's
// interpolation smooths a noisy frame's pixels, which alone can make its
// bitmaps agree better, and a dark frame's few tiles tell a few hundredths
// of a degree by their noise. It is refused, and belowAPixel, where not null,
// says so with its offset.
bool PlaceByTilesTurn(SAlignRun& run, int i, int dx, int dy, unsigned short* temp, unsigned short* unturned,
                      int onto, const MP_AlignLeft& measured, bool* movesNothing = nullptr,
                      TurnBelowAPixel* belowAPixel = nullptr)
{
    if (movesNothing)
        *movesNothing = false;
    if (belowAPixel)
        *belowAPixel = TurnBelowAPixel{};
    const int W = int(run.w), H = int(run.h);
    CExposure* e = run.series.m_vExposures[i];
    const WeighedAgainst weighed(run, onto);
    const unsigned short* reference = weighed.reference;
    const char* against = weighed.name;
    MP_AlignTurnByTiles t;
    if (!unturned || !run.stageOn[eStageRotate] ||
        !MP_UI_placeTurnByTiles(reference, e->m_pusBuffer, W, H, dx, dy, run.interpolation, temp, &t, &measured) ||
        t.equations < kLeastTileAxes || t.residual > kMostTileResidual) {
        std::printf("AlignTranslate: %d (%d, %d)%s the tiles settle on no turn\n", i, dx, dy, against);
        return false;
    }
    if (std::fabs(t.turnDegrees) < MP_UI_turnMovingCornersBy(1.0f, W, H)) {
        std::printf("AlignTranslate: %d the tiles' turn %.3f with offset (%d, %d)%s moves the picture's corners by "
                    "less than a pixel: not weighed against unturned\n",
                    i, double(t.turnDegrees), t.ox, t.oy, against);
        if (belowAPixel)
            *belowAPixel = TurnBelowAPixel{true, t.ox, t.oy};
        return false;
    }
    MP_AlignCheck shot, flat;
    const bool better = MP_UI_checkPlacement(reference, e->m_pusBuffer, temp, nullptr, W, H, t.x0, t.y0, t.x1, t.y1,
                                             &shot) == MP_ALIGN_OK &&
                        shot.better && !shot.stray &&
                        CountedShare(shot, W, H) >= kLeastCountedForTranslation;
    MP_UI_shiftPicture(e->m_pusBuffer, unturned, W, H, t.ox, t.oy);
    const bool turnBetter = better &&
                            MP_UI_checkPlacement(reference, unturned, temp, nullptr, W, H, t.x0, t.y0, t.x1, t.y1,
                                                 &flat) == MP_ALIGN_OK &&
                            flat.better && !flat.stray;
    if (!turnBetter) {
        std::printf("AlignTranslate: %d the tiles' turn %.3f with offset (%d, %d)%s not clearly better than %s (%s)\n",
                    i, double(t.turnDegrees), t.ox, t.oy, against, better ? "unturned" : "where it was shot",
                    CheckCounts(better ? flat : shot).text);
        if (movesNothing)
            *movesNothing = better && flat.totalWins == 0 && flat.totalLosses == 0;
        return false;
    }
    MP_UI_copyPicture(temp, e->m_pusBuffer, W, H);
    if (MP_AlignCodeCache* cache = run.CodeCache(i))
        cache->Invalidate();
    run.moved[size_t(i)] = run.improved[size_t(i)] = 1;
    run.bent[size_t(i)] = 1;
    run.tilesTurn[size_t(i)] = t.turnDegrees;
    run.translated[size_t(i)] = 1;
    run.translatedRect[size_t(i)] = SAlignRun::Rect{t.x0, t.y0, t.x1, t.y1};
    std::printf("%d to Master - turned %.3f about the middle with offset (%d, %d)%s by the tiles holding detail (%d "
                "tile axes, %.2f px apart; against where it was shot: %s; against unturned: %s): in place, not "
                "searched\n",
                i, double(t.turnDegrees), t.ox, t.oy, against, t.equations, t.residual, CheckCounts(shot).text,
                CheckCounts(flat).text);
    std::fflush(stdout);
    return true;
}

// Whether the tiles holding detail, where they told anything (told), leave
// no turn of a placement: enough tile axes (leastAxes), a turn below a few
// hundredths of a degree (mostTurn), and their offsets close together (no
// scale).
bool TilesLeaveNoTurn(bool told, const MP_AlignLeft& left, int leastAxes = kLeastTileAxes,
                      float mostTurn = kMostTurnLeft)
{
    return told && left.equations >= leastAxes && std::fabs(left.turnDegrees) <= mostTurn &&
           left.residual <= kMostTileResidual;
}

// ... and no shift of it either: less than half a pixel along both axes.
bool TilesLeaveNothing(bool told, const MP_AlignLeft& left, int leastAxes = kLeastTileAxes,
                       float mostTurn = kMostTurnLeft)
{
    return TilesLeaveNoTurn(told, left, leastAxes, mostTurn) && std::fabs(left.dx) <= kMostShiftLeft &&
           std::fabs(left.dy) <= kMostShiftLeft;
}

// ... or, where too few tile axes settle a placement alone (a dark frame's
// two tiles or three), those few leave neither a turn above a few
// hundredths of a degree nor a shift, and agree closely.
bool TilesOrFewLeaveNothing(bool told, const MP_AlignLeft& left)
{
    return TilesLeaveNothing(told, left) ||
           (left.equations < kLeastTileAxes && TilesLeaveNothing(told, left, kLeastFewTileAxes, kMostTurnOfTwo));
}

// The bitmaps may miss by a pixel where the tiles, without turn or scale,
// place the frame a whole pixel on (left: what they told of the frame at
// (dx, dy) against reference): it goes there, held to the same check,
// clearly better than where it stands and not stray (toShot as the check
// weighs it). On true, (dx, dy), r and check are those of the corrected
// move, temp holds the frame moved so, and told and left say what the
// tiles tell there. Otherwise temp holds the frame at (dx, dy), as before.
// With netNotWorse, the whole picture must also agree with the corrected
// move, by samples won less lost against where the frame stands, at least
// as well as with the bitmaps' own. The log line starts with stage, against
// naming the reference (empty for the master).
bool CorrectByTiles(const SAlignRun& run, int i, const unsigned short* reference, const uint16_t* toShot,
                    const char* stage, const char* against, bool& told, int& dx, int& dy, unsigned short* temp,
                    SAlignRun::Rect& r, MP_AlignCheck& check, MP_AlignLeft& left, bool netNotWorse = false)
{
    if (!TilesLeaveNoTurn(told, left) ||
        (std::fabs(left.dx) <= kMostShiftLeft && std::fabs(left.dy) <= kMostShiftLeft) ||
        std::fabs(left.dx) >= kMostTileCorrection || std::fabs(left.dy) >= kMostTileCorrection)
        return false;
    const int W = int(run.w), H = int(run.h);
    const unsigned short* frame = run.series.m_vExposures[i]->m_pusBuffer;
    const int cx = dx + int(std::lround(left.dx)), cy = dy + int(std::lround(left.dy));
    MP_UI_shiftPicture(frame, temp, W, H, cx, cy);
    const SAlignRun::Rect rc = ShiftedContent(cx, cy, W, H);
    MP_AlignCheck corrected;
    const bool better = MP_UI_checkPlacement(reference, frame, temp, toShot, W, H, rc.x1, rc.y1, rc.x2, rc.y2,
                                             &corrected) == MP_ALIGN_OK &&
                        corrected.better && !corrected.stray;
    const auto net = [](const MP_AlignCheck& c) { return int64_t(c.totalWins) - int64_t(c.totalLosses); };
    const bool notWorse = !netNotWorse || !better || net(corrected) >= net(check);
    std::printf("%s: %d (%d, %d) the tiles place the frame (%.2f, %.2f) px on: (%d, %d)%s%s\n", stage, i, dx, dy,
                left.dx, left.dy, cx, cy, against,
                !better     ? " not clearly better than where it was shot"
                : !notWorse ? " where the picture agrees less than at the bitmaps' move: left there"
                            : "");
    if (!better || !notWorse) {
        MP_UI_shiftPicture(frame, temp, W, H, dx, dy);
        return false;
    }
    dx = cx;
    dy = cy;
    r = rc;
    check = corrected;
    told = MP_UI_measureWhatIsLeft(reference, frame, W, H, dx, dy, &left);
    return true;
}

// Whether a check leans towards the placement it weighed, whatever it
// weighed it by (a nearly white frame's check by where its pixels holding
// detail fall as well).
bool LeansByAny(const MP_AlignCheck& c, bool ties)
{
    return c.totalWins > c.totalLosses && (ties ? c.tilesBetter >= c.tilesWorse : c.tilesBetter > c.tilesWorse);
}

// Whether the tiles holding detail place a translation within a pixel:
// enough tile axes, their mean offset below a pixel along both axes, their
// offsets within a pixel of each other, and a turn of at most mostTurn.
bool TilesPlaceWithinAPixel(const MP_AlignLeft& left, float mostTurn)
{
    return left.equations >= kLeastTileAxes && std::fabs(left.turnDegrees) <= mostTurn && std::fabs(left.dx) < 1.0 &&
           std::fabs(left.dy) < 1.0 && left.residual < 1.0;
}

// Whether the whole picture agrees with a placement overwhelmingly better
// than with where the frame was, on more tiles apart than lose: a frame may
// lose a few tiles where it stands right (a bright frame along its clipped
// outline, a dark one in its crushed noise), where the tiles holding detail
// may still confirm it.
bool OverwhelminglyBetter(const MP_AlignCheck& check)
{
    return !check.stray && check.apart && check.tilesBetter > check.tilesWorse &&
           double(check.totalWins) >= kOverwhelmingWhole * double(check.totalLosses);
}

// The plain translation of frame i onto the picture it is weighed against,
// by threshold bitmaps; false when the bitmaps find none.
bool FindTranslation(const SAlignRun& run, int i, int onto, int& dx, int& dy)
{
    const WeighedAgainst weighed(run, onto);
    const bool found = weighed.reference &&
                       MP_UI_findShiftByThresholdBitmaps(weighed.reference, run.series.m_vExposures[i]->m_pusBuffer,
                                                         nullptr, int(run.w), int(run.h), 6, &dx, &dy, false);
    if (!found)
        dx = dy = 0;  // none found, nor one at the edge of the bitmaps' reach
    return found;
}

const uint16_t* ToShot(SAlignRun& run, int i);

// Whether a frame where it was (was) is clearly better against the master
// (or against reference, where given) than moved (content in r): the check
// the other way round.
bool StaysClearlyBetter(const SAlignRun& run, const unsigned short* moved, const unsigned short* was,
                        const SAlignRun::Rect& r, const uint16_t* toShot, MP_AlignCheck& back,
                        const unsigned short* reference = nullptr)
{
    return MP_UI_checkPlacement(reference ? reference : run.master->m_pusBuffer, moved, was, toShot, int(run.w),
                                int(run.h), r.x1, r.y1, r.x2, r.y2, &back) == MP_ALIGN_OK &&
           back.better;
}

// Whether the pixels holding detail of frame i, nine tenths clipped or
// crushed or more, move it onto frame onto, already placed, by the very move
// (dx, dy) the threshold bitmaps found there, and the master does not find
// the frame clearly better where it was shot than so moved (back: its
// counts). Where those pixels find that move, temp receives the moved copy,
// with content in r.
bool StrayPixelsAgreeOnto(SAlignRun& run, int i, int onto, int dx, int dy, unsigned short* temp,
                          const SAlignRun::Rect& r, MP_AlignCheck& back)
{
    const int W = int(run.w), H = int(run.h);
    const unsigned short* frame = run.series.m_vExposures[i]->m_pusBuffer;
    int sx = 0, sy = 0;
    if (!MP_UI_findShiftByStrayPixels(run.series.m_vExposures[onto]->m_pusBuffer, frame, ToShot(run, i), W, H, 6,
                                      &sx, &sy) ||
        sx != dx || sy != dy)
        return false;
    MP_UI_shiftPicture(frame, temp, W, H, dx, dy);
    return !StaysClearlyBetter(run, temp, frame, r, nullptr, back);
}

// Before the first pass a frame not in place is also tried at the plain
// translation the threshold bitmaps find, which is all most hand-held frames
// need and costs a small part of the searches. It stands, and no search runs
// for the frame, where the last check finds it clearly better than where the
// frame was shot, by bitmaps counting a good part of the picture, and the
// tiles holding detail leave neither a turn nor a shift nor a spread of their
// offsets (a scale) worth a search; where too few tiles hold detail to say,
// the moved frame must be in place by the codes' test above, within the part
// that still holds content (onto a neighbour, where that test cannot run,
// the pixels holding detail of a frame nearly all clipped or crushed must
// find the same move; see StrayPixelsAgreeOnto). Where the check only
// leans towards the translation, the tiles' turn from there may place the
// frame, or the tiles (two along both axes may do) leave nothing of it and
// it stands. A frame the bitmaps leave where it was shot stands there,
// unsearched, where the tiles find nothing worth a search either.
// Otherwise the frame is searched from where it was shot, as if the
// translation had not been tried. True when the frame stands. With onto
// not negative, the frame is weighed against that frame, already placed,
// instead of the master (see PlaceOntoNeighbours). With
// found, the translation FindTranslation found for the frame as it stands
// (not searched for again). beatsShot, where not null, says whether the
// bitmaps found the translation clearly better than where the frame was shot
// (counting enough of the picture), whether it stands or not.
bool PlaceByTranslation(SAlignRun& run, int i, int onto, unsigned short* temp, unsigned short* turnTemp,
                        unsigned char* area, const std::pair<int, int>* found = nullptr, bool* beatsShot = nullptr)
{
    if (beatsShot)
        *beatsShot = false;
    const int W = int(run.w), H = int(run.h);
    CExposure* e = run.series.m_vExposures[i];
    const WeighedAgainst weighed(run, onto);
    const unsigned short* reference = weighed.reference;
    const char* against = weighed.name;
    int dx = 0, dy = 0;
    if (!temp || !reference)
        return false;
    bool shifted = false;
    if (found) {
        dx = found->first;
        dy = found->second;
        shifted = true;
    } else {
        shifted = FindTranslation(run, i, onto, dx, dy);
    }
    if (!shifted || (dx == 0 && dy == 0)) {
        // Where it was shot: the codes' test above was not sure, but the
        // tiles may be, to a fraction of a pixel.
        if (InPlaceByTiles(run, i, reference))
            return true;
        std::printf("AlignTranslate: %d no translation found%s: searched\n", i, against);
        return false;
    }
    MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
    SAlignRun::Rect r = ShiftedContent(dx, dy, W, H);
    MP_AlignCheck check;
    const int code = [&] {
        const MP_AlignShiftedScope moved(temp, e->m_pusBuffer, dx, dy, W, H);
        return MP_UI_checkPlacement(reference, e->m_pusBuffer, temp, nullptr, W, H, r.x1, r.y1, r.x2, r.y2, &check);
    }();
    // The tiles holding detail say to a fraction of a pixel what the
    // translation leaves; where too few hold it, the codes' test of a frame
    // in place judges the moved copy's content.
    MP_AlignLeft left;
    bool told = false, measured = false;
    char how[400];
    // The moved copy in temp stands, unsearched.
    const auto stand = [&] {
        MP_UI_copyPicture(temp, e->m_pusBuffer, W, H);
        if (MP_AlignCodeCache* cache = run.CodeCache(i))
            cache->Invalidate();
        run.moved[size_t(i)] = run.improved[size_t(i)] = 1;
        run.translated[size_t(i)] = 1;
        run.translatedRect[size_t(i)] = r;
        const bool turnSought = size_t(i) < run.turnSought.size() && run.turnSought[size_t(i)];
        std::printf("%d to Master - translated (%d, %d)%s by threshold bitmaps (%s), %s: %s\n", i, dx, dy, against,
                    CheckCounts(check).text, how,
                    turnSought ? "searched for a turn from there" : "in place, not searched");
        std::fflush(stdout);
        return true;
    };
    if (code != MP_ALIGN_OK || !check.better || check.stray) {
        // A mostly clipped frame's bitmaps may lose a few tiles along its
        // clipped outline where it stands right: where the whole picture
        // agrees overwhelmingly better moved, more tiles gain than lose,
        // and the tiles holding detail leave nothing of the translation,
        // two measures that share nothing agree.
        if (code == MP_ALIGN_OK && OverwhelminglyBetter(check)) {
            told = MP_UI_measureWhatIsLeft(reference, e->m_pusBuffer, W, H, dx, dy, &left);
            measured = true;
        }
        if (!TilesLeaveNothing(told, left)) {
            // A turned frame's translation leaves its corners off, and the
            // check may only lean towards it: where more of the picture and
            // more tiles agree with it than with where the frame was shot,
            // the tiles' turn from there may place it, held to the same
            // check, clearly, against where it was shot and unturned.
            const bool leans =
                code == MP_ALIGN_OK && !check.stray && LeansByAny(check, false) && run.stageOn[eStageRotate];
            std::printf("AlignTranslate: %d (%d, %d)%s not clearly better than where it was shot (%s)%s\n", i, dx,
                        dy, against, CheckCounts(check).text, leans ? ", but leaning towards it" : ": searched");
            if (leans) {
                if (!measured)
                    told = MP_UI_measureWhatIsLeft(reference, e->m_pusBuffer, W, H, dx, dy, &left);
                if (PlaceByTilesTurn(run, i, dx, dy, temp, turnTemp, onto, left))
                    return true;
                // Where the tiles holding detail leave nothing of the
                // translation, two measures that share nothing agree, and it
                // stands there. A dark frame may hold detail on two tiles or
                // three, fewer than settle a placement alone, whose few
                // offsets tell a turn only to a few hundredths of a degree:
                // they must leave neither a turn above that nor a shift, and
                // agree closely.
                if (TilesOrFewLeaveNothing(told, left) &&
                    CountedShare(check, W, H) >= kLeastCountedForTranslation) {
                    MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
                    std::snprintf(how, sizeof how,
                                  "the check leaning towards it, and %d tile axes leave a turn of %.3f and (%.2f, "
                                  "%.2f) px, %.2f px apart",
                                  left.equations, double(left.turnDegrees), left.dx, left.dy, left.residual);
                    return stand();
                }
            }
            return false;
        }
        std::printf("AlignTranslate: %d (%d, %d)%s better overall than where it was shot, worse on some tiles, and "
                    "the tiles leave nothing (%s)\n",
                    i, dx, dy, against, CheckCounts(check).text);
    }
    const double counted = CountedShare(check, W, H);
    if (counted < kLeastCountedForTranslation) {
        std::printf("AlignTranslate: %d (%d, %d)%s bitmaps count too little of the picture (%.1f %%): searched\n",
                    i, dx, dy, against, 100.0 * counted);
        return false;
    }
    if (beatsShot)
        *beatsShot = true;
    float before = 0.0f;
    if (!measured)
        told = MP_UI_measureWhatIsLeft(reference, e->m_pusBuffer, W, H, dx, dy, &left);
    CorrectByTiles(run, i, reference, nullptr, "AlignTranslate", against, told, dx, dy, temp, r, check, left);
    if (onto < 0)
        run.ontoMaster[size_t(i)] = {told, dx, dy, left};
    // Tiles near the middle may tell a turn that takes those farther out
    // beyond their reach: the turn is settled with all of them.
    // Onto a neighbour the tiles settle only a turn worth a search: a
    // neighbour's own turn left and a far exposure's few tiles each bias
    // what they tell by hundredths of a degree, which the searches against
    // the master itself weigh better.
    bool noiseTurn = false, atTilesOffset = false;
    if (told && std::fabs(left.turnDegrees) > (onto < 0 ? kMostTurnLeft : kLeastTurnOntoNeighbour)) {
        bool movesNothing = false;
        TurnBelowAPixel below;
        if (PlaceByTilesTurn(run, i, dx, dy, temp, turnTemp, onto, left, &movesNothing, &below))
            return true;
        // A turn so small that not one of the bitmaps' samples tells it
        // from the same offset unturned, or that moves no corner by a
        // pixel, is none they can weigh: the translation is judged as one
        // whose tiles tell more than a translation, below.
        if (!movesNothing && !below.refused) {
            // The translation stands vouched for, as one whose tiles told
            // nothing: the check found it clearly better than where the
            // frame was shot, and only the turn its tiles could not settle
            // sent the frame to the searches.
            if (onto < 0)
                run.vouched[size_t(i)] = 1;
            return false;
        }
        // Where the tiles' own turn, settled from here, moves the corners
        // by less than a pixel about this very offset, the turn they tell
        // of the translation is one of their noise: it may be as large as
        // that for them to leave nothing of it.
        noiseTurn = below.refused && below.ox == dx && below.oy == dy;
        // About another offset, a pixel or two from the bitmaps' shift, that
        // turn says where the frame belongs, unturned: the tiles' own
        // placement, which the bitmaps missed by as much. The frame is
        // weighed there, held to the same check, and the tiles measure what
        // that offset leaves, which may be a turn as small for them.
        if (below.refused && !noiseTurn && std::abs(below.ox - dx) < kMostTileCorrection &&
            std::abs(below.oy - dy) < kMostTileCorrection) {
            MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, below.ox, below.oy);
            const SAlignRun::Rect rc = ShiftedContent(below.ox, below.oy, W, H);
            MP_AlignCheck there;
            MP_AlignLeft leftThere;
            if (MP_UI_checkPlacement(reference, e->m_pusBuffer, temp, nullptr, W, H, rc.x1, rc.y1, rc.x2, rc.y2,
                                     &there) == MP_ALIGN_OK &&
                there.better && !there.stray && CountedShare(there, W, H) >= kLeastCountedForTranslation &&
                MP_UI_measureWhatIsLeft(reference, e->m_pusBuffer, W, H, below.ox, below.oy, &leftThere)) {
                std::printf("AlignTranslate: %d (%d, %d)%s the tiles' turn below a pixel places the frame at (%d, "
                            "%d)\n",
                            i, dx, dy, against, below.ox, below.oy);
                dx = below.ox;
                dy = below.oy;
                r = rc;
                check = there;
                left = leftThere;
                noiseTurn = atTilesOffset = true;
                if (onto < 0)
                    run.ontoMaster[size_t(i)] = {told, dx, dy, left};
            }
        }
        MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
    }
    const float mostTurnLeft =
        noiseTurn ? std::max(kMostTurnLeft, MP_UI_turnMovingCornersBy(1.0f, W, H)) : kMostTurnLeft;
    if (TilesLeaveNothing(told, left, kLeastTileAxes, mostTurnLeft)) {
        std::snprintf(how, sizeof how, "the tiles leave a turn of %.3f and (%.2f, %.2f) px, %.2f px apart%s%s%s",
                      double(left.turnDegrees), left.dx, left.dy, left.residual, left.halved ? " at half size" : "",
                      std::fabs(left.turnDegrees) > kMostTurnLeft ? ", less than a pixel at the corners" : "",
                      atTilesOffset ? ", at the offset of their turn" : "");
    } else {
        // Too few tiles, or tiles that tell more than a translation: the
        // moved copy may still be in place by the codes' test, which knows
        // the master's codes only (a frame weighed onto another is searched).
        int inPlace = 0;
        if (onto < 0) {
            // The moved copy's codes are not the frame's: none is kept.
            const MP_AlignCodeScope codes(nullptr);
            const bool throughCurve = run.storedReExposure[size_t(i)] >= 0.0f && !run.extremeReExposed[size_t(i)];
            const MP_AlignCurveScope curve(throughCurve ? temp : nullptr,
                                           throughCurve ? run.extremeCurve[size_t(i)].data() : nullptr);
            inPlace = MP_UI_checkAlignmentInPlace(area, run.master->m_pusBuffer, temp, W, H, &before, run.codes,
                                                  r.x1, r.y1, r.x2, r.y2);
        }
        // Where too few tiles told anything, the tiles may still place a
        // turn from coarse copies of the pictures, also of a frame the
        // codes' test finds in place: a dark frame's few levels pass it at
        // the bitmaps' shift though the frame is turned half a degree. A
        // turn they refuse leaves the moved copy as it was.
        if (!told && run.stageOn[eStageRotate]) {
            if (PlaceByTilesTurn(run, i, dx, dy, temp, turnTemp, onto, left))
                return true;
            MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
        }
        // Onto a neighbour, a frame nearly all clipped or crushed holds
        // detail on too few tiles for them to tell, and its few levels
        // lead the searches' codes astray: its pixels holding detail, a
        // measure the threshold bitmaps do not share, may find the very
        // same move onto that frame, and where the master does not find
        // the frame clearly better where it was shot, it stands there.
        MP_AlignCheck back;
        const bool strayAgree =
            inPlace != 1 && !told && onto >= 0 && StrayPixelsAgreeOnto(run, i, onto, dx, dy, temp, r, back);
        // A dark frame's noise spreads its tiles' offsets, and a neighbour's
        // own turn left biases what they tell of a turn: neither reference
        // alone lets them stand. Where the tiles onto the master and onto
        // the neighbour both place the very translation the bitmaps found
        // onto the master within a pixel, two references agree (the codes'
        // test runs onto the master only, the stray pixels where the tiles
        // told nothing).
        const SAlignRun::MasterTranslation& m = run.ontoMaster[size_t(i)];
        const bool tilesOfBoth = told && onto >= 0 && m.known && m.dx == dx && m.dy == dy &&
                                 TilesPlaceWithinAPixel(m.left, kMostTurnOfTwo) &&
                                 TilesPlaceWithinAPixel(left, kLeastTurnOntoNeighbour);
        if (inPlace != 1 && !strayAgree && !tilesOfBoth) {
            if (!told && onto < 0)
                run.vouched[size_t(i)] = 1;
            if (told)
                std::printf("AlignTranslate: %d (%d, %d)%s the tiles leave a turn of %.3f and (%.2f, %.2f) px, %.2f "
                            "px apart (%d tile axes): searched\n",
                            i, dx, dy, against, double(left.turnDegrees), left.dx, left.dy, left.residual,
                            left.equations);
            else
                std::printf("AlignTranslate: %d (%d, %d)%s too few tiles hold detail (%d tile axes)%s: searched\n", i,
                            dx, dy, against, left.equations, onto < 0 ? ", not in place by its codes" : "");
            return false;
        }
        // The turn search, which weighs the whole picture, may find a turn
        // the tiles did not tell; it starts from the frame as it was shot,
        // kept for the bracket's turn (see PlaceByBracketTurn): a turn from
        // the translated copy would lose what the translation shifted out.
        const auto seekTurnFromHere = [&] {
            if (!turnTemp || size_t(i) >= run.turnSought.size())
                return;
            run.turnSought[size_t(i)] = 1;
            if (size_t(i) < run.soughtShot.size() && !run.soughtShot[size_t(i)] &&
                (run.soughtShot[size_t(i)] = run.spare.Take(run.w, run.h)))
                MP_UI_copyPicture(e->m_pusBuffer, run.soughtShot[size_t(i)], W, H);
        };
        if (tilesOfBoth)
            std::snprintf(how, sizeof how,
                          "the tiles place it within a pixel here (a turn of %.3f and (%.2f, %.2f) px, %.2f px "
                          "apart) and onto the master (%.3f and (%.2f, %.2f) px, %.2f px apart)",
                          double(left.turnDegrees), left.dx, left.dy, left.residual, double(m.left.turnDegrees),
                          m.left.dx, m.left.dy, m.left.residual);
        else if (strayAgree) {
            std::snprintf(how, sizeof how,
                          "its pixels holding detail find the same move, and the master does not find it clearly "
                          "better where it was shot (%s)",
                          CheckCounts(back).text);
            // Those pixels, a frame's few parts with detail, tell a shift
            // but no turn, nor do its tiles, which told nothing here: a
            // nearly white frame turned by a third of a degree stood
            // unturned, its corners 3 pixels off.
            seekTurnFromHere();
        } else {
            std::snprintf(how, sizeof how, "in place by its codes (%.4f)", double(before));
            // A dark frame far from the master passes the codes' test at
            // the bitmaps' shift though turned by half a degree, where its
            // noisy tiles tell no turn.
            if (onto < 0)
                seekTurnFromHere();
        }
    }
    return stand();
}

// The frames from darkest to brightest.
std::vector<int> DarkestFirst(const SAlignRun& run)
{
    std::vector<int> order(size_t(run.listSize));
    for (int i = 0; i < run.listSize; ++i)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return run.luminance[size_t(a)] < run.luminance[size_t(b)]; });
    return order;
}

// Each frame but the master going out from it, f(step, i): first the
// darker side (step -1), then the brighter (step 1), each from the frame
// next to the master on. order lists the frames from darkest to brightest.
template <class F>
void OutFromMaster(const SAlignRun& run, const std::vector<int>& order, F&& f)
{
    const auto at = std::find_if(order.begin(), order.end(),
                                 [&](int i) { return run.series.m_vExposures[i] == run.master; });
    if (at == order.end())
        return;
    const int m = int(at - order.begin());
    for (const int step : {-1, 1})
        for (int k = m + step; k >= 0 && k < int(order.size()); k += step)
            f(step, order[size_t(k)]);
}

// A frame far in exposure from the master shares little unclipped detail
// with it, and the translation onto the master may find no sure place for
// it; the frame next to it in exposure, already placed, shares more. Going
// out from the master on both sides, each frame not placed is tried onto
// the nearest frame between it and the master that stands placed, by a
// plain translation under the same check and the same tiles' gate, weighed
// against that frame as it stands (in the master's geometry). The tiles
// must say, or for a frame nearly all clipped or crushed its pixels holding
// detail: the codes' test knows only the master's codes. A frame the
// tiles find turned there by a turn worth a search, or whose turn they
// cannot tell from the translation, may be placed turned by its tiles
// against that frame (see PlaceByTilesTurn): a far, mostly clipped
// exposure shares too little detail with the master for its tiles to settle
// the turn there, and the searches' codes may leave a tenth of a degree.
void PlaceOntoNeighbours(SAlignRun& run, std::vector<char>& standing, const std::vector<char>& unplaced,
                         unsigned short* temp, unsigned short* turnTemp, unsigned char* area)
{
    if (!temp)
        return;
    int side = 0, onto = -1;  // the nearest frame placed between the master and the next, the master apart
    OutFromMaster(run, DarkestFirst(run), [&](int step, int i) {
        if (step != std::exchange(side, step))
            onto = -1;
        // Neither picture changes until the frame's placement is taken.
        const bool tried = unplaced[size_t(i)] && onto >= 0 && !run.skip[size_t(i)];
        const MP_AlignSteadyReference steadyFrame(tried ? run.series.m_vExposures[i]->m_pusBuffer : nullptr,
                                                  int(run.w), int(run.h));
        const MP_AlignSteadyReference steadyOnto(tried ? run.series.m_vExposures[onto]->m_pusBuffer : nullptr,
                                                 int(run.w), int(run.h));
        if (tried && PlaceByTranslation(run, i, onto, temp, turnTemp, area)) {
            // One whose translation tells no turn is searched from there.
            run.skip[size_t(i)] = run.turnSought[size_t(i)] ? 0 : 1;
            standing[size_t(i)] = 1;
            ReportResult(run.series.m_vExposures[i], run.translated[size_t(i)] ? MP_ALIGN_OK : MP_ALIGN_ALREADYEQUAL,
                         run.progress);
        }
        if (standing[size_t(i)])
            onto = i;
    });
}

// The frame nearest to frame i in exposure between it and the master that
// stands placed (see SkipFramesInPlace); -1 where none does.
int NearestStandingTowardsMaster(const SAlignRun& run, int i, const std::vector<char>& standing)
{
    const std::vector<int> order = DarkestFirst(run);
    const auto at = [&](int f) { return int(std::find(order.begin(), order.end(), f) - order.begin()); };
    const int m = at(int(run.series.m_vExposures.indexOf(run.master))), k = at(i);
    if (m >= int(order.size()) || k >= int(order.size()) || k == m)
        return -1;
    const int step = k < m ? 1 : -1;
    for (int j = k + step; j != m; j += step)
        if (standing[size_t(order[size_t(j)])])
            return order[size_t(j)];
    return -1;
}

// Where every frame placed before the searches was placed by its tiles'
// turn, two or more of them, and all by the same turn within a few
// hundredths of a degree, it is the master that was turned against the
// bracket: a frame left to the searches needs that turn too, and a dark or
// nearly white frame's few levels may hide it from the searches' codes and
// its tiles alike. Such a frame is tried turned so about the middle, at the
// threshold bitmaps' translation of the turned copy (one that stood at a
// translation turned as it was shot, where that was kept), onto the master
// or, where they find none there, onto the nearest frame between them that
// stands placed, and weighed against that picture. The turn is not its
// own tiles' (which may lean as if turned on a mostly clipped frame) but
// what the bracket tells: the checks need only lean towards it where they
// count a good part of the picture, and are clearly better on fewer
// samples; against the same translation unturned, they must lean towards
// the turn. The searches start from there: the bitmaps' translation of a
// mostly clipped frame may follow its clipped outline a few pixels aside,
// and the check at the end of the pass weighs what they move against it.
void PlaceByBracketTurn(SAlignRun& run, std::vector<char>& standing, unsigned short* temp, unsigned short* turnTemp)
{
    if (!temp || !turnTemp || !run.stageOn[eStageRotate] || !run.stageOn[eStageShift])
        return;
    const int W = int(run.w), H = int(run.h);
    std::vector<int> left;
    float lo = std::numeric_limits<float>::max(), hi = -lo, sum = 0.0f;
    int turned = 0;
    for (int i = 0; i < run.listSize; ++i) {
        const CExposure* e = run.series.m_vExposures[i];
        if (!run.Eligible(e) || !e->m_pusBuffer)
            continue;
        const size_t k = size_t(i);
        // Left to the searches: tried here.
        if (!run.bent[k] && !run.skip[k]) {
            left.push_back(i);
            continue;
        }
        // One placed or in place unturned says the master was not turned.
        if (std::isnan(run.tilesTurn[k]))
            return;
        lo = std::min(lo, run.tilesTurn[k]);
        hi = std::max(hi, run.tilesTurn[k]);
        sum += run.tilesTurn[k];
        ++turned;
    }
    if (left.empty() || turned < 2 || hi - lo > kMostBracketTurnSpread)
        return;
    const float turn = sum / float(turned);
    if (std::fabs(turn) < MP_UI_turnMovingCornersBy(1.0f, W, H))
        return;
    const unsigned short* master = run.master->m_pusBuffer;
    for (const int i : left) {
        CExposure* e = run.series.m_vExposures[i];
        const size_t k = size_t(i);
        // A frame that stood at its translation is turned from where it was
        // shot where that was kept, else from where it stands.
        const unsigned short* from = run.soughtShot[k] ? run.soughtShot[k] : e->m_pusBuffer;
        const MP_AlignSteadyReference steadyFrame(e->m_pusBuffer, W, H);
        int x0 = 0, y0 = 0, x1 = W, y1 = H;
        MP_UI_turnPicture(from, temp, W, H, turn, 0, 0, run.interpolation, &x0, &y0, &x1, &y1);
        int dx = 0, dy = 0;
        // A frame far in exposure from the master, nearly all clipped or
        // crushed, may share too little with it for the bitmaps to find a
        // translation; the nearest frame between them that stands placed
        // shares more. A turn about the middle leaves the middle where it
        // was: there the bitmaps must find the turned copy no farther from the
        // frame unturned than the turn moves the picture's corners (which may
        // lead the unturned frame's bitmaps aside), or they have lined up a
        // repeat of the scene.
        int onto = -1;
        const auto ontoNext = [&] {
            int ux = 0, uy = 0;
            const unsigned short* next = run.series.m_vExposures[onto]->m_pusBuffer;
            const int reach = int(std::ceil(std::fabs(turn) / MP_UI_turnMovingCornersBy(1.0f, W, H))) + 1;
            return MP_UI_findShiftByThresholdBitmaps(next, temp, nullptr, W, H, 6, &dx, &dy, false) &&
                   MP_UI_findShiftByThresholdBitmaps(next, from, nullptr, W, H, 6, &ux, &uy, false) &&
                   std::abs(ux - dx) <= reach && std::abs(uy - dy) <= reach;
        };
        if (!MP_UI_findShiftByThresholdBitmaps(master, temp, nullptr, W, H, 6, &dx, &dy, false) &&
            ((onto = NearestStandingTowardsMaster(run, i, standing)) < 0 || !ontoNext())) {
            std::printf("AlignTranslate: %d turned %.3f as the bracket's other frames: no translation found\n", i,
                        double(turn));
            continue;
        }
        const WeighedAgainst found(run, onto);
        MP_UI_shiftPicture(temp, turnTemp, W, H, dx, dy);
        // Placed (x, y) shows the turned copy at (x + dx, y + dy).
        const SAlignRun::Rect moved = ShiftedContent(dx, dy, W, H);
        const SAlignRun::Rect r{std::max(moved.x1, x0 - dx), std::max(moved.y1, y0 - dy),
                                std::min(moved.x2, x1 - dx), std::min(moved.y2, y1 - dy)};
        if (r.x1 >= r.x2 || r.y1 >= r.y2)
            continue;
        MP_AlignCheck shot, flat;
        // Weighed against the picture the translation was found on.
        const bool better = MP_UI_checkPlacement(found.reference, e->m_pusBuffer, turnTemp, nullptr, W, H, r.x1, r.y1,
                                                 r.x2, r.y2, &shot) == MP_ALIGN_OK &&
                            !shot.stray &&
                            (shot.better ||
                             (LeansByAny(shot, false) && CountedShare(shot, W, H) >= kLeastCountedForTranslation));
        MP_UI_shiftPicture(from, temp, W, H, dx, dy);
        const bool turnBetter = better &&
                                MP_UI_checkPlacement(found.reference, temp, turnTemp, nullptr, W, H, r.x1, r.y1, r.x2,
                                                     r.y2, &flat) == MP_ALIGN_OK &&
                                !flat.stray && LeansByAny(flat, false);
        if (!turnBetter) {
            std::printf("AlignTranslate: %d turned %.3f as the bracket's other frames, with offset (%d, %d)%s, the "
                        "check does not lean towards it against %s (%s)\n",
                        i, double(turn), dx, dy, found.name, better ? "unturned" : "where it stands",
                        CheckCounts(better ? flat : shot).text);
            continue;
        }
        MP_UI_copyPicture(turnTemp, e->m_pusBuffer, W, H);
        if (MP_AlignCodeCache* cache = run.CodeCache(i))
            cache->Invalidate();
        // A frame that stood at its translation keeps only what it held
        // there, moved along, less the wedge the turn uncovers at its edges.
        SAlignRun::Rect kept = r;
        if (run.translated[k] && from == e->m_pusBuffer) {
            const SAlignRun::Rect& was = run.translatedRect[k];
            const double slope = std::fabs(std::sin(double(turn) * std::numbers::pi / 180.0));
            const int wx = int(std::ceil(slope * 0.5 * H)), wy = int(std::ceil(slope * 0.5 * W));
            kept = SAlignRun::Rect{std::max(r.x1, was.x1 - dx + wx), std::max(r.y1, was.y1 - dy + wy),
                                   std::min(r.x2, was.x2 - dx - wx), std::min(r.y2, was.y2 - dy - wy)};
        }
        const bool reported = standing[k];
        run.moved[k] = run.improved[k] = 1;
        run.bent[k] = 1;
        run.translated[k] = 1;
        run.translatedRect[k] = kept;
        run.turnSought[k] = 0;
        run.skip[k] = 0;
        standing[k] = 1;
        std::printf("%d to Master - turned %.3f about the middle with offset (%d, %d)%s as the bracket's %d other "
                    "frames by their tiles (against where it stood: %s; against unturned: %s): searched from "
                    "there\n",
                    i, double(turn), dx, dy, found.name, turned, CheckCounts(shot).text, CheckCounts(flat).text);
        std::fflush(stdout);
        if (!reported)
            ReportResult(e, MP_ALIGN_OK, run.progress);
    }
}

// Leaves the frames in place out of the searches, and before the first pass
// places those a plain translation or their tiles' turn brings in place.
void SkipFramesInPlace(SAlignRun& run, int pass)
{
    const double t0 = MP_UI_GetActualTime();
    unsigned char* area = run.areas.empty() ? nullptr : run.areas.front();
    run.translated.assign(size_t(run.listSize), 0);
    run.translatedRect.assign(size_t(run.listSize), SAlignRun::Rect{0, 0, int(run.w), int(run.h)});
    run.turnSought.assign(size_t(run.listSize), 0);
    run.soughtShot.assign(size_t(run.listSize), nullptr);
    unsigned short* temp = nullptr;
    unsigned short* turnTemp = nullptr;
    // The frames that stand where they belong (the master, those in place
    // and those placed here), and those the translation onto the master
    // did not place.
    std::vector<char> standing(size_t(run.listSize), 0), unplaced(size_t(run.listSize), 0);
    // Frame i tried at a plain translation onto the master (found: one
    // already found; beatsShot: see PlaceByTranslation); true when it stands
    // there.
    auto translated = [&](int i, const std::pair<int, int>* found, bool* beatsShot = nullptr) {
        if (!temp)
            temp = run.spare.Take(run.w, run.h);
        if (!turnTemp && run.stageOn[eStageRotate])
            turnTemp = run.spare.Take(run.w, run.h);
        if (!PlaceByTranslation(run, i, -1, temp, turnTemp, area, found, beatsShot))
            return false;
        standing[size_t(i)] = 1;
        // One the codes' test alone let stand is searched from there.
        run.skip[size_t(i)] = run.turnSought[size_t(i)] ? 0 : 1;
        ReportResult(run.series.m_vExposures[i], run.translated[size_t(i)] ? MP_ALIGN_OK : MP_ALIGN_ALREADYEQUAL,
                     run.progress);
        return true;
    };
    bool inPlaceFirst = true;
    // Frames the codes' test found in place before the translation was
    // tried on them, and whether a frame of the bracket was not in place.
    std::vector<int> untried;
    bool handHeld = false;
    for (int i = 0; i < run.listSize; ++i) {
        CExposure* e = run.series.m_vExposures[i];
        if (e == run.master)
            standing[size_t(i)] = 1;
        if (!run.Eligible(e) || run.skip[size_t(i)] || !e->m_pusBuffer)
            continue;
        // The frame stays as it was shot until a placement is taken (which
        // forgets what was kept of it and ends its turn here): the
        // translation and every check weighed on it share what they make
        // of it.
        const MP_AlignSteadyReference steadyFrame(e->m_pusBuffer, int(run.w), int(run.h));
        // A frame of the first pass that a plain translation places is
        // placed before the codes' test, which only tells whether the frame
        // stands where it was shot (a tenth of the time of a bracket whose
        // frames the translation places), once a frame of the bracket was
        // not in place: it was likely held by hand. The test still decides
        // for the frames the translation leaves, as before. Until then, and
        // again once a frame stands in place, the bracket was likely shot
        // from a tripod, where the test alone settles a frame in a fraction
        // of the translation's time.
        bool translationKnown = false, translationTried = false, translationBeatsShot = false;
        std::pair<int, int> found(0, 0);  // none found reads as standing still
        if (pass == 1 && !run.moved[size_t(i)] && run.stageOn[eStageShift] && !inPlaceFirst) {
            translationKnown = true;
            FindTranslation(run, i, -1, found.first, found.second);
            if (found != std::pair<int, int>(0, 0)) {
                if (translated(i, &found, &translationBeatsShot))
                    continue;
                translationTried = temp != nullptr;
            }
        }
        int inPlace = 0;
        float before = 0.0f;
        // Where the bitmaps found the translation clearly better than where
        // the frame was shot and only its tiles kept it from standing (they
        // tell more than a translation), the frame is not where it was shot
        // by a measure the codes' test does not share: a dark frame's few
        // levels may agree with the master about as well there as a few
        // pixels either way. It is searched, as the translation said.
        if (!translationBeatsShot) {
            const MP_AlignCodeScope codes(run.CodeCache(i));
            // A nearly black or white exposure not re-exposed yet is seen as
            // its re-exposure would show it.
            const bool throughCurve = run.storedReExposure[size_t(i)] >= 0.0f && !run.extremeReExposed[size_t(i)];
            const MP_AlignCurveScope curve(throughCurve ? e->m_pusBuffer : nullptr,
                                           throughCurve ? run.extremeCurve[size_t(i)].data() : nullptr);
            inPlace = MP_UI_checkAlignmentInPlace(area, run.master->m_pusBuffer, e->m_pusBuffer, int(run.w),
                                                  int(run.h), &before, run.codes);
        }
        if (inPlace == 1) {
            run.skip[size_t(i)] = 1;
            standing[size_t(i)] = 1;
            run.inPlace[size_t(i)] = !run.moved[size_t(i)];
            inPlaceFirst = true;
            if (pass == 1 && !translationKnown && !run.moved[size_t(i)])
                untried.push_back(i);
            std::cout << i << " to Master - " << before << " - in place, not searched" << std::endl;
            ReportResult(e, MP_ALIGN_ALREADYEQUAL, run.progress);
            continue;
        }
        if (inPlace != 0)
            continue;
        inPlaceFirst = false;
        handHeld = true;
        // A frame an earlier pass moved is only confirmed where it stands.
        if (pass != 1 || run.moved[size_t(i)]) {
            if (InPlaceByTiles(run, i, run.master->m_pusBuffer)) {
                run.skip[size_t(i)] = 1;
                ReportResult(e, MP_ALIGN_ALREADYEQUAL, run.progress);
            }
            continue;
        }
        // The plain translation stands in for the searches only where the
        // shift stage is on: it shifts.
        if (!run.stageOn[eStageShift])
            continue;
        // The translation tried above would leave it again; one found
        // standing still is not searched for again.
        if (translationTried || !translated(i, translationKnown ? &found : nullptr))
            unplaced[size_t(i)] = 1;
    }
    // In a bracket held by hand, a frame the codes' test found in place
    // before the translation was tried on it may lie far off: a dark or
    // bright frame's few levels can agree with the master about as well
    // where it was shot as a few pixels either way when it lies twenty
    // pixels away. Where the threshold bitmaps find it moved, it is tried
    // at their translation under the same gates as a frame not in place,
    // and searched where they do not let it stand.
    if (handHeld && run.stageOn[eStageShift]) {
        for (const int i : untried) {
            const MP_AlignSteadyReference steadyFrame(run.series.m_vExposures[i]->m_pusBuffer, int(run.w),
                                                      int(run.h));
            std::pair<int, int> found(0, 0);
            if (!FindTranslation(run, i, -1, found.first, found.second) || found == std::pair<int, int>(0, 0))
                continue;
            std::printf("AlignInPlace: %d in place by its codes, but frames of the bracket were not: tried at the "
                        "translation (%d, %d)\n",
                        i, found.first, found.second);
            if (translated(i, &found))
                continue;
            // The translation's gates did not let it stand: the frame is
            // searched, as one not in place.
            run.skip[size_t(i)] = 0;
            standing[size_t(i)] = 0;
            run.inPlace[size_t(i)] = 0;
            unplaced[size_t(i)] = 1;
        }
    }
    PlaceOntoNeighbours(run, standing, unplaced, temp, turnTemp, area);
    if (pass == 1)
        PlaceByBracketTurn(run, standing, temp, turnTemp);
    for (unsigned short*& shot : run.soughtShot)
        run.spare.Give(std::exchange(shot, nullptr), run.w, run.h);
    run.spare.Give(temp, run.w, run.h);
    run.spare.Give(turnTemp, run.w, run.h);
    std::printf("%11.4f ms AlignInPlace Gesamt\n", MP_UI_CalcTimeDifference(t0));
}

// ---- auto crop of the emptied borders ---------------------------------------------
void CropEmptiedBorders(SAlignRun& run)
{
    CExposureSeries& series = run.series;
    int& x1 = run.x1;
    int& y1 = run.y1;
    int& x2 = run.x2;
    int& y2 = run.y2;
    MP_UI_SetTime();
    const double tCrop = MP_UI_GetActualTime();
    Report(Tr("Unnötige Bereiche werden entfernt"), 0);
    std::cout << "Cropping Images" << std::endl;
    std::cout << "Old size: " << run.w << "/" << run.h << " - " << series.m_uiWidthPrev << "/"
              << series.m_uiHeightPrev << std::endl;
    std::cout << "Planned Size: " << x1 << "," << y1 << " - " << x2 << "," << y2 << std::endl;
    const int rounds = CExposureSeries::WidenCropRectangle(x1, y1, x2, y2, int(run.w), int(run.h));
    std::cout << "Count: " << rounds << " Cropped Size: " << x1 << "," << y1 << " - " << x2 << "," << y2
              << std::endl;
    // A rectangle that holds nothing (jobs reporting no common
    // content) is no crop.
    const bool valid = x1 >= 0 && y1 >= 0 && x2 <= int(run.w) && y2 <= int(run.h) && x1 < x2 && y1 < y2;
    for (MP_AlignCodeCache& c : run.codeCaches)
        c.Invalidate();
    if (valid && run.services.ResizeSeries(series, x1, y1, x2, y2, false) == 0) {
        run.w = series.m_uiWidth;
        run.h = series.m_uiHeight;
        run.cropX += x1;
        run.cropY += y1;
        run.cropKnown = run.cropKnown && run.w == unsigned(x2 - x1) && run.h == unsigned(y2 - y1);
        run.cropped = true;
        run.masterCodesMade = false;
        std::cout << "New size: " << run.w << "/" << run.h << " - " << series.m_uiWidthPrev << "/"
                  << series.m_uiHeightPrev << std::endl;
        run.master = FindMaster(series.m_vExposures);
        // The crop gave the master a new picture, seen through the same curve.
        if (run.curveScope)
            run.curveScope->Bind(run.master ? run.master->m_pusBuffer : nullptr);
    }
    run.progress += run.cropShare;
    HDRProgressThread::AddMessage(kAlignCategory, run.progress);
    std::printf("%11.4f ms Alignment Rescale\n", MP_UI_CalcTimeDifference(tCrop));
}

// A series merged at full size only (the batch's, long series of large
// pictures, nobody waiting at a screen) keeps the codes of half of the
// exposures to align at most: an exposure's codes take two bytes a pixel,
// and kept for every exposure of a long series they would make the
// alignment, not the merge, the peak of the run's memory. Returns how many
// exposures, first to last, keep theirs.
int KeptCodesOfFullSizeOnly(const SAlignRun& run)
{
    const int most = (run.CountEligible() + 1) / 2;
    int kept = 0;
    for (int i = 0; i < run.listSize; ++i)
        if (run.Eligible(run.series.m_vExposures[i]) && ++kept > most)
            return i;
    return run.listSize;
}

// Whether every exposure to align is left out of the passes from now on
// (or there is none).
bool NothingLeft(const SAlignRun& run)
{
    for (int i = 0; i < run.listSize; ++i)
        if (run.Eligible(run.series.m_vExposures[i]) && !run.skip[size_t(i)])
            return false;
    return true;
}

// ---- the last check of a pass --------------------------------------------------------------
// Every search judges its own answer by the codes it searched with, and a
// frame half clipped can lead them all astray together. Once the turn,
// shift and scale stages of a pass have run, each frame they moved is
// weighed against where the pass found it by threshold bitmaps, a measure
// they do not share (see MP_UI_checkPlacement); a placement that is not
// clearly better, on the whole and on two tiles apart, goes back. A frame
// left where it was, by the searches or by the check, may still be placed by
// a plain translation of the same bitmaps under the same check.

// Takes each frame to be searched in the pass as the pass finds it.
void KeepPassCopies(SAlignRun& run)
{
    run.movedBefore = run.moved;
    run.frameRect.assign(size_t(run.listSize), SAlignRun::Rect{0, 0, int(run.w), int(run.h)});
    run.passCopy.assign(size_t(run.listSize), nullptr);
    for (int i = 0; i < run.listSize; ++i) {
        CExposure* e = run.series.m_vExposures[i];
        if (!run.Eligible(e) || run.skip[size_t(i)] || !e->m_pusBuffer)
            continue;
        unsigned short* copy = run.spare.Take(run.w, run.h);
        if (copy)
            MP_UI_copyPicture(e->m_pusBuffer, copy, int(run.w), int(run.h));
        run.passCopy[size_t(i)] = copy;
    }
    run.spare.Release();
}

void FreePassCopies(SAlignRun& run)
{
    for (unsigned short*& c : run.passCopy) {
        std::free(c);
        c = nullptr;
    }
}

// The table that takes a re-exposed exposure's pixels back to the brightness
// it was shot at (null: it is not re-exposed).
const uint16_t* ToShot(SAlignRun& run, int i)
{
    if (!run.extremeReExposed[size_t(i)] || run.extremeCurve[size_t(i)].size() != 65536)
        return nullptr;
    if (run.toShot.size() != size_t(run.listSize))
        run.toShot.assign(size_t(run.listSize), {});
    std::vector<uint16_t>& back = run.toShot[size_t(i)];
    if (back.empty()) {
        const std::vector<uint16_t>& curve = run.extremeCurve[size_t(i)];
        back.resize(65536);
        // The first value the curve takes to v or above (it rises or stays).
        int x = 0;
        for (int v = 0; v < 65536; ++v) {
            while (x < 65535 && curve[size_t(x)] < v)
                ++x;
            back[size_t(v)] = uint16_t(x);
        }
    }
    return back.data();
}

// Frame i takes the placement in temp, which holds content in r.
void TakePlacement(SAlignRun& run, int i, const unsigned short* temp, const SAlignRun::Rect& r)
{
    MP_UI_copyPicture(temp, run.series.m_vExposures[i]->m_pusBuffer, int(run.w), int(run.h));
    run.moved[size_t(i)] = run.improved[size_t(i)] = 1;
    run.frameRect[size_t(i)] = r;
    if (MP_AlignCodeCache* cache = run.CodeCache(i))
        cache->Invalidate();
}

// Frame i as the pass found it (was) moved by (dx, dy) into temp, weighed by
// the check against reference with where the frame stands now, on the part
// both placements hold content in: with shiftPlaced, whether the shift is
// clearly better than where the frame stands, else the other way round.
// same: the shift is where the frame stands already (nothing checked).
struct ShiftTrial {
    bool same = false;
    int code = MP_ALIGN_OK;
    SAlignRun::Rect shifted;
    MP_AlignCheck check;
};
ShiftTrial TryShift(const SAlignRun& run, int i, const unsigned short* reference, const unsigned short* was, int dx,
                    int dy, const uint16_t* toShot, unsigned short* temp, bool shiftPlaced)
{
    const int W = int(run.w), H = int(run.h);
    const unsigned short* now = run.series.m_vExposures[i]->m_pusBuffer;
    ShiftTrial t;
    MP_UI_shiftPicture(was, temp, W, H, dx, dy);
    t.same = MP_UI_samePicture(temp, now, W, H);
    if (t.same)
        return t;
    t.shifted = ShiftedContent(dx, dy, W, H);
    const SAlignRun::Rect both = BothHold(t.shifted, run.frameRect[size_t(i)]);
    const MP_AlignShiftedScope moved(temp, was, dx, dy, W, H);
    t.code = MP_UI_checkPlacement(reference, shiftPlaced ? now : temp, shiftPlaced ? temp : now, toShot, W, H,
                                  both.x1, both.y1, both.x2, both.y2, &t.check);
    return t;
}

// Whether a trial leans towards its shift: more samples agree with the shift
// than with where the frame stands, and no more tiles see where it stands
// better than worse (shiftPlaced: as TryShift weighed it), or too few
// samples change for the check to weigh the two.
bool LeansToShift(const ShiftTrial& t, bool shiftPlaced)
{
    if (t.code == MP_ALIGN_NOINFORMATION)
        return true;
    if (t.code != MP_ALIGN_OK)
        return false;
    const MP_AlignCheck& c = t.check;
    return shiftPlaced ? LeansByAny(c, true) : c.totalWins < c.totalLosses && c.tilesBetter <= c.tilesWorse;
}

// A placement of a frame the searches turned or scaled, which the check
// kept, may still be only part of the way (a false turn with an offset
// between where the frame was and where it belongs beats staying): the plain
// translation of the frame as the pass found it competes with it under the
// same check, held to the bitmaps only where they count a good part of the
// picture. The turn or scale must earn its place: it stays only where the
// check finds it clearly better than the translation, or where more of the
// picture agrees with it than with the translation (a true turn of a mostly
// clipped frame may lose on a tile or two along the clipped outline), as
// such a frame's codes may make a false turn of a third of a degree about
// an offset a few pixels from the one the bitmaps find. The plain shifts of
// a frame never turned or scaled are not weighed again against one of the
// bitmaps', unless the check found the bitmaps' translation clearly better
// than where the frame was shot and only the tiles' silence sent it to the
// searches: a mostly smooth frame's codes may lead the shift search a part
// of the way; there the translation must be clearly better. True when the
// translation took the frame's place.
bool ChallengeByTranslation(SAlignRun& run, int i, const unsigned short* was, const uint16_t* toShot,
                            unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    int dx = 0, dy = 0;
    if (!temp || !MP_UI_findShiftByThresholdBitmaps(run.master->m_pusBuffer, was, toShot, W, H, 6, &dx, &dy) ||
        (dx == 0 && dy == 0))
        return false;
    const bool bent = run.bent[size_t(i)] != 0;
    const ShiftTrial t = TryShift(run, i, run.master->m_pusBuffer, was, dx, dy, toShot, temp, !bent);
    if (t.same || t.code != MP_ALIGN_OK || t.check.stray)
        return false;
    // The turn or scale stays where it is clearly better than the shift, or
    // where more of the picture agrees with it than with the shift; the
    // shift of a frame never turned or scaled must be clearly better.
    if (bent ? t.check.better || t.check.totalWins >= t.check.totalLosses : !t.check.better)
        return false;
    const double counted = CountedShare(t.check, W, H);
    if (counted < kLeastCountedForTranslation)
        return false;
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps instead, %s (%s)\n", i, dx, dy,
                bent ? "where the searches' turn or scale is not clearly better"
                     : "clearly better than where the searches put it",
                CheckCounts(t.check).text);
    TakePlacement(run, i, temp, t.shifted);
    return true;
}

// A frame whose translation onto the master the check found clearly better
// than where it was shot, searched only because its tiles could not confirm
// it (see vouched), which the searches moved where the check cannot tell
// their move from where the pass found it: a dark frame's few levels change
// too few of the check's samples between two moves a pixel or two apart, and
// the shift search may stop there. The translation, which the check did
// tell, takes its place unless the check finds the frame clearly better
// where the searches put it. Only from where the frame was shot (a frame an
// earlier pass moved has its translation from there, not the one vouched
// for), and not for a frame turned or scaled, which is the check's alone (see
// ChallengeByTranslation). With leaning, for a frame the check found clearly
// better where the searches put it than where it was shot: both moves beat
// staying, and the shift search, led by codes that drift with a dark
// frame's few levels, may stop a few pixels aside, where its move is as
// clearly better than staying; the translation, which the check told
// first, takes its place where the check between the two leans towards it
// as well, once no other measure moved the frame: a nearly white frame's
// translation may line up a repeat of the scene aside, which the frame next
// to it in exposure corrects. True when it moved.
bool ReturnToVouchedTranslation(SAlignRun& run, int i, const unsigned short* was, const uint16_t* toShot,
                                unsigned short* temp, bool leaning = false)
{
    const int W = int(run.w), H = int(run.h);
    int dx = 0, dy = 0;
    if (!temp || !run.vouched[size_t(i)] || run.bent[size_t(i)] || run.movedBefore[size_t(i)] ||
        !MP_UI_findShiftByThresholdBitmaps(run.master->m_pusBuffer, was, toShot, W, H, 6, &dx, &dy) ||
        (dx == 0 && dy == 0))
        return false;
    const ShiftTrial t = TryShift(run, i, run.master->m_pusBuffer, was, dx, dy, toShot, temp, false);
    if (t.same || (t.code == MP_ALIGN_OK && t.check.better) ||
        (leaning && (t.code != MP_ALIGN_OK || !LeansToShift(t, false))))
        return false;
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps instead, clearly better than where it was shot, "
                "where the searches' move is not clearly better than it%s (%s)\n",
                i, dx, dy, leaning ? " and the check leans towards the translation" : "", CheckCounts(t.check).text);
    TakePlacement(run, i, temp, t.shifted);
    return true;
}

// A frame moved by plain shifts (by the searches, in this pass or an earlier
// one) whose bitmaps' translation from where the pass found it is the very
// move the plain median bitmaps find as well stands at that translation,
// unless where it is now is clearly better: on a mostly smooth frame (a sky,
// a dark field) the codes' contours drift with its brightness and lead the
// shift search a pixel or three aside, where no measure can tell two
// placements so near apart clearly, and two bitmap measures that agree are
// the better guess. It chooses between two moves only: whether the frame
// belongs where the pass found it is the check's to say, and a frame never
// moved, or turned or scaled, is left to the check alone. With found, the
// translation of the frame as the pass found it, by ranks it shares with the
// master, already made (not made again). True when the frame was moved.
bool SettleOnAgreedTranslation(SAlignRun& run, int i, const unsigned short* was, const uint16_t* toShot,
                               unsigned short* temp, const std::pair<int, int>* found = nullptr)
{
    const int W = int(run.w), H = int(run.h);
    if (!temp || run.bent[size_t(i)])
        return false;
    int dx = found ? found->first : 0, dy = found ? found->second : 0, mx = 0, my = 0;
    if ((!found &&
         !MP_UI_findShiftByThresholdBitmaps(run.master->m_pusBuffer, was, toShot, W, H, 6, &dx, &dy, false)) ||
        (dx == 0 && dy == 0) ||
        !MP_UI_findShiftByMedianBitmaps(run.master->m_pusBuffer, was, toShot, W, H, 6, &mx, &my) || dx != mx ||
        dy != my)
        return false;
    const ShiftTrial t = TryShift(run, i, run.master->m_pusBuffer, was, dx, dy, toShot, temp, false);
    if (t.same)
        return false;
    const MP_AlignCheck& check = t.check;
    if (t.code == MP_ALIGN_OK && check.better) {
        std::printf("AlignCheck: %d where it is clearly better than the move (%d, %d) both bitmaps find (%s)\n", i,
                    dx, dy, CheckCounts(check).text);
        return false;
    }
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps instead, the move the median bitmaps find as "
                "well; where it was is not clearly better (%s)\n",
                i, dx, dy, CheckCounts(check).text);
    TakePlacement(run, i, temp, t.shifted);
    return true;
}

// A frame the searches placed by plain shifts alone, (sx, sy) from where
// the pass found it, whose threshold bitmaps' translation from there lies a
// pixel to three from that shift along either axis, stands at the
// translation where the check between the two leans towards it: more
// samples agree with the translation than with the searches' shift, and no
// more tiles see it worse than better.
// The codes follow a dark or smooth frame's contours as its brightness
// moves them and may lead the shift search a pixel or three aside, where
// nothing tells the two placements clearly apart (see
// SettleOnAgreedTranslation, where the plain median bitmaps vouch for the
// translation instead); the bitmaps weigh the frame's own levels against
// the master's, and where the check too prefers their move, theirs is the
// better guess. Moves farther apart disagree on where the frame lies, which
// is the check's to say, as is a frame turned or scaled (see
// ChallengeByTranslation). found: the bitmaps' translation, already made.
// True when the frame was moved.
bool SettleOnLeaningShift(SAlignRun& run, int i, const unsigned short* was, const uint16_t* toShot,
                          unsigned short* temp, int sx, int sy, const std::pair<int, int>& found)
{
    const int W = int(run.w), H = int(run.h);
    const auto [dx, dy] = found;
    if (!temp || run.bent[size_t(i)] || (dx == 0 && dy == 0) || (dx == sx && dy == sy) ||
        std::abs(dx - sx) > kMostSettledApart || std::abs(dy - sy) > kMostSettledApart)
        return false;
    const ShiftTrial t = TryShift(run, i, run.master->m_pusBuffer, was, dx, dy, toShot, temp, true);
    if (t.same || t.code != MP_ALIGN_OK || t.check.stray || !LeansByAny(t.check, true) ||
        CountedShare(t.check, W, H) < kLeastCountedForTranslation)
        return false;
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps instead of the searches' shift (%d, %d), the "
                "check leaning towards it (%s)\n",
                i, dx, dy, sx, sy, CheckCounts(t.check).text);
    TakePlacement(run, i, temp, t.shifted);
    return true;
}

// The whole-pixel move by which the searches of this pass placed frame i by
// plain shifts alone, told by the rectangle their jobs left with content and
// held only where the frame is exactly the pass's copy so moved (temp
// receives that copy). False for a frame turned, scaled or not moved.
bool SearchedShift(const SAlignRun& run, int i, const unsigned short* was, unsigned short* temp, int& sx, int& sy)
{
    const int W = int(run.w), H = int(run.h);
    const SAlignRun::Rect& r = run.frameRect[size_t(i)];
    sx = (W - r.x2) - r.x1;
    sy = (H - r.y2) - r.y1;
    if (!temp || (sx == 0 && sy == 0))
        return false;
    MP_UI_shiftPicture(was, temp, W, H, sx, sy);
    return MP_UI_samePicture(temp, run.series.m_vExposures[i]->m_pusBuffer, W, H);
}

// The frame next to frame i in exposure towards the master (the master
// itself where none lies between), where it stands placed by the alignment
// for the check of frame i: moved, and not searched in this pass or already
// checked (the check goes out from the master, so that the frame nearer to
// it in exposure is weighed first on either side), or found in place where
// it was shot and never moved (a bracket held by hand may hold a frame shot
// where the master was); -1 otherwise. order lists the frames from darkest
// to brightest.
int SettledNeighbour(const SAlignRun& run, int i, const std::vector<int>& order)
{
    const int master = int(run.series.m_vExposures.indexOf(run.master));
    const auto at = [&](int k) { return int(std::find(order.begin(), order.end(), k) - order.begin()); };
    const int m = at(master), k = at(i);
    if (m >= int(order.size()) || k >= int(order.size()) || k == m)
        return -1;
    const int j = order[size_t(k < m ? k + 1 : k - 1)];
    const bool checked = size_t(j) < run.checked.size() && run.checked[size_t(j)];
    const bool inPlace = size_t(j) < run.inPlace.size() && run.inPlace[size_t(j)] && !run.moved[size_t(j)];
    return j == master || inPlace || (run.moved[size_t(j)] && (!run.passCopy[size_t(j)] || checked)) ? j : -1;
}

// Whether the moves (ax, ay) and (bx, by) lie within a pixel of each other
// along both axes.
bool WithinAPixel(int ax, int ay, int bx, int by) { return std::abs(ax - bx) <= 1 && std::abs(ay - by) <= 1; }

// Whether the move (ax, ay) lies farther from the move (bx, by) than that
// from staying: the two disagree on where the frame lies.
bool GoesAgainst(int ax, int ay, int bx, int by)
{
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by) > bx * bx + by * by;
}

// Whether frame i moved into temp (content in r) is clearly better than
// where it stands, weighed against frame j instead of the master, by the
// bitmaps (with strayToo, by where its pixels holding detail fall as well).
// weighed, where given, says whether the check could weigh it at all.
bool ClearlyBetterOnto(const SAlignRun& run, int i, int j, const unsigned short* temp, const SAlignRun::Rect& r,
                       const uint16_t* toShot, MP_AlignCheck& check, bool* weighed = nullptr, bool strayToo = false)
{
    const bool ok =
        MP_UI_checkPlacement(run.series.m_vExposures[j]->m_pusBuffer, run.series.m_vExposures[i]->m_pusBuffer, temp,
                             toShot, int(run.w), int(run.h), r.x1, r.y1, r.x2, r.y2, &check) == MP_ALIGN_OK;
    if (weighed)
        *weighed = ok;
    return ok && check.better && (strayToo || !check.stray);
}

// The plain move of frame i onto the frame next to it in exposure, already
// placed (see SettledNeighbour), which shares more of its detail than the
// master where the frame lies far from it in exposure: by median-threshold
// bitmaps where median, else by threshold bitmaps. The frame stands at that
// move where fits accepts it, telling in the log what the move agrees with
// (null: refused), and the check, weighed against that frame, finds it
// clearly better than where the frame stands. True when it moved; measured,
// where given, receives the move found, whether taken or not, and weighed
// the check of it against that frame, where that check could weigh it.
bool PlaceOntoNext(SAlignRun& run, int i, const std::vector<int>& order, bool median, const uint16_t* toShot,
                  unsigned short* temp, const std::function<const char*(int, int)>& fits,
                  std::optional<std::pair<int, int>>* measured = nullptr,
                  std::optional<MP_AlignCheck>* weighed = nullptr)
{
    const int W = int(run.w), H = int(run.h);
    const int j = SettledNeighbour(run, i, order);
    CExposure* e = run.series.m_vExposures[i];
    int px = 0, py = 0;
    const unsigned short* next = j >= 0 ? run.series.m_vExposures[j]->m_pusBuffer : nullptr;
    const bool found =
        next && temp &&
        (median ? MP_UI_findShiftByMedianBitmaps(next, e->m_pusBuffer, toShot, W, H, 6, &px, &py)
                : MP_UI_findShiftByThresholdBitmaps(next, e->m_pusBuffer, toShot, W, H, 6, &px, &py));
    // A move at the edge of the bitmaps' reach is none to take, but still
    // tells which way they lead.
    if (measured && (found || px != 0 || py != 0))
        *measured = std::make_pair(px, py);
    const char* agrees = found && (px != 0 || py != 0) ? fits(px, py) : nullptr;
    if (!agrees)
        return false;
    MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, px, py);
    const SAlignRun::Rect r = ShiftedContent(px, py, W, H);
    MP_AlignCheck check;
    bool checked = false;
    const bool better = ClearlyBetterOnto(run, i, j, temp, r, toShot, check, &checked);
    if (weighed && checked)
        *weighed = check;
    if (!better) {
        std::printf("AlignCheck: %d %s bitmaps move (%d, %d) onto frame %d not clearly better (%s)\n", i,
                    median ? "median" : "threshold", px, py, j, CheckCounts(check).text);
        return false;
    }
    std::printf("AlignCheck: %d moved (%d, %d) by %s bitmaps onto frame %d, %s (%s)\n", i, px, py,
                median ? "median" : "threshold", j, agrees, CheckCounts(check).text);
    TakePlacement(run, i, temp, r);
    return true;
}

// Whether the median bitmaps' move (px, py) of frame i onto the frame next
// to it in exposure does not go against the threshold bitmaps' move onto
// that frame. A mostly clipped frame far in exposure from the rest holds
// little more than its clipped outline, and a scene's repeats (shelves,
// windows) can line that outline up far from where it belongs, so that the
// check, against that frame and against the master alike, sees it better
// there. The two kinds of bitmaps cut the frame at different levels: where
// they move it different ways, neither is trusted. Where the threshold
// bitmaps find no move, or none beyond a pixel, the median move stands
// alone, as before. threshold: their move onto frame j, where they found one
// (as PlaceOntoNext measured it just before, on the same pictures).
bool AgreesWithThresholdOntoNext(int i, int j, const std::optional<std::pair<int, int>>& threshold, int px, int py)
{
    if (!threshold)
        return true;
    const auto [tx, ty] = *threshold;
    if (std::abs(tx) <= 1 && std::abs(ty) <= 1)
        return true;
    if (!GoesAgainst(px, py, tx, ty))
        return true;
    std::printf("AlignCheck: %d median bitmaps move (%d, %d) onto frame %d goes against the threshold bitmaps' "
                "move (%d, %d) onto it: frame left where it is\n",
                i, px, py, j, tx, ty);
    return false;
}

// A frame the searches moved by plain shifts (in this pass, where the check
// kept their move, or in an earlier one), standing (sx, sy) from where the
// pass found it (was), whose threshold bitmaps find the very same move onto
// the master and onto the frame next to it in exposure, already placed, a
// pixel to three from where it stands: two references agree on that move,
// which the translation before the searches left only for the silence of
// the frame's tiles. On a frame with detail on a tile or two (a sky, a dark
// field) the codes' contours lead the shift search a pixel or three aside,
// where the check cannot tell two placements so near apart clearly. The
// frame stands at the bitmaps' move where the master and that frame both
// lean towards it, or where too few samples change for the check to weigh
// the two: more samples agree with the move than with where the frame
// stands, and no more tiles see where it stands better than worse (on a
// turned frame, which no shift finishes, the two lie about as near as each
// other, and the searches' shift stays). onMaster, onNext: the bitmaps'
// moves where already made (not made again). True when the frame moved.
bool SettleOnTranslationOntoBoth(SAlignRun& run, int i, const std::vector<int>& order, const unsigned short* was,
                                 const uint16_t* toShot, unsigned short* temp, int sx, int sy,
                                 std::optional<std::pair<int, int>> onMaster = {},
                                 std::optional<std::pair<int, int>> onNext = {})
{
    const int W = int(run.w), H = int(run.h);
    if (!temp || run.bent[size_t(i)] || !run.moved[size_t(i)])
        return false;
    const int j = SettledNeighbour(run, i, order);
    if (j < 0 || run.series.m_vExposures[j] == run.master)
        return false;
    const unsigned short* next = run.series.m_vExposures[j]->m_pusBuffer;
    const auto bitmaps = [&](const unsigned short* reference, std::optional<std::pair<int, int>>& move) {
        int mx = 0, my = 0;
        if (!move && MP_UI_findShiftByThresholdBitmaps(reference, was, toShot, W, H, 6, &mx, &my, false))
            move = std::make_pair(mx, my);
        return move.has_value();
    };
    if (!bitmaps(run.master->m_pusBuffer, onMaster))
        return false;
    const auto [dx, dy] = *onMaster;
    if ((dx == 0 && dy == 0) || (dx == sx && dy == sy) || std::abs(dx - sx) > kMostSettledApart ||
        std::abs(dy - sy) > kMostSettledApart || !bitmaps(next, onNext) || *onNext != *onMaster)
        return false;
    // Where it stands must lose to the move, by samples and by tiles alike,
    // where the check can weigh the two (where too few samples change, it
    // cannot, and the two bitmaps' agreement decides).
    const ShiftTrial master = TryShift(run, i, run.master->m_pusBuffer, was, dx, dy, toShot, temp, false);
    if (master.same)
        return false;
    if (!LeansToShift(master, false)) {
        std::printf("AlignCheck: %d the master does not lean from where it stands at (%d, %d) towards the move "
                    "(%d, %d) the threshold bitmaps find onto it and onto frame %d alike (%s)\n",
                    i, sx, sy, dx, dy, j, CheckCounts(master.check).text);
        return false;
    }
    const ShiftTrial ontoNext = TryShift(run, i, next, was, dx, dy, toShot, temp, false);
    if (!LeansToShift(ontoNext, false)) {
        std::printf("AlignCheck: %d frame %d does not lean from where it stands at (%d, %d) towards the move (%d, %d) "
                    "the threshold bitmaps find onto it and onto the master alike (%s)\n",
                    i, j, sx, sy, dx, dy, CheckCounts(ontoNext.check).text);
        return false;
    }
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps instead, the move they find onto frame %d as "
                "well, a few pixels from where it stood at (%d, %d), which neither the master (%s) nor frame %d (%s) "
                "prefers to it\n",
                i, dx, dy, j, sx, sy, CheckCounts(master.check).text, j, CheckCounts(ontoNext.check).text);
    TakePlacement(run, i, temp, ontoNext.shifted);
    return true;
}

// Whether a frame of the bracket other than frame i has been moved: the
// bracket was held by hand, not shot from a tripod.
bool AnotherFrameMoved(const SAlignRun& run, int i)
{
    for (int j = 0; j < run.listSize; ++j)
        if (j != i && run.moved[size_t(j)])
            return true;
    return false;
}

// A frame darker than the master, still where it was shot (never moved),
// whose threshold bitmaps' move (dx, dy) onto the master the check leans
// towards but does not find clearly better (check): more samples agree only
// moved, and more tiles see the move better than worse. A dark frame's few
// levels with detail carry the sensor's noise, which agrees with either
// placement on many samples, and its detail may lie on a tile or two only,
// so that a median-threshold alignment, which weighs nothing against
// staying, places it where the check cannot tell. Its crushed part is
// noise, not an outline that could line up a repeat of the scene aside (a
// bright frame's clipped outline may: such a frame keeps to the check). The
// frame stands at the move where a second measure finds one within a pixel
// of it (the searches' plain shift, the same bitmaps' move onto the frame
// next to it in exposure, or the plain median bitmaps' move onto the
// master, or the decimated ones', by either grey they read, or the tiles
// holding detail, which leave nothing of it: noise does not lead two
// measures so near alike) and that frame,
// where it is not the master, leans towards the move as well, or cannot
// tell. The noise on the tiles that hold its detail may keep every one of
// them from seeing a move of a few pixels better or worse: in a bracket held
// by hand, a move of more than a pixel needs no more tiles to see it worse
// than better. Not so a move of a pixel, nor any move in a bracket of which
// no other frame was moved (shot from a tripod): there the noise of a frame
// that stands where it belongs may lead both measures a pixel or two aside,
// its samples leaning that way by a few in a thousand or a hundred. A dark
// frame's move may change too few samples for the check to weigh at all:
// where every one of them agrees only moved, that is a lean as well, which
// the second measure and the frame next to it must still confirm.
// thresholdOntoNext: the bitmaps' move onto that frame where already made.
// True when it moved.
bool SettleOnLeaningTranslation(SAlignRun& run, int i, const std::vector<int>& order, const MP_AlignCheck& check,
                                int dx, int dy, bool searched, int sx, int sy,
                                const std::optional<std::pair<int, int>>& thresholdOntoNext, const uint16_t* toShot,
                                unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    CExposure* e = run.series.m_vExposures[i];
    if (!temp || run.moved[size_t(i)] || run.bent[size_t(i)] || check.stray || !DarkerThanMaster(run, i) ||
        !LeansByAny(check, !WithinAPixel(dx, dy, 0, 0) && AnotherFrameMoved(run, i)))
        return false;
    const int j = SettledNeighbour(run, i, order);
    const bool neighbour = j >= 0 && run.series.m_vExposures[j] != run.master;
    char second[128] = {};
    int mx = 0, my = 0;
    if (searched && WithinAPixel(dx, dy, sx, sy))
        std::snprintf(second, sizeof second, "the searches' shift (%d, %d) lies within a pixel of it", sx, sy);
    else if (neighbour && thresholdOntoNext &&
             WithinAPixel(thresholdOntoNext->first, thresholdOntoNext->second, dx, dy))
        std::snprintf(second, sizeof second, "their move (%d, %d) onto frame %d lies within a pixel of it",
                      thresholdOntoNext->first, thresholdOntoNext->second, j);
    else if (MP_UI_findShiftByMedianBitmaps(run.master->m_pusBuffer, e->m_pusBuffer, toShot, W, H, 6, &mx, &my) &&
             WithinAPixel(mx, my, dx, dy))
        std::snprintf(second, sizeof second, "the median bitmaps' move (%d, %d) lies within a pixel of it", mx, my);
    else if (MP_UI_findShiftByDecimatedMedianBitmaps(run.master->m_pusBuffer, e->m_pusBuffer, toShot, W, H, 6, &mx,
                                                     &my) &&
             WithinAPixel(mx, my, dx, dy))
        std::snprintf(second, sizeof second, "the decimated median bitmaps' move (%d, %d) lies within a pixel of it",
                      mx, my);
    else if (MP_UI_findShiftByDecimatedMedianBitmaps(run.master->m_pusBuffer, e->m_pusBuffer, toShot, W, H, 6, &mx,
                                                     &my, true) &&
             WithinAPixel(mx, my, dx, dy))
        std::snprintf(second, sizeof second,
                      "the decimated median bitmaps' move (%d, %d) by the blue-first grey lies within a pixel of it",
                      mx, my);
    MP_AlignLeft left;
    if (!second[0] && TilesOrFewLeaveNothing(MP_UI_measureWhatIsLeft(run.master->m_pusBuffer, e->m_pusBuffer, W, H,
                                                                     dx, dy, &left),
                                             left))
        std::snprintf(second, sizeof second,
                      "the tiles holding detail leave nothing of it (a turn of %.3f and (%.2f, %.2f) px, %.2f px "
                      "apart)",
                      double(left.turnDegrees), left.dx, left.dy, left.residual);
    if (!second[0])
        return false;
    char onNext[320] = {};
    if (neighbour) {
        const ShiftTrial t = TryShift(run, i, run.series.m_vExposures[j]->m_pusBuffer, e->m_pusBuffer, dx, dy, toShot,
                                      temp, true);
        if (t.same)
            return false;
        // Where only the frame's pixels holding detail tell, the check says
        // nothing of its noise-laden levels.
        if (!LeansToShift(t, true) || (t.code == MP_ALIGN_OK && t.check.stray)) {
            std::printf("AlignCheck: %d threshold bitmaps move (%d, %d), where %s, frame %d does not lean towards "
                        "(%s): frame left where it is\n",
                        i, dx, dy, second, j, CheckCounts(t.check).text);
            return false;
        }
        std::snprintf(onNext, sizeof onNext, ", and so does frame %d (%s)", j,
                      t.code == MP_ALIGN_OK ? CheckCounts(t.check).text : "too few samples change to tell");
    }
    // The trial onto that frame left the frame so moved in temp.
    if (!neighbour)
        MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps, where %s: the master leans towards it (%s)%s\n",
                i, dx, dy, second, CheckCounts(check).text, onNext);
    TakePlacement(run, i, temp, ShiftedContent(dx, dy, W, H));
    return true;
}

// A frame the searches moved, weighed against the frame next to it in
// exposure, already placed, which shares more of its detail than the master
// where the frame lies far from it: the plain shift of threshold bitmaps of
// the frame as the pass found it onto that frame takes the searches' place
// where the check, weighed against that frame, finds it clearly better. Far
// from the master in exposure, a frame's codes hold little more than its
// clipped or crushed outline and a few parts with detail, which may lead the
// searches to a false turn, or a shift a few pixels or many aside, that the
// check against the master cannot tell from staying where it was shot, or
// finds clearly better than that all the same. The master itself is no such
// neighbour: the check has weighed the frame against it. True when the shift
// took the frame's place.
bool ChallengeOntoNext(SAlignRun& run, int i, const std::vector<int>& order, const unsigned short* was,
                       const uint16_t* toShot, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    const int j = SettledNeighbour(run, i, order);
    if (!temp || j < 0 || run.series.m_vExposures[j] == run.master)
        return false;
    const unsigned short* next = run.series.m_vExposures[j]->m_pusBuffer;
    // A frame that shares no rank with detail with that frame is not placed
    // by its stray pixels: the check refuses that placement in any case.
    int dx = 0, dy = 0;
    if (!MP_UI_findShiftByThresholdBitmaps(next, was, toShot, W, H, 6, &dx, &dy, false) || (dx == 0 && dy == 0))
        return false;
    const ShiftTrial t = TryShift(run, i, next, was, dx, dy, toShot, temp, true);
    if (t.same || t.code != MP_ALIGN_OK || t.check.stray || !t.check.better)
        return false;
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps onto frame %d instead, clearly better there "
                "than where the searches put it (%s)\n",
                i, dx, dy, j, CheckCounts(t.check).text);
    TakePlacement(run, i, temp, t.shifted);
    return true;
}

// The frame next to frame i in exposure, already placed and not the master
// (see SettledNeighbour), where it finds frame i, moved into temp (content
// in r), clearly better where it stands (stays says by how much); -1 where
// there is no such frame or it does not.
int NeighbourFindsItBetterWhereItStands(SAlignRun& run, int i, const std::vector<int>& order,
                                        const unsigned short* temp, const SAlignRun::Rect& r, const uint16_t* toShot,
                                        MP_AlignCheck& stays)
{
    const int j = SettledNeighbour(run, i, order);
    return j >= 0 && run.series.m_vExposures[j] != run.master &&
                   StaysClearlyBetter(run, temp, run.series.m_vExposures[i]->m_pusBuffer, r, toShot, stays,
                                      run.series.m_vExposures[j]->m_pusBuffer)
               ? j
               : -1;
}

// Frame i, darker than the master, where no stage moved it, whose threshold
// bitmaps find no move by the ranks it shares with the master: a dark frame
// nearly all crushed holds its detail in a few levels, where its pixels
// holding detail may see it in place and the check by them agree, while
// the median-threshold bitmaps, cut at its own median with a band about it
// left out, follow the same detail a good way off. Where they count at most
// a quarter of the mismatches there that they count where the frame stands,
// on the part both hold, and where it stands they see a fiftieth of their
// samples mismatched at least (fewer, and the noise of a frame shot in
// place may tip them), and the frame next to it in exposure, already
// placed, does not see it clearly better where it stands, their move places
// it, as a median-threshold alignment would. A move of a pixel is left to
// the other measures, and so is a bright frame: the median of a nearly
// white frame is clipped, and its bitmaps follow the clipped outline, which
// may line up with a scene's repeats far off. True when it moved.
bool PlaceByMedianBitmapsAlone(SAlignRun& run, int i, const std::vector<int>& order, const uint16_t* toShot,
                               unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    CExposure* e = run.series.m_vExposures[i];
    int tx = 0, ty = 0, mx = 0, my = 0;
    if (!temp || e == run.master || run.moved[size_t(i)] || !DarkerThanMaster(run, i) ||
        !MP_UI_findShiftByMedianBitmaps(run.master->m_pusBuffer, e->m_pusBuffer, toShot, W, H, 6, &mx, &my) ||
        WithinAPixel(mx, my, 0, 0) ||
        MP_UI_findShiftByThresholdBitmaps(run.master->m_pusBuffer, e->m_pusBuffer, toShot, W, H, 6, &tx, &ty,
                                          false))
        return false;
    MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, mx, my);
    const SAlignRun::Rect r = ShiftedContent(mx, my, W, H);
    int64_t stands = 0, standsCounted = 0, moved = 0, movedCounted = 0;
    if (!MP_UI_countMedianMismatches(run.master->m_pusBuffer, e->m_pusBuffer, toShot, W, H, r.x1, r.y1, r.x2, r.y2,
                                     &stands, &standsCounted) ||
        !MP_UI_countMedianMismatches(run.master->m_pusBuffer, temp, toShot, W, H, r.x1, r.y1, r.x2, r.y2, &moved,
                                     &movedCounted) ||
        moved * kMedianAloneFewer > stands || double(stands) < kMedianAloneLeastWrong * double(standsCounted))
        return false;
    MP_AlignCheck stays;
    if (const int j = NeighbourFindsItBetterWhereItStands(run, i, order, temp, r, toShot, stays); j >= 0) {
        std::printf("AlignCheck: %d median bitmaps move (%d, %d), where no other measure moves it, but frame %d finds "
                    "it clearly better where it stands (%s): frame left where it is\n",
                    i, mx, my, j, CheckCounts(stays).text);
        return false;
    }
    std::printf("AlignCheck: %d moved (%d, %d) by median bitmaps, where no other measure moves it: they count %lld "
                "mismatches of %lld there, %lld of %lld where it stood\n",
                i, mx, my, (long long)moved, (long long)movedCounted, (long long)stands, (long long)standsCounted);
    TakePlacement(run, i, temp, r);
    return true;
}

// A dark frame the threshold bitmaps move where the check cannot weigh the
// move, and that nothing else placed: the median-threshold alignment's own
// pyramid, each coarser level every second pixel of the one before, keeps
// the frame's noise spread about its median there, where the means of the
// threshold bitmaps' levels press it into the band about the median and
// their search may follow what is left. Read by either grey, that pyramid
// may find another move, the two within a pixel of each other: where the
// plain median bitmaps count kMedianAloneFewer times fewer mismatches there
// than where the frame stands, and fewer than at the threshold bitmaps'
// move (dx, dy), the frame stands there, unless the master or the frame next
// to it finds it clearly better where it stands. True when it moved.
bool PlaceByDecimatedMedianBitmaps(SAlignRun& run, int i, const std::vector<int>& order, int dx, int dy,
                                   const uint16_t* toShot, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    CExposure* e = run.series.m_vExposures[i];
    const unsigned short* master = run.master->m_pusBuffer;
    int gx = 0, gy = 0, bx = 0, by = 0;
    if (!temp || e == run.master || run.moved[size_t(i)] || !DarkerThanMaster(run, i) ||
        !MP_UI_findShiftByDecimatedMedianBitmaps(master, e->m_pusBuffer, toShot, W, H, 6, &gx, &gy) ||
        !MP_UI_findShiftByDecimatedMedianBitmaps(master, e->m_pusBuffer, toShot, W, H, 6, &bx, &by, true) ||
        !WithinAPixel(gx, gy, bx, by) || WithinAPixel(bx, by, 0, 0) || WithinAPixel(bx, by, dx, dy))
        return false;
    // Every count on the part of the picture all the moves keep.
    const SAlignRun::Rect r = BothHold(BothHold(ShiftedContent(gx, gy, W, H), ShiftedContent(bx, by, W, H)),
                                       ShiftedContent(dx, dy, W, H));
    const auto mismatchesAt = [&](int mx, int my, int64_t& wrong, int64_t& counted) {
        MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, mx, my);
        return MP_UI_countMedianMismatches(master, temp, toShot, W, H, r.x1, r.y1, r.x2, r.y2, &wrong, &counted);
    };
    int64_t stands = 0, standsCounted = 0, atThreshold = 0, thresholdCounted = 0, grey = 0, greyCounted = 0,
            blue = 0, blueCounted = 0;
    if (!MP_UI_countMedianMismatches(master, e->m_pusBuffer, toShot, W, H, r.x1, r.y1, r.x2, r.y2, &stands,
                                     &standsCounted) ||
        !mismatchesAt(dx, dy, atThreshold, thresholdCounted) || !mismatchesAt(gx, gy, grey, greyCounted) ||
        !mismatchesAt(bx, by, blue, blueCounted))
        return false;
    // Of the two, the one they count fewer at; the blue-first grey's, the
    // peer's own, where both count alike.
    const bool byGrey = grey < blue;
    const int mx = byGrey ? gx : bx, my = byGrey ? gy : by;
    const int64_t moved = byGrey ? grey : blue, movedCounted = byGrey ? greyCounted : blueCounted;
    if (moved * kMedianAloneFewer > stands || moved >= atThreshold)
        return false;
    MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, mx, my);
    const SAlignRun::Rect content = ShiftedContent(mx, my, W, H);
    MP_AlignCheck stays;
    if (StaysClearlyBetter(run, temp, e->m_pusBuffer, content, toShot, stays)) {
        std::printf("AlignCheck: %d decimated median bitmaps move (%d, %d), but the master finds it clearly better "
                    "where it stands (%s): frame left where it is\n",
                    i, mx, my, CheckCounts(stays).text);
        return false;
    }
    if (const int j = NeighbourFindsItBetterWhereItStands(run, i, order, temp, content, toShot, stays); j >= 0) {
        std::printf("AlignCheck: %d decimated median bitmaps move (%d, %d), but frame %d finds it clearly better "
                    "where it stands (%s): frame left where it is\n",
                    i, mx, my, j, CheckCounts(stays).text);
        return false;
    }
    std::printf("AlignCheck: %d moved (%d, %d) by decimated median bitmaps, by either grey within a pixel: the "
                "median bitmaps count %lld mismatches of %lld there, %lld of %lld where it stood, %lld of %lld at "
                "the threshold bitmaps' move (%d, %d)\n",
                i, mx, my, (long long)moved, (long long)movedCounted, (long long)stands, (long long)standsCounted,
                (long long)atThreshold, (long long)thresholdCounted, dx, dy);
    TakePlacement(run, i, temp, content);
    return true;
}

// Whether frame i moved by (dx, dy) into temp is clearly better against
// reference than where it stands by the check on the pictures halved (see
// MP_UI_checkPlacementHalved; halved: its counts).
bool ClearlyBetterHalved(const SAlignRun& run, int i, const unsigned short* reference, int dx, int dy,
                         const uint16_t* toShot, unsigned short* temp, MP_AlignCheck& halved)
{
    const int W = int(run.w), H = int(run.h);
    const unsigned short* frame = run.series.m_vExposures[i]->m_pusBuffer;
    MP_UI_shiftPicture(frame, temp, W, H, dx, dy);
    const SAlignRun::Rect r = ShiftedContent(dx, dy, W, H);
    return MP_UI_checkPlacementHalved(reference, frame, temp, toShot, W, H, r.x1, r.y1, r.x2, r.y2, &halved) ==
               MP_ALIGN_OK &&
           halved.better;
}

// A dark frame that no measure above placed, whose threshold bitmaps' move
// (dx, dy) of more than a pixel from where it stands the check weighed and
// did not find clearly better (check): the sensor's noise in its few levels
// flips about as many samples either way at full size, and its detail moves
// too few of them to tell, though the bitmaps' pyramid, whose coarser levels
// are means, found the move through it. The same check on the pictures
// halved, the noise of each 2 x 2 pixels averaged, weighs what the move
// shifts: where it finds the move clearly better on the whole and no tile
// clearly worse, the frame stands there, unless the frame next to it in
// exposure, already placed, finds it clearly better where it stands. Such a
// frame holds a bracket's brightest parts (lamps, a window, the sun); left
// where it was shot, it would double them in the merge. A frame an earlier
// placement moved is weighed so as well, by the bitmaps' move from where it
// stands: its few levels may have drawn that placement aside, and the
// bitmaps find the way back. A move of a pixel stays the full-size check's
// alone: the noise of a frame in place may lead the bitmaps that far. True
// when it moved.
bool PlaceByHalvedCheck(SAlignRun& run, int i, const std::vector<int>& order, const MP_AlignCheck& check, int dx,
                        int dy, const uint16_t* toShot, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    if (!temp || run.bent[size_t(i)] || check.stray || !DarkerThanMaster(run, i) || WithinAPixel(dx, dy, 0, 0))
        return false;
    const SAlignRun::Rect r = ShiftedContent(dx, dy, W, H);
    MP_AlignCheck halved;
    if (!ClearlyBetterHalved(run, i, run.master->m_pusBuffer, dx, dy, toShot, temp, halved))
        return false;
    MP_AlignCheck stays;
    if (const int j = NeighbourFindsItBetterWhereItStands(run, i, order, temp, r, toShot, stays); j >= 0) {
        std::printf("AlignCheck: %d threshold bitmaps move (%d, %d) clearly better where the noise is halved (%s), "
                    "but frame %d finds it clearly better where it stands (%s): frame left where it is\n",
                    i, dx, dy, CheckCounts(halved).text, j, CheckCounts(stays).text);
        return false;
    }
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps, clearly better where the noise is halved (%s)\n",
                i, dx, dy, CheckCounts(halved).text);
    TakePlacement(run, i, temp, r);
    return true;
}

// A dark frame still where it was shot that nothing above placed, not even
// its move onto the master weighed on the pictures halved: the frame next to
// it in exposure, already placed (not the master), shares more of its
// detail than the master far from it, and the threshold bitmaps onto that
// frame may find the move that the ranks it shares with the master missed,
// or placed a few pixels aside. Where that move is more than a pixel and the
// check against that frame on the pictures halved finds it clearly better,
// the frame stands there, unless the master finds it clearly better where it
// stands. True when it moved.
bool PlaceOntoNextByHalvedCheck(SAlignRun& run, int i, const std::vector<int>& order, const uint16_t* toShot,
                                unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    CExposure* e = run.series.m_vExposures[i];
    const int j = SettledNeighbour(run, i, order);
    if (!temp || run.moved[size_t(i)] || run.bent[size_t(i)] || !DarkerThanMaster(run, i) || j < 0 ||
        run.series.m_vExposures[j] == run.master)
        return false;
    const unsigned short* next = run.series.m_vExposures[j]->m_pusBuffer;
    int nx = 0, ny = 0;
    MP_AlignCheck halved;
    if (!MP_UI_findShiftByThresholdBitmaps(next, e->m_pusBuffer, toShot, W, H, 6, &nx, &ny, false) ||
        WithinAPixel(nx, ny, 0, 0) || !ClearlyBetterHalved(run, i, next, nx, ny, toShot, temp, halved))
        return false;
    const SAlignRun::Rect r = ShiftedContent(nx, ny, W, H);
    MP_AlignCheck stays;
    if (StaysClearlyBetter(run, temp, e->m_pusBuffer, r, toShot, stays)) {
        std::printf("AlignCheck: %d threshold bitmaps move (%d, %d) onto frame %d clearly better where the noise is "
                    "halved (%s), but the master finds it clearly better where it stands (%s): frame left where it "
                    "is\n",
                    i, nx, ny, j, CheckCounts(halved).text, CheckCounts(stays).text);
        return false;
    }
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps onto frame %d, clearly better there where the "
                "noise is halved (%s)\n",
                i, nx, ny, j, CheckCounts(halved).text);
    TakePlacement(run, i, temp, r);
    return true;
}

// A picture-sized block the run keeps for such copies, given back when the
// scope ends (null where none could be had).
class SpareBlock {
public:
    explicit SpareBlock(SAlignRun& run) : m_run(run), m_block(run.spare.Take(run.w, run.h)) {}
    ~SpareBlock() { m_run.spare.Give(m_block, m_run.w, m_run.h); }
    SpareBlock(const SpareBlock&) = delete;
    SpareBlock& operator=(const SpareBlock&) = delete;
    unsigned short* data() const { return m_block; }

private:
    SAlignRun& m_run;
    unsigned short* const m_block;
};

// Frame i, far in exposure from the master and where it stands, which would
// stand at the move (dx, dy) (other: which one, for the log: the threshold
// bitmaps' onto the master, or the searches' shift), while the same bitmaps
// move it (nx, ny) onto frame j next to it in exposure, already placed: two
// moves more than a pixel apart, which both lie towards where the frame
// belongs. Frame j shares more of its detail than the master, whose bitmaps
// may line up the frame's clipped outline a few pixels aside, clearly better
// on a few tiles: it judges between the two. The frame stands at the move
// onto it where frame j finds that clearly better than (dx, dy), and the
// master does not find (dx, dy) clearly better than that one, or frame j
// finds it overwhelmingly better where the master does not find the other
// so. True when it moved.
bool NextJudgesBetweenMoves(SAlignRun& run, int i, int j, int dx, int dy, int nx, int ny, const uint16_t* toShot,
                            unsigned short* temp, const char* other = "their move onto the master")
{
    const int W = int(run.w), H = int(run.h);
    const unsigned short* frame = run.series.m_vExposures[i]->m_pusBuffer;
    // The frame at (dx, dy).
    const SpareBlock ontoMaster(run);
    if (!ontoMaster.data())
        return false;
    MP_UI_shiftPicture(frame, ontoMaster.data(), W, H, dx, dy);
    MP_UI_shiftPicture(frame, temp, W, H, nx, ny);
    const SAlignRun::Rect both = BothHold(ShiftedContent(dx, dy, W, H), ShiftedContent(nx, ny, W, H));
    MP_AlignCheck byNext, byMaster;
    if (MP_UI_checkPlacement(run.series.m_vExposures[j]->m_pusBuffer, ontoMaster.data(), temp, toShot, W, H, both.x1,
                             both.y1, both.x2, both.y2, &byNext) != MP_ALIGN_OK ||
        !byNext.better || byNext.stray)
        return false;
    // The master's own clearly better outweighs frame j's verdict unless
    // that is overwhelming and the master's is not.
    if (MP_UI_checkPlacement(run.master->m_pusBuffer, temp, ontoMaster.data(), toShot, W, H, both.x1, both.y1,
                             both.x2, both.y2, &byMaster) == MP_ALIGN_OK &&
        byMaster.better && (!OverwhelminglyBetter(byNext) || OverwhelminglyBetter(byMaster))) {
        std::printf("AlignCheck: %d threshold bitmaps move (%d, %d) onto frame %d clearly better there than %s "
                    "(%d, %d) (%s), but the master finds that clearly better (%s)\n",
                    i, nx, ny, j, other, dx, dy, CheckCounts(byNext).text,
                    MP_AlignCheckCounts(byMaster, "at the other", "at that move").text);
        return false;
    }
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps onto frame %d instead of %s (%d, %d): "
                "frame %d finds it clearly better (%s)%s\n",
                i, nx, ny, j, other, dx, dy, j, MP_AlignCheckCounts(byNext, "at that move", "at the other").text,
                byMaster.better ? ", overwhelmingly, the master only clearly its own" : "");
    TakePlacement(run, i, temp, ShiftedContent(nx, ny, W, H));
    return true;
}

// The shift search may stop a few pixels short of where a frame belongs,
// where its duels cannot tell the two apart: a mostly clipped frame far in
// exposure from the master holds few contours beyond its clipped outline.
// The median-threshold bitmaps searched a few pixels about where it stands
// (three levels: up to six pixels either way, too short a reach to follow
// the outline along a scene's repeats) find the rest, and the frame
// moves on there where the check, weighed against the master, finds it
// clearly better than where the searches put it; where only the frame's
// stray pixels tell against the master, the frame next to it in exposure,
// already placed, must find it clearly better too. Only a frame standing at
// the searches' plain shift is moved on. True when it moved.
bool FinishByMedianBitmaps(SAlignRun& run, int i, const std::vector<int>& order, const unsigned short* was,
                           const uint16_t* toShot, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    int sx = 0, sy = 0, mx = 0, my = 0;
    if (!SearchedShift(run, i, was, temp, sx, sy) ||
        !MP_UI_findShiftByMedianBitmaps(run.master->m_pusBuffer, run.series.m_vExposures[i]->m_pusBuffer, toShot,
                                        W, H, kFinishLevels, &mx, &my) ||
        (mx == 0 && my == 0))
        return false;
    const int dx = sx + mx, dy = sy + my;
    ShiftTrial t = TryShift(run, i, run.master->m_pusBuffer, was, dx, dy, toShot, temp, true);
    if (t.same || t.code != MP_ALIGN_OK || !t.check.better)
        return false;
    char onto[48] = "";
    if (t.check.stray) {
        const int j = SettledNeighbour(run, i, order);
        if (j < 0 || run.series.m_vExposures[j] == run.master)
            return false;
        const MP_AlignCheck master = t.check;
        t = TryShift(run, i, run.series.m_vExposures[j]->m_pusBuffer, was, dx, dy, toShot, temp, true);
        if (t.same || t.code != MP_ALIGN_OK || t.check.stray || !t.check.better)
            return false;
        std::snprintf(onto, sizeof onto, ", onto frame %d", j);
        std::printf("AlignCheck: %d by its pixels holding detail (%s)\n", i, CheckCounts(master).text);
    }
    std::printf("AlignCheck: %d moved on (%d, %d) by median bitmaps about where the searches put it, clearly "
                "better there%s (%s)\n",
                i, mx, my, onto, CheckCounts(t.check).text);
    TakePlacement(run, i, temp, t.shifted);
    return true;
}

// The nearest frame between frame i and the master, already placed, whose
// median grey holds detail (the master where none between does): median-
// threshold bitmaps of a frame whose median is clipped (crushed) leave all
// its detail on one side, and a nearly white frame seems in place against
// it wherever it stands. -1 where the frames between are not all placed.
int SharingNeighbour(const SAlignRun& run, int i, const std::vector<int>& order)
{
    int j = SettledNeighbour(run, i, order);
    while (j >= 0 && run.series.m_vExposures[j] != run.master &&
           !MP_UI_medianHoldsDetail(run.series.m_vExposures[j]->m_pusBuffer, int(run.w), int(run.h)))
        j = SettledNeighbour(run, j, order);
    return j;
}

// Frame i, nine tenths clipped or crushed or more, whose placement by the
// searches the check cannot tell from where the pass found it: its codes
// hold little beyond its clipped outline, which may lead the turn search to
// a false turn about an offset far off. Where its pixels holding detail
// find one move onto the master and the very same onto the nearest placed
// frame whose median holds detail (see SharingNeighbour), and by where they
// fall both see that move clearly better than where the searches put it, two
// references and a measure the searches do not share agree against them:
// the frame stands at that move. True when it moved.
bool OverruleByStrayPixels(SAlignRun& run, int i, const std::vector<int>& order, const unsigned short* was,
                           const uint16_t* toShot, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    const int j = SharingNeighbour(run, i, order);
    if (!temp || j < 0 || run.series.m_vExposures[j] == run.master)
        return false;
    const unsigned short* next = run.series.m_vExposures[j]->m_pusBuffer;
    const unsigned short* now = run.series.m_vExposures[i]->m_pusBuffer;
    int dx = 0, dy = 0, nx = 0, ny = 0;
    if (!MP_UI_findShiftByStrayPixels(run.master->m_pusBuffer, was, toShot, W, H, 6, &dx, &dy) ||
        !MP_UI_findShiftByStrayPixels(next, was, toShot, W, H, 6, &nx, &ny) || nx != dx || ny != dy)
        return false;
    MP_UI_shiftPicture(was, temp, W, H, dx, dy);
    // The moved copy stays as it is through both checks: what they make of
    // it, read through the frame's curve, is made once.
    const MP_AlignSteadyReference steadyMoved(temp, W, H, toShot);
    const SAlignRun::Rect shifted = ShiftedContent(dx, dy, W, H);
    const SAlignRun::Rect both = BothHold(shifted, run.frameRect[size_t(i)]);
    MP_AlignCheck onMaster, onNext;
    if (MP_UI_checkPlacementByStrayPixels(run.master->m_pusBuffer, now, temp, toShot, W, H, both.x1, both.y1,
                                          both.x2, both.y2, &onMaster) != MP_ALIGN_OK ||
        !onMaster.better ||
        MP_UI_checkPlacementByStrayPixels(next, now, temp, toShot, W, H, both.x1, both.y1, both.x2, both.y2,
                                          &onNext) != MP_ALIGN_OK ||
        !onNext.better)
        return false;
    std::printf("AlignCheck: %d moved (%d, %d) by its pixels holding detail instead, the move they find onto frame "
                "%d as well, clearly better than where the searches put it against the master (%s) and against "
                "frame %d (%s)\n",
                i, dx, dy, j, CheckCounts(onMaster).text, j, CheckCounts(onNext).text);
    TakePlacement(run, i, temp, shifted);
    return true;
}

// Frame i, moved by the searches, whose placement the bitmaps cannot tell
// from where the pass found it (nearly all clipped or crushed): whether its
// pixels holding detail see it clearly better, on tiles apart, where the
// pass found it than where the searches put it, against the master (check
// receives the verdict). A nearly white frame's codes hold little beyond
// its clipped outline, and a run of them may match that outline far off.
// Moving a frame elsewhere by these pixels takes two references agreeing
// (see OverruleByStrayPixels); sending it back takes what the check asks of
// every placement, that it be clearly better than staying. Their pull a
// pixel or two deeper into the master's dark (bright) parts says nothing of
// a shift that small, which stands.
bool StaysBetterByStrayPixels(const SAlignRun& run, int i, const unsigned short* was, const uint16_t* toShot,
                              unsigned short* temp, MP_AlignCheck& check)
{
    int sx = 0, sy = 0;
    if (!temp || (SearchedShift(run, i, was, temp, sx, sy) && std::abs(sx) <= 2 && std::abs(sy) <= 2))
        return false;
    const SAlignRun::Rect& r = run.frameRect[size_t(i)];
    return MP_UI_checkPlacementByStrayPixels(run.master->m_pusBuffer, run.series.m_vExposures[i]->m_pusBuffer, was,
                                             toShot, int(run.w), int(run.h), r.x1, r.y1, r.x2, r.y2,
                                             &check) == MP_ALIGN_OK &&
           check.better && check.apart;
}

// Whether frame i, searched in this pass, stands exactly where the pass
// found it.
bool AsThePassFoundIt(const SAlignRun& run, int i)
{
    const unsigned short* was = run.passCopy[size_t(i)];
    const unsigned short* now = run.series.m_vExposures[i]->m_pusBuffer;
    return was && now && MP_UI_samePicture(was, now, int(run.w), int(run.h));
}

// The searches' plain shift of a frame the check sent back, and what the
// master and the frame next to it in exposure made of it.
struct LeaningShift {
    int dx = 0, dy = 0, onto = -1;
    MP_AlignCheck master, next;
    // The frame whose median bitmaps find the very same move (the master or
    // frame onto), where they vouch for it instead of onto's clear verdict.
    int medianOnto = -1;
};

// Frame i's searches' plain shift (sx, sy) from where the pass found it
// (was), which the check sent back although the master leans towards it: a
// mostly clipped frame loses a tile or two and as many samples along its
// clipped outline wherever it stands, placed right too. The plain median-
// threshold bitmaps (one threshold at each picture's median, the peer's
// measure) share neither the searches' codes nor the check's thresholds:
// where those of the frame as the pass found it find that very move onto the
// master, or onto the nearest placed frame between them whose median holds
// detail (see SharingNeighbour), two measures agree on it. The frame that
// found it, or -1.
int MedianBitmapsFindTheSearchedShift(const SAlignRun& run, int i, const std::vector<int>& order,
                                      const unsigned short* was, const uint16_t* toShot, int sx, int sy)
{
    const auto findsIt = [&](int k) {
        int mx = 0, my = 0;
        return MP_UI_findShiftByMedianBitmaps(run.series.m_vExposures[k]->m_pusBuffer, was, toShot, int(run.w),
                                              int(run.h), 6, &mx, &my) &&
               mx == sx && my == sy;
    };
    const int master = int(run.series.m_vExposures.indexOf(run.master));
    if (findsIt(master))
        return master;
    const int j = SharingNeighbour(run, i, order);
    return j >= 0 && j != master && findsIt(j) ? j : -1;
}

// Frame i back where the pass found it, as it was before the pass's moves.
void SendBack(SAlignRun& run, int i)
{
    MP_UI_copyPicture(run.passCopy[size_t(i)], run.series.m_vExposures[i]->m_pusBuffer, int(run.w), int(run.h));
    run.moved[size_t(i)] = run.movedBefore[size_t(i)];
    run.improved[size_t(i)] = 0;
    run.frameRect[size_t(i)] = SAlignRun::Rect{0, 0, int(run.w), int(run.h)};
    if (MP_AlignCodeCache* cache = run.CodeCache(i))
        cache->Invalidate();
}

// Frame i, standing where the pass found it, which the threshold bitmaps
// move (dx, dy) onto the master (temp holds it so moved), clearly better
// than where it stands: the bitmaps' levels may line up a repeat of the
// scene aside (a park's rows of trees), which the check then sees clearly
// better than where the frame was shot as well. Where the median bitmaps,
// plain and decimated, both find one other move, more than a pixel from
// theirs, the check weighs the two placements against each other, and the
// medians' move stands where it is clearly better. Where the check only
// leans towards it, the threshold bitmaps onto the frame next to it in
// exposure, already placed, judge: where they find a move within a pixel
// of the medians' and more than a pixel from their own onto the master,
// they contradict themselves between the two references, and the medians
// agree with one of them (a dark frame's few levels may lead the bitmaps
// onto the master a few pixels aside; a repeat of the scene lines up onto
// either reference alike). True when it moved.
bool MediansOutweighThreshold(SAlignRun& run, int i, const std::vector<int>& order, int dx, int dy,
                              const uint16_t* toShot, const unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    const unsigned short* frame = run.series.m_vExposures[i]->m_pusBuffer;
    int mx = 0, my = 0, ex = 0, ey = 0;
    if (!MP_UI_findShiftByMedianBitmaps(run.master->m_pusBuffer, frame, toShot, W, H, 6, &mx, &my) ||
        WithinAPixel(mx, my, dx, dy) ||
        !MP_UI_findShiftByDecimatedMedianBitmaps(run.master->m_pusBuffer, frame, toShot, W, H, 6, &ex, &ey) ||
        ex != mx || ey != my)
        return false;
    const SpareBlock medians(run);
    if (!medians.data())
        return false;
    MP_UI_shiftPicture(frame, medians.data(), W, H, mx, my);
    const SAlignRun::Rect r = ShiftedContent(mx, my, W, H);
    const SAlignRun::Rect both = BothHold(ShiftedContent(dx, dy, W, H), r);
    MP_AlignCheck check;
    if (MP_UI_checkPlacement(run.master->m_pusBuffer, temp, medians.data(), toShot, W, H, both.x1, both.y1, both.x2,
                             both.y2, &check) != MP_ALIGN_OK ||
        check.stray)
        return false;
    char onNext[96] = {};
    if (!check.better) {
        const int j = SettledNeighbour(run, i, order);
        int nx = 0, ny = 0;
        if (!LeansByAny(check, true) || j < 0 || run.series.m_vExposures[j] == run.master ||
            !MP_UI_findShiftByThresholdBitmaps(run.series.m_vExposures[j]->m_pusBuffer, frame, toShot, W, H, 6, &nx,
                                               &ny, false) ||
            !WithinAPixel(nx, ny, mx, my) || WithinAPixel(nx, ny, dx, dy))
            return false;
        std::snprintf(onNext, sizeof onNext, ", where their move (%d, %d) onto frame %d lies within a pixel of it",
                      nx, ny, j);
    }
    std::printf("AlignCheck: %d moved (%d, %d) by median bitmaps, plain and decimated, instead of the threshold "
                "bitmaps' (%d, %d): %s than that (%s)%s\n",
                i, mx, my, dx, dy, check.better ? "clearly better" : "leaning more",
                MP_AlignCheckCounts(check, "at the medians' move", "at the other").text, onNext);
    TakePlacement(run, i, medians.data(), r);
    return true;
}

bool WholeMoveSinceThePass(const SAlignRun& run, int i, unsigned short* temp, int& mx, int& my);

// Frame i, nine tenths clipped or crushed or more, which the searches moved
// by a whole-pixel shift that the bitmaps cannot weigh: its pixels holding
// detail are too few for them. What those pixels cover on the frame next to
// it in exposure, already placed (see MP_UI_findShiftByCover), weighs every
// shift of the frame as the pass found it by its few pixels alone: where it
// peaks within a pixel of where the pass found the frame, above shifts well
// away, the searches' move, more than kCoverAgreement pixels off, followed
// something else (a clipped outline along a repeat of the scene): true, and
// it goes back. temp is scratch.
bool CoverPeaksWhereThePassFoundIt(SAlignRun& run, int i, const std::vector<int>& order, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    const int j = SettledNeighbour(run, i, order);
    int mx = 0, my = 0;
    if (!temp || j < 0 || !WholeMoveSinceThePass(run, i, temp, mx, my) ||
        std::max(std::abs(mx), std::abs(my)) <= kCoverAgreement)
        return false;
    MP_AlignCover cover;
    if (!MP_UI_findShiftByCover(run.series.m_vExposures[j]->m_pusBuffer, run.passCopy[size_t(i)], ToShot(run, i), W,
                                H, kCoverReach, nullptr, nullptr, &cover) ||
        !WithinAPixel(cover.bestDx, cover.bestDy, 0, 0))
        return false;
    std::printf("AlignCheck: %d the bitmaps cannot tell its placement from where the pass found it, and what its "
                "pixels holding detail cover on frame %d peaks there (%lld of %lld, %lld well away), not at the "
                "searches' move (%d, %d): frame back where the pass found it\n",
                i, j, (long long)cover.best, (long long)cover.counted, (long long)cover.away, mx, my);
    return true;
}

// The check of frame i at the end of a pass (see CheckPlacements). leaning
// receives the searches' plain shift where the check sent it back although
// the master leans towards it and the frame next to it in exposure sees it
// clearly better, or the median bitmaps find that very shift.
void CheckPlacement(SAlignRun& run, int i, const std::vector<int>& order, unsigned short* temp,
                    std::optional<LeaningShift>& leaning)
{
    const int W = int(run.w), H = int(run.h);
    CExposure* e = run.series.m_vExposures[i];
    unsigned short* was = run.passCopy[size_t(i)];
    if (!was || !e->m_pusBuffer)
        return;
    const uint16_t* toShot = ToShot(run, i);
    const bool movedNow = !AsThePassFoundIt(run, i);
    // Where the searches shifted the frame and the check sent it back:
    // their move, which still says in which direction the frame lies.
    bool searched = false;
    int sx = 0, sy = 0;
    if (movedNow) {
        const SAlignRun::Rect& r = run.frameRect[size_t(i)];
        MP_AlignCheck check;
        const int code = MP_UI_checkPlacement(run.master->m_pusBuffer, was, e->m_pusBuffer, toShot, W, H, r.x1,
                                              r.y1, r.x2, r.y2, &check);
        // Far in exposure from the master, a frame shares little with it
        // beyond its clipped (crushed) outline, which the searches may line
        // up with the master's a repeat of the scene aside, clearly better
        // there: the frame next to it in exposure, already placed, shares
        // more of its detail, and where it sees the frame clearly better
        // where the pass found it (as the threshold bitmaps onto it may have
        // placed it the pass before), the searches' move goes back.
        const bool better = code == MP_ALIGN_OK && check.better;
        MP_AlignCheck onNext;
        const int next = SettledNeighbour(run, i, order);
        // Where the master weighed the frame only by where its pixels
        // holding detail fall (a nearly white or black frame sharing no rank
        // with it), the frame next to it may weigh it so too.
        const bool nextKeeps = better && next >= 0 && run.series.m_vExposures[next] != run.master &&
                               ClearlyBetterOnto(run, i, next, was, run.frameRect[size_t(i)], toShot, onNext,
                                                 nullptr, check.stray);
        if (nextKeeps) {
            std::printf("AlignCheck: %d clearly better where the searches put it against the master (%s), but "
                        "frame %d sees it clearly better where the pass found it (%s): frame back where the pass "
                        "found it\n",
                        i, CheckCounts(check).text, next, CheckCounts(onNext).text);
        } else if (better) {
            std::printf("AlignCheck: %d placed where the searches put it (%s)\n", i, CheckCounts(check).text);
            // A translation that took its place is the very move the
            // agreed one would be; the move onto the frame next to it in
            // exposure weighs what neither of them changed.
            const bool translated = (run.bent[size_t(i)] || run.vouched[size_t(i)]) &&
                                    ChallengeByTranslation(run, i, was, toShot, temp);
            if (translated)
                return;
            // The threshold bitmaps' translation from where the pass found
            // the frame, which the next three weigh, made once.
            int tx = 0, ty = 0;
            const bool found =
                MP_UI_findShiftByThresholdBitmaps(run.master->m_pusBuffer, was, toShot, W, H, 6, &tx, &ty, false);
            const std::pair<int, int> onMaster{tx, ty};
            if (!(found && SettleOnAgreedTranslation(run, i, was, toShot, temp, &onMaster)) &&
                !(found && SearchedShift(run, i, was, temp, sx, sy) &&
                  (SettleOnLeaningShift(run, i, was, toShot, temp, sx, sy, onMaster) ||
                   SettleOnTranslationOntoBoth(run, i, order, was, toShot, temp, sx, sy, onMaster))) &&
                !ChallengeOntoNext(run, i, order, was, toShot, temp) &&
                !FinishByMedianBitmaps(run, i, order, was, toShot, temp))
                // Where nothing else moved it, a vouched translation the
                // check leans towards takes the searches' place.
                ReturnToVouchedTranslation(run, i, was, toShot, temp, true);
            return;
        }
        // A frame nearly all crushed or clipped shares too few levels
        // with the master for the bitmaps to say anything, and a dark
        // frame's few levels may change too few of their samples: the
        // searches' own gates have weighed it by the detail it holds.
        // A frame nearly all clipped or crushed that shares no rank
        // with the master is judged only by where its few pixels with
        // detail fall, which favours a pixel or two deeper inside the
        // master's dark (bright) parts: it places a frame the searches
        // could not, but does not overrule them alone, only where the
        // same pixels onto a second reference agree (see
        // OverruleByStrayPixels).
        if (nextKeeps) {
            // Sent back below, where a plain translation may compete.
        } else if (code != MP_ALIGN_OK || check.stray) {
            if (OverruleByStrayPixels(run, i, order, was, toShot, temp))
                return;
            MP_AlignCheck stays;
            if (StaysBetterByStrayPixels(run, i, was, toShot, temp, stays)) {
                std::printf("AlignCheck: %d its pixels holding detail find it clearly better where the pass found "
                            "it than where the searches put it (%s, where the pass found it counted as placed): "
                            "frame back where the pass found it\n",
                            i, CheckCounts(stays).text);
            } else if (const int j = SettledNeighbour(run, i, order);
                       j >= 0 && run.series.m_vExposures[j] != run.master &&
                       ClearlyBetterOnto(run, i, j, was, run.frameRect[size_t(i)], toShot, stays)) {
                // The frame next to it in exposure, already placed, shares
                // more of its detail than the master: where it sees the
                // frame clearly better where the pass found it, the
                // searches' move goes back. The tiles of a mostly clipped
                // frame may all agree on a move one repeat of the scene
                // aside, in any pass, and the master cannot tell.
                std::printf("AlignCheck: %d the bitmaps cannot tell its placement from where the pass found it, "
                            "and frame %d sees it clearly better where the pass found it (%s): frame back where "
                            "the pass found it\n",
                            i, j, CheckCounts(stays).text);
            } else if (CoverPeaksWhereThePassFoundIt(run, i, order, temp)) {
                // Sent back below, as logged there.
            } else {
                std::printf("AlignCheck: %d the bitmaps cannot tell its placement from where the pass found it: "
                            "left where the searches put it\n",
                            i);
                // Where nothing below places it either, the move stands
                // unconfirmed (see CheckPlacements).
                if (!ReturnToVouchedTranslation(run, i, was, toShot, temp) &&
                    !ChallengeOntoNext(run, i, order, was, toShot, temp) &&
                    !SettleOnAgreedTranslation(run, i, was, toShot, temp) &&
                    !FinishByMedianBitmaps(run, i, order, was, toShot, temp))
                    run.unconfirmed[size_t(i)] = 1;
                return;
            }
        } else {
            searched = SearchedShift(run, i, was, temp, sx, sy);
            // The same two measures as for a plain translation before the
            // searches (see PlaceByTranslation): where the searches' plain shift
            // wins overwhelmingly on the whole picture, loses on a few tiles,
            // and the tiles holding detail leave nothing of it, it stands.
            if (searched && OverwhelminglyBetter(check)) {
                MP_AlignLeft left;
                const bool told = MP_UI_measureWhatIsLeft(run.master->m_pusBuffer, was, W, H, sx, sy, &left);
                if (TilesLeaveNothing(told, left)) {
                    std::printf("AlignCheck: %d placed where the searches put it (%d, %d), better overall than where "
                                "the pass found it, worse on some tiles, and the tiles leave nothing (%s)\n",
                                i, sx, sy, CheckCounts(check).text);
                    return;
                }
            }
            // A move the check finds clearly worse than where the pass found
            // the frame says nothing of which way a bright frame lies (see
            // below), unless it moves the frame a pixel only: the check cannot
            // tell a nearly white frame's placements a pixel apart.
            MP_AlignCheck back;
            const bool worse = searched && BrighterThanMaster(run, i) &&
                               !WithinAPixel(sx, sy, 0, 0) &&
                               StaysClearlyBetter(run, e->m_pusBuffer, was, r, toShot, back) && !back.stray;
            if (worse)
                searched = false;
            // A mostly clipped frame shares little with the master beyond its
            // clipped outline, which may lose a tile or two where the frame is
            // placed right: where the whole picture leans towards the searches'
            // plain shift and no more tiles see it worse than better, the frame
            // next to it in exposure, already placed, which shares more of its
            // detail, judges that shift by the same check. Where it sees it
            // clearly better, or the median bitmaps find that very shift (see
            // MedianBitmapsFindTheSearchedShift), and nothing below places the
            // frame, the shift stands (see CheckPlacements).
            if (searched && check.totalWins > check.totalLosses && check.tilesBetter >= check.tilesWorse) {
                LeaningShift l{sx, sy, SettledNeighbour(run, i, order), check, {}};
                if (l.onto >= 0 && run.series.m_vExposures[l.onto] != run.master &&
                    MP_UI_checkPlacement(run.series.m_vExposures[l.onto]->m_pusBuffer, was, e->m_pusBuffer, toShot, W,
                                         H, r.x1, r.y1, r.x2, r.y2, &l.next) == MP_ALIGN_OK &&
                    l.next.better && !l.next.stray)
                    leaning = l;
                else if ((l.medianOnto = MedianBitmapsFindTheSearchedShift(run, i, order, was, toShot, sx, sy)) >= 0)
                    leaning = l;
            }
            std::printf("AlignCheck: %d not clearly better where the searches put it (%s): frame back where "
                        "the pass found it\n",
                        i, CheckCounts(check).text);
            if (worse)
                std::printf("AlignCheck: %d the searches' move (%d, %d) is clearly worse than where the pass found it "
                            "(%s): it holds no plain translation back\n",
                            i, sx, sy, CheckCounts(back).text);
        }
        SendBack(run, i);
    }
    // The frame stands where the pass found it: a plain translation may
    // compete under the same check.
    int dx = 0, dy = 0;
    if (!temp || !MP_UI_findShiftByThresholdBitmaps(run.master->m_pusBuffer, e->m_pusBuffer, toShot, W, H, 6,
                                                    &dx, &dy) ||
        (dx == 0 && dy == 0)) {
        PlaceByMedianBitmapsAlone(run, i, order, toShot, temp);
        return;
    }
    // A bright, mostly clipped frame's bitmaps may follow the outline of
    // its clipped part far off, where its codes led the shift search
    // elsewhere: where the translation goes against the searches' move,
    // neither is sure enough to move it. Not so a dark frame: its crushed
    // part is noise, not an outline, and its translation has placed it
    // where the codes of its few levels led the search astray.
    // The frame next to it in exposure, already placed, shares its
    // detail: where the median bitmaps' move onto that frame does not go
    // against the searches' move either, it may stand there.
    if (searched && BrighterThanMaster(run, i) && GoesAgainst(dx, dy, sx, sy)) {
        char along[64];
        std::snprintf(along, sizeof along, "along the searches' move (%d, %d)", sx, sy);
        if (PlaceOntoNext(run, i, order, true, toShot, temp,
                          [&](int px, int py) { return GoesAgainst(px, py, sx, sy) ? nullptr : along; }))
            return;
        std::printf("AlignCheck: %d threshold bitmaps move (%d, %d) goes against the searches' move (%d, %d): "
                    "frame left where it is\n",
                    i, dx, dy, sx, sy);
        return;
    }
    MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
    SAlignRun::Rect r = ShiftedContent(dx, dy, W, H);
    MP_AlignCheck check;
    // The translation is weighed by the bitmaps it was found by: it is
    // held to them only where they count a good part of the picture, not
    // on the last levels of a nearly white or black frame, where they
    // follow its noise. Such a frame whose levels share no rank with the
    // master's is weighed by where its pixels holding detail fall, away
    // from its clipped levels' noise, and counts what it holds.
    const int checkCode = [&] {
        const MP_AlignShiftedScope moved(temp, e->m_pusBuffer, dx, dy, W, H);
        return MP_UI_checkPlacement(run.master->m_pusBuffer, e->m_pusBuffer, temp, toShot, W, H, r.x1, r.y1, r.x2,
                                    r.y2, &check);
    }();
    const bool checked = checkCode == MP_ALIGN_OK;
    const double counted = CountedShare(check, W, H);
    if (checked && check.better && !check.stray && counted < kLeastCountedForTranslation) {
        std::printf("AlignCheck: %d threshold bitmaps move (%d, %d) counts too little of the picture (%.1f %%): "
                    "frame left where it is\n",
                    i, dx, dy, 100.0 * counted);
        return;
    }
    if (!checked || !check.better) {
        std::printf("AlignCheck: %d threshold bitmaps move (%d, %d) not clearly better (%s): frame left where "
                    "it is\n",
                    i, dx, dy, CheckCounts(check).text);
        // The searches' own plain shift, which the check sent back, is
        // the very move the bitmaps find: two measures agree on it, and
        // the frame next to it in exposure, which shares more of its
        // detail than the master, judges it.
        // The threshold bitmaps' move onto that frame, where measured.
        std::optional<std::pair<int, int>> thresholdOntoNext;
        if (searched && dx == sx && dy == sy) {
            const int j = SettledNeighbour(run, i, order);
            MP_AlignCheck onNext;
            MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
            if (j >= 0 && ClearlyBetterOnto(run, i, j, temp, r, toShot, onNext)) {
                std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps, the searches' move as well, "
                            "clearly better onto frame %d (%s)\n",
                            i, dx, dy, j, CheckCounts(onNext).text);
                TakePlacement(run, i, temp, r);
                return;
            }
        } else {
            // Where the searches' shift lies within a pixel of the
            // bitmaps' move, the two measures nearly agree: a move onto
            // the neighbour within a pixel of both is a third.
            char threeWays[96];
            std::snprintf(threeWays, sizeof threeWays,
                          "within a pixel of the move they find onto the master and of the searches' (%d, %d)",
                          sx, sy);
            const bool nearSearch = searched && WithinAPixel(dx, dy, sx, sy);
            if (PlaceOntoNext(
                    run, i, order, false, toShot, temp,
                    [&](int px, int py) -> const char* {
                        if (px == dx && py == dy)
                            return "the move they find onto the master";
                        if (nearSearch && WithinAPixel(px, py, dx, dy) && WithinAPixel(px, py, sx, sy))
                            return threeWays;
                        // The tiles holding detail, against that frame,
                        // share nothing with the bitmaps: where they
                        // leave nothing of the move, two measures agree
                        // on it, as before the searches (a dark frame's
                        // few tiles as closely as there).
                        MP_AlignLeft onNext;
                        const int j = SettledNeighbour(run, i, order);
                        const bool told =
                            j >= 0 && MP_UI_measureWhatIsLeft(run.series.m_vExposures[j]->m_pusBuffer,
                                                              e->m_pusBuffer, W, H, px, py, &onNext);
                        return TilesOrFewLeaveNothing(told, onNext)
                                   ? "where the tiles holding detail leave nothing of it"
                                   : nullptr;
                    },
                    &thresholdOntoNext)) {
                // A frame far in exposure from the master, nearly all
                // clipped, shares little with it beyond its clipped
                // outline, and the check may not tell the move there: the
                // same bitmaps onto the frame next to it found the very
                // same move (or one within a pixel of it and of the
                // searches' shift), and that frame sees it clearly better
                // (the same check as above, where the searches' shift
                // agreed already).
                return;
            }
        }
        // A frame still where it was shot, which no measure onto the
        // master placed and whose searches' shift was not sent back
        // (that one is judged above), or was clearly worse than where the
        // pass found it (which says nothing): the median bitmaps onto the
        // frame next to it in exposure, which shares more of its detail (as a
        // median-threshold alignment places a frame onto the middle one,
        // nearer in exposure than our master may be), may still place
        // it, where that frame sees it clearly better.
        if (!searched && !run.moved[size_t(i)] &&
            PlaceOntoNext(run, i, order, true, toShot, temp, [&](int px, int py) {
                return AgreesWithThresholdOntoNext(i, SettledNeighbour(run, i, order), thresholdOntoNext, px, py)
                           ? "where no other measure moved it"
                           : nullptr;
            }))
            return;
        // Too few samples changed to weigh the move, every one of them
        // agreeing only moved: a lean all the same.
        const bool oneSided = checkCode == MP_ALIGN_NOINFORMATION && check.totalLosses == 0 && check.totalWins > 0;
        if ((checked || oneSided) && SettleOnLeaningTranslation(run, i, order, check, dx, dy, searched, sx, sy,
                                                                thresholdOntoNext, toShot, temp))
            return;
        if (!checked && PlaceByDecimatedMedianBitmaps(run, i, order, dx, dy, toShot, temp))
            return;
        if (checked && PlaceByHalvedCheck(run, i, order, check, dx, dy, toShot, temp))
            return;
        if (PlaceOntoNextByHalvedCheck(run, i, order, toShot, temp))
            return;
        // The frame stands as the pass found it: where the check weighed
        // the translation by ranks both share, it is the one to agree on.
        if (run.moved[size_t(i)]) {
            const std::pair<int, int> found(dx, dy);
            if (!SettleOnAgreedTranslation(run, i, was, toShot, temp, checked && !check.stray ? &found : nullptr) &&
                !searched && thresholdOntoNext)
                SettleOnTranslationOntoBoth(run, i, order, e->m_pusBuffer, toShot, temp, 0, 0, found,
                                            thresholdOntoNext);
        }
        return;
    }
    // Far in exposure from the master, a frame shares little with it beyond
    // its clipped (crushed) outline, which its bitmaps may line up with the
    // master's a repeat of the scene aside, clearly better on a few tiles:
    // the frame next to it in exposure, already placed, shares more of its
    // detail, and must not find it clearly better where it stands. Where the
    // move onto the master goes against the same bitmaps' move onto that
    // frame, one of more than a pixel, the frame stands at theirs where that
    // frame sees it clearly better, else where it stands.
    if (const int j = SettledNeighbour(run, i, order); j >= 0 && run.series.m_vExposures[j] != run.master) {
        MP_AlignCheck stays;
        if (StaysClearlyBetter(run, temp, e->m_pusBuffer, r, toShot, stays, run.series.m_vExposures[j]->m_pusBuffer)) {
            std::printf("AlignCheck: %d threshold bitmaps move (%d, %d) clearly better against the master (%s), but "
                        "frame %d finds it clearly better where it stands (%s): frame left where it is\n",
                        i, dx, dy, CheckCounts(check).text, j, CheckCounts(stays).text);
            return;
        }
        const auto against = [&](int px, int py) {
            return (std::abs(px) > 1 || std::abs(py) > 1) && GoesAgainst(dx, dy, px, py);
        };
        char along[96];
        std::snprintf(along, sizeof along, "where their move (%d, %d) onto the master goes against it", dx, dy);
        std::optional<std::pair<int, int>> onNext;
        std::optional<MP_AlignCheck> nextWeighed;
        if (PlaceOntoNext(run, i, order, false, toShot, temp,
                          [&](int px, int py) { return against(px, py) ? along : nullptr; }, &onNext,
                          &nextWeighed))
            return;
        // A move that frame itself weighs and does not see better than where
        // the frame stands, by the samples that change or by its tiles
        // apart, tells nothing against another: a dark frame's noise leads
        // the bitmaps onto it anywhere, where the master's check found the
        // frame clearly better at its own move. One the check cannot weigh
        // still goes against it.
        if (onNext && against(onNext->first, onNext->second)) {
            if (!nextWeighed || LeansByAny(*nextWeighed, true)) {
                std::printf("AlignCheck: %d threshold bitmaps move (%d, %d) onto the master goes against their move "
                            "(%d, %d) onto frame %d: frame left where it is\n",
                            i, dx, dy, onNext->first, onNext->second, j);
                if (AsThePassFoundIt(run, i))
                    run.againstNext[size_t(i)] = {j, onNext->first, onNext->second};
                return;
            }
            std::printf("AlignCheck: %d threshold bitmaps move (%d, %d) onto frame %d goes against their move (%d, "
                        "%d) onto the master, but frame %d does not lean towards it either\n",
                        i, onNext->first, onNext->second, j, dx, dy, j);
        }
        if (onNext && !WithinAPixel(onNext->first, onNext->second, dx, dy) &&
            NextJudgesBetweenMoves(run, i, j, dx, dy, onNext->first, onNext->second, toShot, temp))
            return;
        MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
    }
    // Where the searches left the frame, the tiles may place it the pixel
    // the bitmaps missed, as they may before the searches. They did not let
    // it stand there, so their move must not lose any of what the whole
    // picture gains by the bitmaps' own: a dark frame's grainy tiles near
    // the limit of their spread may lean a pixel aside.
    MP_AlignLeft left;
    bool told = MP_UI_measureWhatIsLeft(run.master->m_pusBuffer, e->m_pusBuffer, W, H, dx, dy, &left);
    const bool byTiles = CorrectByTiles(run, i, run.master->m_pusBuffer, toShot, "AlignCheck", "", told, dx, dy,
                                        temp, r, check, left, true);
    if (!byTiles && MediansOutweighThreshold(run, i, order, dx, dy, toShot, temp))
        return;
    std::printf("AlignCheck: %d moved (%d, %d) by threshold bitmaps%s (%s)\n", i, dx, dy,
                byTiles ? " and the tiles holding detail" : "", CheckCounts(check).text);
    TakePlacement(run, i, temp, r);
}

// Whether a nearly white or black frame moved into temp (content in r) from
// where it stands (was) leans towards the move by where its pixels holding
// detail fall, both on frame next and on the master: more samples and more
// tiles agree with the move than with where it stands (onNext, onMaster:
// the two checks).
bool StrayPixelsLeanOnBoth(const SAlignRun& run, const unsigned short* next, const unsigned short* was,
                           const unsigned short* temp, const SAlignRun::Rect& r, const uint16_t* toShot,
                           MP_AlignCheck& onNext, MP_AlignCheck& onMaster)
{
    const int W = int(run.w), H = int(run.h);
    return MP_UI_checkPlacementByStrayPixels(next, was, temp, toShot, W, H, r.x1, r.y1, r.x2, r.y2, &onNext) ==
               MP_ALIGN_OK &&
           LeansByAny(onNext, false) &&
           MP_UI_checkPlacementByStrayPixels(run.master->m_pusBuffer, was, temp, toShot, W, H, r.x1, r.y1, r.x2,
                                             r.y2, &onMaster) == MP_ALIGN_OK &&
           LeansByAny(onMaster, false);
}

// Frame i, nine tenths clipped or crushed or more and still where the pass
// found it, whose pixels holding detail move it (dx, dy) onto the master
// (temp holds it so moved, with content in r), which no check sees clearly
// better: such a frame may hold detail on a tile or two only, too few for
// any placement to be clearly better. Where the same pixels find the very
// same move onto the nearest frame placed between it and the master whose
// median holds detail (see SharingNeighbour), two pictures agree on it: it
// stands where both lean towards it. True when the frame moved.
bool PlaceWhereStrayPixelsAgree(SAlignRun& run, int i, const std::vector<int>& order, int dx, int dy,
                                const unsigned short* temp, const SAlignRun::Rect& r, const uint16_t* toShot)
{
    const int W = int(run.w), H = int(run.h);
    const int j = SharingNeighbour(run, i, order);
    if (j < 0 || run.series.m_vExposures[j] == run.master)
        return false;
    const unsigned short* was = run.passCopy[size_t(i)];
    const unsigned short* next = run.series.m_vExposures[j]->m_pusBuffer;
    int nx = 0, ny = 0;
    MP_AlignCheck onNext, master;
    if (!MP_UI_findShiftByStrayPixels(next, was, toShot, W, H, 6, &nx, &ny) || nx != dx || ny != dy ||
        !StrayPixelsLeanOnBoth(run, next, was, temp, r, toShot, onNext, master))
        return false;
    std::printf("AlignCheck: %d moved (%d, %d) by its pixels holding detail, the move they find onto frame %d as "
                "well: the master leans towards it (%s), and so does frame %d (%s)\n",
                i, dx, dy, j, CheckCounts(master).text, j, CheckCounts(onNext).text);
    TakePlacement(run, i, temp, r);
    return true;
}

// Frame i moved into temp (content in r) from where it stands (was), which
// the frame next to it in exposure sees clearly better (onNext): weighed the
// other way round against the master, where it was must not be clearly
// better (unless strayVetoes is false and the master can weigh it only by
// where its pixels holding detail fall). The log leads with weighed where
// that refuses the move, with placed where the frame takes it. True when
// the frame moved.
bool TakeUnlessBetterWhereItWas(SAlignRun& run, int i, const unsigned short* temp, const unsigned short* was,
                                const SAlignRun::Rect& r, const uint16_t* toShot, const MP_AlignCheck& onNext,
                                const char* weighed, const char* placed, bool strayVetoes = true)
{
    MP_AlignCheck back;
    if (StaysClearlyBetter(run, temp, was, r, toShot, back) && (strayVetoes || !back.stray)) {
        std::printf("AlignCheck: %d %s (%s), but where it was is clearly better against the master (%s): frame left "
                    "where it is\n",
                    i, weighed, CheckCounts(onNext).text, CheckCounts(back).text);
        return false;
    }
    std::printf("AlignCheck: %d %s (%s)\n", i, placed, CheckCounts(onNext).text);
    TakePlacement(run, i, temp, r);
    return true;
}

// Frame i, still where the pass found it, nine tenths clipped or crushed or
// more, whose pixels holding detail find no move onto the master: far from
// it in exposure, the frame's few unclipped pixels fall where the master is
// crushed as well (or the other way round), and the master cannot tell one
// place from another. The nearest placed frame between them whose median
// holds detail (see SharingNeighbour) shares those pixels' part of the
// scene: a median-threshold alignment places such a frame onto the
// bracket's middle frame by that measure alone. Where those pixels move the
// frame onto that frame, where they fall there and on the master both lean
// towards the move (more samples and more tiles agree with it than with
// where the frame stands), and the master's own check does not find the
// frame clearly better where it was, the frame stands there. Such a frame's
// outline is soft: the move may leave it a pixel or two short, against the
// tens of pixels where it was shot. was: the frame as the pass found it;
// temp receives it moved. True when it moved.
bool PlaceByStrayPixelsOntoSharing(SAlignRun& run, int i, const std::vector<int>& order, const unsigned short* was,
                                   const uint16_t* toShot, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    const int j = SharingNeighbour(run, i, order);
    if (j < 0 || run.series.m_vExposures[j] == run.master)
        return false;
    const unsigned short* next = run.series.m_vExposures[j]->m_pusBuffer;
    int dx = 0, dy = 0;
    if (!MP_UI_findShiftByStrayPixels(next, was, toShot, W, H, 6, &dx, &dy) || (dx == 0 && dy == 0))
        return false;
    MP_UI_shiftPicture(was, temp, W, H, dx, dy);
    const MP_AlignSteadyReference steadyMoved(temp, W, H, toShot);
    const SAlignRun::Rect r = ShiftedContent(dx, dy, W, H);
    MP_AlignCheck onNext, onMaster;
    if (!StrayPixelsLeanOnBoth(run, next, was, temp, r, toShot, onNext, onMaster))
        return false;
    char weighed[112], placed[512];
    std::snprintf(weighed, sizeof weighed, "its pixels holding detail move it (%d, %d) onto frame %d", dx, dy, j);
    std::snprintf(placed, sizeof placed,
                  "moved (%d, %d) by its pixels holding detail onto frame %d, where they find no move onto the "
                  "master: the master leans towards it (%s), and so does frame %d",
                  dx, dy, j, CheckCounts(onMaster).text, j);
    return TakeUnlessBetterWhereItWas(run, i, temp, was, r, toShot, onNext, weighed, placed);
}

// Frame i, still where the pass found it (was), which the check left there
// because the threshold bitmaps' move onto the master went against their
// move onto frame j next to it in exposure, which j leaned towards: the
// master, far in exposure, lines up the frame's clipped outline as readily
// elsewhere. A move its pixels holding detail find onto the master (temp
// holds the frame so moved, with content in r) more than a pixel from that
// move onto j meets it there, weighed by frame j: true, and the frame stays,
// where j leans towards its own move (as the check let that lean stand
// against the master's move).
bool NextLeansToItsOwnMove(SAlignRun& run, int i, int dx, int dy, const unsigned short* was,
                           const unsigned short* temp, const SAlignRun::Rect& r, const uint16_t* toShot)
{
    const SAlignRun::MoveOntoNext& own = run.againstNext[size_t(i)];
    if (own.j < 0 || WithinAPixel(dx, dy, own.dx, own.dy))
        return false;
    const int W = int(run.w), H = int(run.h);
    const SpareBlock there(run);
    if (!there.data())
        return false;
    MP_UI_shiftPicture(was, there.data(), W, H, own.dx, own.dy);
    const SAlignRun::Rect both = BothHold(r, ShiftedContent(own.dx, own.dy, W, H));
    MP_AlignCheck check;
    if (MP_UI_checkPlacement(run.series.m_vExposures[own.j]->m_pusBuffer, temp, there.data(), toShot, W, H, both.x1,
                             both.y1, both.x2, both.y2, &check) != MP_ALIGN_OK ||
        !LeansByAny(check, true))
        return false;
    std::printf("AlignCheck: %d its pixels holding detail move it (%d, %d), but frame %d leans towards the "
                "threshold bitmaps' move (%d, %d) onto it, which their move onto the master went against (%s): "
                "frame left where it is\n",
                i, dx, dy, own.j, own.dx, own.dy, MP_AlignCheckCounts(check, "at that move", "at theirs").text);
    return true;
}

// Frame i, still where the pass found it, moved by its pixels holding
// detail alone (see MP_UI_findShiftByStrayPixels) where it is nine tenths
// clipped or crushed or more, the frame next to it in exposure, already
// placed, finds the move clearly better by where those pixels fall, and the
// master does not find it clearly worse (or see PlaceWhereStrayPixelsAgree).
// True when the frame moved.
bool PlaceByStrayPixels(SAlignRun& run, int i, const std::vector<int>& order, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    const unsigned short* was = run.passCopy[size_t(i)];
    const int j = SettledNeighbour(run, i, order);
    if (!temp || j < 0 || run.series.m_vExposures[j] == run.master || !AsThePassFoundIt(run, i))
        return false;
    const uint16_t* toShot = ToShot(run, i);
    int dx = 0, dy = 0;
    if (!MP_UI_findShiftByStrayPixels(run.master->m_pusBuffer, was, toShot, W, H, 6, &dx, &dy) ||
        (dx == 0 && dy == 0))
        return PlaceByStrayPixelsOntoSharing(run, i, order, was, toShot, temp);
    MP_UI_shiftPicture(was, temp, W, H, dx, dy);
    // The moved copy stays as it is through the checks below, which weigh
    // it against the next frame, the master and where the frame was: what
    // they make of it, read through the frame's curve, is made once.
    const MP_AlignSteadyReference steadyMoved(temp, W, H, toShot);
    const SAlignRun::Rect r = ShiftedContent(dx, dy, W, H);
    MP_AlignCheck onNext;
    if (MP_UI_checkPlacementByStrayPixels(run.series.m_vExposures[j]->m_pusBuffer, was, temp, toShot, W, H, r.x1,
                                          r.y1, r.x2, r.y2, &onNext) != MP_ALIGN_OK ||
        !onNext.better)
        return PlaceWhereStrayPixelsAgree(run, i, order, dx, dy, temp, r, toShot);
    if (NextLeansToItsOwnMove(run, i, dx, dy, was, temp, r, toShot))
        return false;
    char weighed[96], placed[128];
    std::snprintf(weighed, sizeof weighed, "its pixels holding detail move it (%d, %d), clearly better onto frame %d",
                  dx, dy, j);
    std::snprintf(placed, sizeof placed,
                  "moved (%d, %d) by its pixels holding detail, clearly better onto frame %d by where they fall", dx,
                  dy, j);
    return TakeUnlessBetterWhereItWas(run, i, temp, was, r, toShot, onNext, weighed, placed);
}

// Frame i, still where it was shot after every measure above (a frame far
// in exposure from the master, nearly all clipped or crushed, shares too
// little with it for any check against it to tell where the frame belongs,
// and onto the frame next to it the tiles hold too little detail to say):
// the frame next to it in exposure, already placed, shares more of it. Where
// the threshold bitmaps move the frame onto that frame and that frame sees
// the move overwhelmingly better than where the frame was shot, ten samples
// to one, on three tiles apart or more and worse on none, and the master
// does not find it clearly better where it was, the frame stands there. A
// move the clipped outline lines up with a repeat of the scene, or with the
// noise of a crushed frame, agrees on a few tiles only, and loses samples
// where the frame's detail falls aside. A bracket shot from a tripod has no
// placed frame to weigh against. True when the frame moved.
bool PlaceOverwhelminglyOntoNext(SAlignRun& run, int i, const std::vector<int>& order, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    CExposure* e = run.series.m_vExposures[i];
    if (!temp || e == run.master || run.moved[size_t(i)] || !e->m_pusBuffer)
        return false;
    const int j = SettledNeighbour(run, i, order);
    if (j < 0 || run.series.m_vExposures[j] == run.master)
        return false;
    const uint16_t* toShot = ToShot(run, i);
    int dx = 0, dy = 0;
    if (!MP_UI_findShiftByThresholdBitmaps(run.series.m_vExposures[j]->m_pusBuffer, e->m_pusBuffer, toShot, W, H, 6,
                                           &dx, &dy) ||
        (dx == 0 && dy == 0))
        return false;
    MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
    // The moved copy stays as it is through both checks: what they make of
    // it is made once.
    const MP_AlignSteadyReference steadyMoved(temp, W, H, toShot);
    const SAlignRun::Rect r = ShiftedContent(dx, dy, W, H);
    MP_AlignCheck onNext;
    if (!ClearlyBetterOnto(run, i, j, temp, r, toShot, onNext) || !onNext.apart ||
        onNext.tilesBetter < kLeastTilesOntoNext || onNext.tilesWorse > 0 ||
        double(onNext.totalWins) < kOverwhelmingOntoNext * double(onNext.totalLosses))
        return false;
    char weighed[96], placed[128];
    std::snprintf(weighed, sizeof weighed, "threshold bitmaps move (%d, %d) overwhelmingly better onto frame %d", dx,
                  dy, j);
    std::snprintf(placed, sizeof placed,
                  "moved (%d, %d) by threshold bitmaps onto frame %d, where nothing else placed it, overwhelmingly "
                  "better there",
                  dx, dy, j);
    // Overwhelmingly better by the ranks it shares with that frame, with no
    // tile against it, the move outweighs a master far from the frame in
    // exposure that can weigh it only by its few pixels holding detail:
    // those preferred a white frame 16 pixels off where it was shot.
    return TakeUnlessBetterWhereItWas(run, i, temp, e->m_pusBuffer, r, toShot, onNext, weighed, placed, false);
}

// The second frame that must find the move of frame i's pixels holding
// detail found on frame j next to it (see PlaceByCover): the nearest placed
// one farther from it whose median holds detail, else the master (-1: j is
// the master, and no other frame tells).
int CoverWitness(const SAlignRun& run, int i, int j, const std::vector<int>& order)
{
    const int second = SharingNeighbour(run, i, order);
    if (second >= 0 && second != j)
        return second;
    return run.series.m_vExposures[j] == run.master ? -1 : int(run.series.m_vExposures.indexOf(run.master));
}

// Whether frame i is clearly better where it stands than moved into temp
// (content in r, the part both hold), by the check against frame j next to
// it, already placed, or against the master; with nextOverrules, not by the
// master's where frame j sees the move clearly better. back: the counts.
bool StandsClearlyBetter(const SAlignRun& run, int i, int j, const unsigned short* temp, const SAlignRun::Rect& r,
                         const uint16_t* toShot, bool nextOverrules, MP_AlignCheck& back)
{
    const unsigned short* next = run.series.m_vExposures[j]->m_pusBuffer;
    const unsigned short* now = run.series.m_vExposures[i]->m_pusBuffer;
    if (StaysClearlyBetter(run, temp, now, r, toShot, back, next))
        return true;
    if (run.series.m_vExposures[j] == run.master)
        return false;
    MP_AlignCheck onNext;
    if (nextOverrules &&
        MP_UI_checkPlacement(next, now, temp, toShot, int(run.w), int(run.h), r.x1, r.y1, r.x2, r.y2, &onNext) ==
            MP_ALIGN_OK &&
        onNext.better)
        return false;
    return StaysClearlyBetter(run, temp, now, r, toShot, back);
}

// Frame i takes the move of its pixels holding detail in temp (content in r,
// weighed on checked) unless StandsClearlyBetter refuses it; the log says
// taken, or tried and why it was refused.
bool TakeCoverMove(SAlignRun& run, int i, int j, const unsigned short* temp, const SAlignRun::Rect& r,
                   const SAlignRun::Rect& checked, const uint16_t* toShot, bool nextOverrules, const char* tried,
                   const char* taken)
{
    MP_AlignCheck back;
    if (StandsClearlyBetter(run, i, j, temp, checked, toShot, nextOverrules, back)) {
        std::printf("AlignCheck: %s is clearly better (%s): frame left where it is\n", tried, CheckCounts(back).text);
        return false;
    }
    std::printf("AlignCheck: %s\n", taken);
    TakePlacement(run, i, temp, r);
    return true;
}

// Frame i, nine tenths clipped or crushed or more and still where it was
// shot after every measure above: a wholly white frame keeps a few hundred
// pixels holding detail, too few for any check to tell one placement from
// another, and their own rank against the master's (see
// MP_UI_findShiftByStrayPixels) fits the master's dark parts a few pixels
// either way alike. The frame next to it in exposure, already placed (or the
// master), shows the same part of the scene with detail: where the frame's
// unclipped pixels lie on that frame's darkest of the same share (brightest,
// for a nearly black frame) clearly more than where the frame stands (see
// MP_UI_findShiftByCover), it stands there, unless a frame farther from it
// that shows those parts as well finds another move, that frame's check finds
// it clearly better where it was, or the master's does and that frame's does
// not see the move clearly better: a frame whose few unclipped pixels lie in
// a texture (grass, whose blue the brightest frame alone leaves unclipped)
// may line them up with some frame's darkest elsewhere, which another frame
// or the checks then refuse. True when it moved.
bool PlaceByCover(SAlignRun& run, int i, const std::vector<int>& order, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    CExposure* e = run.series.m_vExposures[i];
    if (!temp || e == run.master || run.moved[size_t(i)] || !e->m_pusBuffer || !AsThePassFoundIt(run, i))
        return false;
    int j = SettledNeighbour(run, i, order);
    if (j < 0)
        return false;
    const uint16_t* toShot = ToShot(run, i);
    int dx = 0, dy = 0;
    MP_AlignCover cover;
    bool found = MP_UI_findShiftByCover(run.series.m_vExposures[j]->m_pusBuffer, e->m_pusBuffer, toShot, W, H,
                                        kCoverReach, &dx, &dy, &cover);
    // The frame next to it may stand off itself (nearly as clipped, turned,
    // and placed only roughly by its own few pixels holding detail): where
    // the frame's pixels cover its darkest (brightest) nowhere clearly, the
    // next placed frame between it and the master, which shows the same
    // part of the scene, tells instead.
    if (!found && cover.counted > 0 && run.series.m_vExposures[j] != run.master) {
        const int nearer = SettledNeighbour(run, j, order);
        if (nearer >= 0 && run.series.m_vExposures[nearer] != run.master &&
            MP_UI_findShiftByCover(run.series.m_vExposures[nearer]->m_pusBuffer, e->m_pusBuffer, toShot, W, H,
                                   kCoverReach, &dx, &dy, &cover)) {
            found = true;
            j = nearer;
        }
    }
    // Where what the pixels cover peaks away from staying, but not clearly
    // enough to move the frame, the median-threshold alignment's own bitmaps
    // (decimated, by the blue-first grey) onto the master, a measure that
    // shares nothing with the cover, finding a move within a pixel of that
    // peak stand for the clear peak: the frame goes to their move, still
    // held to the second frame's cover and the checks below. That
    // alignment alone throws a nearly white frame far off more often than it
    // places one; the cover alone cannot tell a peak from its noise.
    bool agreed = false;
    if (found && dx == 0 && dy == 0 && !WithinAPixel(cover.bestDx, cover.bestDy, 0, 0)) {
        int bx = 0, by = 0;
        if (MP_UI_findShiftByDecimatedMedianBitmaps(run.master->m_pusBuffer, e->m_pusBuffer, toShot, W, H, 6, &bx,
                                                    &by, true) &&
            WithinAPixel(bx, by, cover.bestDx, cover.bestDy)) {
            dx = bx;
            dy = by;
            agreed = true;
        }
    }
    if (!found || (dx == 0 && dy == 0))
        return false;
    // A second frame that shows those parts, farther from the frame in
    // exposure: the nearest placed one whose median holds detail, else the
    // master. Where its cover can tell, it must find the same move within
    // two pixels (the two frames' darkest differ a little), not another one
    // or staying: a move that one frame's darkest fit by chance the other
    // does not.
    const int second = CoverWitness(run, i, j, order);
    int sx = 0, sy = 0;
    MP_AlignCover other;
    const bool told = second >= 0 && MP_UI_findShiftByCover(run.series.m_vExposures[second]->m_pusBuffer,
                                                            e->m_pusBuffer, toShot, W, H, kCoverReach, &sx, &sy,
                                                            &other);
    if (told && std::max(std::abs(sx - dx), std::abs(sy - dy)) > kCoverAgreement) {
        std::printf("AlignCheck: %d moved (%d, %d) by what its pixels holding detail cover on frame %d (%lld of %lld, "
                    "%lld where it was), but on frame %d by (%d, %d): frame left where it is\n",
                    i, dx, dy, j, (long long)cover.best, (long long)cover.counted, (long long)cover.stay, second, sx,
                    sy);
        return false;
    }
    // Where no second frame tells, the cover must peak clearly where it
    // puts the frame.
    if (!told && !agreed && double(cover.best) < kCoverClearPeak * double(cover.away)) {
        std::printf("AlignCheck: %d moved (%d, %d) by what its pixels holding detail cover on frame %d (%lld of %lld, "
                    "%lld where it was), which no other frame tells, but %lld well away from it: frame left where it "
                    "is\n",
                    i, dx, dy, j, (long long)cover.best, (long long)cover.counted, (long long)cover.stay,
                    (long long)cover.away);
        return false;
    }
    MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
    const MP_AlignSteadyReference steadyMoved(temp, W, H, toShot);
    const SAlignRun::Rect r = ShiftedContent(dx, dy, W, H);
    char covered[160];
    std::snprintf(covered, sizeof covered,
                  "%lld of %lld of its pixels holding detail on frame %d's %s, %lld where it was",
                  (long long)cover.best, (long long)cover.counted, j, cover.side > 0 ? "darkest" : "brightest",
                  (long long)cover.stay);
    char tried[256], taken[320];
    std::snprintf(tried, sizeof tried, "%d moved (%d, %d) by what its pixels holding detail cover (%s), but where it "
                  "was", i, dx, dy, covered);
    if (agreed)
        std::snprintf(taken, sizeof taken, "%d moved (%d, %d) by the decimated median bitmaps by the blue-first grey, "
                      "where what its pixels holding detail cover peaks within a pixel of it (%s)", i, dx, dy, covered);
    else
        std::snprintf(taken, sizeof taken, "%d moved (%d, %d) by what its pixels holding detail cover, where nothing "
                      "else placed it (%s)", i, dx, dy, covered);
    return TakeCoverMove(run, i, j, temp, r, r, toShot, true, tried, taken);
}

// The whole-pixel move (mx, my) that took frame i from where the pass found
// it to where it stands, read off the part it still holds content in (see
// ShiftedContent) and true only where that move of the pass's copy, made in
// temp, is the very picture it stands as.
bool WholeMoveSinceThePass(const SAlignRun& run, int i, unsigned short* temp, int& mx, int& my)
{
    const int W = int(run.w), H = int(run.h);
    const unsigned short* was = run.passCopy[size_t(i)];
    const SAlignRun::Rect& r = run.frameRect[size_t(i)];
    if (!was || !temp)
        return false;
    mx = r.x1 > 0 ? -r.x1 : W - r.x2;
    my = r.y1 > 0 ? -r.y1 : H - r.y2;
    const SAlignRun::Rect moved = ShiftedContent(mx, my, W, H);
    if (moved.x1 != r.x1 || moved.y1 != r.y1 || moved.x2 != r.x2 || moved.y2 != r.y2)
        return false;
    MP_UI_shiftPicture(was, temp, W, H, mx, my);
    return MP_UI_samePicture(temp, run.series.m_vExposures[i]->m_pusBuffer, W, H);
}

// A frame nine tenths clipped or crushed or more that a plain whole-pixel
// move placed (a search, the threshold bitmaps, its stray pixels): its codes
// hold little beyond its clipped outline, which such a measure may fit a
// few pixels off. Where what its pixels holding detail cover, as it stands,
// is most two to 16 pixels on, on the frame next to it in exposure, already
// placed, and on the second frame PlaceByCover asks the very same move, the
// frame goes on by it, unless the check against that frame or the master
// finds it clearly better where it stands. Near where a measure put it the
// best need not beat staying by the margin a move from where it was shot
// must; two frames finding the same move to the pixel stand for that (the
// two of a frame turned against them differ by a pixel or so, and a
// whole-pixel move cannot finish a turn). A frame turned or scaled is left.
// True when it moved.
bool RefineByCover(SAlignRun& run, int i, const std::vector<int>& order, unsigned short* temp)
{
    const int W = int(run.w), H = int(run.h);
    CExposure* e = run.series.m_vExposures[i];
    if (!temp || e == run.master || !run.moved[size_t(i)] || run.bent[size_t(i)] || !e->m_pusBuffer ||
        run.neitherSide[size_t(i)])
        return false;
    const int j = SettledNeighbour(run, i, order);
    if (j < 0)
        return false;
    const unsigned short* next = run.series.m_vExposures[j]->m_pusBuffer;
    const uint16_t* toShot = ToShot(run, i);
    MP_AlignCover cover;
    if (!MP_UI_findShiftByCover(next, e->m_pusBuffer, toShot, W, H, kCoverReach, nullptr, nullptr, &cover)) {
        run.neitherSide[size_t(i)] = cover.side == 0;
        return false;
    }
    const int dx = cover.bestDx, dy = cover.bestDy;
    const int off = std::max(std::abs(dx), std::abs(dy));
    if (off < 2 || off > kCoverRefinement)
        return false;
    const int second = CoverWitness(run, i, j, order);
    MP_AlignCover other;
    if (second < 0 || !MP_UI_findShiftByCover(run.series.m_vExposures[second]->m_pusBuffer, e->m_pusBuffer, toShot,
                                              W, H, kCoverReach, nullptr, nullptr, &other))
        return false;
    if (other.bestDx != dx || other.bestDy != dy)
        return false;
    // Moved on from where the pass found it where a whole-pixel move took it
    // from there, so that the crop loses no more than the whole move
    // uncovers; else from where it stands.
    const SAlignRun::Rect& was = run.frameRect[size_t(i)];
    int mx = 0, my = 0;
    SAlignRun::Rect r{};
    if (WholeMoveSinceThePass(run, i, temp, mx, my)) {
        MP_UI_shiftPicture(run.passCopy[size_t(i)], temp, W, H, mx + dx, my + dy);
        r = ShiftedContent(mx + dx, my + dy, W, H);
    } else {
        MP_UI_shiftPicture(e->m_pusBuffer, temp, W, H, dx, dy);
        r = SAlignRun::Rect{std::max(0, was.x1 - dx), std::max(0, was.y1 - dy), std::min(W, was.x2 - dx),
                            std::min(H, was.y2 - dy)};
    }
    const SAlignRun::Rect both = BothHold(r, was);
    if (both.x1 >= both.x2 || both.y1 >= both.y2)
        return false;
    const MP_AlignSteadyReference steadyMoved(temp, W, H, toShot);
    char tried[256], taken[256];
    std::snprintf(tried, sizeof tried, "%d moved on (%d, %d) by what its pixels holding detail cover on frame %d, but "
                  "where it stands", i, dx, dy, j);
    std::snprintf(taken, sizeof taken, "%d moved on (%d, %d) by what its pixels holding detail cover (%lld of %lld on "
                  "frame %d's %s, %lld where it stood; the same move on frame %d)", i, dx, dy, (long long)cover.best,
                  (long long)cover.counted, j, cover.side > 0 ? "darkest" : "brightest", (long long)cover.stay,
                  second);
    return TakeCoverMove(run, i, j, temp, r, both, toShot, false, tried, taken);
}

// Where the pass found frame i stays as it is through the last check (the
// pass's copy is never written there), which weighs many placements of the
// frame against it: what the checks make of it, read through the frame's
// curve, is kept for the next ones while the scope lives.
MP_AlignSteadyReference KeepWhereThePassFoundIt(SAlignRun& run, int i)
{
    const unsigned short* was = run.passCopy[size_t(i)];
    return MP_AlignSteadyReference(was, int(run.w), int(run.h), was ? ToShot(run, i) : nullptr);
}

// Every frame as it stands through the last check, as the reference its
// neighbours are weighed against and, where it is re-exposed, read back
// through its curve as the frame checked: it changes only where it takes a
// placement or goes back where the pass found it, copies that forget what
// was kept of it. Scopes end in the reverse order of their start.
class SteadyFrames {
public:
    explicit SteadyFrames(SAlignRun& run)
    {
        for (int i = 0; i < run.listSize; ++i) {
            const unsigned short* frame = run.series.m_vExposures[i]->m_pusBuffer;
            if (!frame || run.series.m_vExposures[i] == run.master)
                continue;
            m_kept.push_back(std::make_unique<MP_AlignSteadyReference>(frame, int(run.w), int(run.h)));
            if (const uint16_t* toShot = ToShot(run, i))
                m_kept.push_back(std::make_unique<MP_AlignSteadyReference>(frame, int(run.w), int(run.h), toShot));
        }
    }
    ~SteadyFrames()
    {
        while (!m_kept.empty())
            m_kept.pop_back();
    }
    SteadyFrames(const SteadyFrames&) = delete;
    SteadyFrames& operator=(const SteadyFrames&) = delete;

private:
    std::vector<std::unique_ptr<MP_AlignSteadyReference>> m_kept;
};

void CheckPlacements(SAlignRun& run)
{
    const double t0 = MP_UI_GetActualTime();
    const int W = int(run.w), H = int(run.h);
    auto* temp = run.areas.empty() ? nullptr : reinterpret_cast<unsigned short*>(run.areas.front());
    const std::vector<int> order = DarkestFirst(run);
    const SteadyFrames steadyFrames(run);
    run.checked.assign(size_t(run.listSize), 0);
    run.unconfirmed.assign(size_t(run.listSize), 0);
    run.againstNext.assign(size_t(run.listSize), {});
    // Out from the master, a frame far from it in exposure is weighed once
    // the frame next to it, which shares more of its detail, stands where
    // the check leaves it.
    OutFromMaster(run, order, [&](int, int i) {
        // A frame searched only for the turn its translation may have left
        // stands at that translation where the searches found none: every
        // other move of theirs goes back, and nothing later weighs it again.
        if (size_t(i) < run.turnSought.size() && run.turnSought[size_t(i)] && !run.bent[size_t(i)]) {
            if (run.passCopy[size_t(i)] && !AsThePassFoundIt(run, i)) {
                std::printf("AlignCheck: %d no turn found from its translation, which its tiles did not settle: "
                            "frame back where the translation put it\n",
                            i);
                SendBack(run, i);
            }
            std::free(std::exchange(run.passCopy[size_t(i)], nullptr));
            run.skip[size_t(i)] = 1;
            run.checked[size_t(i)] = 1;
            return;
        }
        const MP_AlignSteadyReference steadyWas = KeepWhereThePassFoundIt(run, i);
        std::optional<LeaningShift> leaning;
        CheckPlacement(run, i, order, temp, leaning);
        run.checked[size_t(i)] = 1;
        // The searches' plain shift that the check sent back stands where
        // nothing else placed the frame, which stays where the pass found it.
        if (!leaning || !temp || !AsThePassFoundIt(run, i))
            return;
        // The frame next to it, which saw the searches' shift clearly
        // better, judges it against the same bitmaps' shift onto it where
        // the two lie more than a pixel apart.
        if (const int j = leaning->onto; j >= 0 && run.series.m_vExposures[j] != run.master) {
            int nx = 0, ny = 0;
            if (MP_UI_findShiftByThresholdBitmaps(run.series.m_vExposures[j]->m_pusBuffer, run.passCopy[size_t(i)],
                                                  ToShot(run, i), W, H, 6, &nx, &ny, false) &&
                !WithinAPixel(nx, ny, leaning->dx, leaning->dy) &&
                NextJudgesBetweenMoves(run, i, j, leaning->dx, leaning->dy, nx, ny, ToShot(run, i), temp,
                                       "the searches' shift"))
                return;
        }
        MP_UI_shiftPicture(run.passCopy[size_t(i)], temp, W, H, leaning->dx, leaning->dy);
        if (leaning->medianOnto >= 0)
            std::printf("AlignCheck: %d placed where the searches put it (%d, %d) after all, where nothing else "
                        "placed it: the master leans towards it (%s) and the median bitmaps onto %s%d find the very "
                        "same move\n",
                        i, leaning->dx, leaning->dy, CheckCounts(leaning->master).text,
                        run.series.m_vExposures[leaning->medianOnto] == run.master ? "the master, frame " : "frame ",
                        leaning->medianOnto);
        else
            std::printf("AlignCheck: %d placed where the searches put it (%d, %d) after all, where nothing else "
                        "placed it: the master leans towards it (%s) and frame %d sees it clearly better (%s)\n",
                        i, leaning->dx, leaning->dy, CheckCounts(leaning->master).text, leaning->onto,
                        CheckCounts(leaning->next).text);
        TakePlacement(run, i, temp, ShiftedContent(leaning->dx, leaning->dy, W, H));
    });
    // Where no frame of the bracket moved but those whose move nothing could
    // weigh, the bracket was likely shot from a tripod, and such a move is
    // more likely the codes of a nearly white or black frame following its
    // clipped outline than the camera's: it goes back.
    bool othersMoved = false;
    for (int j = 0; j < run.listSize && !othersMoved; ++j)
        othersMoved = run.moved[size_t(j)] && !run.unconfirmed[size_t(j)];
    for (int i = 0; i < run.listSize && !othersMoved; ++i) {
        if (!run.unconfirmed[size_t(i)] || !run.passCopy[size_t(i)])
            continue;
        std::printf("AlignCheck: %d the bitmaps cannot tell its placement from where the pass found it, and no "
                    "other frame of the bracket was moved: frame back where the pass found it\n",
                    i);
        SendBack(run, i);
    }
    // A frame nearly all clipped (or crushed) that nothing placed: its pixels
    // holding detail may place it onto the master where they fall clearly
    // better onto a frame nearer in exposure, already placed, which shares
    // more of them (a median-threshold alignment places such a frame by
    // that measure alone, onto the bracket's middle frame).
    for (int i = 0; i < run.listSize; ++i) {
        const MP_AlignSteadyReference steadyWas = KeepWhereThePassFoundIt(run, i);
        PlaceByStrayPixels(run, i, order, temp);
    }
    // Then a frame nothing placed, weighed against the frame next to it
    // alone, going out from the master, so that a frame placed here may be
    // the next one's neighbour.
    OutFromMaster(run, order, [&](int, int i) { PlaceOverwhelminglyOntoNext(run, i, order, temp); });
    // Last, a frame nearly all clipped or crushed that nothing placed, by
    // what its pixels holding detail cover on the frame next to it, and one
    // a plain move placed, finished by the same, going out from the master
    // so that a frame placed here may be the next one's.
    OutFromMaster(run, order, [&](int, int i) {
        if (!PlaceByCover(run, i, order, temp))
            RefineByCover(run, i, order, temp);
    });
    std::printf("%11.4f ms AlignCheck Gesamt\n", MP_UI_CalcTimeDifference(t0));
    std::fflush(stdout);
}

// ---- one pass: the master's codes, every stage, the crop ------------------------------------
// False when a crop lost the master (it never does): nothing is left to
// align against.
bool RunPass(SAlignRun& run, int pass)
{
    // Only a pass with an exposure left to align compares anything with
    // the master's codes; the master never changes, so they hold until a
    // crop cuts it.
    if (!run.masterCodesMade && !NothingLeft(run) && run.CodeScratch()) {
        run.masterCodesMade = true;
        float t17 = 0.0f, t50 = 0.0f, t83 = 0.0f;
        MP_convertToMTB(run.master->m_pusBuffer, run.codes, int(run.w), int(run.h), &t17, &t50, &t83);
        MP_smoothMTB(2, int(run.w), int(run.h), run.codes, run.CodeScratch());
    }

    std::fill(run.improved.begin(), run.improved.end(), 0);
    for (MP_AlignCodeCache& c : run.codeCaches)
        c.Invalidate();
    run.x1 = 0;
    run.y1 = 0;
    run.x2 = int(run.w);
    run.y2 = int(run.h);

    {
        // The master stays as it is until the crop: every check and
        // translation of the pass weighed against it shares what they make
        // of it.
        const MP_AlignSteadyReference steadyMaster(run.master->m_pusBuffer, int(run.w), int(run.h));
        if ((run.stageOn[eStageRotate] || run.stageOn[eStageShift] || run.stageOn[eStageZoom]) &&
            !run.stageOn[eStageDetail] && !run.stageOn[eStageMicro])
            SkipFramesInPlace(run, pass);

        for (int i = 0; i < run.listSize; ++i)
            if (run.Eligible(run.series.m_vExposures[i]) && !run.skip[size_t(i)])
                ReExposeForSearch(run, i);

        KeepPassCopies(run);
        for (int i = 0; i < int(run.translated.size()); ++i)
            if (run.translated[size_t(i)])
                run.frameRect[size_t(i)] = run.translatedRect[size_t(i)];
        for (int s = 0; s < eStageDetail; ++s)
            RunStage(run, s, pass);
        CheckPlacements(run);
        FreePassCopies(run);
    }
    for (const SAlignRun::Rect& r : run.frameRect) {
        run.x1 = std::max(run.x1, r.x1);
        run.y1 = std::max(run.y1, r.y1);
        run.x2 = std::min(run.x2, r.x2);
        run.y2 = std::min(run.y2, r.y2);
    }
    for (int s = eStageDetail; s < eStageCount; ++s)
        RunStage(run, s, pass);

    if (MP_align_skip_on_no_change == 1)
        for (int i = 0; i < run.listSize; ++i)
            if (!run.improved[size_t(i)])
                run.skip[size_t(i)] = 1;

    if (run.autoCrop && (run.x1 > 0 || run.y1 > 0 || run.x2 < int(run.w) || run.y2 < int(run.h)))
        CropEmptiedBorders(run);

    const float* a = run.average;
    std::printf("Alignment Pass %d - avg.Improvement S:%6.4f R:%6.4f Z:%6.4f D:%6.4f M:%6.4f\n", pass,
                double(a[eStageShift]), double(a[eStageRotate]), double(a[eStageZoom]), double(a[eStageDetail]),
                double(a[eStageMicro]));
    std::fflush(stdout);
    run.overall += a[eStageShift] + a[eStageRotate] + a[eStageZoom] + a[eStageDetail] + a[eStageMicro];
    return run.master && run.master->m_pusBuffer;
}

// Whether the run changed any picture: a move, a round trip of a nearly
// black or white exposure, or a crop.
bool PicturesChanged(const SAlignRun& run)
{
    return run.cropped || std::find(run.moved.begin(), run.moved.end(), 1) != run.moved.end();
}

// ---- synthetic exposures and previews renewed ----------------------------------------------
// Only where the pictures changed: a crop changes all of them (the synthetic
// exposures follow the master), otherwise just the exposures that moved.
void RenewPreviews(SAlignRun& run)
{
    if (!PicturesChanged(run))
        return;
    Report(Tr("Erstelle Preview Belichtungsreihe"), 0);
    MP_UI_SetTime();
    const double tPreview = MP_UI_GetActualTime();
    const int T2 = MP_UI_getPossibleThreadsFromMemorySize(int(run.w), int(run.h), 0);
    std::cout << "Using up to " << T2 << " threads at 32BIT" << std::endl;
    {
        CAlignmentScheduler scheduler(T2);
        for (int i = 0; i < run.series.m_vExposures.size(); ++i) {
            CExposure* e = run.series.m_vExposures[i];
            const bool changed = run.cropped || (i < int(run.moved.size()) && run.moved[size_t(i)]);
            if (!changed)
                continue;
            if (e->m_bSynthetic && run.master && run.master->m_pusBuffer && e->m_pusBuffer)
                ReExpose(run.master->m_pusBuffer, e->m_pusBuffer, run.w, run.h, run.params, 0.5f,
                         e->m_fExposureValue);
            CAlignmentThread* job = scheduler.Enqueue(eRecalcPreview);
            job->m_pExposure = e;
        }
        scheduler.Process();
    }
    std::printf("%11.4f ms build Preview exposure\n", MP_UI_CalcTimeDifference(tPreview));
    std::fflush(stdout);
}

}  // namespace

bool CExposureSeries::Align(int firstDetailPass, bool shift, bool rotate, bool zoom, bool detail, bool microDetail,
                            float searchRadius, float accuracy, bool autoCrop, int interpolation, bool multiPass,
                            CExposure* target, bool /*unused*/)
{
    // The master's code image and every search run their passes in row
    // bands on all cores: the stages' jobs run one after another on this
    // thread, so no other thread queues bands meanwhile.
    const MP_AlignBandScope bands;
    // Every pass ends with a check of each searched move that the searches
    // do not share: a move their own duels found clearly better than where
    // the frame stood goes to it, even on a dark frame whose codes agree with
    // the master's on less than half of the picture, which no move would
    // otherwise reach.
    const MP_AlignCheckedScope checked;
    SAlignRun run(*this, SeriesAlignServices(), target);
    run.firstDetailPass = firstDetailPass;
    run.searchRadius = searchRadius;
    run.accuracy = accuracy;
    run.autoCrop = autoCrop;
    run.interpolation = interpolation;
    const bool stageOn[eStageCount] = {rotate, shift, zoom, detail, microDetail};
    std::copy(stageOn, stageOn + eStageCount, run.stageOn);

    // ---- set-up -----------------------------------------------------------------------------
    const double tSetup = MP_UI_GetActualTime();
    HDRProgressThread::OpenCategory(kAlignCategory, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildausrichtung"));

    MP_UI_SetAlignQualityValues(unsigned(RawDevelopmentOptions().GetAlignQualityByCheckdState()));
    const MP_SettingScope<int> quiet(MP_UI_GetShowExexcuteKernelOutput, MP_UI_SetShowExexcuteKernelOutput, 0);
    MP_UI_CalcZoomTable(interpolation);

    run.w = m_uiWidth;
    run.h = m_uiHeight;
    std::cout << std::string(61, '_') << "\n"
              << "Alignment -> Radius: " << searchRadius << " Quality: " << accuracy << std::endl;
    Report(Tr("Berechne Bildausrichtung"), 0, 0.0f);
    run.master = FindMaster(m_vExposures);

    const int enabled = int(rotate) + int(shift) + int(zoom) + int(detail) + int(microDetail);
    const bool anyStage = enabled > 0;
    const float budget = shift ? 0.85f : 0.95f;
    run.baseShare = enabled > 0 ? budget / float(enabled) : budget;

    MP_ClearBuffer();
    run.services.CreateLuminanceRGBFromMaster(*this);

    // Without a master (or without its full-size picture) there is nothing to
    // align against.
    if (!run.master || !run.master->m_pusBuffer)
        return false;

    // The searches see the pictures through the master's automatic weights
    // as one pass over every 4th pixel gives them, the weights their gates
    // were weighed with (the series' come from every 2nd pixel); the
    // series' own come back afterwards.
    float weightR = 0.0f, weightG = 0.0f, weightB = 0.0f;
    MP_UI_GetLuminanzConvRGB(&weightR, &weightG, &weightB);
    struct WeightsBack {
        float r, g, b;
        ~WeightsBack() { MP_UI_SetLuminanzConvRGB(r, g, b); }
    } weightsBack{weightR, weightG, weightB};
    if (StoreSettings().m_bLuminanceAuto)
        MP_UI_SetLuminanceRGBFromBuffer(run.master->m_pusBuffer, int(run.w), int(run.h), 0);
    if (!TakeWorkingMemory(run))
        return false;
    run.startWidth = run.w;
    run.startHeight = run.h;
    MeasureLuminances(run);
    SeeMasterReExposed(run);
    MP_AlignCurveScope curveScope(run.master->m_pusBuffer, run.masterCurve.data());
    run.curveScope = &curveScope;

    run.listSize = m_vExposures.size();
    int N = run.CountEligible();
    std::cout << N << " Pictures found for alignment" << std::endl;

    run.storedReExposure.assign(size_t(run.listSize), -1.0f);
    run.extremeCurve.assign(size_t(run.listSize), {});
    run.extremeReExposed.assign(size_t(run.listSize), 0);
    run.extremeCopy.assign(size_t(run.listSize), nullptr);
    run.moved.assign(size_t(run.listSize), 0);
    run.bent.assign(size_t(run.listSize), 0);
    run.tilesTurn.assign(size_t(run.listSize), std::numeric_limits<float>::quiet_NaN());
    run.vouched.assign(size_t(run.listSize), 0);
    run.inPlace.assign(size_t(run.listSize), 0);
    run.ontoMaster.assign(size_t(run.listSize), {});
    run.neitherSide.assign(size_t(run.listSize), 0);
    run.reExposed = anyStage && N > 0;
    if (run.reExposed)
        FindExtremes(run);

    std::printf("%11.4f ms Alignment Setup\n", MP_UI_CalcTimeDifference(tSetup));

    // ---- pass limits, work areas ------------------------------------------------------------
    MP_UI_SetAlignMultiPassMode(multiPass ? 1 : 0);
    const bool multi = MP_UI_GetAlignMultiPassMode() != 0;
    const int maxPasses = multi ? MP_align_mulitpass_maxpasses : 1;
    const int minPasses = multi ? 2 : 1;

    // Each exposure's code images, built by the first search of a pass and
    // taken by the next ones while the exposure stays as it is.
    run.codeCaches = std::vector<MP_AlignCodeCache>(static_cast<size_t>(run.listSize));
    run.keptCodes = run.listSize;
    if (m_bFullSizeOnly)
        run.keptCodes = KeptCodesOfFullSizeOnly(run);
    run.skip.assign(size_t(run.listSize), 0);
    run.improved.assign(size_t(run.listSize), 0);
    run.eligibleCount = N = run.CountEligible();
    const double tAll = MP_UI_GetActualTime();
    // The stages' jobs run one after another, each in bands on every core:
    // no job needs memory of its own to run beside another.
    run.threads = MP_UI_GetIdealThreadCount();
    std::cout << "Using up to " << run.threads << " threads at 32BIT" << std::endl;

    run.stageShare = run.baseShare / float(maxPasses);
    run.cropShare = 0.1f / float(maxPasses);

    // ---- passes -----------------------------------------------------------------------------
    int pass = 0;
    for (;;) {
        if (pass >= minPasses) {
            if (pass >= maxPasses)
                break;
            const float* a = run.average;
            const float sum = a[eStageShift] + a[eStageRotate] + a[eStageZoom] + a[eStageDetail] + a[eStageMicro];
            if (!(sum > MP_align_multipass_minimumimprove))
                break;
        }
        ++pass;
        if (!RunPass(run, pass))
            break;
    }

    std::printf("Overall Improvement: %7.5f\n", double(run.overall));
    run.FreeAreas();
    run.codeCaches.clear();

    // ---- brightness restored ------------------------------------------------------------------
    if (run.reExposed) {
        const double t0 = MP_UI_GetActualTime();
        RestoreExtremes(run);
        std::printf("%11.4f ms Zurückbelichtung\n", MP_UI_CalcTimeDifference(t0));
    }
    std::printf("%11.4f ms Alignment Full\n", MP_UI_CalcTimeDifference(tAll));
    std::fflush(stdout);

    std::free(run.codes);
    run.codes = nullptr;
    RenewPreviews(run);
    HDRProgressThread::AddMessage(kAlignCategory, 1.0f);
    return PicturesChanged(run);
}

void CExposureSeries::AlignAndOptimizeFromDialog(CExposure* target, bool flag)
{
    const SRawDevelopmentSettings& raw = RawDevelopmentOptions();
    ISeriesAlignServices& services = SeriesAlignServices();

    StoreSettings().SetLuminanceRGBBySliderValues();

    bool aligned = false;
    bool optimised = false;
    const bool anyStage = raw.m_bAlignmentDisplacement || raw.m_bAlignmentRotate || raw.m_bAlignmentZoom ||
                          raw.m_bAlignmentDetail || raw.m_bAlignmentMicroDetails;
    if (raw.m_bAlignmentGroup && anyStage) {
        // A bracket that was in place already keeps its pictures, its
        // synthetic exposures and the master's samples.
        aligned = Align(2, raw.m_bAlignmentDisplacement, raw.m_bAlignmentRotate, raw.m_bAlignmentZoom,
                        raw.m_bAlignmentDetail, raw.m_bAlignmentMicroDetails,
                        MapAlignmentSliderValue(raw.m_fAlignmentRadiusSlider),
                        MapAlignmentSliderValue(raw.m_fAlignmentAccuracySlider), raw.m_bAlignmentAutoCrop,
                        raw.m_iAlignmentInterpolationIndex, raw.m_bAlignmentMultiPass, target, flag);
    }
    if (raw.m_bOptimizeGroup) {
        optimised = true;
        if (raw.m_bOptimizeExposure)
            services.OptimizeLatitudeExpose(*this);
    }
    if (aligned || optimised) {
        m_masterSamples = SLoadedSamples();  // the pictures changed
        UpdateSynthetics();
    }
    if (raw.m_bDeGhostGroup && !target)
        services.CalcDeGhostWeights(*this, raw.m_fDeGhostSlider);
}
