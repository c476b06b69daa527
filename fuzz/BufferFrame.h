// The main window's parallel buffer load and save, which the selective
// painter reads and writes its files through; the targets that reach the
// painter register it in place of the main window.
#pragma once

#include "SePa_Document.h"
#include "SePa_Log.h"
#include "databufferio.h"
#include "hdrframe.h"

namespace fuzz {

struct BufferFrame : IMainWindowFrame {
    int MT_SaveDataBuffer(int n, QString* p, unsigned char** b, int* w, int* h, int* bpp) override
    {
        return HDRQ_MT_SaveDataBuffer(n, p, b, w, h, bpp);
    }
    int MT_LoadDataBuffer(int n, QString* p, unsigned char** b, int* w, int* h, int* bpp) override
    {
        return HDRQ_MT_LoadDataBuffer(n, p, b, w, h, bpp);
    }
};

// Registers one frame for the process, and sends the painter's failure
// boxes and log lines nowhere.
inline void InstallQuietPainter()
{
    static BufferFrame frame;
    IMainWindowFrame::SetInstance(&frame);
    CSePa_Document::SetMessenger([](const QString&, const QString&) {});
    SePa::SetLogSink([](const QString&) {});
}

}  // namespace fuzz
