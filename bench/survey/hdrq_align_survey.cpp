// The alignment survey: brackets rendered from every real photograph at hand
// (the repository's pack of HDR photographs and blender-data's panoramas,
// through the still-life camera: tone curve, shot and read noise, 8-bit
// values in 16-bit buffers), each frame moved by a known whole-pixel shift
// of up to 16 pixels, one frame turned by 0.3 to 1 degree in half the
// brackets, and some brackets exactly aligned. Each bracket is aligned
// through the program's own path (the RAW development window's defaults,
// as the real-scene alignment test does) and, on the same 8-bit frames, by
// a widely used library's median-threshold-bitmap alignment (its AlignMTB,
// defaults, against the master ours chose). Both results are measured the
// same way: the tile residual against the clean picture in the master's
// view, on the part of it that both results keep. Each frame gives a line
// of a TSV file; the summary counts the frames each places within a pixel,
// by scene and by bracket, lists where ours breaks a rule, and sets the wall
// times of both side by side.
//
// Not a test: it looks for faults, and its figures are for reading. Run
//   build/bench/hdrq_align_survey --processes 4 --threads 2 --out survey.tsv
// and see --help for the rest.
#include <FreeImage.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../ProcessFigures.h"
#include "../peer/PeerAlign.h"
#include "ExposureTestUtil.h"
#include "RealScene.h"
#include "SeriesTestUtil.h"
#include "TileResidual.h"
#include "WholeMove.h"
#include "core/MP_calc.h"
#include "exposureseries.h"
#include "openclmanager.h"
#include "options.h"
#include "rawsettings.h"
#include "seriesalignservices.h"

namespace {

using Image = std::vector<uint16_t>;

// How far a tile's measure of a frame as shot may lie from the shift and
// turn most of its tiles share (pixels): the rules judge within one.
constexpr double kUnfitTile = 1.5;

// ---- what to run ----------------------------------------------------------------------------

struct EvSet {
    std::string name;
    std::vector<float> evs;  // darkest first
};

const std::vector<EvSet>& allEvSets()
{
    static const std::vector<EvSet> all = {
        {"Ev4By2", {-4, -2, 0, 2, 4}},
        {"Ev6By3", {-6, -3, 0, 3, 6}},
        {"Ev6By2", {-6, -4, -2, 0, 2, 4, 6}},
        {"Ev8By2", {-8, -6, -4, -2, 0, 2, 4, 6, 8}},
        {"Ev8By4", {-8, -4, 0, 4, 8}},
    };
    return all;
}

struct Options {
    std::vector<std::string> scenes;
    std::vector<EvSet> evSets;
    uint32_t firstSeed = 1, lastSeed = 2;
    int threads = 2;
    int width = 1224, height = 816;
    int reach = 16;
    float viewOffset = 0.0f;  // added to every view's centre, in shares of the map's width
    // Added to every frame's exposure as rendered (the EV sets' labels and
    // what is measured against them stay): a scene exposed brighter or
    // darker than its mid grey, as another camera's metering would.
    float evOffset = 0.0f;
    // The maps' samples as a camera would see the scenes (see realscene::Maps).
    realscene::Maps maps = realscene::Maps::Repaired;
    // The camera that records the frames: the tests' own, or another's
    // curve and noise (another camera's JPEGs of the same scenes).
    stilllife::Camera camera;
    int shard = 0, shards = 1;
    int every = 1;  // quick: every n-th bracket
    int processes = 1;
    bool aligned = true;  // the exactly aligned brackets
    bool verbose = false;
    bool list = false;
    std::string dump;  // a folder for the frames as shot (PNG)
    std::string out = "align-survey.tsv";
    std::string summary;  // default: out with .summary.txt
    std::vector<std::string> merge;  // summarise these TSV files only
    std::vector<std::string> compare;  // two TSV files: what changed from the first to the second
};

struct Bracket {
    std::string scene;
    const EvSet* evSet;
    uint32_t seed;
    bool aligned;
    bool turn;
    std::string label() const
    {
        return scene + "_" + evSet->name + "_Seed" + std::to_string(seed) + (aligned ? "_Aligned" : "");
    }
};

std::vector<Bracket> brackets(const Options& o)
{
    std::vector<Bracket> all;
    for (size_t s = 0; s < o.scenes.size(); ++s) {
        // Every second seed of an EV set turns a frame, the EV sets taking
        // turns, whatever else is chosen: a bracket is the same in any run.
        for (const EvSet& e : o.evSets) {
            const size_t setIndex = size_t(std::find_if(allEvSets().begin(), allEvSets().end(),
                                                        [&](const EvSet& a) { return a.name == e.name; }) -
                                           allEvSets().begin());
            for (uint32_t seed = o.firstSeed; seed <= o.lastSeed; ++seed)
                all.push_back({o.scenes[s], &e, seed, false, (seed + setIndex) % 2 == 0});
        }
        // One exactly aligned bracket per scene, its EV set taking turns.
        if (o.aligned)
            all.push_back({o.scenes[s], &o.evSets[s % o.evSets.size()], 9, true, false});
    }
    std::vector<Bracket> kept;
    for (size_t i = 0; i < all.size(); ++i)
        if (i % size_t(o.every) == 0)
            kept.push_back(all[i]);
    std::vector<Bracket> mine;
    for (size_t i = 0; i < kept.size(); ++i)
        if (int(i % size_t(o.shards)) == o.shard)
            mine.push_back(kept[i]);
    return mine;
}

// A small deterministic generator, the same on every library (the one the
// real-scene alignment test draws its moves with).
struct Random {
    uint32_t s;
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int whole(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
    float uniform(float lo, float hi) { return lo + (hi - lo) * float(next() % 100000u) / 100000.0f; }
};

uint32_t hashText(const std::string& t)
{
    uint32_t h = 2166136261u;
    for (char c : t)
        h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

// ---- one bracket, aligned both ways -----------------------------------------------------------

struct Frame {
    int view = 0;           // index into the bracket's EV list
    float ev = 0.0f;
    synthetic::View shot;   // as photographed
    Image loaded;           // as the series holds it before the alignment
    Image aligned;          // after ours
    std::string reason;     // the log's lines on this frame
};

struct OursRun {
    int w = 0, h = 0, offsetX = 0, offsetY = 0;
    int masterView = 0;
    std::vector<int> viewOf;  // series position -> view
    double ms = 0.0;
    std::string log;
};

// What the log says of each series position: the lines each stage printed
// while aligning it, its result code where it is not success, and whether
// it was found in place. A stage's jobs run one after another in series
// order over the frames still searched (not the master, not those found in
// place, not those a stage gave up on); each job prints its engine lines,
// and the series then prints "j to Master ... Error:code" for every job. A
// job's lines begin with its verdict (or a turn fit's finish); a tile
// placement after a turn search's verdict and the closing "Alignment: the
// moved frame agrees no better" continue the job before them. A job that
// ends for too little information or memory prints nothing. A frame no stage
// of a pass improved is left out of the later passes.
std::vector<std::string> reasonsFromLog(const std::string& log, int count, int masterPos)
{
    std::vector<std::string> reasons(static_cast<size_t>(count));
    std::vector<char> skip(static_cast<size_t>(count), 0), improved(static_cast<size_t>(count), 0);
    std::vector<std::string> pending;  // engine lines of the stage running
    std::vector<std::string> results;  // "j to Master" lines of the stage running
    int pass = 1;
    std::vector<int> passOf(static_cast<size_t>(count), 1);
    auto add = [&](int pos, const std::string& text) {
        if (pos < 0 || pos >= count)
            return;
        std::string& r = reasons[size_t(pos)];
        if (!r.empty())
            r += " | ";
        // Where a later pass begins for the frame.
        if (passOf[size_t(pos)] != pass)
            r += "pass " + std::to_string(pass) + ": ";
        passOf[size_t(pos)] = pass;
        r += text;
    };
    auto finishStage = [&](const std::string& name, bool runsOnce) {
        std::vector<int> order;
        for (int i = 0; i < count; ++i)
            if (i != masterPos && !skip[size_t(i)])
                order.push_back(i);
        std::vector<int> codes(order.size(), 0);
        for (const std::string& r : results) {
            int j = -1;
            const size_t e = r.find("Error:");
            if (std::sscanf(r.c_str(), "%d", &j) == 1 && e != std::string::npos && j >= 0 && size_t(j) < codes.size())
                codes[size_t(j)] = std::atoi(r.c_str() + e + 6);
        }
        // The engine lines in groups, one per job that printed.
        std::vector<std::string> groups;
        bool afterFit = false;
        for (const std::string& l : pending) {
            const bool continues = !groups.empty() &&
                                   (l.rfind("Alignment:", 0) == 0 || afterFit ||
                                    (name == "Rotate" && l.find("place the frame instead") != std::string::npos));
            // The stage's name leads the job's text once.
            const std::string text = l.rfind("Align" + name + ": ", 0) == 0 ? l.substr(7 + name.size()) : l;
            if (continues)
                groups.back() += " / " + text;
            else
                groups.push_back(text);
            afterFit = l.find("finished to") != std::string::npos;
        }
        std::vector<int> printing;
        for (size_t j = 0; j < order.size(); ++j)
            if (codes[j] != -3 && codes[j] != -2 && codes[j] != -1)
                printing.push_back(int(j));
        const bool sure = printing.size() == groups.size();
        for (size_t g = 0; g < groups.size() && g < printing.size(); ++g)
            add(order[size_t(printing[g])], name + (sure ? ": " : "?: ") + groups[g]);
        for (size_t j = 0; j < order.size(); ++j) {
            if (codes[j] != 0)
                add(order[j], name + " code " + std::to_string(codes[j]));
            else
                improved[size_t(order[j])] = 1;
            if (codes[j] == -3 || (codes[j] == -4 && runsOnce))
                skip[size_t(order[j])] = 1;
        }
        pending.clear();
        results.clear();
    };
    std::istringstream in(log);
    std::string line;
    const char* stages[] = {"AlignRotate", "AlignScroll", "AlignZoom", "AlignDetail", "AlignMikro"};
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        int i = -1;
        if (line.find(" to Master - ") != std::string::npos && line.find("in place, not searched") != std::string::npos &&
            std::sscanf(line.c_str(), "%d", &i) == 1) {
            if (i >= 0 && i < count) {
                skip[size_t(i)] = 1;
                // A frame placed before the searches, by a plain translation
                // or by the turn its tiles settle on.
                size_t moved = line.find("translated (");
                if (moved == std::string::npos && (moved = line.find(" - turned ")) != std::string::npos)
                    moved += 3;
                add(i, moved == std::string::npos ? std::string("in place, not searched") : line.substr(moved));
            }
            continue;
        }
        // A frame placed by a plain translation that the searches then take
        // on from there, for a turn.
        if (line.find(" to Master - translated (") != std::string::npos &&
            line.find("searched for a turn from there") != std::string::npos &&
            std::sscanf(line.c_str(), "%d", &i) == 1) {
            add(i, line.substr(line.find("translated (")));
            continue;
        }
        if (line.find(" to Master - from ") != std::string::npos) {
            results.push_back(line);
            continue;
        }
        if (line.find("ms AlignInPlace Gesamt") != std::string::npos) {
            pending.clear();
            continue;
        }
        if (line.rfind("Alignment Pass", 0) == 0) {
            // A frame no stage of the pass improved is left out of the
            // later passes (the engine's quality settings always say so).
            for (int k = 0; k < count; ++k) {
                if (!improved[size_t(k)])
                    skip[size_t(k)] = 1;
                improved[size_t(k)] = 0;
            }
            ++pass;
            continue;
        }
        bool ended = false;
        for (int s = 0; s < 5; ++s)
            if (line.find(std::string("ms ") + stages[s] + " Gesamt") != std::string::npos) {
                finishStage(std::string(stages[s]).substr(5), s >= 3);
                ended = true;
            }
        if (ended)
            continue;
        if (line.rfind("AlignInPlace:", 0) == 0)
            continue;  // the in-place check's verdict comes as the series' own line
        // A line of the series' own checks that names the frame's position
        // ("AlignCheck: 3 placed where ...") belongs to that frame.
        {
            const size_t colon = line.find(": ");
            int pos = -1;
            char rest = 0;
            if (line.rfind("Align", 0) == 0 && colon != std::string::npos && colon < 24 &&
                line.find(' ') == colon + 1 && std::sscanf(line.c_str() + colon + 2, "%d%c", &pos, &rest) == 2 &&
                rest == ' ') {
                bool stageLine = false;
                for (const char* st : stages)
                    stageLine = stageLine || line.rfind(std::string(st) + ":", 0) == 0;
                if (!stageLine) {
                    add(pos, line.substr(5, colon - 5) + ": " + line.substr(colon + 2));
                    continue;
                }
            }
        }
        if (line.rfind("Align", 0) == 0 && line.find(':') != std::string::npos &&
            line.rfind("Alignment ->", 0) != 0 && line.rfind("Align Quality", 0) != 0)
            pending.push_back(line);
    }
    return reasons;
}

struct Measured {
    tileresidual::Result r;
    bool ok = false;
};

std::string sanitize(std::string s)
{
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return s;
}

class Survey {
public:
    explicit Survey(const Options& o) : o_(o) {}

