// Names derived from the series (the camera profile name of the master, the
// default file name of a merged result) and the rescaling of a freshly
// decoded image to the size the RAW development options ask for.
#include "exposureseries.h"

#include "rawsettings.h"
#include "seriesalignservices.h"

#include "core/MP_math.h"

#include <FreeImage.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Matched against maker and model texts and used as the written form of
// each maker. A later entry wins when several match, so "Sony Ericsson"
// stays ahead of "Sony".
constexpr const char* kCameraMakers[] = {
    "Canon",  "Fujifilm", "Leica",   "Nikon",           "Olympus", "Panasonic",      "Pentax", "Ricoh",
    "Samsung", "Sigma",   "Sony",    "Apple",           "Asus",    "BenQ",           "Casio",  "Epson",
    "Hewlett Packard", "HTC", "JVC", "Kodak",           "Konica",  "Kyocera",        "LG Electronics",
    "Maxell", "Medion",   "Minolta", "Motorola",        "Sanyo",   "Sony Ericsson",  "Toshiba"};

constexpr const char kProfileFileNameCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ ";

// The RAW development options list their rescale filters in their own order,
// which is not FreeImage's enumeration order: each entry names its filter.
struct SRescaleFilter {
    const char* name;
    FREE_IMAGE_FILTER filter;
};
constexpr SRescaleFilter kRescaleFilters[] = {
    {"Box", FILTER_BOX},           {"Bilinear", FILTER_BILINEAR},      {"B-Spline", FILTER_BSPLINE},
    {"Bicubic", FILTER_BICUBIC},   {"Catmull-Rom", FILTER_CATMULLROM}, {"Lanczos-3", FILTER_LANCZOS3},
};

FREE_IMAGE_FILTER RescaleFilterForIndex(int index)
{
    constexpr int count = int(sizeof(kRescaleFilters) / sizeof(kRescaleFilters[0]));
    if (index < 0 || index >= count)
        return FILTER_BILINEAR;
    return kRescaleFilters[index].filter;
}

// Three 16-bit channels of the image must stay below 2^32 bytes.
constexpr float kMaxRescaleMegapixels = 715.827882f;
constexpr float kMinRescaleSide = 500.25f;

} // namespace

QString CExposureSeries::GetProfileName(bool forFileName) const
{
    QString result;
    const CExposure* master = nullptr;
    for (const CExposure* e : m_vExposures)
        if (e->m_bMaster)
            master = e;

    if (master) {
        QString model = master->m_sCameraModel.trimmed();
        const QString makerText = master->m_sCameraMaker.trimmed();
        QString maker = makerText;
        // Every entry is matched against the maker text as written, so a
        // later entry wins ("Sony Ericsson" over "Sony").
        for (const char* m : kCameraMakers)
            if (makerText.contains(QLatin1String(m), Qt::CaseInsensitive))
                maker = QLatin1String(m);
        // The model already names the maker.
        for (const char* m : kCameraMakers)
            if (model.contains(QLatin1String(m), Qt::CaseInsensitive))
                maker.clear();
        if (model.size() > 25)
            model = model.left(25);
        if (maker.size() > 20)
            maker = maker.left(20);
        if (maker.size() > 1)
            result += maker + " ";
        if (model.size() > 1) {
            result += model;
            if (master->m_iISOSpeedRatings > 0)
                result += " - ISO " + QString::number(master->m_iISOSpeedRatings);
        }
        for (const char* m : kCameraMakers) {
            const QString written = QLatin1String(m);
            const QString upper = written.toUpper();
            if (result.contains(upper, Qt::CaseSensitive))
                result.replace(upper, written, Qt::CaseSensitive);
        }
    }

    if (result.isEmpty())
        return QStringLiteral("Unknown");
    if (forFileName) {
        const QString allowed = QLatin1String(kProfileFileNameCharacters);
        for (QChar& c : result)
            if (!allowed.contains(c))
                c = QLatin1Char('_');
        result = result.trimmed();
    }
    return result;
}

