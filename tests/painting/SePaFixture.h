// Shared pieces of the painter tests: a document on generated pictures, a
// frame whose buffer IO runs the model's job pool, a log recorder and a
// switch that enables composite sub-types for one test.
#pragma once

#include <QStringList>

#include <vector>

#include "SePa_Document.h"
#include "SePa_Log.h"
#include "databufferio.h"
#include "hdrframe.h"

struct JobPoolFrame : IMainWindowFrame {
    JobPoolFrame() { IMainWindowFrame::SetInstance(this); }
    ~JobPoolFrame() override { IMainWindowFrame::SetInstance(nullptr); }
    int MT_SaveDataBuffer(int n, QString* p, unsigned char** b, int* w, int* h, int* bpp) override
    {
        return HDRQ_MT_SaveDataBuffer(n, p, b, w, h, bpp);
    }
    int MT_LoadDataBuffer(int n, QString* p, unsigned char** b, int* w, int* h, int* bpp) override
    {
        return HDRQ_MT_LoadDataBuffer(n, p, b, w, h, bpp);
    }
};

struct LogRecorder {
    QStringList lines;
    LogRecorder()
    {
        SePa::SetLogSink([this](const QString& l) { lines << l; });
    }
    ~LogRecorder() { SePa::SetLogSink({}); }
    int Count(const QString& part) const
    {
        int n = 0;
        for (const QString& l : lines)
            if (l.contains(part)) ++n;
        return n;
    }
};

// Enables the four composite sub-types while it lives (sub-types that the
// standard masks already use, so the standard set stays the same).
struct CompositeEnabled {
    CompositeEnabled()
    {
        CSePa_MaskDescription::sInitEnable();
        CSePa_MaskDescription::sm_vSubTypeComposite = {CSePa_MaskDescription::ExposePos,
                                                       CSePa_MaskDescription::ExposeNeg,
                                                       CSePa_MaskDescription::ColorizePos,
                                                       CSePa_MaskDescription::ColorizeNeg};
        CSePa_MaskDescription::sm_bEnableInitialised = false;
        CSePa_MaskDescription::sInitEnable();
    }
    ~CompositeEnabled()
    {
        CSePa_MaskDescription::sm_vSubTypeComposite.clear();
        CSePa_MaskDescription::sm_bEnableInitialised = false;
        CSePa_MaskDescription::sInitEnable();
    }
};

// A document opened on a generated w x h picture (a smooth gradient with a
// vertical edge in the middle).
struct PaintDoc {
    std::vector<unsigned short> hdr, source;
    CSePa_Document doc;
    PaintDoc(int w, int h)
    {
        hdr.resize(size_t(w) * h * 3);
        source.resize(hdr.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const size_t i = (size_t(y) * w + x) * 3 + c;
                    source[i] = static_cast<unsigned short>(x < w / 2 ? 12000 + 40 * y : 50000 - 30 * x % 9000);
                    hdr[i] = static_cast<unsigned short>(source[i] / 2 + 1000);
                }
        doc.SetImages(Helper::SImageMetric(hdr.data(), Helper::CSize(w, h)),
                      Helper::SImageMetric(source.data(), Helper::CSize(w, h)));
    }
    CSePa_MaskContainer& masks() { return *doc.GetMaskContainer(); }
    CSePa_Painter& painter() { return *doc.GetPainter(); }
    static CSePa_MaskDescription Std(unsigned i) { return CSePa_MaskDescription(CSePa_MaskDescription::Standard, i); }
};
