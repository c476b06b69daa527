// Alignment of two brackets of a still life on a table, rendered from a real
// HDR photograph through a camera curve with shot and read noise and saved
// as 8-bit JPEGs with their exposure times (four stops either way by two,
// six by three; 1224 x 830). Each folder's truth.json gives where every
// frame was shot: pixel (x, y) of a frame shows the scene point (x + dx,
// y + dy). The brightest frames are half clipped and hold detail on every
// part of the picture, which once made the searches turn them by four and a
// half degrees with an offset at the edge of their reach.
//
// The JPEGs are loaded as a user loads them (the series reads the files and
// aligns them with the RAW development window's defaults). After the
// alignment and the crop, each frame must show what it showed as loaded,
// moved by its shift against the master's: that measure needs no clean
// picture, only the frame's own content. No frame ends farther off than it
// was shot, none is turned, every frame holding detail on a quarter of its
// tiles ends within a pixel, and one thread gives what eight give.
#include "ExposureTestUtil.h"
#include "SeriesTestUtil.h"
#include "TileResidual.h"

#include "exposureseries.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Image = std::vector<uint16_t>;

struct StillLifeCase {
    std::string label;
    std::string folder;  // under tests/model/still-life-brackets
};

void PrintTo(const StillLifeCase& c, std::ostream* os) { *os << c.label; }

struct Shot {
    QString file;
    double ev = 0.0;
    int dx = 0, dy = 0;
};

QString folderOf(const StillLifeCase& c)
{
    return QStringLiteral(HDRQ_SOURCE_DIR "/tests/model/still-life-brackets/") + QString::fromStdString(c.folder);
}

std::vector<Shot> readTruth(const QString& folder)
{
    QFile f(folder + "/truth.json");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    std::vector<Shot> shots;
    for (const QJsonValue& v : root.value("frames").toArray()) {
        const QJsonObject o = v.toObject();
        const QJsonArray s = o.value("shift_xy").toArray();
        shots.push_back({o.value("file").toString(), o.value("ev").toDouble(), s.at(0).toInt(), s.at(1).toInt()});
    }
    return shots;
}

struct AlignedRun {
    int w = 0, h = 0, offsetX = 0, offsetY = 0;
    int master = -1;                     // series position of the master
    std::vector<int> shotOf;             // series position -> index into the truth's frames
    std::vector<Image> loaded, aligned;  // by series position
    std::string log;
};

std::string describe(const tileresidual::Result& r)
{
    return r.tiles.empty() ? std::string("no tile with detail")
                           : std::to_string(r.worst) + " px on " + std::to_string(r.tiles.size()) + " tiles";
}

class StillLifeJpegAlign : public seriestest::RawDefaultsAlignTest, public ::testing::WithParamInterface<StillLifeCase> {
protected:
    void run(int threads, const std::vector<Shot>& shots, AlignedRun& r)
    {
        services = seriestest::CropServices();
        MP_UI_SetUseMultithreadingMode(threads > 1 ? 1 : 0);
        MP_UI_SetIdealThreadCount(8);
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        const QString folder = folderOf(GetParam());
        QVector<SExposure> entries;
        for (const Shot& s : shots)
            entries.push_back(SExposure{folder + "/" + s.file, nullptr, -1.0f});
        CExposureSeries series;
        ::testing::internal::CaptureStdout();
        series.AddSeries(entries);
        r.log = ::testing::internal::GetCapturedStdout();
        if (std::getenv("HDRQ_TEST_VERBOSE"))
            std::fputs(r.log.c_str(), stdout);
        ASSERT_EQ(size_t(series.m_vExposures.size()), shots.size());
        ASSERT_NE(series.m_pMaster, nullptr);
        r.shotOf.clear();
        for (const CExposure* e : series.m_vExposures) {
            const QString name = QString(e->m_sFileName).section('/', -1);
            const auto at = std::find_if(shots.begin(), shots.end(), [&](const Shot& s) { return s.file == name; });
            ASSERT_NE(at, shots.end()) << name.toStdString();
            r.shotOf.push_back(int(at - shots.begin()));
        }
        r.master = int(series.m_vExposures.indexOf(series.m_pMaster));
        r.w = int(series.m_uiWidth);
        r.h = int(series.m_uiHeight);
        r.offsetX = services.offsetX;
        r.offsetY = services.offsetY;
        r.aligned.clear();
        for (const CExposure* e : series.m_vExposures)
            r.aligned.emplace_back(e->m_pusBuffer, e->m_pusBuffer + size_t(r.w) * r.h * 3);
    }