    // Runs the bracket and writes its frames' lines.
    void run(const Bracket& b, std::FILE* out);

private:
    const realscene::Scene& scene(const std::string& name, uint32_t seed);
    void alignOurs(std::vector<Frame>& frames, OursRun& r);

    const Options& o_;
    QTemporaryDir dir_;
    std::map<std::string, std::unique_ptr<realscene::Scene>> scenes_;
    std::map<std::string, int> mapWidth_;
};

const realscene::Scene& Survey::scene(const std::string& name, uint32_t seed)
{
    // Each seed looks at another part of the panorama, the frame's window
    // well inside the map's width.
    if (!mapWidth_.count(name)) {
        const realscene::Scene probe(name, 512.0f, o_.maps);
        mapWidth_[name] = probe.ok() ? probe.mapWidth() : 1024;
    }
    const float centre = float(mapWidth_[name]) * (0.3f + 0.1f * float(seed % 5) + o_.viewOffset);
    const std::string key = name + "@" + std::to_string(int(centre));
    // The brackets come scene by scene: a few maps kept are enough.
    if (!scenes_.count(key) && scenes_.size() >= 4)
        scenes_.clear();
    auto& s = scenes_[key];
    if (!s)
        s = std::make_unique<realscene::Scene>(name, centre, o_.maps);
    return *s;
}

void Survey::alignOurs(std::vector<Frame>& frames, OursRun& r)
{
    // As the real-scene alignment test sets the program up: the engine's load
    // values, the model's first-start settings, the RAW development window's
    // defaults with noise reduction off, crops recorded.
    MP_ResetSettingsToLoadValues();
    resetModelSettings();
    seriestest::CropServices services;
    SetSeriesAlignServices(&services);
    RawDevelopmentSettings() = SRawDevelopmentSettings();
    RawDevelopmentSettings().m_bDenoiseGroup = false;
    MP_UI_SetUseMultithreadingMode(o_.threads > 1 ? 1 : 0);
    MP_UI_SetIdealThreadCount(o_.threads);
    QThreadPool::globalInstance()->setMaxThreadCount(o_.threads);
    {
        CExposureSeries series;
        for (size_t i = 0; i < frames.size(); ++i) {
            SExposure entry{dir_.filePath(QString("f%1.tif").arg(i)),
                            seriestest::BitmapFromRGB16(frames[i].loaded, o_.width, o_.height), -1.0f};
            benchproc::CapturedStdout([&] { (void)series.Add(entry); });
        }
        const std::string chosen = benchproc::CapturedStdout([&] { series.UpdateMaster(); });
        if (o_.verbose)
            std::fputs(chosen.c_str(), stderr);
        r.viewOf.clear();
        for (const CExposure* e : series.m_vExposures)
            r.viewOf.push_back(QString(e->m_sFileName).section('/', -1).mid(1).section('.', 0, 0).toInt());
        const int mpos = int(series.m_vExposures.indexOf(series.m_pMaster));
        r.masterView = mpos >= 0 ? r.viewOf[size_t(mpos)] : 0;
        for (size_t k = 0; k < r.viewOf.size(); ++k) {
            const CExposure* e = series.m_vExposures[int(k)];
            frames[size_t(r.viewOf[k])].loaded.assign(e->m_pusBuffer, e->m_pusBuffer + size_t(o_.width) * o_.height * 3);
        }
        r.log = benchproc::CapturedStdout([&] {
            const double t0 = benchproc::WallSeconds();
            series.AlignAndOptimizeFromDialog(nullptr, true);
            r.ms = (benchproc::WallSeconds() - t0) * 1e3;
        });
        if (o_.verbose)
            std::fputs(r.log.c_str(), stderr);
        r.w = int(series.m_uiWidth);
        r.h = int(series.m_uiHeight);
        r.offsetX = services.offsetX;
        r.offsetY = services.offsetY;
        for (size_t k = 0; k < r.viewOf.size(); ++k) {
            const CExposure* e = series.m_vExposures[int(k)];
            frames[size_t(r.viewOf[k])].aligned.assign(e->m_pusBuffer, e->m_pusBuffer + size_t(r.w) * r.h * 3);
        }
        const std::vector<std::string> reasons = reasonsFromLog(r.log, int(r.viewOf.size()), mpos);
        for (size_t k = 0; k < r.viewOf.size(); ++k)
            frames[size_t(r.viewOf[k])].reason = reasons[k];
    }
    SetSeriesAlignServices(nullptr);
    MP_ClearBuffer();
    MP_ResetSettingsToLoadValues();
    COptions::destroy();
}

// The frame moved by (sx, sy) whole pixels as the library's shift does
// (content at x goes to x + sx), cut to the rectangle (x0, y0, w, h): for the
// library's result the one every frame of the bracket still covers after its
// own shift, as its process() cuts. A picture cropped at (ox, oy) of the
// master's view is cut alike with (sx, sy) = (ox, oy).
Image shiftedAndCut(const Image& f, int W, int H, int sx, int sy, int x0, int y0, int w, int h)
{
    Image out(size_t(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int fx = x0 + x - sx, fy = y0 + y - sy;
            if (fx < 0 || fy < 0 || fx >= W || fy >= H)
                continue;
            std::memcpy(&out[(size_t(y) * w + x) * 3], &f[(size_t(fy) * W + fx) * 3], 6);
        }
    return out;
}

// Whether the frame came back as it was loaded, only cut to the crop.
bool leftInPlace(const Frame& f, const OursRun& r, int loadedW)
{
    for (int y = 0; y < r.h; ++y) {
        const uint16_t* a = f.aligned.data() + size_t(y) * r.w * 3;
        const uint16_t* l = f.loaded.data() + (size_t(y + r.offsetY) * loadedW + size_t(r.offsetX)) * 3;
        if (!std::equal(a, a + size_t(r.w) * 3, l))
            return false;
    }
    return true;
}

void Survey::run(const Bracket& b, std::FILE* out)
{
    const double tStart = benchproc::WallSeconds();
    const int W = o_.width, H = o_.height;
    const realscene::Scene& sc = scene(b.scene, b.seed);
    if (!sc.ok()) {
        std::fprintf(stderr, "%s: %s\n", b.label().c_str(), sc.error().c_str());
        return;
    }
    const std::vector<float>& evs = b.evSet->evs;
    const int n = int(evs.size());
    Random rnd{0x9E3779B9u ^ (b.seed * 2654435761u) ^ hashText(b.scene + b.evSet->name)};
    std::vector<Frame> frames(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        frames[size_t(i)].view = i;
        frames[size_t(i)].ev = evs[size_t(i)];
        if (!b.aligned) {
            frames[size_t(i)].shot.shiftX = float(rnd.whole(-o_.reach, o_.reach));
            frames[size_t(i)].shot.shiftY = float(rnd.whole(-o_.reach, o_.reach));
        }
    }
    if (b.turn) {
        const int turned = rnd.whole(0, n - 1);
        frames[size_t(turned)].shot.angleDeg = (rnd.next() & 1 ? 1.0f : -1.0f) * rnd.uniform(0.3f, 1.0f);
    }
    if (o_.verbose)
        for (int i = 0; i < n; ++i)
            std::fprintf(stderr, "%s: frame %d shot at (%.0f, %.0f) turned %.9g\n", b.label().c_str(), i,
                         double(frames[size_t(i)].shot.shiftX), double(frames[size_t(i)].shot.shiftY),
                         double(frames[size_t(i)].shot.angleDeg));
    for (int i = 0; i < n; ++i)
        frames[size_t(i)].loaded =
            realscene::render(sc, W, H, frames[size_t(i)].shot, evs[size_t(i)] + o_.evOffset,
                              b.seed * 100u + uint32_t(i), true, {}, o_.camera);

    // The 8-bit frames the library sees, made before ours changes anything.
    const double tRendered = benchproc::WallSeconds();
    std::vector<cv::Mat> mats;
    for (const Frame& f : frames)
        mats.push_back(peeralign::eightBitBGR(f.loaded, W, H));
    // 8-bit PNGs of 16-bit RGB frames, for a look at what a fault left.
    auto dumpFrame = [&](const std::vector<uint16_t>& rgb, int w, int h, const std::string& suffix) {
        FIBITMAP* bitmap = FreeImage_Allocate(w, h, 24);
        for (int y = 0; y < h; ++y) {
            BYTE* line = FreeImage_GetScanLine(bitmap, h - 1 - y);
            const uint16_t* row = rgb.data() + size_t(y) * w * 3;
            for (int x = 0; x < w; ++x) {
                line[3 * x + FI_RGBA_RED] = BYTE(row[3 * x + 0] >> 8);
                line[3 * x + FI_RGBA_GREEN] = BYTE(row[3 * x + 1] >> 8);
                line[3 * x + FI_RGBA_BLUE] = BYTE(row[3 * x + 2] >> 8);
            }
        }
        std::string name = b.label() + "_" + suffix + ".png";
        std::replace(name.begin(), name.end(), '/', '-');
        if (!FreeImage_Save(FIF_PNG, bitmap, (o_.dump + "/" + name).c_str(), 0))
            std::fprintf(stderr, "cannot write %s\n", (o_.dump + "/" + name).c_str());
        FreeImage_Unload(bitmap);
    };
    if (!o_.dump.empty())
        for (int i = 0; i < n; ++i)
            dumpFrame(frames[size_t(i)].loaded, W, H, std::to_string(i));

    OursRun r;
    alignOurs(frames, r);
    if (int(r.viewOf.size()) != n || r.w <= 0 || r.h <= 0) {
        std::fprintf(stderr, "%s: the series took %zu of %d frames\n", b.label().c_str(), r.viewOf.size(), n);
        return;
    }
    const int mv = r.masterView;
    if (!o_.dump.empty())
        for (int i = 0; i < n; ++i)
            dumpFrame(frames[size_t(i)].aligned, r.w, r.h, std::to_string(i) + "_ours");
    const synthetic::View& mshot = frames[size_t(mv)].shot;

    // The library's alignment of the same frames to the same master, as its
    // process() does it (grey by its own conversion, a shift per frame, each
    // frame moved), timed alone.
    std::vector<cv::Point> shifts(static_cast<size_t>(n));
    double mtbMs = 0.0;
    {
        cv::setNumThreads(o_.threads);
        cv::Ptr<cv::AlignMTB> mtb = cv::createAlignMTB();
        std::vector<cv::Mat> moved(static_cast<size_t>(n));
        const double t0 = benchproc::WallSeconds();
        cv::Mat grayBase;
        cv::cvtColor(mats[size_t(mv)], grayBase, cv::COLOR_RGB2GRAY);
        moved[size_t(mv)] = mats[size_t(mv)];
        for (int i = 0; i < n; ++i) {
            if (i == mv)
                continue;
            cv::Mat gray;
            cv::cvtColor(mats[size_t(i)], gray, cv::COLOR_RGB2GRAY);
            shifts[size_t(i)] = mtb->calculateShift(grayBase, gray);
            mtb->shiftMat(mats[size_t(i)], moved[size_t(i)], shifts[size_t(i)]);
        }
        mtbMs = (benchproc::WallSeconds() - t0) * 1e3;
    }
    cv::Point most(0, 0), least(0, 0);
    for (const cv::Point& p : shifts) {
        most.x = std::max(most.x, p.x);
        most.y = std::max(most.y, p.y);
        least.x = std::min(least.x, p.x);
        least.y = std::min(least.y, p.y);
    }
    const int cutX = most.x, cutY = most.y, cutW = W - most.x + least.x, cutH = H - most.y + least.y;

    bool bracketChanged = false;
    if (b.aligned) {
        bracketChanged = r.w != W || r.h != H;
        for (const Frame& f : frames)
            bracketChanged = bracketChanged || f.aligned != f.loaded;
    }

    // Every frame measured against its clean picture in the master's view,
    // before, after ours and after the library's shift; the frames side by
    // side on the threads asked for. All three on the part of the master's
    // view that ours' crop and the library's cut both keep: the tiles are
    // laid out by the size of the picture measured, and on two crops apart
    // a lamp or a window can fall inside a tile of one and across the edge
    // of a tile of the other, so that one result counts a tile with detail
    // (and a placement within a pixel) where the other, placed alike,
    // counts none. Where the two keep too little in common, each is
    // measured on its own crop.
    const double tAligned = benchproc::WallSeconds();
    const int sharedX = std::max(r.offsetX, cutX), sharedY = std::max(r.offsetY, cutY);
    const int sharedW = std::min(r.offsetX + r.w, cutX + cutW) - sharedX;
    const int sharedH = std::min(r.offsetY + r.h, cutY + cutH) - sharedY;
    const bool shared = cutW > 64 && cutH > 64 && sharedW > 64 && sharedH > 64;
    const int range = std::max(20, 2 * o_.reach + 4);
    struct Measures {
        tileresidual::Result before, after, peer;
        double clipHi = 0.0, clipLo = 0.0;
        size_t detailTiles = 0;  // the tiles holding detail, those that cannot tell where the frame sits too
    };
    std::vector<Measures> ms(static_cast<size_t>(n));
    std::atomic<int> next{0};
    auto measureFrames = [&] {
        for (int i; (i = next++) < n;) {
            const Frame& f = frames[size_t(i)];
            Measures& m = ms[size_t(i)];
            const Image truth = realscene::render(sc, W, H, mshot, f.ev + o_.evOffset, 1, false, {}, o_.camera);
            if (shared) {
                // Ours' picture shows the master's view from its crop's corner on.
                const Image shot = shiftedAndCut(f.loaded, W, H, 0, 0, sharedX, sharedY, sharedW, sharedH);
                const Image ours = shiftedAndCut(f.aligned, r.w, r.h, r.offsetX, r.offsetY, sharedX, sharedY, sharedW,
                                                 sharedH);
                const Image moved = shiftedAndCut(f.loaded, W, H, shifts[size_t(i)].x, shifts[size_t(i)].y, sharedX,
                                                  sharedY, sharedW, sharedH);
                const tileresidual::Truth view{truth.data(), W, H, sharedX, sharedY};
                m.before = tileresidual::measure(shot.data(), sharedW, sharedH, view, range);
                m.after = tileresidual::measure(ours.data(), sharedW, sharedH, view, range);
                m.peer = tileresidual::measure(moved.data(), sharedW, sharedH, view, range);
            } else {
                m.before = tileresidual::measure(f.loaded.data(), W, H, {truth.data(), W, H, 0, 0}, range);
                m.after =
                    tileresidual::measure(f.aligned.data(), r.w, r.h, {truth.data(), W, H, r.offsetX, r.offsetY}, range);
            }
            if (!shared && cutW > 64 && cutH > 64) {
                const Image moved =
                    shiftedAndCut(f.loaded, W, H, shifts[size_t(i)].x, shifts[size_t(i)].y, cutX, cutY, cutW, cutH);
                m.peer = tileresidual::measure(moved.data(), cutW, cutH, {truth.data(), W, H, cutX, cutY}, range);
            }
            // Clipped and crushed shares of the clean frame, as the
            // measure's detail range sees them.
            size_t hi = 0, lo = 0;
            for (size_t p = 1; p < truth.size(); p += 3) {
                hi += truth[p] >= 252 * 257;
                lo += truth[p] <= 3 * 257;
            }
            m.clipHi = double(hi) / double(size_t(W) * H);
            m.clipLo = double(lo) / double(size_t(W) * H);
            // The frame as shot moved rigidly: a tile whose measure of it lies
            // off the shift and turn most tiles share measures nothing of
            // where the frame sits, as shot, as ours placed it or as the
            // library's shift did; one that finds no clear offset for it
            // vouches for nothing, and must agree with the rest of its measure.
            m.detailTiles = m.before.tiles.size();
            m.after = tileresidual::judgedBy(m.before, m.after, kUnfitTile);
            m.peer = tileresidual::judgedBy(m.before, m.peer, kUnfitTile);
            m.before = tileresidual::judgedBy(m.before, m.before, kUnfitTile);
        }
    };
    {
        std::vector<std::thread> workers;
        for (int t = 1; t < std::min(o_.threads, n); ++t)
            workers.emplace_back(measureFrames);
        measureFrames();
        for (std::thread& t : workers)
            t.join();
    }

    if (o_.verbose)
        std::fprintf(stderr, "%s: rendered in %.0f ms, aligned both ways in %.0f ms, measured in %.0f ms\n",
                     b.label().c_str(), (tRendered - tStart) * 1e3, (tAligned - tRendered) * 1e3,
                     (benchproc::WallSeconds() - tAligned) * 1e3);
    if (o_.verbose)
        for (int i = 0; i < n; ++i)
            std::fprintf(stderr, "frame %d tiles (x,y):dx,dy as shot%s\n  ours%s\n  AlignMTB%s\n", i,
                         ms[size_t(i)].before.text.c_str(), ms[size_t(i)].after.text.c_str(),
                         ms[size_t(i)].peer.text.c_str());
    for (int i = 0; i < n; ++i) {
        const Frame& f = frames[size_t(i)];
        const tileresidual::Result& before = ms[size_t(i)].before;
        const tileresidual::Result& after = ms[size_t(i)].after;
        const tileresidual::Result& peer = ms[size_t(i)].peer;
        const double clipHi = ms[size_t(i)].clipHi, clipLo = ms[size_t(i)].clipLo;
        const size_t detailTiles = ms[size_t(i)].detailTiles;
        const double detail = double(detailTiles) / 16.0;
        const bool master = i == mv;
        const bool unmoved = leftInPlace(f, r, W);
        const int dx = int(f.shot.shiftX - mshot.shiftX), dy = int(f.shot.shiftY - mshot.shiftY);
        const double turn = double(f.shot.angleDeg - mshot.angleDeg);

        // Shot at a whole-pixel shift from the master, neither turned: the
        // shot, the library's shift and ours where it only moved the frame
        // by whole pixels sit exactly where those moves say. The clean
        // picture shows at (x, y) what the shot shows at (x + dx, y + dy).
        const bool pureShot = f.shot.angleDeg == 0.0f && mshot.angleDeg == 0.0f;
        int moveX = 0, moveY = 0;
        const bool oursExact =
            pureShot && (unmoved || wholemove::find(f.aligned.data(), r.w, r.h, r.offsetX, r.offsetY, f.loaded.data(),
                                                    W, H, wholemove::kReach, moveX, moveY));
        auto whole = [](int x, int y) { return std::max(std::abs(x), std::abs(y)); };
        const int startPx = pureShot ? whole(dx, dy) : before.worst;
        const int oursPx = oursExact ? whole(dx + moveX, dy + moveY) : after.worst;
        const int peerPx = pureShot ? whole(dx + shifts[size_t(i)].x, dy + shifts[size_t(i)].y) : peer.worst;
        const bool oursKnown = oursExact || !after.tiles.empty(), peerKnown = pureShot || !peer.tiles.empty();
        const bool oursTurnKnown = oursExact || after.turnKnown;
        const double oursTurn = oursExact ? 0.0 : after.turnDeg;
        auto pxOf = [](bool known, int px) { return known ? std::to_string(px) : std::string("-"); };
        auto turnOf = [](bool known, double deg) {
            char t[32];
            std::snprintf(t, sizeof t, "%.3f", deg);
            return known ? std::string(t) : std::string("-");
        };
        const std::string exactText = !pureShot ? "-" : oursExact ? "shot,ours,mtb" : "shot,mtb";

        // The rules, on every frame but the master.
        std::vector<std::string> faults;
        if (!master && !b.aligned) {
            const bool oursIn = oursKnown && oursPx <= 1;
            const bool peerIn = peerKnown && peerPx <= 1;
            if (!unmoved && oursKnown && oursPx > std::max(startPx, 1))
                faults.push_back("FAULT-FARTHER");
            if (detailTiles >= 3 && !oursKnown)
                faults.push_back("FAULT-LOST");
            if (turn == 0.0 && oursTurnKnown && std::fabs(oursTurn) > 0.1)
                faults.push_back("FAULT-TURN-NEEDLESS");
            if (peerIn && !oursIn)
                faults.push_back("FAULT-PEER");
            if (detail >= 0.25 && clipHi + clipLo < 0.9 && std::fabs(f.ev - frames[size_t(mv)].ev) <= 4.0f && !oursIn)
                faults.push_back("FAULT-DETAIL");
            if (detailTiles >= 4 && oursTurnKnown && std::fabs(oursTurn) > 0.05)
                faults.push_back("FAULT-TURN-LEFT");
        }
        if (b.aligned && bracketChanged && i == 0)
            faults.push_back("FAULT-ALIGNED");
        // A frame whose every tile but one sits within a pixel: the one
        // (a thin line on a clipped wall, a repeat) may have matched
        // elsewhere, which the faults above cannot tell from a placement
        // off there.
        if (!faults.empty() && !oursExact && after.tiles.size() >= 4 &&
            std::count_if(after.tiles.begin(), after.tiles.end(),
                          [](const tileresidual::Tile& t) { return t.whole > 1; }) == 1)
            faults.push_back("NOTE-ONE-TILE");
        std::string faultText;
        for (const std::string& t : faults)
            faultText += (faultText.empty() ? "" : ",") + t;
        std::fprintf(out,
                     "%s\t%s\t%u\t%s\t%d\t%d\t%+.0f\t%d\t%+.0f\t%d\t%d\t%.2f\t%s\t%zu\t%s\t%zu\t%s\t%d\t%d\t%d\t%s\t%zu\t%s\t"
                     "%.3f\t%.3f\t%.3f\t%.1f\t%.1f\t%d\t%d\t%d\t%s\t%s\t%s\n",
                     b.scene.c_str(), b.evSet->name.c_str(), b.seed,
                     b.aligned ? "aligned" : (b.turn ? "turned" : "shifted"), n, i, double(f.ev), master ? 1 : 0,
                     double(frames[size_t(mv)].ev), dx, dy, turn, pxOf(pureShot || !before.tiles.empty(), startPx).c_str(),
                     detailTiles, pxOf(oursKnown, oursPx).c_str(), after.tiles.size(),
                     turnOf(oursTurnKnown, oursTurn).c_str(), unmoved ? 1 : 0, shifts[size_t(i)].x,
                     shifts[size_t(i)].y, pxOf(peerKnown, peerPx).c_str(), peer.tiles.size(),
                     turnOf(pureShot || peer.turnKnown, pureShot ? 0.0 : peer.turnDeg).c_str(), clipHi, clipLo, detail,
                     r.ms, mtbMs, o_.threads, r.w, r.h, exactText.c_str(), faultText.empty() ? "-" : faultText.c_str(),
                     sanitize(master ? std::string("master") : f.reason.empty() ? std::string("-") : f.reason).c_str());
    }
    std::fflush(out);
}

const char* const kHeader =
    "scene\tev_set\tseed\tkind\tframes\tframe\tev\tmaster\tmaster_ev\tstart_dx\tstart_dy\tstart_turn\tstart_px\t"
    "start_tiles\tours_px\tours_tiles\tours_turn\tours_unmoved\tmtb_dx\tmtb_dy\tmtb_px\tmtb_tiles\tmtb_turn\t"
    "clip_hi\tclip_lo\tdetail_share\tours_ms\tmtb_ms\tthreads\tcrop_w\tcrop_h\texact\tfaults\treason\n";

std::string loadText()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// ---- the summary ------------------------------------------------------------------------------

struct Row {
    std::map<std::string, std::string> f;
    const std::string& operator[](const std::string& k) const
    {
        static const std::string none;
        auto it = f.find(k);
        return it == f.end() ? none : it->second;
    }
    int px(const std::string& k) const { return (*this)[k] == "-" ? -1 : std::atoi((*this)[k].c_str()); }
};

void readRows(const std::string& path, std::vector<Row>& rows, std::vector<std::string>& notes)
{
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        if (line[0] == '#') {
            notes.push_back(line);
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t'))
            cells.push_back(cell);
        if (cells.size() > 0 && cells[0] == "scene") {
            header = cells;
            continue;
        }
        Row r;
        for (size_t i = 0; i < cells.size() && i < header.size(); ++i)
            r.f[header[i]] = cells[i];
        rows.push_back(r);
    }
}

std::string summarise(const std::vector<Row>& rows, const std::vector<std::string>& notes)
{
    std::ostringstream s;
    char buf[512];
    std::set<std::string> bracketsSeen;
    for (const Row& r : rows)
        bracketsSeen.insert(r["scene"] + "_" + r["ev_set"] + "_" + r["seed"] + "_" + r["kind"]);
    s << "Alignment survey: " << bracketsSeen.size() << " brackets, " << rows.size() << " frames\n";
    for (const std::string& n : notes)
        s << n << "\n";

    // Frames within a pixel: of the frames (not the master) of moved
    // brackets whose clean picture shows detail on a tile at least.
    struct Count {
        int frames = 0, ours = 0, peer = 0, peerOnly = 0, oursOnly = 0, noDetail = 0;
    };
    // A frame counted: whether ours and AlignMTB place it within a pixel.
    auto count = [](Count& c, const Row& r) {
        const int o = r.px("ours_px"), p = r.px("mtb_px");
        const bool oi = o >= 0 && o <= 1, pi = p >= 0 && p <= 1;
        ++c.frames;
        c.ours += oi;
        c.peer += pi;
        c.peerOnly += pi && !oi;
        c.oursOnly += oi && !pi;
    };
    auto tally = [&](const std::string& key, bool includeAll) {
        std::map<std::string, Count> by;
        for (const Row& r : rows) {
            if (r["master"] == "1" || r["kind"] == "aligned")
                continue;
            Count& c = by[includeAll ? std::string("all") : r[key]];
            if (r.px("start_tiles") <= 0 && r["start_tiles"] == "0") {
                ++c.noDetail;
                continue;
            }
            count(c, r);
        }
        return by;
    };
    auto table = [&](const char* title, const std::string& key) {
        s << "\n" << title << " (frames with detail on a tile or more; master and aligned brackets left out)\n";
        std::snprintf(buf, sizeof buf, "%-22s %7s %9s %9s %10s %10s %9s\n", key.c_str(), "frames", "ours<=1",
                      "mtb<=1", "mtb_only", "ours_only", "no_detail");
        s << buf;
        for (const auto& [k, c] : tally(key, false)) {
            std::snprintf(buf, sizeof buf, "%-22s %7d %4d %3.0f%% %4d %3.0f%% %10d %10d %9d\n", k.c_str(), c.frames,
                          c.ours, c.frames ? 100.0 * c.ours / c.frames : 0.0, c.peer,
                          c.frames ? 100.0 * c.peer / c.frames : 0.0, c.peerOnly, c.oursOnly, c.noDetail);
            s << buf;
        }
        for (const auto& [k, c] : tally(key, true)) {
            std::snprintf(buf, sizeof buf, "%-22s %7d %4d %3.0f%% %4d %3.0f%% %10d %10d %9d\n", "ALL", c.frames, c.ours,
                          c.frames ? 100.0 * c.ours / c.frames : 0.0, c.peer, c.frames ? 100.0 * c.peer / c.frames : 0.0,
                          c.peerOnly, c.oursOnly, c.noDetail);
            s << buf;
        }
    };
    table("Frames within 1 px by scene", "scene");
    table("Frames within 1 px by EV set", "ev_set");
    table("Frames within 1 px by kind", "kind");
    // The frames without detail left out above, where the exact column
    // places them all the same (shot at a whole-pixel shift, unturned): the
    // tiles cannot say where such a frame ends, its whole-pixel move can.
    {
        Count c;
        int unmoved = 0, notExact = 0;
        for (const Row& r : rows) {
            if (r["master"] == "1" || r["kind"] == "aligned" || r["start_tiles"] != "0" || r["exact"].empty() ||
                r["exact"] == "-")
                continue;
            count(c, r);
            unmoved += r["ours_unmoved"] == "1";
            notExact += r["exact"] != "shot,ours,mtb";
        }
        s << "\nFrames without detail on any tile, shot at a whole-pixel shift and unturned (placed\n"
             "exactly; not_whole: ours moved them otherwise, as their tiles measure it)\n";
        std::snprintf(buf, sizeof buf, "%7s %9s %9s %10s %10s %9s %10s\n", "frames", "ours<=1", "mtb<=1", "mtb_only",
                      "ours_only", "unmoved", "not_whole");
        s << buf;
        std::snprintf(buf, sizeof buf, "%7d %4d %3.0f%% %4d %3.0f%% %10d %10d %9d %10d\n", c.frames, c.ours,
                      c.frames ? 100.0 * c.ours / c.frames : 0.0, c.peer, c.frames ? 100.0 * c.peer / c.frames : 0.0,
                      c.peerOnly, c.oursOnly, unmoved, notExact);
        s << buf;
    }

    // The rules broken, by kind, then each.
    std::map<std::string, int> kinds;
    std::vector<std::pair<std::string, const Row*>> each;
    for (const Row& r : rows) {
        if (r["faults"].empty() || r["faults"] == "-")
            continue;
        std::stringstream ss(r["faults"]);
        std::string t;
        while (std::getline(ss, t, ',')) {
            ++kinds[t];
            each.push_back({t, &r});
        }
    }
    s << "\nRule violations by kind\n";
    const std::pair<const char*, const char*> meaning[] = {
        {"FAULT-FARTHER", "ends farther off than it was shot"},
        {"FAULT-LOST", "detail on 3+ tiles before, none matches after"},
        {"FAULT-TURN-NEEDLESS", "turned above 0.1 deg where no turn was needed"},
        {"FAULT-PEER", "AlignMTB <= 1 px, ours > 1 px"},
        {"FAULT-DETAIL", "detail on >= 1/4 of tiles, < 90% clipped, within 4 EV of the master, ours > 1 px"},
        {"FAULT-TURN-LEFT", "detail on 4+ tiles, turn left above 0.05 deg"},
        {"FAULT-ALIGNED", "an exactly aligned bracket changed"},
        {"NOTE-ONE-TILE", "of the frames above: every tile but one within 1 px (that one may have matched elsewhere)"},
    };
    for (const auto& [k, m] : meaning) {
        std::snprintf(buf, sizeof buf, "  %-20s %5d  %s\n", k, kinds.count(k) ? kinds[k] : 0, m);
        s << buf;
    }
    s << "\nRule violations (scene ev_set seed kind frame ev master_ev: start -> ours [turn] / mtb; clip, detail; reason)\n";
    std::sort(each.begin(), each.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [k, rp] : each) {
        const Row& r = *rp;
        std::string reason = r["reason"];
        if (reason.size() > 400)
            reason = reason.substr(0, 400) + "...";
        std::snprintf(buf, sizeof buf,
                      "%-19s %s %s seed %s %s frame %s %s EV (master %s): moved (%s,%s) turned %s, start %s px on %s "
                      "tiles -> ours %s px turn %s / mtb %s px (%s,%s); clipped %.2f, detail %s; ",
                      k.c_str(), r["scene"].c_str(), r["ev_set"].c_str(), r["seed"].c_str(), r["kind"].c_str(),
                      r["frame"].c_str(), r["ev"].c_str(), r["master_ev"].c_str(), r["start_dx"].c_str(),
                      r["start_dy"].c_str(), r["start_turn"].c_str(), r["start_px"].c_str(), r["start_tiles"].c_str(),
                      r["ours_px"].c_str(), r["ours_turn"].c_str(), r["mtb_px"].c_str(), r["mtb_dx"].c_str(),
                      r["mtb_dy"].c_str(), std::atof(r["clip_hi"].c_str()) + std::atof(r["clip_lo"].c_str()),
                      r["detail_share"].c_str());
        s << buf << reason << "\n";
    }

    // Wall times side by side, by frame count.
    struct Time {
        int brackets = 0;
        double ours = 0.0, peer = 0.0;
        std::vector<double> ratio;
        std::string threads;
    };
    std::map<int, Time> times;
    std::set<std::string> timed;
    for (const Row& r : rows) {
        const std::string key = r["scene"] + "_" + r["ev_set"] + "_" + r["seed"] + "_" + r["kind"];
        if (!timed.insert(key).second)
            continue;
        Time& t = times[std::atoi(r["frames"].c_str())];
        ++t.brackets;
        const double o = std::atof(r["ours_ms"].c_str()), p = std::atof(r["mtb_ms"].c_str());
        t.ours += o;
        t.peer += p;
        if (p > 0.0)
            t.ratio.push_back(o / p);
        t.threads = r["threads"];
    }
    s << "\nWall time per bracket, ours (AlignAndOptimizeFromDialog) vs AlignMTB (gray, shift, move per frame), "
         "same frames, one after the other in one process\n";
    std::snprintf(buf, sizeof buf, "%-7s %8s %8s %12s %12s %10s %13s\n", "frames", "brackets", "threads", "ours_ms/br",
                  "mtb_ms/br", "total_x", "median_x");
    s << buf;
    for (auto& [n, t] : times) {
        std::sort(t.ratio.begin(), t.ratio.end());
        const double med = t.ratio.empty() ? 0.0 : t.ratio[t.ratio.size() / 2];
        std::snprintf(buf, sizeof buf, "%-7d %8d %8s %12.1f %12.1f %10.2f %13.2f\n", n, t.brackets, t.threads.c_str(),
                      t.ours / t.brackets, t.peer / t.brackets, t.peer > 0 ? t.ours / t.peer : 0.0, med);
        s << buf;
    }
    return s.str();
}

// ---- command line ------------------------------------------------------------------------------

void usage()
{
    std::printf(
        "hdrq_align_survey: our alignment against AlignMTB on brackets rendered from real scenes.\n"
        "  --scenes LIST     comma-separated: scene names (city, pack/apartment, ...), 'blender', 'pack', 'all'\n"
        "                    (default all: blender-data's and the repository's pack)\n"
        "  --seeds A-B       seeds (default 1-2)\n"
        "  --ev LIST         EV sets: Ev4By2,Ev6By3,Ev6By2,Ev8By2,Ev8By4 (default all)\n"
        "  --threads N       threads of both alignments (default 2)\n"
        "  --size WxH        frame size (default 1224x816)\n"
        "  --view-offset F   move every view by F of the panorama's width (default 0, within\n"
        "                    -0.25..0.25; 0.05 looks between the usual views, at scenes the other runs\n"
        "                    never showed)\n"
        "  --ev-offset F     render every frame F stops brighter (darker where negative; default 0,\n"
        "                    within -3..3), the EV sets' labels kept: a scene metered otherwise\n"
        "  --maps M          'repaired' (default): a map's negative samples (a pack map's ringing beside\n"
        "                    bright lamps) take their neighbours' level, the enlargement keeps within\n"
        "                    its samples, and a view past the panorama's edge sees on round it;\n"
        "                    'shipped': as the tests render them, both clamped at black, which rings every\n"
        "                    lamp in black, and the edge column smeared across the rest of such a view\n"
        "  --camera C        the camera's curve and noise: 'mild' (default, the tests' own), 'gamma'\n"
        "                    (plain 2.2), 'film' (dark toe, long shoulder), 'flat' (log-like), each\n"
        "                    optionally with '-noisy' (a small sensor at high ISO: 3000 e- full well,\n"
        "                    10 e- read noise)\n"
        "  --quick [N]       every N-th bracket only (default 4)\n"
        "  --shard I/N       the I-th of N parts of the brackets (0-based)\n"
        "  --processes P     run P shards side by side and merge them (default 1)\n"
        "  --no-aligned      leave out the exactly aligned brackets\n"
        "  --out FILE        TSV of the frames (default align-survey.tsv)\n"
        "  --summary FILE    summary (default FILE.summary.txt beside --out)\n"
        "  --merge A B ...   only summarise the given TSV files into --summary\n"
        "  --compare A B     only compare two surveys frame by frame (A before, B after) into --summary\n"
        "  --dump DIR        also write each frame as shot and as ours aligned it (_ours) to DIR as PNG (8-bit)\n"
        "  --list            list the brackets and stop\n"
        "  --verbose         the alignment's log to stderr\n");
}

std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> v;
    std::stringstream ss(s);
    std::string t;
    while (std::getline(ss, t, sep))
        if (!t.empty())
            v.push_back(t);
    return v;
}

bool parse(int argc, char** argv, Options& o, QStringList& childArgs)
{
    std::vector<std::string> scenes = {"all"};
    std::vector<std::string> evs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        bool forChild = true;
        const int at = i;
        if (a == "--scenes")
            scenes = split(value(), ',');
        else if (a == "--seeds") {
            if (std::sscanf(value().c_str(), "%u-%u", &o.firstSeed, &o.lastSeed) != 2 || o.firstSeed > o.lastSeed)
                return false;
        } else if (a == "--ev")
            evs = split(value(), ',');
        else if (a == "--threads")
            o.threads = std::max(1, std::atoi(value().c_str()));
        else if (a == "--size") {
            if (std::sscanf(value().c_str(), "%dx%d", &o.width, &o.height) != 2)
                return false;
        } else if (a == "--maps") {
            const std::string m = value();
            if (m != "repaired" && m != "shipped")
                return false;
            o.maps = m == "repaired" ? realscene::Maps::Repaired : realscene::Maps::AsShipped;
        } else if (a == "--camera") {
            std::string c = value();
            const std::string suffix = "-noisy";
            const bool noisy =
                c.size() > suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0;
            if (noisy)
                c.resize(c.size() - suffix.size());
            using Curve = stilllife::Camera::Curve;
            const std::pair<const char*, Curve> curves[] = {
                {"mild", Curve::Mild}, {"gamma", Curve::Gamma}, {"film", Curve::Film}, {"flat", Curve::Flat}};
            const auto named = std::find_if(std::begin(curves), std::end(curves),
                                            [&](const auto& n) { return c == n.first; });
            if (named == std::end(curves))
                return false;
            o.camera = noisy ? stilllife::Camera::noisy(named->second) : stilllife::Camera{named->second};
        } else if (a == "--view-offset") {
            o.viewOffset = std::clamp(float(std::atof(value().c_str())), -0.25f, 0.25f);
        } else if (a == "--ev-offset") {
            o.evOffset = std::clamp(float(std::atof(value().c_str())), -3.0f, 3.0f);
        } else if (a == "--quick") {
            o.every = 4;
            if (i + 1 < argc && argv[i + 1][0] != '-')
                o.every = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--shard") {
            forChild = false;
            if (std::sscanf(value().c_str(), "%d/%d", &o.shard, &o.shards) != 2 || o.shards < 1 || o.shard < 0 ||
                o.shard >= o.shards)
                return false;
        } else if (a == "--processes") {
            forChild = false;
            o.processes = std::max(1, std::atoi(value().c_str()));
        } else if (a == "--no-aligned")
            o.aligned = false;
        else if (a == "--out") {
            forChild = false;
            o.out = value();
        } else if (a == "--summary") {
            forChild = false;
            o.summary = value();
        } else if (a == "--merge") {
            forChild = false;
            while (i + 1 < argc && argv[i + 1][0] != '-')
                o.merge.push_back(argv[++i]);
        } else if (a == "--compare") {
            forChild = false;
            while (i + 1 < argc && argv[i + 1][0] != '-')
                o.compare.push_back(argv[++i]);
            if (o.compare.size() != 2)
                return false;
        } else if (a == "--dump") {
            forChild = false;
            o.dump = value();
        } else if (a == "--list")
            o.list = true;
        else if (a == "--verbose")
            o.verbose = true;
        else
            return false;
        if (forChild)
            for (int k = at; k <= i; ++k)
                childArgs << QString::fromLocal8Bit(argv[k]);
    }
    for (const std::string& s : scenes) {
        if (s == "all" || s == "blender")
            for (const std::string& n : realscene::names())
                o.scenes.push_back(n);
        if (s == "all" || s == "pack")
            for (const std::string& n : realscene::packNames())
                o.scenes.push_back(n);
        if (s != "all" && s != "blender" && s != "pack")
            o.scenes.push_back(s);
    }
    for (const EvSet& e : allEvSets())
        if (evs.empty() || std::find(evs.begin(), evs.end(), e.name) != evs.end())
            o.evSets.push_back(e);
    if (o.evSets.empty() || o.scenes.empty())
        return false;
    if (o.summary.empty())
        o.summary = (o.out.size() > 4 && o.out.substr(o.out.size() - 4) == ".tsv" ? o.out.substr(0, o.out.size() - 4)
                                                                                  : o.out) +
                    ".summary.txt";
    return true;
}

bool writeSummary(const Options& o, const std::vector<std::string>& tsvs)
{
    std::vector<Row> rows;
    std::vector<std::string> notes;
    for (const std::string& t : tsvs)
        readRows(t, rows, notes);
    const std::string text = summarise(rows, notes);
    std::ofstream out(o.summary);
    out << text;
    std::fputs(text.c_str(), stdout);
    return bool(out);
}

// What changed from one survey to another, frame by frame (the frames both
// hold): frames now placed within a pixel or no longer, faults gone and new,
// and the wall times of the brackets both hold.
bool writeComparison(const Options& o)
{
    std::vector<Row> a, b;
    std::vector<std::string> notes;
    readRows(o.compare[0], a, notes);
    readRows(o.compare[1], b, notes);
    auto key = [](const Row& r) {
        return r["scene"] + " " + r["ev_set"] + " seed " + r["seed"] + " " + r["kind"] + " frame " + r["frame"] + " " +
               r["ev"] + " EV";
    };
    std::map<std::string, const Row*> before;
    for (const Row& r : a)
        before[key(r)] = &r;
    auto within = [](const Row& r) {
        const int px = r.px("ours_px");
        return px >= 0 && px <= 1;
    };
    auto faults = [](const Row& r) {
        std::set<std::string> f;
        std::stringstream ss(r["faults"]);
        std::string t;
        // Notes qualify faults; they are none themselves.
        while (std::getline(ss, t, ','))
            if (t != "-" && !t.empty() && t.rfind("NOTE-", 0) != 0)
                f.insert(t);
        return f;
    };
    std::ostringstream s;
    std::vector<std::string> gained, lost, fixed, broken, masterChanged;
    int common = 0;
    double msA = 0.0, msB = 0.0, mtbA = 0.0, mtbB = 0.0;
    std::set<std::string> timed;
    for (const Row& r : b) {
        auto it = before.find(key(r));
        if (it == before.end())
            continue;
        const Row& p = *it->second;
        ++common;
        const std::string bracket = r["scene"] + r["ev_set"] + r["seed"] + r["kind"];
        if (timed.insert(bracket).second) {
            msA += std::atof(p["ours_ms"].c_str());
            msB += std::atof(r["ours_ms"].c_str());
            mtbA += std::atof(p["mtb_ms"].c_str());
            mtbB += std::atof(r["mtb_ms"].c_str());
        }
        if (p["master"] != r["master"])
            masterChanged.push_back(key(r));
        if (r["master"] == "1" || r["kind"] == "aligned")
            continue;
        const std::string line = key(r) + ": ours " + p["ours_px"] + " px turn " + p["ours_turn"] + " -> " +
                                 r["ours_px"] + " px turn " + r["ours_turn"] + " (start " + r["start_px"] + " px on " +
                                 r["start_tiles"] + " tiles, mtb " + r["mtb_px"] + " px)";
        if (within(r) && !within(p) && r.px("start_tiles") > 0)
            gained.push_back(line);
        if (!within(r) && within(p))
            lost.push_back(line + "; " + r["reason"].substr(0, 300));
        const std::set<std::string> fa = faults(p), fb = faults(r);
        for (const std::string& f : fa)
            if (!fb.count(f))
                fixed.push_back(f + " " + line);
        for (const std::string& f : fb)
            if (!fa.count(f))
                broken.push_back(f + " " + line + "; " + r["reason"].substr(0, 300));
    }
    s << "Comparison of " << o.compare[0] << " (before) and " << o.compare[1] << " (after): " << common
      << " frames in both\n";
    auto list = [&](const char* title, const std::vector<std::string>& v) {
        s << "\n" << title << ": " << v.size() << "\n";
        for (const std::string& l : v)
            s << "  " << l << "\n";
    };
    list("Now within 1 px (were not)", gained);
    list("No longer within 1 px", lost);
    list("Faults gone", fixed);
    list("Faults new", broken);
    list("Master changed (should not happen)", masterChanged);
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "\nWall time of the brackets both hold: ours %.1f s -> %.1f s, AlignMTB %.1f s -> %.1f s (ratio %.2f "
                  "-> %.2f)\n",
                  msA / 1e3, msB / 1e3, mtbA / 1e3, mtbB / 1e3, mtbA > 0 ? msA / mtbA : 0.0,
                  mtbB > 0 ? msB / mtbB : 0.0);
    s << buf;
    const std::string text = s.str();
    std::ofstream out(o.summary);
    out << text;
    std::fputs(text.c_str(), stdout);
    return bool(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Options o;
    QStringList childArgs;
    if (!parse(argc, argv, o, childArgs)) {
        usage();
        return 2;
    }
    if (!o.merge.empty())
        return writeSummary(o, o.merge) ? 0 : 1;
    if (!o.compare.empty())
        return writeComparison(o) ? 0 : 1;
    if (o.list) {
        for (const Bracket& b : brackets(o))
            std::printf("%s %s\n", b.label().c_str(), b.turn ? "turned" : "");
        return 0;
    }

    if (o.processes > 1 && o.shards == 1) {
        // Shards side by side, each a process of its own (the engine's
        // settings are process-wide), merged when all are done.
        std::vector<std::unique_ptr<QProcess>> children;
        std::vector<std::string> parts;
        for (int p = 0; p < o.processes; ++p) {
            const std::string part = o.out + ".part" + std::to_string(p);
            parts.push_back(part);
            QStringList args = childArgs;
            args << "--shard" << QString("%1/%2").arg(p).arg(o.processes) << "--out" << QString::fromStdString(part)
                 << "--summary" << QString::fromStdString(part + ".summary.txt");
            auto child = std::make_unique<QProcess>();
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child->setStandardOutputFile(QProcess::nullDevice());
            child->start(QCoreApplication::applicationFilePath(), args);
            children.push_back(std::move(child));
        }
        int failed = 0;
        for (auto& c : children) {
            c->waitForFinished(-1);
            failed += c->exitStatus() != QProcess::NormalExit || c->exitCode() != 0;
        }
        // One TSV of all shards.
        std::ofstream out(o.out);
        bool header = false;
        for (const std::string& part : parts) {
            std::ifstream in(part);
            std::string line;
            while (std::getline(in, line)) {
                if (line.rfind("scene\t", 0) == 0) {
                    if (header)
                        continue;
                    header = true;
                }
                out << line << "\n";
            }
        }
        out.close();
        for (const std::string& part : parts) {
            std::remove(part.c_str());
            std::remove((part + ".summary.txt").c_str());
        }
        writeSummary(o, {o.out});
        return failed ? 1 : 0;
    }

    const std::vector<Bracket> list = brackets(o);
    std::FILE* out = std::fopen(o.out.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", o.out.c_str());
        return 1;
    }
    std::fprintf(out, "# shard %d/%d: %zu brackets, %dx%d, threads %d, load at start %s\n", o.shard, o.shards,
                 list.size(), o.width, o.height, o.threads, loadText().c_str());
    std::fputs(kHeader, out);
    Survey survey(o);
    const double t0 = benchproc::WallSeconds();
    for (size_t i = 0; i < list.size(); ++i) {
        std::fprintf(stderr, "[%d/%d] %zu/%zu %s\n", o.shard, o.shards, i + 1, list.size(), list[i].label().c_str());
        survey.run(list[i], out);
    }
    std::fprintf(out, "# shard %d/%d done in %.0f s, load at end %s\n", o.shard, o.shards,
                 benchproc::WallSeconds() - t0, loadText().c_str());
    std::fclose(out);
    if (o.shards == 1 || !o.summary.empty())
        writeSummary(o, {o.out});
    return 0;
}
