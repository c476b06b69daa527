// What the side-by-side alignment figures share: the frames as the peer
// library takes them, the thread counts of a run on both sides, a series
// built in memory from rendered frames, and a run with the series' log
// kept off the benchmark's output.
#pragma once

#include <FreeImage.h>

#include <QString>
#include <QThreadPool>

#include <opencv2/core.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"

namespace peeralign {

// A 16-bit RGB frame as the library's 8-bit BGR picture.
inline cv::Mat eightBitBGR(const std::vector<uint16_t>& f, int w, int h)
{
    cv::Mat m(h, w, CV_8UC3);
    for (int y = 0; y < h; ++y) {
        unsigned char* row = m.ptr<unsigned char>(y);
        for (int x = 0; x < w; ++x) {
            const uint16_t* px = f.data() + (size_t(y) * w + x) * 3;
            row[3 * x + 0] = (unsigned char)(px[2] / 257);
            row[3 * x + 1] = (unsigned char)(px[1] / 257);
            row[3 * x + 2] = (unsigned char)(px[0] / 257);
        }
    }
    return m;
}

// The engine's, the pool's and the library's thread counts for a run.
class Threads {
public:
    explicit Threads(int n) : m_saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        MP_UI_SetIdealThreadCount(n);
        MP_UI_SetUseMultithreadingMode(n > 1 ? 1 : 0);
        QThreadPool::globalInstance()->setMaxThreadCount(n);
        cv::setNumThreads(n);
    }
    ~Threads() { QThreadPool::globalInstance()->setMaxThreadCount(m_saved); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

private:
    int m_saved;
};

// A series of the frames (16-bit RGB, w x h each) with its master chosen.
// The pictures live in memory only: each is named `prefix` and its number,
// without a folder or an image file's extension, so that reading the
// master's metadata does not send the decoder after a file that does not
// exist.
inline std::unique_ptr<CExposureSeries> seriesOf(const std::vector<std::vector<uint16_t>>& frames, int w, int h,
                                                 const char* prefix)
{
    auto series = std::make_unique<CExposureSeries>();
    for (size_t i = 0; i < frames.size(); ++i) {
        FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, w, h);
        for (int y = 0; y < h; ++y)
            std::memcpy(FreeImage_GetScanLine(bitmap, h - 1 - y), frames[i].data() + size_t(y) * w * 3,
                        size_t(w) * 6);
        auto* e = new CExposure();
        if (!e->Load(QString("%1%2").arg(prefix).arg(i), bitmap) || !e->Prepare(bitmap, -1.0f)) {
            delete e;
            continue;
        }
        series->AddExposure(e);
    }
    series->UpdateMaster();
    return series;
}

// Runs f with standard output (the series' log and timing lines) sent
// nowhere, unless HDRQ_BENCH_VERBOSE is set.
template <typename F>
void quietly(F&& f)
{
    if (std::getenv("HDRQ_BENCH_VERBOSE")) {
        f();
        return;
    }
    std::fflush(stdout);
    const int saved = dup(1);
    FILE* null = std::fopen("/dev/null", "w");
    if (null)
        dup2(fileno(null), 1);
    f();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    if (null)
        std::fclose(null);
}

}  // namespace peeralign