    // The frames as the series loads them, before any alignment.
    void load(const std::vector<Shot>& shots, const AlignedRun& r, int& w, int& h, std::vector<Image>& loaded)
    {
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        const QString folder = folderOf(GetParam());
        QVector<SExposure> entries;
        for (const Shot& s : shots)
            entries.push_back(SExposure{folder + "/" + s.file, nullptr, -1.0f});
        CExposureSeries series;
        ::testing::internal::CaptureStdout();
        series.AddSeries(entries);
        ::testing::internal::GetCapturedStdout();
        RawDevelopmentSettings().m_bAlignmentGroup = true;
        ASSERT_EQ(size_t(series.m_vExposures.size()), shots.size());
        w = int(series.m_uiWidth);
        h = int(series.m_uiHeight);
        loaded.assign(r.shotOf.size(), Image());
        for (const CExposure* e : series.m_vExposures) {
            const QString name = QString(e->m_sFileName).section('/', -1);
            for (size_t k = 0; k < r.shotOf.size(); ++k)
                if (shots[size_t(r.shotOf[k])].file == name)
                    loaded[k].assign(e->m_pusBuffer, e->m_pusBuffer + size_t(w) * h * 3);
        }
    }
};

TEST_P(StillLifeJpegAlign, NoFrameIsThrownOrTurnedAndEveryFrameWithDetailLandsWithinAPixel)
{
    const StillLifeCase& c = GetParam();
    const std::vector<Shot> shots = readTruth(folderOf(c));
    ASSERT_EQ(shots.size(), 5u);
    AlignedRun one, many;
    run(1, shots, one);
    if (HasFatalFailure())
        return;
    run(8, shots, many);
    if (HasFatalFailure())
        return;

    // One thread gives what eight give.
    EXPECT_EQ(one.w, many.w);
    EXPECT_EQ(one.h, many.h);
    ASSERT_EQ(one.aligned.size(), many.aligned.size());
    for (size_t k = 0; k < one.aligned.size(); ++k)
        EXPECT_TRUE(one.aligned[k] == many.aligned[k]) << "frame at position " << k << " differs";

    const AlignedRun& r = many;
    int w = 0, h = 0;
    std::vector<Image> loaded;
    load(shots, r, w, h, loaded);
    if (HasFatalFailure())
        return;
    const Shot& master = shots[size_t(r.shotOf[size_t(r.master)])];
    constexpr int kRange = 20;
    for (size_t k = 0; k < r.aligned.size(); ++k) {
        const Shot& s = shots[size_t(r.shotOf[k])];
        if (int(k) == r.master)
            continue;
        // Aligned (x, y) shows the scene point the master shows there,
        // (x + offsetX + master's shift), which the frame as loaded shows at
        // that point less its own shift. Before: the loaded frame against
        // itself placed as the master's view would have it.
        const int rx = master.dx - s.dx, ry = master.dy - s.dy;
        const tileresidual::Result before =
            tileresidual::measure(loaded[k].data(), w, h, {loaded[k].data(), w, h, rx, ry}, kRange);
        const tileresidual::Result after = tileresidual::measure(
            r.aligned[k].data(), r.w, r.h, {loaded[k].data(), w, h, r.offsetX + rx, r.offsetY + ry}, kRange);
        std::printf("[ residual ] %s %+.0f EV (shot %+d, %+d from the master): before %s, after %s turn %s\n",
                    c.label.c_str(), s.ev, -rx, -ry, describe(before).c_str(), describe(after).c_str(),
                    after.turnKnown ? std::to_string(after.turnDeg).c_str() : "-");
        SCOPED_TRACE(c.label + ": frame at " + std::to_string(s.ev) + " EV, before" + before.text + "; after" +
                     after.text);
        const int shotOff = std::max(std::abs(rx), std::abs(ry));
        EXPECT_LE(after.worst, std::max(shotOff, 1)) << "ended farther off than it was shot";
        if (after.turnKnown) {
            EXPECT_LE(std::fabs(after.turnDeg), 0.1) << "turned where no turn was needed";
        }
        if (before.tiles.size() >= 4) {
            EXPECT_GE(after.tiles.size(), 1u);
            EXPECT_LE(after.worst, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StillLifeJpegs, StillLifeJpegAlign,
                         ::testing::Values(StillLifeCase{"Ev4By2", "ev4-by2"}, StillLifeCase{"Ev6By3", "ev6-by3"}),
                         [](const ::testing::TestParamInfo<StillLifeCase>& info) { return info.param.label; });

}  // namespace
