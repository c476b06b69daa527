// The colour, position and film-look entries of the compiled-in catalogue:
// type, panorama flag, control kinds in row order (so the blend and geometry
// rows fall where the drivers read them), slider names, ranges and defaults.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "core/MP_dispatch.h"

namespace {

// One expected operator. Numbers are kept as text because the catalogue's attributes are compared
// as strings: "0.10" and "0.1" are not equal here.
struct Entry {
    const char* name;
    const char* kernel;
    const char* type;
    const char* pano;
    const char* kinds;  // one letter per row: s slider, p spline, c colour, o position, l line, b blend, g geometry
    // The default is not on the scale of min and max: "Iterationen" runs from 1 to 20 and has the
    // default 0.49.
    std::vector<std::vector<const char*>> sliders;  // name, min, max, default
};

const std::vector<Entry>& entries()
{
    // Each letter's place in `kinds` is its row. "sssocbg" means sliders in rows 0 to 2, position
    // in 3, colour in 4, blend in 5 and geometry in 6. Each entry ends with blend and geometry,
    // but their row numbers depend on what comes before: 0 and 1 for "bg", 8 and 9 for the palette
    // with its eight sliders.
    static const std::vector<Entry> e = {
        {"Vignettierung", "MP_calcPixelVignette", "exposure", "0", "sssocbg",
         {{"Intensität", "-100", "100", "0.45"}, {"Schärfe", "0", "100", "0.10"}, {"Seitenverhältnis", "0", "100", "0.5"}}},
        {"Zentrum belichten", "MP_calcPixelCenterLight", "exposure", "0", "sssobg",
         {{"Mitte", "-100", "100", "0.60"}, {"Ränder", "-100", "100", "0.40"}, {"Aspekt", "0", "100", "0.5"}}},
        {"Helligkeitsverlauf", "MP_calcPixelTiltGamma", "exposure", "0", "sslbg",
         {{"Helligkeit", "-100", "100", "0.25"}, {"Weichheit", "1", "100", "0.50"}}},
        {"Körnung hinzufügen", "MP_calcPixelAddGrain", "exposure", "0", "sspbg",
         {{"Körnung", "0", "100", "0.50"}, {"Glättung", "0", "100", "0.10"}}},
        {"Bleach Bypass", "MP_calcPixelBleachBypass", "exposure", "1", "sspbg",
         {{"Stärke", "0", "100", "0.25"}, {"Entfärbung", "0", "100", "0.50"}}},
        {"Farbkanal Gamma", "MP_calcPixelGammaColor", "color", "1", "sssbg",
         {{"Gamma Rotanteil", "-100", "100", "0.5"}, {"Gamma Grünanteil", "-100", "100", "0.5"},
          {"Gamma Blauanteil", "-100", "100", "0.5"}}},
        {"Farbbalance", "MP_calcPixelColorBalance", "color", "1", "sssbg",
         {{"Cyan-Rot", "-100", "100", "0.5"}, {"Magenta-Grün", "-100", "100", "0.5"}, {"Gelb-Blau", "-100", "100", "0.5"}}},
        {"Farbkanäle mischen", "MP_calcPixelColorExchange", "color", "1", "sssbg",
         {{"Rot-Grün", "0", "100", "0.0"}, {"Rot-Blau", "0", "100", "0.0"}, {"Grün-Blau", "0", "100", "0.0"}}},
        {"Negativ", "MP_calcPixelNegative", "color", "1", "bg", {}},
        {"Sepia Tönung", "MP_calcPixelSepia", "color", "1", "pcbg", {}},
        {"graue Tinte", "MP_calcPixelColorTint", "color", "1", "spbg", {{"Bleichung", "0", "100", "0.1"}}},
        {"Farbton hinzumischen", "MP_calcPixelColorMix", "color", "1", "scbg", {{"Stärke", "0", "100", "0.5"}}},
        {"Farbfilter", "MP_calcPixelColorFilter", "color", "1", "sssbg",
         {{"Farbton", "-180", "180", "0.0"}, {"Intensität", "0", "500", "0.30"}, {"Entfärbung", "0", "100", "0.00"}}},
        {"Farbton Sättigung Belichtung", "MP_calcPixelHSL", "color", "1", "ssspbg",
         {{"Farbton", "-180", "180", "0.5"}, {"Sättigung", "-100", "100", "0.5"}, {"Belichtung", "-100", "100", "0.5"}}},
        {"Farbtöne anpassen", "MP_calcPixelHueShift", "color", "1", "ssssssbg",
         {{"Rot", "-180", "180", "0.5"}, {"Gelb", "-180", "180", "0.5"}, {"Grün", "-180", "180", "0.5"},
          {"Cyan", "-180", "180", "0.5"}, {"Blau", "-180", "180", "0.5"}, {"Violett", "-180", "180", "0.5"}}},
        {"Farbtöne belichten", "MP_calcPixelHueExpose", "color", "1", "ssssssbg",
         {{"Rot", "-100", "100", "0.5"}, {"Gelb", "-100", "100", "0.5"}, {"Grün", "-100", "100", "0.5"},
          {"Cyan", "-100", "100", "0.5"}, {"Blau", "-100", "100", "0.5"}, {"Violett", "-100", "100", "0.5"}}},
        {"Chrominanz ausgleichen", "MP_calcPixelBalanceChroma", "color", "1", "sspbg",
         {{"Stärke", "0", "100", "0.50"}, {"Iterationen", "1", "20", "0.49"}}},
        {"Farbleuchtkraft", "MP_calcPixelColorIntensity", "color", "1", "spbg", {{"Stärke", "-100", "300", "0.5625"}}},
        {"Farbpalette", "MP_calcPixelColorPalette", "color", "1", "ssssssssbg",
         {{"Rot", "-100", "100", "0.5"}, {"Orange", "-100", "100", "0.5"}, {"Gelb", "-100", "100", "0.5"},
          {"Grün", "-100", "100", "0.5"}, {"Himmelblau", "-100", "100", "0.5"}, {"Königsblau", "-100", "100", "0.5"},
          {"Lila", "-100", "100", "0.5"}, {"Magenta", "-100", "100", "0.5"}}},
        {"Farbverlauf", "MP_calcPixelTiltColor", "color", "0", "sslcbg",
         {{"Breite", "1", "100", "0.5"}, {"Intensität", "1", "100", "0.5"}}},
        {"Originalbild einblenden", "MP_calcPixelOriginalBlend", "color", "1", "spbg",
         {{"Intensität", "-100", "100", "0.50"}}},
        {"Solarize", "MP_calcPixelColorSolarize", "artwork", "1", "sbg", {{"Stärke", "0", "500", "0.2"}}},
        {"Unter Wasser", "MP_calcPixelUnderWater", "artwork", "1", "sbg", {{"Wassertiefe", "0", "50", "0.3"}}},
        {"Psychedelic", "MP_calcPixelPsycho", "artwork", "1", "ssspbg",
         {{"Farbton", "-180", "180", "0.5"}, {"Sättigung", "-100", "100", "0.5"}, {"Farbabstand", "0", "100", "0.25"}}},
    };
    return e;
}

struct Op {
    QMap<QString, QString> attributes;
    // A list and not a map, since the order of the controls is what gives them their rows and the
    // same kind can occur several times.
    std::vector<std::pair<QString, QMap<QString, QString>>> controls;
};

// Flattens the catalogue into operators with their controls, in document order. Nesting depth is
// not tracked: a start element other than the two operator tags is added to the operator read
// last.
std::vector<Op> readOps()
{
    std::vector<Op> ops;
    QFile f(":/operators/PPOperators.xml");
    // The function returns a value, so the fatal ASSERT form can't be used here. If the file
    // doesn't open, the list stays empty and the entry tests also fail on their count.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    // The loop also ends at a parse error, which would leave a shortened list; the check after the
    // loop tells the two apart.
    while (!xml.atEnd()) {
        xml.readNext();
        // End tags, text and comments arrive as tokens of their own and carry nothing needed here.
        if (!xml.isStartElement())
            continue;
        QMap<QString, QString> attrs;
        for (const QXmlStreamAttribute& a : xml.attributes())
            attrs.insert(a.name().toString(), a.value().toString());
        // The tag "operators" encloses the whole list and is skipped below. An element found
        // before the first operator has no owner and is skipped as well.
        if (xml.name() == QLatin1String("operator"))
            ops.push_back(Op{attrs, {}});
        else if (xml.name() != QLatin1String("operators") && !ops.empty())
            ops.back().controls.emplace_back(xml.name().toString(), attrs);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return ops;
}

char kindLetter(const QString& k)
{
    if (k == "slider") return 's';
    if (k == "spline") return 'p';
    if (k == "color") return 'c';
    if (k == "position") return 'o';
    if (k == "line") return 'l';
    if (k == "combo") return 'b';
    if (k == "geometry") return 'g';
    // An unknown control adds a letter that no entry uses, so the comparison of kinds fails
    // instead of silently losing a row.
    return '?';
}

// Offered at version 0 unless named here: the hue, saturation and chroma
// operators carry 3; grain, the channel exchange and the graduated colour are
// kept for callers by name (14).
std::string versionOf(const char* kernel)
{
    static const QMap<QString, const char*> versions = {
        {"MP_calcPixelHSL", "3"},           {"MP_calcPixelPsycho", "3"},        {"MP_calcPixelHueShift", "3"},
        {"MP_calcPixelHueExpose", "3"},     {"MP_calcPixelBalanceChroma", "3"}, {"MP_calcPixelColorIntensity", "3"},
        {"MP_calcPixelAddGrain", "14"},     {"MP_calcPixelColorExchange", "14"}, {"MP_calcPixelTiltColor", "14"},
    };
    // A kernel missing from the map gets "0", so only the exceptions need to be listed.
    return versions.value(QString::fromUtf8(kernel), "0");
}

class ColourCatalogueEntry : public ::testing::TestWithParam<Entry> {};

TEST_P(ColourCatalogueEntry, HasItsControlsInRowOrder)
{
    const Entry& e = GetParam();
    const std::vector<Op> ops = readOps();
    // Counts the matches so that a missing operator and a duplicated one both fail; without it a
    // missing operator would skip the checks and pass.
    int found = 0;
    for (const Op& op : ops) {
        // The kernel name is the key, so a changed display name is reported as a wrong name and
        // not as a missing operator.
        if (op.attributes.value("kernel") != QLatin1String(e.kernel))
            continue;
        ++found;
        EXPECT_EQ(op.attributes.value("name").toStdString(), e.name);
        EXPECT_EQ(op.attributes.value("type").toStdString(), e.type);
        EXPECT_EQ(op.attributes.value("pano").toStdString(), e.pano);
        EXPECT_EQ(op.attributes.value("visible").toStdString(), "1");
        EXPECT_EQ(op.attributes.value("version").toStdString(), versionOf(e.kernel)) << e.kernel;
        // A missing attribute reads as an empty string and fails too: the flags must be written
        // out as "0".
        for (const char* flag : {"precalcSmooth", "readBWpoint", "calcBW", "calcGradation"})
            EXPECT_EQ(op.attributes.value(flag).toStdString(), "0") << flag;
        std::string kinds;
        // Counts sliders only, apart from the row number, because other controls can stand between
        // them.
        size_t slider = 0;
        for (const auto& [kind, a] : op.controls) {
            kinds += kindLetter(kind);
            // The bound keeps a surplus slider from reading past the expected list. It is still
            // caught, since it adds an extra letter to the kinds compared below.
            if (kind == "slider" && slider < e.sliders.size()) {
                const auto& s = e.sliders[slider++];
                EXPECT_EQ(a.value("name").toStdString(), s[0]);
                EXPECT_EQ(a.value("min").toStdString(), s[1]) << s[0];
                EXPECT_EQ(a.value("max").toStdString(), s[2]) << s[0];
                EXPECT_EQ(a.value("default").toStdString(), s[3]) << s[0];
            }
            // The splines of these operators share one name, category and default, so they are
            // checked here and not listed per entry.
            if (kind == "spline") {
                EXPECT_EQ(a.value("name").toStdString(), "Maskierung");
                EXPECT_EQ(a.value("category").toStdString(), "1");
                EXPECT_EQ(a.value("default").toStdString(), "1");
            }
        }
        EXPECT_EQ(kinds, e.kinds);
        // An operator can run only if the dispatch table knows its kernel by exactly this name.
        EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
    }
    EXPECT_EQ(found, 1);
}

// Test names may hold only letters, digits and underscores, which rules out the display names with
// their spaces and umlauts. The first 12 characters, "MP_calcPixel", are cut off, so
// "MP_calcPixelHSL" runs as "HSL". A shorter kernel name would make substr throw.
INSTANTIATE_TEST_SUITE_P(ColourOperators, ColourCatalogueEntry, ::testing::ValuesIn(entries()),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12); });

// These two kernels must stay in the dispatch table while the catalogue doesn't list them, so both
// sides are checked. Adding an operator for one of them means changing this test.
TEST(ColourCatalogue, NoEntriesForTheKernelsWithoutAnOperator)
{
    for (const Op& op : readOps()) {
        EXPECT_NE(op.attributes.value("kernel"), QLatin1String("MP_calcPixelSigmoidColor"));
        EXPECT_NE(op.attributes.value("kernel"), QLatin1String("MP_calcPixelColorSpectrum"));
    }
    EXPECT_NE(MP_KernelTableDriver("MP_calcPixelSigmoidColor"), nullptr);
    EXPECT_NE(MP_KernelTableDriver("MP_calcPixelColorSpectrum"), nullptr);
}

}  // namespace
