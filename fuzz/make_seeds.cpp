// Writes the seed corpus of every fuzz target into OUTDIR/<target>/: small
// pictures saved by FreeImage in each format the image target picks (JPEG
// 2000 among them), OpenEXR files of every layout (written byte by byte, and
// damaged), a series saved as a project (raw and deflated), presets
// and film-type tables (the installation's own and small written ones),
// engine calls, plain and other TIFFs, the painter's saved masks, a whole
// project (with a timeline, and cut off in its save), the settings and
// shortcut files, and received messages, import lists and drops.
//
//     hdrq_fuzz_seeds OUTDIR
#include <FreeImage.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "BufferFrame.h"
#include "ExrFiles.h"
#include "FuzzSupport.h"
#include "SePa_Document.h"
#include "SePa_ProjectPart.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "hdroptionswindow.h"
#include "postprocessing.h"
#include "projectfile.h"

namespace {

QString s_out;
int s_count = 0;

void seed(const char* target, const QByteArray& bytes)
{
    const QString folder = s_out + "/" + target;
    QDir().mkpath(folder);
    fuzz::WriteFile(folder + QString::asprintf("/seed_%03d", s_count++), bytes);
}

// The files below folder matching the pattern, as sections named by their
// path below folder with `prefix` before it, in name order.
std::vector<fuzz::Section> filesOf(const QString& folder, const QString& pattern, const QString& prefix)
{
    QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    QStringList names;
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    std::vector<fuzz::Section> sections;
    for (const QString& name : names)
        sections.push_back({prefix + name, fuzz::ReadFile(folder + "/" + name)});
    return sections;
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
        int side = 0;  // the least width and height the format takes (0: any)
    };
    const Entry entries[] = {
        {"hdr", FIF_HDR, FIT_RGBF, 96, 0},      {"pfm", FIF_PFM, FIT_RGBF, 96, 0},
        {"ppm", FIF_PPMRAW, FIT_BITMAP, 24, 0}, {"pgm", FIF_PGMRAW, FIT_BITMAP, 8, 0},
        {"pbm", FIF_PBM, FIT_BITMAP, 1, 0},     {"png", FIF_PNG, FIT_BITMAP, 24, 0},
        {"jpg", FIF_JPEG, FIT_BITMAP, 24, 0},   {"tif", FIF_TIFF, FIT_RGB16, 48, 0},
        {"bmp", FIF_BMP, FIT_BITMAP, 24, 0},    {"exr", FIF_EXR, FIT_RGBF, 96, 0},
        {"ppm", FIF_PPM, FIT_BITMAP, 24, 0},
        // JPEG 2000 as a file and as a bare code stream; both need 32 pixels a side.
        {"jp2", FIF_JP2, FIT_BITMAP, 24, 0, 32},  {"j2k", FIF_J2K, FIT_BITMAP, 24, 0, 32},
        {"jp2", FIF_JP2, FIT_RGB16, 48, 0, 32},
    };
    for (const Entry& e : entries) {
        int index = 0;
        while (index < fuzz::kImageEndingCount && std::strcmp(fuzz::kImageEndings[index], e.ending) != 0)
            ++index;
        for (int w : {3, 12}) {
            FIBITMAP* b = picture(e.type, e.bpp, std::max(w, e.side), std::max(5, e.side));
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

// OpenEXR files for the images target (under the "exr" ending) and the exr
// target: FreeImage's own in each compression it writes, and files written
// byte by byte (tiles, mipmaps, several parts, data windows away from the
// origin and the display window) with the damaged ones made from them that
// once hung, crashed or loaded wrong.
void exrSeeds()
{
    int exrIndex = 0;
    while (exrIndex < fuzz::kImageEndingCount && std::strcmp(fuzz::kImageEndings[exrIndex], "exr") != 0)
        ++exrIndex;
    const auto both = [&](const QByteArray& file) {
        seed("exr", file);
        seed("images", QByteArray(1, char(exrIndex)) + file);
    };
    for (int flags : {EXR_NONE, EXR_ZIP, EXR_PIZ, EXR_PXR24, EXR_B44, EXR_FLOAT | EXR_ZIP, EXR_LC}) {
        FIBITMAP* b = picture(FIT_RGBF, 96, 12, 18);
        FIMEMORY* memory = FreeImage_OpenMemory();
        if (FreeImage_SaveToMemory(FIF_EXR, b, memory, flags)) {
            BYTE* bytes = nullptr;
            DWORD size = 0;
            FreeImage_AcquireMemory(memory, &bytes, &size);
            seed("exr", QByteArray(reinterpret_cast<char*>(bytes), int(size)));
        }
        FreeImage_CloseMemory(memory);
        FreeImage_Unload(b);
    }

    using namespace exrfiles;
    const auto pic = [](int w, int h, int compression, int tile = 0) {
        Picture p;
        p.width = w;
        p.height = h;
        p.compression = compression;
        p.tileW = p.tileH = tile;
        return p;
    };
    both(write(pic(9, 7, kNone)));
    both(write(pic(21, 37, kZip)));
    both(write(pic(21, 5, kRle)));
    Picture mipmap = pic(13, 9, kRle, 4);
    mipmap.mipmap = true;
    both(write(mipmap));
    both(write(pic(19, 18, kZips, 8)));
    Picture overscan = pic(40, 37, kZip);
    overscan.minX = overscan.minY = -1;
    overscan.displayWidth = 39;
    overscan.displayHeight = 36;
    both(write(overscan));
    Picture far = pic(1, 1, kNone);
    far.minX = -1000;
    far.minY = -5000;
    far.displayWidth = far.displayHeight = 1;
    both(write(far));
    Picture second = pic(1, 1, kRle, 16);
    second.name = "zweites";
    const QByteArray parts = writeParts({pic(33, 70, kNone), second});
    both(parts);
    both(parts.left(parts.size() - 3));
    both(writeParts({pic(33, 20, kRle, 16), pic(4, 4, kZip)}));
    both(endlessMultiPartHead());
    Layout layout;
    Picture hugeTile = pic(33, 70, kRle, 16);
    hugeTile.tileW = 16252944;
    both(write(hugeTile));
    QByteArray retiled = write(pic(33, 70, kRle, 16), &layout);
    setInt32(&retiled, layout.tilesAt, 16252944);
    both(retiled);
    QByteArray zip = write(pic(20, 9, kZip), &layout);
    setInt32(&zip, layout.sizeFieldAt[0], 0);
    both(zip);
    QByteArray wide = write(pic(40, 37, kZip), &layout);
    setInt32(&wide, layout.dataWindowAt + 8, 39 + 100000);
    both(wide);
    QByteArray flagged = write(pic(20, 9, kZip), &layout);
    setInt32(&flagged, layout.versionAt, 0x202);
    both(flagged);
}

// An 8 x 6 series of `count` textured exposures, the one at `synthetic`
// (-1: none) marked computed.
void fillSeries(CExposureSeries& series, int count, int synthetic)
{
    series.m_uiWidth = 8;
    series.m_uiHeight = 6;
    series.m_uiWidthPrev = 4;
    series.m_uiHeightPrev = 3;
    for (int i = 0; i < count; ++i) {
        auto* e = new CExposure();
        e->m_uiWidth = 8;
        e->m_uiHeight = 6;
        e->m_uiWidthPrev = 4;
        e->m_uiHeightPrev = 3;
        e->CreateBuffer();
        for (int k = 0; k < 8 * 6 * 3; ++k)
            e->m_pusBuffer[k] = (unsigned short)(k * 977 + i * 4099);
        e->m_sFileName = QString("bild%1.tif").arg(i);
        e->m_bSynthetic = i == synthetic;
        series.m_vExposures.append(e);
    }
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
        fillSeries(series, 3, 2);
        series.SetMaster(series.m_vExposures[1]);
        const QString ini = folder + "/project.ini";
        {
            QSettings settings(ini, QSettings::IniFormat);
            series.SaveProject(settings, folder);
        }
        const QByteArray head = QByteArray(deflate ? "#deflate\n" : "") + fuzz::ReadFile(ini);
        seed("project", fuzz::JoinSections(head, filesOf(folder, "*.dat", QString())));
    }
    MP_UI_SetBufferCompressionMode(0);
    seed("project", "[ExposureSeries]\nSize=33\nWidth=40000\nHeight=40000\nWidthPrev=40000\nHeightPrev=40000\n");
}

void presetSeeds()
{
    seed("presets", fuzz::ReadFile(HDRQ_SOURCE_DIR "/installation/settings/pp_v3_000001_natuerlich.ini"));
    seed("presets", "[General]\nDisplayName=X\nSearchTag=Natur\n[Operator_000000]\nKernel=MP_calcPixelRetinex\n"
                    "bActive=true\nParameter_0\\eType=0\nParameter_0\\pfValues\\size=1\n"
                    "Parameter_0\\pfValues\\1\\uiValue=500\n");
    seed("filmtypes", fuzz::ReadFile(HDRQ_SOURCE_DIR "/installation/settings/filmtypes.xml"));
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


// Plain TIFFs as FreeImage writes an uncompressed 8-bit RGB picture, and
// TIFFs the plain reader refuses (alpha, 16 bits, compressed), each under
// several first bytes (bands, preview, decoder path).
void plainTiffSeeds()
{
    struct Entry {
        FREE_IMAGE_TYPE type;
        int bpp;
        int flags;
    };
    const Entry entries[] = {{FIT_BITMAP, 24, TIFF_NONE}, {FIT_BITMAP, 32, TIFF_NONE}, {FIT_RGB16, 48, TIFF_NONE},
                             {FIT_BITMAP, 24, TIFF_LZW}};
    for (const Entry& e : entries) {
        for (int w : {3, 17}) {
            FIBITMAP* b = picture(e.type, e.bpp, w, 9);
            FIMEMORY* memory = FreeImage_OpenMemory();
            if (FreeImage_SaveToMemory(FIF_TIFF, b, memory, e.flags)) {
                BYTE* bytes = nullptr;
                DWORD size = 0;
                FreeImage_AcquireMemory(memory, &bytes, &size);
                for (char first : {char(0), char(7), char(16 + 4)})
                    seed("plaintiff", QByteArray(1, first) + QByteArray(reinterpret_cast<char*>(bytes), int(size)));
            }
            FreeImage_CloseMemory(memory);
            FreeImage_Unload(b);
        }
    }
}

// A painter document with painted masks, saved with and without compression:
// its INI file as the head, its files as sections.
void painterSeeds()
{
    fuzz::InstallQuietPainter();
    const int w = 19, h = 11;
    std::vector<unsigned short> hdr(size_t(w) * h * 3), source(hdr.size());
    for (size_t i = 0; i < hdr.size(); ++i) {
        source[i] = (unsigned short)(i * 977u);
        hdr[i] = (unsigned short)(source[i] / 2 + 1000);
    }
    for (int deflate : {0, 1}) {
        fuzz::ResetEngine();
        MP_UI_SetBufferCompressionMode(deflate);
        CSePa_Document doc;
        doc.SetImages(Helper::SImageMetric(hdr.data(), Helper::CSize(w, h)),
                      Helper::SImageMetric(source.data(), Helper::CSize(w, h)));
        if (!doc.Open())
            continue;
        for (unsigned i : {1u, 4u, 9u}) {
            const CSePa_MaskDescription d(CSePa_MaskDescription::Standard, i);
            TSePa_MaskBuffer& m = doc.GetMaskContainer()->AccessMask(d);
            for (uint64_t k = 0; k < m.SampleCount(); ++k)
                m.Data()[k] = (unsigned short)(k * (i + 3) + i);
            m.Param()->bOccupied = true;
            doc.GetMaskContainer()->GetParam(d)->bActive = true;
        }
        const QString data = fuzz::ScratchDir() + QString("/seedpainter%1").arg(deflate);
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        if (!doc.SaveProject(data))
            continue;
        const QString folder = data + "/" + CSePa_Document::STR_DIR_NAME;
        const QByteArray head =
            QByteArray(deflate ? "#deflate\n" : "") + fuzz::ReadFile(CSePa_Document::SettingsFilepath(folder));
        seed("painter", fuzz::JoinSections(head, filesOf(folder, "*.dat", QString())));
    }
    MP_UI_SetBufferCompressionMode(0);
    seed("painter", "[General]\nVersionMajor=1\nVersionMinor=3\nMaskResolution=@Size(40000 40000)\n");
}

// A whole project saved by the project writer (a series and the painter),
// then the same with a timeline of two levels, and as a save cut off after
// its data folder was written ("p.data.saving" and the INI's ".saving").
void openProjectSeeds()
{
    fuzz::ResetEngine();
    const QString base = fuzz::ScratchDir() + "/seedopen";
    QDir(base).removeRecursively();
    QDir().mkpath(base + "/user");
    CExposureSeries series;
    fillSeries(series, 2, -1);
    series.SetMaster(series.m_vExposures[0]);
    CSePa_Document painter;
    CSePa_ProjectPart part(&painter);
    const QString project = base + "/p.hdrQuorbel";
    ProjectFile::SSaveRequest request;
    request.projectPath = project;
    request.currentSeries = &series;
    request.userFolder = base + "/user/";
    if (ProjectFile::Save(request) != ProjectFile::ESaveResult::Committed)
        return;
    ProjectFile::WaitForPendingRemovals();
    const QByteArray head = fuzz::ReadFile(project);
    const std::vector<fuzz::Section> data = filesOf(base + "/p.data", "*", "p.data/");
    seed("openproject", fuzz::JoinSections(head, data));

    std::vector<fuzz::Section> timeline = data;
    timeline.push_back({"p.data/timeline.ini", "[General]\nundolevel=1\n"});
    for (int k = 0; k < 2; ++k) {
        const QString level = QString("p.data/temp%1/").arg(k);
        timeline.push_back({level + "datetime.ini", "[General]\ndatetime=2026-12-14 18:00\n"});
        timeline.push_back({level + "undo.dat", QByteArray(64, char(k + 1))});
    }
    seed("openproject", fuzz::JoinSections(head, timeline));

    std::vector<fuzz::Section> cutOff = data;
    for (const fuzz::Section& s : data)
        cutOff.push_back({QString("p.data.saving/") + s.name.mid(7), s.bytes});
    cutOff.push_back({"p.hdrQuorbel.saving", head});
    seed("openproject", fuzz::JoinSections(head, cutOff));
}

// The settings window's store keys with values of each kind, the
// installation's shortcuts and a few hand-written bindings.
void configSeeds()
{
    QByteArray options = "[General]\n";
    for (const char* key : OptionsIni::kKeys)
        options += QByteArray(key) + "=1\n";
    seed("config", QByteArray(1, char(0)) + options);
    seed("config", QByteArray(1, char(0)) + "[quality]\nquality=1e300\nsamplerate=-7\n[paths]\nprojects=../../x\n");
    seed("config", QByteArray(1, char(1)) + fuzz::ReadFile(HDRQ_SOURCE_DIR "/installation/settings/shortcuts.ini"));
    seed("config", QByteArray(1, char(1)) + "[Menu]\nnewProjectAct=QKeySequence::New\nexitAct=Qt::Key_Escape\n"
                                              "saveProjectAct=Ctrl+Shift+S, Alt+F4\n[GeometryPainter]\nbrush=B\n");
}

// Messages as the desktop and the plug-ins send them, an import list, drops.
void receivedSeeds()
{
    seed("received", QByteArray(1, char(0)) + "/home/u/bilder/a.jpg");
    seed("received", QByteArray(1, char(0)) + "/home/u/a.CR2 /home/u/b.CR2 /home/u/c.CR2");
    seed("received", QByteArray(1, char(0)) + "-rawdevelopment C:\\bilder\\x.tif|C:\\bilder\\y.tif");
    seed("received", QByteArray(1, char(1)) +
                         "<?xml version=\"1.0\"?>\n<ImportList><SourceApplication>Lightroom</SourceApplication>"
                         "<ImageCount>2</ImageCount><ImportPath>/tmp/imp</ImportPath><SourcePath>/home/u/raw"
                         "</SourcePath><Image0000>a&amp;b.tif</Image0000><Image0001>c.tif</Image0001></ImportList>\n");
    seed("received", QByteArray(1, char(2)) + "/home/u/p.hdrQuorbel\n/home/u/a.jpg");
    seed("received", QByteArray(1, char(2)) + "/tmp\n/home/u/x.qbaddon\n/home/u/a.tif\n/home/u/b.tif");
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
    exrSeeds();
    projectSeeds();
    presetSeeds();
    engineSeeds();
    plainTiffSeeds();
    painterSeeds();
    openProjectSeeds();
    configSeeds();
    receivedSeeds();
    std::printf("%d seeds written to %s\n", s_count, argv[1]);
    return 0;
}
