// The film-type pass: gives the picture the look of a photographic film -
// infrared, colour palette, gradation, brightness and contrast, noise or
// sharpness, saturation, colour temperature and grain - each stage blended
// towards its neutral value by the film-type intensity. Every stage is one
// kernel run by name through the kernel launcher, in place on the picture.
//
// The film types are an installation table ("filmtypes.xml" in the
// installation's settings folder), 17 values a film. The dock's film-type area
// owns the table once it exists; while no table is there, the pass reads the
// installation's file itself when it needs a film.
#include "postprocessing.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>

#include "InstallPaths.h"
#include "core/MP_calc.h"
#include "effects/colour/MP_colour_rows.h"
#include "effects/denoise/MP_denoise_rows.h"
#include "effects/film/MP_film_rows.h"
#include "effects/sharpen/MP_sharpen_rows.h"
#include "effects/tone/MP_tone_rows.h"
#include "kernelrecipe.h"
#include "postprocessing_services.h"

namespace {

// Columns of a film-type record (the attribute names of "filmtypes.xml").
enum EFilmColumn {
    eFilmGradation = 0,
    eFilmBrightness,
    eFilmContrast,
    eFilmDeNoiseSharp,
    eFilmSaturation,
    eFilmTemperature,
    eFilmGrainStrength,
    eFilmGrainSize,
    eFilmPalRed,
    eFilmPalOra,
    eFilmPalYel,
    eFilmPalGrn,
    eFilmPalCya,
    eFilmPalBlu,
    eFilmPalPur,
    eFilmPalMag,
    eFilmInfrared
};
constexpr const char* kFilmColumnNames[kFilmTypeValueCount] = {
    "gradation", "brightness", "contrast", "denoisesharp", "saturation", "temperature",
    "grainstrength", "grainsize", "pal_red", "pal_ora", "pal_yel", "pal_grn",
    "pal_cya", "pal_blu", "pal_pur", "pal_mag", "infrared"};
constexpr int kPaletteCount = 8;

// The table holds at most this many films; later elements are ignored.
constexpr int kMaxFilmTypes = 512;
// Elements of a later file format version are not for this program.
constexpr int kMaxFilmTypeVersion = 300;

// Stage thresholds: a stage whose effective value lies closer than this to
// its neutral value is left out.
constexpr float kNeutralBand = 0.001f;
constexpr float kInfraredThreshold = 0.005f;

constexpr float kFlatMask[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
// Grain fades out towards the highlights.
constexpr float kGrainMask[12] = {0.0f, 1.0f, 0.2f, 0.8f, 0.4f, 0.65f, 0.6f, 0.52f, 0.8f, 0.41f, 1.0f, 0.31f};

// ---- what the stages compute ------------------------------------------------------------

// The value of a column blended by the intensity towards its neutral value.
inline float blended(float intensity, float value, float neutral)
{
    return intensity * value + neutral * (1.0f - intensity);
}

// The palette control of one band: the blended offset from 0.5, shaped by a
// power of 0.75 so that small corrections weigh more.
inline float paletteControl(float intensity, float value)
{
    const float x = intensity * value + 0.5f * (1.0f - intensity) - 0.5f;
    return 0.5f + MP_sign(x) * MP_pow(std::fabs(x), 0.75f);
}

// ---- the film-type table ----------------------------------------------------------------

float attributeFloat(const QXmlStreamAttributes& attributes, const char* name)
{
    bool ok = false;
    const float v = attributes.value(QLatin1String(name)).toFloat(&ok);
    return ok ? v : 0.0f;
}

void reportTableError(const QString& text)
{
    std::printf("ERROR in filmtypes.xml: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// ---- the kernel runs ----------------------------------------------------------------------

// The film's recipe: every stage starts from a fresh block with the pass's
// shared fields and fills its own rows.
struct SFilmRun : CKernelRecipe {
    unsigned int referenceWidth, referenceHeight;

    SFilmRun(unsigned int refW, unsigned int refH, unsigned short* buffer, int width, int height)
        : CKernelRecipe(buffer, (unsigned)width, (unsigned)height), referenceWidth(refW), referenceHeight(refH)
    {
    }
    void fresh() { CKernelRecipe::fresh(referenceWidth, referenceHeight); }
};

}  // namespace

QString CPostProcessing::FilmTypeTablePath() { return InstallPaths::folder("settings") + "/filmtypes.xml"; }

int CPostProcessing::LoadFilmTypeTable(QString const& path, QVector<SFilmTypeRow>* rows)
{
    QVector<SFilmTypeValues> table;
    QVector<SFilmTypeRow> list;
    if (rows) rows->clear();
    // Whatever goes wrong below, no stale table stays in use.
    PostProcessingServices::SetFilmTypeTable(table);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportTableError(QStringLiteral("cannot open %1").arg(path));
        return -1;
    }
    QXmlStreamReader xml(&file);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        // Film elements lie below the document element, at any depth.
        if (depth < 2 || xml.name() != QLatin1String("operator") || table.size() >= kMaxFilmTypes)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (attributes.value(QLatin1String("visible")) != QLatin1String("1"))
            continue;
        bool versionOk = false;
        const int version = attributes.value(QLatin1String("version")).toInt(&versionOk);
        if (versionOk && version > kMaxFilmTypeVersion)
            continue;
        // Separator rows of the dock's list take no film index.
        const QString name = attributes.value(QLatin1String("name")).toString();
        if (name.contains(QLatin1String("Separator"))) {
            list.append({name, true});
            continue;
        }
        SFilmTypeValues values{};
        for (int c = 0; c < kFilmTypeValueCount; ++c)
            values[(size_t)c] = attributeFloat(attributes, kFilmColumnNames[c]);
        table.append(values);
        list.append({name, false});
    }
    if (xml.hasError()) {
        // A damaged file is not used at all: a film read before the damage
        // may be cut short, and film indices after it would shift.
        reportTableError(QStringLiteral("%1 at line %2 column %3")
                             .arg(xml.errorString())
                             .arg(xml.lineNumber())
                             .arg(xml.columnNumber()));
        return -1;
    }
    PostProcessingServices::SetFilmTypeTable(table);
    if (rows) *rows = list;
    return (int)table.size();
}

int CPostProcessing::ProcessFilmType(unsigned int referenceWidth, unsigned int referenceHeight, bool preview,
                                     unsigned short* buffer, QSize size)
{
    (void)preview;  // thumbnails get the same look
    const float a = m_fFilmIntensity;
    if (m_iFilmTyp < 1)
        return 0;

    uint64_t bytes = 0;
    if (!buffer || size.width() < 1 || size.height() < 1 ||
        !MP_CheckedSize(size.width(), size.height(), 6, &bytes)) {
        std::printf("ERROR Filmtype: no picture to process (%d x %d)\n", size.width(), size.height());
        std::fflush(stdout);
        return -1;
    }

    SFilmTypeValues film{};
    IPostProcessingDockService& dock = PostProcessingServices::Dock();
    bool found = dock.GetFilmTypeValues(m_iFilmTyp, film);
    if (!found && PostProcessingServices::FilmTypeTable().isEmpty()) {
        LoadFilmTypeTable(FilmTypeTablePath());
        found = dock.GetFilmTypeValues(m_iFilmTyp, film);
    }
    if (!found) {
        std::printf("ERROR Filmtype: film type %d is not in the film-type table, picture left unchanged\n",
                    m_iFilmTyp);
        std::fflush(stdout);
        return -1;
    }
    const auto v = [&film](EFilmColumn c) { return film[(size_t)c]; };

    float palette[kPaletteCount];
    bool paletteNeeded = false;
    for (int i = 0; i < kPaletteCount; ++i) {
        palette[i] = paletteControl(a, v((EFilmColumn)(eFilmPalRed + i)));
        if (std::fabs(palette[i] - 0.5f) >= kNeutralBand)
            paletteNeeded = true;
    }

    if (referenceWidth == 0 || referenceHeight == 0) {
        // Without a reference the buffer stands for itself.
        referenceWidth = (unsigned)size.width();
        referenceHeight = (unsigned)size.height();
    }
    SFilmRun pass(referenceWidth, referenceHeight, buffer, size.width(), size.height());
    MP_ParamRowWriter rows = pass.rows();

    // Infrared: exposure by hue, green lifted, the other bands lowered.
    const float g = a * v(eFilmInfrared);
    if (g > kInfraredThreshold) {
        using namespace HueExposeRows;
        const float h = 0.5f * (1.0f - g);
        pass.fresh();
        rows.slider(Red, h).slider(Yellow, 0.4f * g + h).slider(Green, g + h).slider(Cyan, h + 0.1f * g);
        rows.slider(Blue, h).slider(Violet, h);
        pass.layer("MP_calcPixelHueExpose");
        pass.run("MP_calcPixelHueExpose");
    }

    if (paletteNeeded) {
        using namespace ColorPaletteRows;
        static constexpr int kBands[kPaletteCount] = {Red, Orange, Yellow, Green, SkyBlue, RoyalBlue, Purple, Magenta};
        pass.fresh();
        for (int i = 0; i < kPaletteCount; ++i)
            rows.slider(kBands[i], palette[i]);
        pass.layer("MP_calcPixelColorPalette");
        pass.run("MP_calcPixelColorPalette");
    }

    // Gradation: an S-curve (or its inverse) through six points.
    const float A = a * v(eFilmGradation);
    if (std::fabs(A) >= kNeutralBand) {
        const float curve[12] = {0.0f, 0.0f, 0.2f, 0.2f - A, 0.4f, 0.4f - 0.5f * A,
                                 0.6f, 0.6f + 0.5f * A, 0.8f, 0.8f + A, 1.0f, 1.0f};
        pass.fresh();
        rows.spline(GradationLagrangeRows::ToneCurve, curve);
        pass.layer("MP_calcPixelGradationLagrange");
        pass.run("MP_calcPixelGradationLagrange");
    }

    const float Br = blended(a, v(eFilmBrightness), 0.5f);
    const float Co = blended(a, v(eFilmContrast), 0.5f);
    if (std::fabs(Br - 0.5f) >= kNeutralBand || std::fabs(Co - 0.5f) >= kNeutralBand) {
        using namespace BasicToolsRows;
        pass.fresh();
        rows.slider(Brightness, Br).slider(Contrast, Co).slider(GammaCorrection, 0.5f).spline(Mask, kFlatMask);
        pass.layer("MP_calcPixelBasicTools");
        pass.run("MP_calcPixelBasicTools");
    }

    // Noise reduction for negative values, sharpening for positive ones.
    const float D = a * v(eFilmDeNoiseSharp);
    if (std::fabs(D) >= kNeutralBand) {
        pass.fresh();
        if (D < 0.0f) {
            using namespace DeNoiseAverageRows;
            rows.slider(Sharpness, -D).spline(Mask, kFlatMask).layer(Layer);
            pass.run("MP_calcPixelDeNoiseAverage");
        } else {
            using namespace SharpenRows;
            rows.slider(Strength, D).spline(Mask, kFlatMask).layer(Layer);
            pass.run("MP_calcPixelSharpen");
        }
    }

    const float S = blended(a, v(eFilmSaturation), 0.5f);
    if (std::fabs(S - 0.5f) >= kNeutralBand) {
        pass.fresh();
        rows.slider(ColorIntensityRows::Strength, S).spline(ColorIntensityRows::Mask, kFlatMask);
        pass.layer("MP_calcPixelColorIntensity");
        pass.run("MP_calcPixelColorIntensity");
    }

    const float T = blended(a, v(eFilmTemperature), 0.36f);
    if (std::fabs(T - 0.36f) >= kNeutralBand) {
        pass.fresh();
        rows.slider(ColorTemperatureRows::Temperature, T).spline(ColorTemperatureRows::Mask, kFlatMask);
        pass.layer("MP_calcPixelColorTemperature");
        pass.run("MP_calcPixelColorTemperature");
    }

    // Grain follows the preset's grain amount, whatever the intensity.
    if (std::fabs(m_fFilmGrain) >= kNeutralBand) {
        using namespace AddGrainRows;
        pass.fresh();
        rows.slider(Grain, m_fFilmGrain).slider(Smoothing, v(eFilmGrainSize)).spline(Mask, kGrainMask);
        pass.layer("MP_calcPixelAddGrain");
        pass.run("MP_calcPixelAddGrain");
    }
    return 0;
}
