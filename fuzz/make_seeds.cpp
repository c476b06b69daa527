// Writes the seed corpus of every fuzz target into OUTDIR/<target>/: small
// pictures saved by FreeImage in each format the image target picks, a
// series saved as a project (raw and deflated), presets and film-type tables
// (the installation's own and small written ones), and engine calls.
//
//     hdrq_fuzz_seeds OUTDIR
#include <FreeImage.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>

#include <cstdio>
#include <cstring>

#include "FuzzSupport.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "postprocessing.h"

namespace {

QString s_out;
int s_count = 0;

void seed(const char* target, const QByteArray& bytes)
{
    const QString folder = s_out + "/" + target;
    QDir().mkpath(folder);
    fuzz::WriteFile(folder + QString::asprintf("/seed_%03d", s_count++), bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

FIBITMAP* picture(FREE_IMAGE_TYPE type, int bpp, int w, int h)
{
    FIBITMAP* b = FreeImage_AllocateT(type, w, h, bpp);
    for (int y = 0; y < h; ++y) {
        BYTE* line = FreeImage_GetScanLine(b, y);
        const unsigned bytes = FreeImage_GetLine(b);
        for (unsigned i = 0; i < bytes; ++i)
            line[i] = BYTE(i * 37 + y * 11);
        if (type == FIT_RGBF) {
            auto* f = reinterpret_cast<float*>(line);
            for (int i = 0; i < w * 3; ++i)
                f[i] = float(i % 7) * 0.5f + float(y);
        }
    }
    return b;
}

void imageSeeds()
{
    struct Entry {
        const char* ending;
        FREE_IMAGE_FORMAT format;
        FREE_IMAGE_TYPE type;
        int bpp;
        int flags;
    };
    const Entry entries[] = {
        {"hdr", FIF_HDR, FIT_RGBF, 96, 0},      {"pfm", FIF_PFM, FIT_RGBF, 96, 0},
        {"ppm", FIF_PPMRAW, FIT_BITMAP, 24, 0}, {"pgm", FIF_PGMRAW, FIT_BITMAP, 8, 0},
        {"pbm", FIF_PBM, FIT_BITMAP, 1, 0},     {"png", FIF_PNG, FIT_BITMAP, 24, 0},
        {"jpg", FIF_JPEG, FIT_BITMAP, 24, 0},   {"tif", FIF_TIFF, FIT_RGB16, 48, 0},
        {"bmp", FIF_BMP, FIT_BITMAP, 24, 0},    {"exr", FIF_EXR, FIT_RGBF, 96, 0},
        {"ppm", FIF_PPM, FIT_BITMAP, 24, 0},
    };
    for (const Entry& e : entries) {
        int index = 0;
        while (index < fuzz::kImageEndingCount && std::strcmp(fuzz::kImageEndings[index], e.ending) != 0)
            ++index;
        for (int w : {3, 12}) {
            FIBITMAP* b = picture(e.type, e.bpp, w, 5);
            FIMEMORY* memory = FreeImage_OpenMemory();
            if (FreeImage_SaveToMemory(e.format, b, memory, e.flags)) {
                BYTE* bytes = nullptr;
                DWORD size = 0;
                FreeImage_AcquireMemory(memory, &bytes, &size);
                seed("images", QByteArray(1, char(index)) + QByteArray(reinterpret_cast<char*>(bytes), int(size)));
            }
            FreeImage_CloseMemory(memory);
            FreeImage_Unload(b);
        }
    }
    // The Radiance header that once overflowed the decoder's width.
    QByteArray crafted = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 9 +X 15555555555555555555555555555552\n";
    crafted += QByteArray("\x02\x02\x0c\x0c", 4);
    while (crafted.size() < 280)
        crafted += QByteArray("\xff\x41", 2);
    seed("images", QByteArray(1, char(0)) + crafted);
}

void projectSeeds()
{
    for (int deflate : {0, 1}) {
        fuzz::ResetEngine();
        MP_UI_SetBufferCompressionMode(deflate);
        const QString folder = fuzz::ScratchDir() + QString("/seedproject%1").arg(deflate);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        CExposureSeries series;
        series.m_uiWidth = 8;
        series.m_uiHeight = 6;
        series.m_uiWidthPrev = 4;
        series.m_uiHeightPrev = 3;
        for (int i = 0; i < 3; ++i) {
            auto* e = new CExposure();
            e->m_uiWidth = 8;
            e->m_uiHeight = 6;
            e->m_uiWidthPrev = 4;
            e->m_uiHeightPrev = 3;
            e->CreateBuffer();
            for (int k = 0; k < 8 * 6 * 3; ++k)
                e->m_pusBuffer[k] = (unsigned short)(k * 977 + i * 4099);
            e->m_sFileName = QString("bild%1.tif").arg(i);
            e->m_bSynthetic = i == 2;
            series.m_vExposures.append(e);
        }
        series.SetMaster(series.m_vExposures[1]);
        const QString ini = folder + "/project.ini";
        {
            QSettings settings(ini, QSettings::IniFormat);
            series.SaveProject(settings, folder);
        }
        QByteArray input = deflate ? "#deflate\n" : "";
        input += readFile(ini);
        QDirIterator it(folder, {"*.dat"}, QDir::Files);
        QStringList names;
        while (it.hasNext())
            names << QFileInfo(it.next()).fileName();
        names.sort();
        for (const QString& name : names)
            input += QByteArray(fuzz::kSectionMark) + name.toLatin1() + "\n" + readFile(folder + "/" + name);
        seed("project", input);
    }
    MP_UI_SetBufferCompressionMode(0);
    seed("project", "[ExposureSeries]\nSize=33\nWidth=40000\nHeight=40000\nWidthPrev=40000\nHeightPrev=40000\n");
}

void presetSeeds()
{
    seed("presets", readFile(HDRQ_SOURCE_DIR "/installation/settings/pp_v3_000001_natuerlich.ini"));
    seed("presets", "[General]\nDisplayName=X\nSearchTag=Natur\n[Operator_000000]\nKernel=MP_calcPixelRetinex\n"
                    "bActive=true\nParameter_0\\eType=0\nParameter_0\\pfValues\\size=1\n"
                    "Parameter_0\\pfValues\\1\\uiValue=500\n");
    seed("filmtypes", readFile(HDRQ_SOURCE_DIR "/installation/settings/filmtypes.xml"));
    seed("filmtypes",
         "<?xml version=\"1.0\"?>\n<filmtypes>\n<operator name=\"none\" visible=\"1\" version=\"1\" gradation=\"0\" "
         "brightness=\"0.5\" contrast=\"0.5\" saturation=\"0.5\" temperature=\"0.36\"/>\n<operator name=\"Separator A\" "
         "visible=\"1\"/>\n<group><operator name=\"warm\" visible=\"1\" version=\"300\" gradation=\"0.25\" "
         "grainstrength=\"0.4\" grainsize=\"0.3\" infrared=\"0.125\"/></group>\n</filmtypes>\n");
}

void engineSeeds()
{
    uint32_t x = 12345;
    for (int n = 0; n < 24; ++n) {
        QByteArray bytes;
        for (int i = 0; i < 64 + n * 16; ++i) {
            x = x * 1103515245u + 12345u;
            bytes.append(char(x >> 24));
        }
        // The selector is read from the end: cycle through the three calls.
        bytes.append(char(n % 3));
        seed("engine", bytes);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    fuzz::Init();
    s_out = QString::fromLocal8Bit(argv[1]);
    imageSeeds();
    projectSeeds();
    presetSeeds();
    engineSeeds();
    std::printf("%d seeds written to %s\n", s_count, argv[1]);
    return 0;
}
