// The main window's load road with the RAW development window's saved
// defaults (alignment and noise reduction on), confirmed as a user would:
// a bracket from a tripod, the same bracket shifted by a few pixels, a
// single picture and a 16-bit bracket must show and save the scene. A
// bracket that needs no move, and a single picture, come out exactly as
// with alignment off; the shifted bracket, aligned, within a few levels of
// the tripod bracket. Never a constant picture.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "MainWindowTestUtil.h"
#include "RealScene.h"
#include "cropwindow.h"
#include "exposureseries.h"
#include "hdrdialogs.h"
#include "hdrimagepreview.h"
#include "hdrrawdevelopmentwindow.h"
#include "rawsettings.h"

namespace {

constexpr int kW = 640, kH = 512;

enum class Input { TripodJpeg, ShiftedJpeg, SingleJpeg, TripodTiff16 };

// One picture of the scene written as a file: 8-bit JPEG or 16-bit TIFF.
bool WritePicture(const std::vector<uint16_t>& rgb, const QString& path, bool sixteenBit)
{
    FIBITMAP* b = sixteenBit ? FreeImage_AllocateT(FIT_RGB16, kW, kH) : FreeImage_Allocate(kW, kH, 24);
    if (!b)
        return false;
    for (int y = 0; y < kH; ++y) {
        BYTE* line = FreeImage_GetScanLine(b, kH - 1 - y);  // FreeImage keeps the bottom row first
        for (int x = 0; x < kW; ++x) {
            const uint16_t* p = &rgb[(size_t(y) * kW + x) * 3];
            if (sixteenBit) {
                FIRGB16& q = reinterpret_cast<FIRGB16*>(line)[x];
                q.red = p[0];
                q.green = p[1];
                q.blue = p[2];
            } else {
                line[x * 3 + FI_RGBA_RED] = BYTE(p[0] >> 8);
                line[x * 3 + FI_RGBA_GREEN] = BYTE(p[1] >> 8);
                line[x * 3 + FI_RGBA_BLUE] = BYTE(p[2] >> 8);
            }
        }
    }
    const QByteArray name = QFile::encodeName(path);
    const bool ok = sixteenBit ? FreeImage_Save(FIF_TIFF, b, name.constData(), TIFF_DEFAULT)
                               : FreeImage_Save(FIF_JPEG, b, name.constData(), JPEG_QUALITYSUPERB);
    FreeImage_Unload(b);
    return ok;
}

// The spread of a block of 16-bit samples: a constant picture has none.
int Spread(const unsigned short* p, size_t samples)
{
    if (!p || samples == 0)
        return 0;
    const auto [lo, hi] = std::minmax_element(p, p + samples);
    return int(*hi) - int(*lo);
}

int GreySpread(const QImage& image)
{
    int lo = 255, hi = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(image.pixel(x, y));
            lo = std::min(lo, g);
            hi = std::max(hi, g);
        }
    return hi - lo;
}

// A saved 16-bit TIFF as RGB samples, top row first; empty when unreadable.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint16_t> rgb;
};

Picture ReadTiff16(const QString& path)
{
    Picture p;
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(path).constData(), 0);
    if (!b)
        return p;
    if (FreeImage_GetImageType(b) == FIT_RGB16) {
        p.w = int(FreeImage_GetWidth(b));
        p.h = int(FreeImage_GetHeight(b));
        p.rgb.resize(size_t(p.w) * p.h * 3);
        for (int y = 0; y < p.h; ++y) {
            const FIRGB16* line = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(b, p.h - 1 - y));
            for (int x = 0; x < p.w; ++x) {
                uint16_t* q = &p.rgb[(size_t(y) * p.w + x) * 3];
                q[0] = line[x].red;
                q[1] = line[x].green;
                q[2] = line[x].blue;
            }
        }
    }
    FreeImage_Unload(b);
    return p;
}

// The mean difference in 8-bit levels between `a`, placed at (dx, dy) in
// `b`, and b, over the part they share away from a margin of 12 pixels.
double MeanLevels(const Picture& a, const Picture& b, int dx, int dy)
{
    double sum = 0.0;
    size_t n = 0;
    for (int y = 12; y < a.h - 12; ++y) {
        const int by = y + dy;
        if (by < 12 || by >= b.h - 12)
            continue;
        for (int x = 12; x < a.w - 12; ++x) {
            const int bx = x + dx;
            if (bx < 12 || bx >= b.w - 12)
                continue;
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(a.rgb[(size_t(y) * a.w + x) * 3 + c]) - int(b.rgb[(size_t(by) * b.w + bx) * 3 + c]));
            n += 3;
        }
    }
    return n ? sum / double(n) / 257.0 : std::numeric_limits<double>::infinity();
}

