// A preview with its two toolbars in a plain window, and a series whose sizes
// and master exposure the tests choose.
#pragma once

#include <QCoreApplication>
#include <QMainWindow>
#include <QToolBar>

#include <memory>

#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrimagepreview.h"
#include "hdrimagepreviewhost.h"
#include "hdrpreviewlabel.h"
#include "hdrslider.h"
#include "options.h"

// Builds a visible main window around an HDRImagePreview and supplies stand-alone series for it,
// while RecordingHost takes the place of the main window and logs the requests it receives. The
// constructor fixes the global settings first, then creates the toolbars, the preview and the
// layout, so a test starts with real widget sizes. The registered host is global state that both
// types clear when destroyed.
struct PreviewFixture {
    PreviewFixture()
    {
        // The settings and options are shared by the whole process, so each fixture sets them
        // anew. This comes before the preview is built, so that its constructor already finds
        // these values.
        MP_ResetSettingsToLoadValues();
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTime = true;
        window = std::make_unique<QMainWindow>();
        viewBar = window->addToolBar("toolBarImage");
        brushBar = window->addToolBar("toolBarPaint");
        preview = new HDRImagePreview(window.get(), viewBar, brushBar);
        // The window takes ownership of the preview, which is why the member is a plain pointer
        // that nobody deletes here.
        window->setCentralWidget(preview);
        window->resize(1500, 1000);
        window->show();
        QCoreApplication::processEvents();
    }
    // The body runs before the members are destroyed, so the host is already unset when the window
    // and its preview go.
    ~PreviewFixture() { ImagePreviewHost::Set(nullptr); }

    // The view of the given outer size (fixed, so the layout keeps it).
    void SetViewSize(int w, int h)
    {
        preview->m_pScrollArea->setFixedSize(w, h);
        QCoreApplication::processEvents();
    }

    // A series of w x h (preview pw x ph) with `count` exposures; the first is
    // the master.
    CExposureSeries* MakeSeries(unsigned w, unsigned h, unsigned pw, unsigned ph, int count, const QString& path,
                                int iso, const QString& model)
    {
        // The fixture owns the series. A further call destroys the previous one, so pointers
        // returned earlier must no longer be used.
        series = std::make_unique<CExposureSeries>();
        series->m_uiWidth = w;
        series->m_uiHeight = h;
        series->m_uiWidthPrev = pw;
        series->m_uiHeightPrev = ph;
        for (int i = 0; i < count; ++i) {
            auto* e = new CExposure();
            e->m_sFilePath = path;
            e->m_iISOSpeedRatings = iso;
            e->m_sCameraModel = model;
            series->m_vExposures.push_back(e);
        }
        // With a count of 0 there is no front element to take, so the master is null.
        series->m_pMaster = count > 0 ? series->m_vExposures.front() : nullptr;
        return series.get();
    }

    std::unique_ptr<QMainWindow> window;
    QToolBar* viewBar = nullptr;
    QToolBar* brushBar = nullptr;
    HDRImagePreview* preview = nullptr;
    std::unique_ptr<CExposureSeries> series;
};

// Records what the preview asks of the main window.
struct RecordingHost : IImagePreviewHost {
    RecordingHost() { ImagePreviewHost::Set(this); }
    ~RecordingHost() override { ImagePreviewHost::Set(nullptr); }
    void previewModeToggled(bool on) override { calls << QString("preview %1").arg(on); }
    void realTimeModeToggled(bool on) override { calls << QString("realtime %1").arg(on); }
    void refreshClicked() override { calls << "refresh"; }
    void OnImageCrop() override { calls << "crop"; }
    void Mirror() override { calls << "mirror"; }
    void Flip() override { calls << "flip"; }
    void RotateLeft() override { calls << "left"; }
    void RotateRight() override { calls << "right"; }
    QPixmap GetSourceImage() override { return source; }
    QPixmap GetResultImage() override { return result; }
    void MarkProjectChanged() override
    {
        // The first two changes are only counted; from the third on each one also adds an
        // unselect. Four calls leave a changeCounter of 4 and timelineUnselects of 2.
        ++changeCounter;
        if (changeCounter > 2) ++timelineUnselects;
    }
    bool HasStatistics() const override { return statistics; }
    void HandleStatisticValue(const QString& key, int value) override { counters << QString("%1 %2").arg(key).arg(value); }
    bool HasPostProcessingDock() const override { return dock; }
    bool IsPostProcessingDockVisible() const override { return dock; }
    void UpdateRadarLabel(float x, float y) override { radar << QPointF(x, y); }
    int PickingMode() const override { return picking; }

    QStringList calls;
    QStringList counters;
    QPixmap source;
    QPixmap result;
    int changeCounter = 0;
    int timelineUnselects = 0;
    bool statistics = false;
    bool dock = false;
    int picking = 0;
    QVector<QPointF> radar;
};
