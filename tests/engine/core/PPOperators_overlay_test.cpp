// The overlay entries of the compiled-in catalogue: name, type, version (run
// by name), panorama flag, control kinds in row order, the "Typ" slider's slot
// range with its texture flag, the sliders' ranges and defaults, and a
// registered driver.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "core/MP_dispatch.h"

namespace {

// Checks the overlay operators of the built-in catalogue, most of which choose a texture by
// number. The catalogue is parsed into operators with ordered controls, and each table row is
// matched to its operator by kernel. The test then steps through the controls with one index into
// the row's sliders and gathers the kind letters for a final comparison. Type and version are the
// same for the whole table and therefore stand in the test instead of the rows. Ranges and
// defaults are compared as text, so their number of decimals counts.
struct Slider {
    const char* name;
    const char* min;
    const char* max;
    const char* def;
};
// Shares its name with the row type of the light-effect test but has other members. The unnamed
// namespace keeps the two apart if both are linked into one program.
struct Entry {
    const char* name;
    const char* kernel;
    const char* kinds;  // s slider, o position, p spline, c colour, b blend, g geometry
    // "1" for Luftblasen, Seifenblasen and Schnee, the three rows without a "Typ" slider, and "0"
    // for the rest.
    const char* pano;
    std::vector<Slider> sliders;
};

// Where a row has a "Typ" slider it comes first, and its min and max are slot numbers, for example
// 240 to 260 for the vignette. The slot ranges of the rows do not overlap; keep that in mind when
// one is widened. The default "0.00" lies outside such a range because it is not a slot number.
const std::vector<Entry>& entries()
{
    static const std::vector<Entry> e = {
        {"Struktur (Vignette)", "MP_calcPixelStructureVignette", "sssobg", "0",
         {{"Typ", "240", "260", "0.00"}, {"Vignette", "-100", "100", "0.75"}, {"Rundung", "0", "100", "0.00"}}},
        {"Struktur (Projektion)", "MP_calcPixelStructureProjection", "ssssbg", "0",
         {{"Typ", "340", "345", "0.00"}, {"Belichtung", "1", "120", "0.498"}, {"Perspektive", "0", "100", "0.70"},
          {"Spiegelung", "0", "1", "1.00"}}},
        {"Motive (Halloween)", "MP_calcPixelHWMotiv", "ssbg", "0",
         {{"Typ", "480", "497", "0.00"}, {"Intensität", "0", "100", "0.25"}}},
        {"Motive (Fußball)", "MP_calcPixelMotiv", "ssbg", "0",
         {{"Typ", "420", "429", "0.00"}, {"Intensität", "0", "100", "0.25"}}},
        {"Flaggen", "MP_calcPixelFlags", "ssbg", "0", {{"Typ", "360", "391", "0.00"}, {"Intensität", "0", "100", "0.25"}}},
        {"Struktur (Filmrahmen)", "MP_calcPixelStructureFilmframe", "ssbg", "0",
         {{"Typ", "300", "329", "0.00"}, {"Intensität", "0", "100", "0.70"}}},
        {"Belichtungsfehler", "MP_calcPixelFaultExposure", "ssssssspbg", "0",
         {{"Typ", "680", "689", "0.00"}, {"Größe", "100", "150", "0.00"}, {"Winkel", "0", "360", "0.00"},
          {"Intensität", "1", "100", "0.50"}, {"Aura", "1", "100", "0.25"}, {"Farbton", "-180", "180", "0.50"},
          {"Sättigung", "-100", "100", "0.50"}}},
        {"Lichtrahmen", "MP_calcPixelLightBorder", "ssssssspbg", "0",
         {{"Typ", "630", "639", "0.00"}, {"Größe", "100", "150", "0.00"}, {"Winkel", "0", "360", "0.00"},
          {"Intensität", "1", "100", "0.50"}, {"Aura", "1", "100", "0.25"}, {"Farbton", "-180", "180", "0.50"},
          {"Sättigung", "-100", "100", "0.50"}}},
        {"Struktur (Glow)", "MP_calcPixelStructureGlow", "ssssssopbg", "0",
         {{"Typ", "600", "611", "0.00"}, {"Größe", "0", "100", "0.50"}, {"Winkel", "-180", "180", "0.50"},
          {"Intensität", "1", "100", "0.50"}, {"Farbton", "-180", "180", "0.50"}, {"Sättigung", "-100", "100", "0.50"}}},
        {"Struktur (Feuerwerk)", "MP_calcPixelStructureFirework", "sssssssobg", "0",
         {{"Typ", "720", "737", "0.00"}, {"Größe", "0", "100", "0.50"}, {"Winkel", "-180", "180", "0.50"},
          {"Intensität", "1", "100", "0.50"}, {"Farbton", "-180", "180", "0.50"}, {"Sättigung", "-100", "100", "0.50"},
          {"Zufall", "1", "1000", "0.00"}}},
        {"Struktur (Spot)", "MP_calcPixelStructureSpot", "sssssocbg", "0",
         {{"Typ", "760", "767", "0.00"}, {"Größe", "0", "100", "0.30"}, {"Winkel", "-180", "180", "0.50"},
          {"Intensität", "1", "100", "0.75"}, {"Sättigung", "-100", "100", "0.50"}}},
        {"Luftblasen", "MP_calcPixelAirBubbles", "ssssobg", "1",
         {{"Dichte", "1", "100", "0.25"}, {"Größe", "1", "100", "0.50"}, {"Intensität", "0", "100", "0.50"},
          {"Emitter", "0", "100", "0.50"}}},
        {"Seifenblasen", "MP_calcPixelSoapBubbles", "ssssobg", "1",
         {{"Dichte", "1", "100", "0.25"}, {"Größe", "1", "100", "0.50"}, {"Intensität", "0", "100", "0.50"},
          {"Emitter", "0", "100", "0.50"}}},
        {"Schnee", "MP_calcPixelSnow", "sssbg", "1",
         {{"Dichte", "1", "100", "0.25"}, {"Größe", "1", "100", "0.50"}, {"Intensität", "0", "100", "0.50"}}},
        {"Struktur (Staub)", "MP_calcPixelStructureDust", "sssssobg", "0",
         {{"Typ", "61", "67", "0.00"}, {"Dichte", "1", "100", "0.50"}, {"Größe", "0", "100", "0.30"},
          {"Intensität", "-100", "100", "0.75"}, {"Zufall", "0", "1000", "0.00"}}},
    };
    return e;
}

struct Op {
    QMap<QString, QString> attributes;
    std::vector<std::pair<QString, QMap<QString, QString>>> controls;
};

// Returns the operators in document order, each with the elements that follow it up to the next
// operator. A failed open or a parse error is recorded as a test failure, but the function still
// returns what it has read, so the caller goes on with an incomplete list.
std::vector<Op> readOps()
{
    std::vector<Op> ops;
    QFile f(":/operators/PPOperators.xml");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        QMap<QString, QString> attrs;
        for (const QXmlStreamAttribute& a : xml.attributes())
            attrs.insert(a.name().toString(), a.value().toString());
        // The order of the two branches matters: without the first one, an operator element would
        // be filed as a control of the operator before it.
        if (xml.name() == QLatin1String("operator"))
            ops.push_back(Op{attrs, {}});
        else if (xml.name() != QLatin1String("operators") && !ops.empty())
            ops.back().controls.emplace_back(xml.name().toString(), attrs);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return ops;
}

// Gives letters for all control kinds, though no row of this table expects a line. An l or a '?'
// in the result therefore fails the comparison of kinds.
char kindLetter(const QString& k)
{
    if (k == "slider") return 's';
    if (k == "color") return 'c';
    if (k == "line") return 'l';
    if (k == "spline") return 'p';
    if (k == "position") return 'o';
    if (k == "combo") return 'b';
    if (k == "geometry") return 'g';
    return '?';
}

class OverlayCatalogueEntry : public ::testing::TestWithParam<Entry> {};

// Goes through the complete list even after a match, so that a second operator with the same
// kernel is counted too.
TEST_P(OverlayCatalogueEntry, HasItsControlsInRowOrder)
{
    const Entry& e = GetParam();
    int found = 0;
    for (const Op& op : readOps()) {
        if (op.attributes.value("kernel") != QLatin1String(e.kernel))
            continue;
        ++found;
        EXPECT_EQ(op.attributes.value("name").toStdString(), e.name);
        EXPECT_EQ(op.attributes.value("type").toStdString(), "artwork");
        EXPECT_EQ(op.attributes.value("pano").toStdString(), e.pano);
        EXPECT_EQ(op.attributes.value("visible").toStdString(), "1");
        // Not offered by the built-in catalogue: an add-on's catalogue, which
        // brings the textures, offers it.
        EXPECT_EQ(op.attributes.value("version").toStdString(), "14");
        std::string kinds;
        size_t slider = 0;
        for (const auto& [kind, a] : op.controls) {
            kinds += kindLetter(kind);
            // The letter is added before this exit, so kinds stays complete. Controls other than
            // sliders are checked only by their place in that string, and sliders beyond the row's
            // list are skipped here and show up as an extra s.
            if (kind != "slider" || slider >= e.sliders.size())
                continue;
            const Slider& s = e.sliders[slider++];
            EXPECT_EQ(a.value("name").toStdString(), s.name);
            EXPECT_EQ(a.value("min").toStdString(), s.min) << s.name;
            EXPECT_EQ(a.value("max").toStdString(), s.max) << s.name;
            EXPECT_EQ(a.value("default").toStdString(), s.def) << s.name;
            // The texture flag is derived from the slider's name: "Typ" must have "1" and the
            // others an explicit "0". In Schnee, which has no "Typ", all three sliders expect "0".
            EXPECT_EQ(a.value("hastexture").toStdString(), std::string(s.name) == "Typ" ? "1" : "0") << s.name;
        }
        // Catches an operator with too few sliders: if Schnee had only two, the index would stop
        // at 2 while the row holds 3.
        EXPECT_EQ(slider, e.sliders.size());
        EXPECT_EQ(kinds, e.kinds);
        // An entry is of use only if its kernel name leads to a driver; a misspelled kernel in
        // both the catalogue and the table would pass the other checks and fail here.
        EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
    }
    EXPECT_EQ(found, 1);
}

// Drops the 12 characters of "MP_calcPixel", so the Schnee row runs as "Snow". The displayed names
// contain blanks, brackets and umlauts, which are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(OverlayOperators, OverlayCatalogueEntry, ::testing::ValuesIn(entries()),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12); });

}  // namespace
