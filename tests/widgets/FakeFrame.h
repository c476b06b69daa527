// A stand-in main window frame for the widget tests: it resolves style codes
// with a real style theme and records what the widgets ask of it. It
// registers itself while it lives.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "hdrframe.h"
#include "hdrstyletheme.h"

// The overrides answer from public fields that a test can set, or append their arguments to lists
// that it can read afterwards. Saves and loads go through one recorder, so both land in one list
// in call order, told apart by a flag. The destructor registers null rather than an earlier frame,
// so with two instances alive the first to die leaves the widgets without a frame.
struct FakeFrame : IMainWindowFrame {
    CStyleTheme theme;
    bool showInfoChecked = false;
    QVector<bool> showInfoSet;
    QRect geometry;
    QString infoHtml;
    QVector<bool> infoDockVisibility;
    QStringList infoTexts;
    QStringList radiusTexts;
    int ioResult = 0;
    struct IOCall {
        bool save;
        int n;
        QStringList paths;
        QVector<unsigned char*> buffers;
        QVector<int> widths, heights, bytesPerPixel;
    };
    QVector<IOCall> ioCalls;

    FakeFrame()
    {
        // Style 0 is fixed before the frame is registered, so a widget that asks for colours never
        // meets another starting style.
        theme.m_iStyleCode = 0;
        IMainWindowFrame::SetInstance(this);
    }
    ~FakeFrame() override { IMainWindowFrame::SetInstance(nullptr); }

    QString ReplaceStyleSheetCodes(QString text, int groups) override
    {
        return theme.ReplaceStyleSheetCodes(text, groups);
    }
    bool IsShowInfoActChecked() const override { return showInfoChecked; }
    void SetShowInfoActChecked(bool checked) override
    {
        // The flag feeds IsShowInfoActChecked, while the list also shows repeated calls that set
        // the same value.
        showInfoChecked = checked;
        showInfoSet.append(checked);
    }
    QRect MainWindowGeometry() const override { return geometry; }
    QString InfoDockHtml() const override { return infoHtml; }
    void SetInfoDockVisible(bool visible) override { infoDockVisibility.append(visible); }
    void UpdateInfoText(const QString& html) override { infoTexts.append(html); }
    void SetRadiusText(const QString& text) override { radiusTexts.append(text); }
    int MT_SaveDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                          int* bytesPerPixel) override
    {
        return Record(true, n, paths, buffers, widths, heights, bytesPerPixel);
    }
    int MT_LoadDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                          int* bytesPerPixel) override
    {
        return Record(false, n, paths, buffers, widths, heights, bytesPerPixel);
    }

private:
    int Record(bool save, int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
               int* bytesPerPixel)
    {
        // Paths and sizes are copied, but of the buffers just the pointers, so the caller's memory
        // must still exist if a test reads through them. With n at 0 the arrays are not touched.
        IOCall call{save, n, {}, {}, {}, {}, {}};
        for (int i = 0; i < n; ++i) {
            call.paths << paths[i];
            call.buffers << buffers[i];
            call.widths << widths[i];
            call.heights << heights[i];
            call.bytesPerPixel << bytesPerPixel[i];
        }
        ioCalls.append(call);
        return ioResult;
    }
};
