// Generated buffers for the compare view and dock tests: a source with a
// red master exposure, a green merged picture and a blue post-processed
// picture, each of its own size, that counts how often the view asks.
#pragma once

#include <QApplication>
#include <QMouseEvent>

#include <vector>

#include "comparedock_view.h"

// Serves three single-colour buffers to the compare view and stands in as the current
// ICompareSource for as long as it lives. The constructor fills the buffers before registering and
// keeps the pointer that Set returns; the destructor hands it back, so nested sources must end in
// reverse order. Tests change the public flags and buffers directly.
struct SCompareTestSource : ICompareSource {
    struct SBuffer {
        std::vector<unsigned short> rgb;
        int w = 0, h = 0;
        // Any pointer from an earlier Get may dangle afterwards, since assign can reallocate.
        void Fill(int width, int height, unsigned short r, unsigned short g, unsigned short b)
        {
            w = width;
            h = height;
            rgb.assign(size_t(w) * size_t(h) * 3, 0);
            for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
                rgb[3 * i] = r;
                rgb[3 * i + 1] = g;
                rgb[3 * i + 2] = b;
            }
        }
        // A buffer never filled reports 0 x 0 and null, which lets a test present a missing
        // picture by clearing rgb.
        unsigned short* Get(int* width, int* height)
        {
            *width = rgb.empty() ? 0 : w;
            *height = rgb.empty() ? 0 : h;
            return rgb.empty() ? nullptr : rgb.data();
        }
    };
    SBuffer master, hdr, pp;
    bool exposureStep = false, postProcessingStep = true, gamma = false;
    // One counter for all three buffers, raised even when the buffer asked for is empty.
    int requests = 0;

    SCompareTestSource()
    {
        master.Fill(160, 120, 65535, 0, 0);
        hdr.Fill(160, 120, 0, 65535, 0);
        pp.Fill(160, 120, 0, 0, 65535);
        m_pPrevious = ICompareSource::Set(this);
    }
    ~SCompareTestSource() override { ICompareSource::Set(m_pPrevious); }

    unsigned short* MasterBuffer(int* w, int* h) override { return ++requests, master.Get(w, h); }
    unsigned short* HDRBuffer(int* w, int* h) override { return ++requests, hdr.Get(w, h); }
    unsigned short* PPBuffer(int* w, int* h) override { return ++requests, pp.Get(w, h); }
    bool IsExposureSeriesStep() const override { return exposureStep; }
    bool IsPostProcessingStep() const override { return postProcessingStep; }
    bool GammaView() const override { return gamma; }

private:
    ICompareSource* m_pPrevious = nullptr;
};

// Delivered synchronously: the widget's handlers have run by the time this returns. For a move,
// button is NoButton and buttons holds those kept down.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The picture's pixel as 0xRRGGBB.
inline unsigned PixelAt(const QLabel* label, int x, int y)
{
    // The mask drops the alpha byte, so opaque red 0xFFFF0000 reads 0xFF0000. Coordinates are
    // those of the pixmap, not the label.
    return label->pixmap().toImage().pixel(x, y) & 0xFFFFFFu;
}