// The best placement of a (cropped by the alignment) within b.
double BestMeanLevels(const Picture& a, const Picture& b)
{
    double best = std::numeric_limits<double>::infinity();
    for (int dy = 0; dy <= b.h - a.h; ++dy)
        for (int dx = 0; dx <= b.w - a.w; ++dx)
            best = std::min(best, MeanLevels(a, b, dx, dy));
    return best;
}

struct LoadCase {
    const char* label;
    Input input;
    bool denoise;
};

class DefaultLoad : public MainWindowFixture, public ::testing::WithParamInterface<LoadCase> {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const realscene::Scene scene("courtyard");
        ASSERT_TRUE(scene.ok()) << scene.error();
        // The middle exposure is the master; the shifted bracket moves the
        // others a few pixels each way.
        const float evs[3] = {-2.0f, 0.0f, 2.0f};
        const synthetic::View shifts[3] = {{3.0f, -2.0f}, {}, {-2.0f, 3.0f}};
        for (int i = 0; i < 3; ++i) {
            const std::vector<uint16_t> tripod =
                realscene::render(scene, kW, kH, synthetic::View{}, evs[i], uint32_t(11 + i));
            const std::vector<uint16_t> shifted = realscene::render(scene, kW, kH, shifts[i], evs[i], uint32_t(11 + i));
            const QString n = QString::number(i);
            s_tripodJpeg << s_dir->path() + "/tripod_" + n + ".jpg";
            s_shiftedJpeg << s_dir->path() + "/shifted_" + n + ".jpg";
            s_tripodTiff << s_dir->path() + "/tripod16_" + n + ".tif";
            ASSERT_TRUE(WritePicture(tripod, s_tripodJpeg.last(), false));
            ASSERT_TRUE(WritePicture(shifted, s_shiftedJpeg.last(), false));
            ASSERT_TRUE(WritePicture(tripod, s_tripodTiff.last(), true));
        }
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(m_out.isValid());
        MP_InitLookupTables();
        m_savedRaw = RawDevelopmentSettings();
        m_bSavedPreviewMode = COptions::getInstance()->m_bPreviewMode;
        MP_UI_SetAskForSaveProjectMode(0);
    }
    void TearDown() override
    {
        GUI::SetFileDialogAnswer({});
        RawDevelopmentSettings() = m_savedRaw;
        COptions::getInstance()->m_bPreviewMode = m_bSavedPreviewMode;
        MainWindowFixture::TearDown();
    }

    // What one load through the window shows and saves.
    struct Seen {
        bool loaded = false;
        std::vector<int> exposureSpreads;  // per exposure: full size, then preview
        int previewSpread = 0;
        QImage preview;
        Picture saved;
    };

    // Loads the input as a user does, with the saved defaults of the RAW
    // development window (asked for and confirmed), alignment and noise
    // reduction as given, then saves the full-size result as a 16-bit TIFF.
    Seen LoadAndSave(Input input, bool alignment, bool denoise, const QString& savedName)
    {
        SRawDevelopmentSettings defaults;
        defaults.m_bAlignmentGroup = alignment;
        defaults.m_bDenoiseGroup = denoise;
        RawDevelopmentSettings() = defaults;
        m_bShowRawDevelopmentWindow = true;
        COptions::getInstance()->m_bPreviewMode = true;

        const QString saved = m_out.path() + "/" + savedName;
        GUI::SetModalAnswer([](QDialog* d) {
            if (auto* crop = qobject_cast<CCropWindow*>(d)) {
                crop->m_pAcceptButton->click();
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(d)) {
                // "Ja" to the full-size question.
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QMessageBox::YesRole || box->buttonRole(b) == QMessageBox::AcceptRole) {
                        b->click();
                        return;
                    }
                box->reject();
                return;
            }
            if (auto* raw = qobject_cast<HDRRAWDevelopmentWindow*>(d)) {
                raw->m_pConfirmButton->click();  // confirmed as it stands
                return;
            }
            d->reject();
        });

        Seen seen;
        std::unique_ptr<HDRMainWindow> w;
        switch (input) {
        case Input::TripodJpeg:
            w = MakeWindow(s_tripodJpeg.join(' '));  // the command line
            break;
        case Input::TripodTiff16:
            w = MakeWindow(s_tripodTiff.join(' '));
            break;
        case Input::ShiftedJpeg: {
            // The load dialog of "Belichtungsreihe laden".
            w = MakeWindow();
            GUI::SetFileDialogAnswer([](const GUI::SFileDialogRequest&) { return s_shiftedJpeg.join('\n'); });
            w->loadExposureLatitude(QStringList(), true);
            break;
        }
        case Input::SingleJpeg:
            // "Einzelbild laden" (Ctrl+I) through its file dialog.
            w = MakeWindow();
            GUI::SetFileDialogAnswer([](const GUI::SFileDialogRequest&) { return s_tripodJpeg[1]; });
            w->loadImageAct->trigger();
            break;
        }
        GUI::SetFileDialogAnswer({});
        if (!w->Series())
            return seen;
        seen.loaded = true;
        for (const CExposure* e : w->Series()->m_vExposures) {
            // A synthetic exposure made in preview mode has only its preview
            // until a full-size computation asks for more.
            const bool previewOnly = e->m_bSynthetic && e->m_bSyntheticPreview;
            seen.exposureSpreads.push_back(previewOnly ? -1
                                                       : Spread(e->m_pusBuffer, size_t(e->m_uiWidth) * e->m_uiHeight * 3));
            seen.exposureSpreads.push_back(
                Spread(e->m_pusBufferPrev, size_t(e->m_uiWidthPrev) * e->m_uiHeightPrev * 3));
        }
        seen.preview = w->Preview()->Pixmap().toImage();
        seen.previewSpread = GreySpread(seen.preview);
        w->saveResultImage(saved);
        seen.saved = ReadTiff16(saved);
        return seen;
    }

    QTemporaryDir m_out;
    SRawDevelopmentSettings m_savedRaw;
    bool m_bSavedPreviewMode = true;
    static inline QTemporaryDir* s_dir = nullptr;
    static inline QStringList s_tripodJpeg, s_shiftedJpeg, s_tripodTiff;
};