QString CExposureSeries::GetMergedFilename(int maxLength) const
{
    QStringList names;
    for (const CExposure* e : m_vExposures) {
        if (e->m_bSynthetic)
            continue;
        const QString& name = e->m_sFileName;
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        names << (dot >= 0 ? name.left(dot) : name);
    }
    if (names.isEmpty())
        return QString();

    if (SeriesAlignServices().ImportApplication() == QLatin1String("Lightroom"))
        std::stable_sort(names.begin(), names.end(), caseInsensitiveGreaterThan);
    else
        std::stable_sort(names.begin(), names.end(), caseInsensitiveLessThan);

    qsizetype minLen = names.first().size();
    for (const QString& n : names)
        minLen = std::min(minLen, n.size());
    qsizetype prefix = minLen;
    for (const QString& n : names)
        while (prefix > 0 && QStringView(n).left(prefix) != QStringView(names.first()).left(prefix))
            --prefix;
    for (int i = 1; i < names.size(); ++i)
        names[i] = names[i].mid(prefix);

    QString result = names.first();
    for (int i = 1; i < names.size(); ++i)
        result += "_" + names[i];
    if (result.size() > maxLength) {
        result = names.first();
        if (names.size() >= 2)
            result += "_" + names[1];
        if (names.size() >= 3)
            result += "___" + names.last();
    }
    return result;
}

namespace {

// The size RescaleFreeImage gives an image of W x H.
void rescaledSize(int W, int H, float scale, int width, int height, float& newW, float& newH)
{
    const SRawDevelopmentSettings& raw = RawDevelopmentOptions();
    if (!(scale > 0.0f))
        scale = float(std::sqrt(raw.m_dImageSizePercent * 0.01));
    // A percentage that is not a finite number keeps the image's own size.
    const int p = std::isfinite(scale) && scale < 1.0e6f ? int(scale * 100.0f) : 100;
    newW = float(int64_t(p) * W / 100);
    newH = float(int64_t(p) * H / 100);
    if (newW < 1.0f)
        newW = 1.0f;
    if (newH < 1.0f)
        newH = 1.0f;
    if (newW < kMinRescaleSide || newH < kMinRescaleSide) {
        const float f = std::min(newW / kMinRescaleSide, newH / kMinRescaleSide);
        newW /= f;
        newH /= f;
    }
    while (newW * newH / 1000000.0f > kMaxRescaleMegapixels) {
        newW *= 0.995f;
        newH *= 0.995f;
    }
    if (width > 0 && height > 0) {
        newW = float(width);
        newH = float(height);
    }
}

bool keepsSize(int W, int H, float newW, float newH)
{
    return std::fabs(newW - float(W)) < 1.0f && std::fabs(newH - float(H)) < 1.0f;
}

}  // namespace

bool CExposureSeries::RescaleKeepsSize(int W, int H, float scale, int width, int height)
{
    float newW = 0.0f, newH = 0.0f;
    rescaledSize(W, H, scale, width, height, newW, newH);
    return keepsSize(W, H, newW, newH);
}

FIBITMAP* CExposureSeries::RescaleFreeImage(FIBITMAP* image, float scale, int width, int height)
{
    const FREE_IMAGE_FILTER filter = RescaleFilterForIndex(RawDevelopmentOptions().m_iRescaleFilterIndex);
    if (!image)
        return nullptr;

    const int W = int(FreeImage_GetWidth(image));
    const int H = int(FreeImage_GetHeight(image));
    float newW = 0.0f, newH = 0.0f;
    rescaledSize(W, H, scale, width, height, newW, newH);
    if (keepsSize(W, H, newW, newH))
        return image;

    std::printf("ReScaling Image: %d,%d -> %g,%g\n", W, H, double(newW), double(newH));
    const double t0 = MP_UI_GetActualTime();
    FIBITMAP* scaled = FreeImage_Rescale(image, int(newW), int(newH), filter);
    std::printf("ReScaling finsihed - %11.4f ms\n", MP_UI_CalcTimeDifference(t0));
    std::fflush(stdout);
    if (!scaled)
        return image;
    std::printf("Clone Metadata\n");
    FreeImage_CloneMetadata(scaled, image);
    std::printf("Unload Source Image\n");
    std::fflush(stdout);
    FreeImage_Unload(image);
    return scaled;
}

// File names ordered without regard to case: each character lower-cased by
// its Unicode mapping (independent of the locale), then compared by 16-bit
// code units, a proper prefix first.
bool CExposureSeries::caseInsensitiveLessThan(QString const& a, QString const& b)
{
    return a.toLower() < b.toLower();
}

bool CExposureSeries::caseInsensitiveGreaterThan(QString const& a, QString const& b)
{
    return b.toLower() < a.toLower();
}