TEST_P(DefaultLoad, ShowsAndSavesTheScene)
{
    const LoadCase c = GetParam();
    // The reference: the same files with alignment off; for the shifted
    // bracket, the tripod bracket it was shifted from.
    const Input referenceInput = c.input == Input::ShiftedJpeg ? Input::TripodJpeg : c.input;
    const Seen reference = LoadAndSave(referenceInput, false, c.denoise, "reference.tiff");
    const Seen aligned = LoadAndSave(c.input, true, c.denoise, "aligned.tiff");

    for (const Seen* s : {&reference, &aligned}) {
        const char* which = s == &reference ? "alignment off" : "alignment on";
        ASSERT_TRUE(s->loaded) << which;
        ASSERT_FALSE(s->exposureSpreads.empty()) << which;
        for (size_t i = 0; i < s->exposureSpreads.size(); ++i) {
            if (s->exposureSpreads[i] >= 0) {
                EXPECT_GT(s->exposureSpreads[i], 2000) << which << ": exposure " << i / 2
                                                   << (i % 2 ? " preview" : " picture") << " is constant";
            }
        }
        EXPECT_GT(s->previewSpread, 40) << which << ": the preview is a flat picture";
        ASSERT_FALSE(s->saved.rgb.empty()) << which << ": no 16-bit TIFF saved";
        EXPECT_GT(Spread(s->saved.rgb.data(), s->saved.rgb.size()), 10000) << which << ": the saved picture is flat";
    }
    if (c.input == Input::ShiftedJpeg) {
        // Aligned and cropped: within a few levels of the tripod bracket.
        EXPECT_LE(aligned.saved.w, reference.saved.w);
        EXPECT_LE(aligned.saved.h, reference.saved.h);
        EXPECT_LT(BestMeanLevels(aligned.saved, reference.saved), 3.0);
    } else {
        // Nothing moved: exactly what alignment off gives.
        EXPECT_EQ(aligned.exposureSpreads, reference.exposureSpreads);
        EXPECT_TRUE(aligned.preview == reference.preview) << "the preview differs from alignment off";
        ASSERT_EQ(aligned.saved.w, reference.saved.w);
        ASSERT_EQ(aligned.saved.h, reference.saved.h);
        EXPECT_TRUE(aligned.saved.rgb == reference.saved.rgb)
            << "mean difference " << MeanLevels(aligned.saved, reference.saved, 0, 0) << " levels";
    }
}

const LoadCase kCases[] = {
    {"TripodJpeg", Input::TripodJpeg, true},          {"TripodJpegNoDenoise", Input::TripodJpeg, false},
    {"ShiftedJpeg", Input::ShiftedJpeg, true},        {"ShiftedJpegNoDenoise", Input::ShiftedJpeg, false},
    {"SingleJpeg", Input::SingleJpeg, true},          {"SingleJpegNoDenoise", Input::SingleJpeg, false},
    {"TripodTiff16", Input::TripodTiff16, true},      {"TripodTiff16NoDenoise", Input::TripodTiff16, false},
};

INSTANTIATE_TEST_SUITE_P(MainWindow, DefaultLoad, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.label); });

}  // namespace
