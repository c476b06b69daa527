// The light-effect entries of the compiled-in catalogue: type, flags, version
// (run by name), control kinds in row order, slider names, visibility,
// gratings, ranges, defaults and the tint colour, and a registered driver.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "core/MP_dispatch.h"

namespace {

// Checks the light-effect operators of the XML catalogue built into the program against a table of
// expected values. entries() holds one row per operator, readOps() parses the resource into a flat
// list of operators with their controls, and the parameterized test joins the two by kernel name,
// once for each row. While it walks an operator's controls it collects a string of kind letters
// and counts the sliders, so the n-th slider element meets the n-th Slider of the row. Values are
// compared as text, so "0.5" does not match "0.50".
struct Slider {
    const char* name;
    // Sliders without a unit carry a single blank here, not an empty text; the comparison is
    // exact, so the two would differ.
    const char* unit;
    const char* min;
    const char* max;
    // Not in the units of min and max: "Strahlen" of Lichtschein runs from 3 to 50 and has the
    // default 0.20. A default outside min..max is therefore normal in this table.
    const char* def;
    // "0" marks a hidden slider. It is still an element of the catalogue and keeps its place: the
    // second slider of Rauch, "LEER", is hidden but counts as one of the seven s in that row's
    // kinds.
    const char* visible;
    const char* grating;
};
// The texts at the two ends of a slider and its tooltip. They are kept apart from Slider because
// only some of the rows give them.
struct Labelled {
    const char* low;
    const char* high;
    const char* tooltip;
};
// One expected operator. The type is an aggregate whose last three members have defaults, so a row
// may stop after rgb; a row that gives labels must spell out version and pano first, as Aura does
// with "0", "0".
struct Entry {
    const char* name;
    const char* kernel;
    const char* type;
    // The letters come from kindLetter, which also yields l for a line, p for a spline and o for a
    // position. The string must hold one s for each item in sliders, because sliders beyond the
    // end of that list are not compared one by one.
    const char* kinds;  // s slider, c colour, b blend, g geometry
    std::vector<Slider> sliders;
    // Must be filled when kinds contains a c; the test stops at a colour control whose row has
    // nulls here.
    const char* rgb[3];  // the colour control's default, or nulls
    const char* version = "14";
    const char* pano = "0";
    // Matched to sliders by index. When the list is empty, the low, high, tooltip and isradius
    // attributes of that operator are not looked at.
    std::vector<Labelled> labels = {};  // the sliders' texts where they are given
};

// The table is a function-local static, built on the first call, so it is complete when the suite
// instantiation asks for it, whatever the order in which global objects are initialized.
const std::vector<Entry>& entries()
{
    static const std::vector<Entry> e = {
        {"Kirlian Leuchten", "MP_calcPixelKirlian", "smooth", "ssssssscbg",
         {{"Glättung", " ", "0", "25", "0.40", "1", "0"}, {"Länge", "%", "1", "100", "0.50", "1", "0"},
          {"Leuchten", "%", "1", "100", "0.35", "1", "0"}, {"Original", "%", "0", "100", "1.00", "1", "0"},
          {"Basis", " ", "0", "1", "1.00", "1", "1"}, {"Kohäsion", "%", "-100", "100", "0.50", "1", "0"},
          {"Unruhe", "%", "0", "100", "0.00", "1", "0"}},
         {"1.0", "1.0", "1.0"}},
        {"Kirlian Weichzeichnung", "MP_calcPixelSoftKirlian", "smooth", "sssbg",
         {{"Glättung", " ", "0", "25", "0.40", "1", "0"}, {"Länge", " ", "1", "100", "0.495", "1", "0"},
          {"Kohäsion", "%", "-100", "100", "0.25", "1", "0"}},
         {nullptr, nullptr, nullptr}},
        {"Verflüssigen", "MP_calcPixelFluidKirlian", "smooth", "sssbg",
         {{"Glättung", " ", "0", "25", "0.35", "1", "0"}, {"Länge", " ", "1", "100", "0.748", "1", "0"},
          {"Kohäsion", "%", "-100", "100", "0.95", "1", "0"}},
         {nullptr, nullptr, nullptr}},
        {"Rauch", "MP_calcPixelSmoke", "artwork", "ssssssscbg",
         {{"Glättung", " ", "0", "25", "0.25", "1", "0"}, {"LEER", "%", "1", "100", "0.50", "0", "0"},
          {"Dichte", "%", "1", "100", "0.75", "1", "0"}, {"Wind", "%", "-100", "100", "0.50", "1", "1"},
          {"Kohäsion", "%", "1", "100", "0.40", "1", "0"}, {"Wirbel", "%", "1", "100", "0.70", "1", "0"},
          {"Variation", " ", "0", "100", "0.00", "1", "0"}},
         {"0.1", "0.1", "0.1"}},
        {"Feuer", "MP_calcPixelFire", "artwork", "ssssssscbg",
         {{"Flammen", " ", "0", "25", "0.25", "1", "0"}, {"Länge", "%", "1", "100", "0.50", "0", "0"},
          {"Hitze", "%", "1", "100", "0.40", "1", "0"}, {"Aura", "%", "0", "100", "0.50", "1", "0"},
          {"Wind", "%", "-100", "100", "0.50", "1", "1"}, {"Kohäsion", "%", "1", "100", "0.50", "1", "0"},
          {"LEER", "%", "0", "100", "0.00", "0", "0"}},
         {"0.7", "0.22", "0.05"}},
        {"Blitz", "MP_calcPixelFlash", "artwork", "sssssslcbg",
         {{"Breite", "%", "1", "100", "0.25", "1", "0"}, {"Energie", "%", "0", "100", "0.75", "1", "0"},
          {"Teilung", "%", "0", "100", "0.20", "1", "0"}, {"Aura", "%", "0", "100", "0.5", "1", "0"},
          {"Dynamik", "%", "0", "100", "0.5", "1", "0"}, {"Variation", " ", "0", "1000", "0.0", "1", "0"}},
         {"0.31", "0.31", "0.35"}},
        {"Regen", "MP_calcPixelRain", "artwork", "ssssbg",
         {{"Dichte", "%", "1", "100", "0.495", "1", "0"}, {"Länge", "%", "1", "100", "0.40", "1", "0"},
          {"Richtung", "°", "-45", "45", "0.39", "1", "0"}, {"Transparenz", "%", "0", "100", "0.50", "1", "0"}},
         {nullptr, nullptr, nullptr}, "14", "1"},
        {"Schraffur", "MP_calcPixelHatching", "artwork", "ssssbg",
         {{"Dichte", "%", "1", "100", "0.495", "1", "0"}, {"Länge", "%", "1", "100", "0.70", "1", "0"},
          {"Richtung", "°", "-65", "65", "0.28", "1", "0"}, {"Intensität", "%", "0", "100", "0.50", "1", "0"}},
         {nullptr, nullptr, nullptr}, "4", "0"},
        {"Bildleuchten", "MP_calcPixelImageBloom", "smooth", "ssspbg",
         {{"Radius", "px", "0", "500", "0.5", "1", "0"}, {"Stärke", "%", "0", "100", "0.5", "1", "0"},
          {"Temperatur", "K", "1000", "14500", "0.387097", "1", "0"}},
         {nullptr, nullptr, nullptr}, "0", "1",
         {{"gering", "hoch", "tooltip CO Bloom Radius"}, {"niedrig", "hoch", "tooltip CO Bloom Stärke"},
          {"kalt", "warm", "tooltip CO Bloom Temperatur"}}},
        {"Neon Leuchten", "MP_calcPixelNeonLight", "smooth", "ssscbg",
         {{"Stärke", "%", "0", "100", "0.5", "1", "0"}, {"Weichheit", "%", "0", "100", "0.5", "1", "0"},
          {"Abdunkeln", "%", "0", "100", "0.1", "1", "0"}},
         {"1.0", "0.2", "0.2"}, "14", "1",
         {{"gering", "hoch", "tooltip SM NeonLight Intensity"}, {"gering", "hoch", "tooltip SM NeonLight Softness"},
          {"hell", "dunkel", "tooltip SM NeonLight Abdunkeln"}}},
        {"Aura", "MP_calcPixelGaussAura", "smooth", "sssbg",
         {{"Radius", "%", "0", "100", "0.2", "1", "0"}, {"Intensität", "%", "0", "200", "0.5", "1", "0"},
          {"Abdunkeln", "%", "0", "100", "0.0", "1", "0"}},
         {nullptr, nullptr, nullptr}, "0", "0",
         {{"scharf", "weich", "tooltip CO GaussAura Radius"}, {"gering", "hoch", "tooltip CO GaussAura Intensität"},
          {"hell", "dunkel", "tooltip CO GaussAura Abdunkeln"}}},
        {"Intensives Leuchten", "MP_calcPixelSoftRGBContrast", "smooth", "sspbg",
         {{"Glättung", "%", "0", "100", "0.5", "1", "0"}, {"Leuchten", "%", "0", "100", "0.5", "1", "0"}},
         {nullptr, nullptr, nullptr}, "14", "1",
         {{"gering", "hoch", "tooltip SM SoftRGBContrast Glättung"},
          {"schwach", "stark", "tooltip SM SoftRGBContrast Leuchten"}}},
        {"Lichtzeichnung", "MP_calcPixelLightPaint", "artwork", "sssssbg",
         {{"Intensität", "%", "0", "100", "0.75", "1", "0"}, {"Kontrast", "%", "0", "100", "0.25", "1", "0"},
          {"Sättigung", "%", "-100", "100", "0.5", "1", "0"}, {"Glätten", " ", "1", "10", "0.223", "1", "0"},
          {"Blenden", "%", "0", "100", "0.00", "1", "0"}},
         {nullptr, nullptr, nullptr}, "14", "0",
         {{"gering", "hoch", "tooltip AR LightPaint Intensität"}, {"schwach", "stark", "tooltip AR LightPaint Kontrast"},
          {"niedrig", "hoch", "tooltip LI LightPaint Sättigung"}, {"gering", "hoch", "tooltip AR LightPaint Glätten"},
          {"gering", "hoch", "tooltip AR LightPaint Blenden"}}},
        {"Lichtschein", "MP_calcPixelLensGlow", "artwork", "sssssocbg",
         {{"Intensität", "%", "0", "100", "0.60", "1", "0"}, {"Größe", "%", "0", "100", "0.50", "1", "0"},
          {"Form", " ", "0", "100", "0.50", "1", "0"}, {"Strahlen", " ", "3", "50", "0.20", "1", "0"},
          {"Stärke", "%", "0", "100", "0.30", "1", "0"}},
         {"0.90", "0.90", "0.70"}, "14", "0",
         {{"gering", "hoch", "tooltip AR LensFlare Intensität"}, {"klein", "groß", "tooltip AR LensFlare Größe"},
          {"Raute", "Rechteck", "tooltip AR LensFlare Form"}, {"wenige", "50", "tooltip AR LensFlare Streaks"},
          {"gering", "hcoh", "tooltip AR LensFlare Streaksize"}}},
        {"Linsenreflexion", "MP_calcPixelLensFlare", "artwork", "sssssocbg",
         {{"Intensität", "%", "0", "100", "0.60", "1", "0"}, {"Größe", "%", "0", "100", "0.50", "1", "0"},
          {"Form", " ", "0", "100", "0.50", "1", "0"}, {"Strahlen", " ", "3", "50", "0.15", "1", "0"},
          {"Stärke", "%", "0", "100", "0.20", "1", "0"}},
         {"1.00", "1.00", "1.00"}, "14", "0"},
        {"Regenbogen", "MP_calcPixelRegenbogen", "artwork", "sssssobg",
         {{"Intensität", "%", "0", "100", "0.50", "1", "0"}, {"Radius", "%", "0", "100", "0.50", "1", "0"},
          {"Breite", "%", "0", "100", "0.40", "1", "0"}, {"Bogen links", "%", "0", "100", "0.10", "1", "0"},
          {"Bogen rechts", "%", "0", "100", "0.90", "1", "0"}},
         {nullptr, nullptr, nullptr}, "14", "0",
         {{"gering", "hoch", "tooltip AR Regenbogen Intensität"}, {"klein", "groß", "tooltip AR Regenbogen Radius"},
          {"schmal", "breit", "tooltip AR Regenbogen Breite"}, {"lang", "kurz", "tooltip AR Regenbogen Links"},
          {"kurz", "lang", "tooltip AR Regenbogen Rechts"}}},
        {"Mond", "MP_calcPixelMoon", "artwork", "sssssobg",
         {{"Größe", "%", "0", "100", "0.20", "1", "0"}, {"Phase", "°", "-180", "180", "0.50", "1", "0"},
          {"Intensität", "%", "0", "100", "0.80", "1", "0"}, {"Farbe", "%", "0", "100", "0.25", "1", "0"},
          {"Leuchten", "%", "0", "100", "0.20", "1", "0"}},
         {nullptr, nullptr, nullptr}, "14", "0",
         {{"klein", "groß", "tooltip AR Moon Größe"}, {"zunehmend", "Neumond", "tooltip AR Moon Phase"},
          {"gering", "hoch", "tooltip AR Moon Intensität"}, {"Weiß", "Rot", "tooltip AR Moon Farbe"},
          {"gering", "hoch", "tooltip AR Moon Glow"}}},
        {"Sternenhimmel", "MP_calcPixelStars", "artwork", "sssocbg",
         {{"Dichte", "%", "0", "100", "0.15", "1", "0"}, {"Größe", "%", "0", "100", "0.35", "1", "0"},
          {"Himmelschärfe", "%", "0", "100", "0.50", "1", "0"}},
         {"0.2", "0.3", "0.5"}, "14", "0"},
        {"Polarlicht", "MP_calcPixelPolarLight", "artwork", "sssslcbg",
         {{"Intensität", "%", "0", "100", "0.5", "1", "0"}, {"Höhe", "%", "0", "100", "0.25", "1", "0"},
          {"Fluktuation", "%", "0", "100", "0.7", "1", "0"}, {"Variante", " ", "0", "100", "0.3", "1", "0"}},
         {"0.55", "0.98", "0.69"}, "14", "0"},
        {"Mandelbrot", "MP_calcPixelMandelbrot", "artwork", "sssocbg",
         {{"Iterationen", " ", "16", "10000", "0.0241", "1", "0"}, {"Zoom", "%", "100", "10000", "0.0", "1", "0"},
          {"FarbOffset", "%", "0", "100", "0.25", "1", "0"}},
         {"0.50", "0.70", "0.70"}, "14", "0",
         {{"gering", "hoch", "tooltip Iterationen"}, {"gering", "hoch", "tooltip Zoom"},
          {"klein", "groß", "tooltip FarbOffset"}}},
    };
    return e;
}

// One operator element as read. The controls sit in a vector because their order is part of what
// is tested; the attributes sit in a map, where order is lost and a lookup of an absent name gives
// an empty string.
struct Op {
    QMap<QString, QString> attributes;
    std::vector<std::pair<QString, QMap<QString, QString>>> controls;
};

// Reads the whole catalogue in one pass. It keeps no track of depth: an operator element opens a
// new Op, and each later start element is added to the latest one until the next operator begins.
// An element nested inside a control would thus show up as a further control of the same operator.
std::vector<Op> readOps()
{
    std::vector<Op> ops;
    QFile f(":/operators/PPOperators.xml");
    // EXPECT rather than ASSERT, since the ASSERT macros return without a value and cannot be used
    // in a function that returns a vector.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    // atEnd() also turns true after a parse error, so malformed XML ends the loop with a partial
    // list; the hasError() check after the loop is what tells this apart from a normal end.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        QMap<QString, QString> attrs;
        for (const QXmlStreamAttribute& a : xml.attributes())
            attrs.insert(a.name().toString(), a.value().toString());
        // The root element "operators" is neither an operator nor a control and is skipped. The
        // test for an empty list keeps an element that comes before the first operator from
        // reaching back() on an empty vector.
        if (xml.name() == QLatin1String("operator"))
            ops.push_back(Op{attrs, {}});
        else if (xml.name() != QLatin1String("operators") && !ops.empty())
            ops.back().controls.emplace_back(xml.name().toString(), attrs);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return ops;
}

// Unknown element names become '?', which occurs in none of the expected strings, so a new control
// kind makes the comparison of kinds fail instead of going unnoticed.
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

class LightCatalogueEntry : public ::testing::TestWithParam<Entry> {};

// Parses the catalogue anew for each row and looks at the operators with the row's kernel. Most
// checks are EXPECTs, so one run reports several differences of an operator at once.
TEST_P(LightCatalogueEntry, HasItsControlsInRowOrder)
{
    const Entry& e = GetParam();
    int found = 0;
    for (const Op& op : readOps()) {
        // The kernel is the key, not the displayed name, so a changed name is reported as a wrong
        // name rather than as a missing operator.
        if (op.attributes.value("kernel") != QLatin1String(e.kernel))
            continue;
        ++found;
        // toStdString() gives UTF-8, so the umlauts in the table match only if the literals are
        // compiled as UTF-8 as well. With a std::string on one side, the contents are compared and
        // not the pointers.
        EXPECT_EQ(op.attributes.value("name").toStdString(), e.name);
        EXPECT_EQ(op.attributes.value("type").toStdString(), e.type);
        EXPECT_EQ(op.attributes.value("pano").toStdString(), e.pano);
        EXPECT_EQ(op.attributes.value("visible").toStdString(), "1");
        EXPECT_EQ(op.attributes.value("version").toStdString(), e.version);
        // The flags must be written out as "0" in the catalogue: a missing attribute reads as an
        // empty string and fails.
        for (const char* flag : {"precalcSmooth", "readBWpoint", "calcBW", "calcGradation"})
            EXPECT_EQ(op.attributes.value(flag).toStdString(), "0") << flag;
        std::string kinds;
        size_t slider = 0;
        for (const auto& [kind, a] : op.controls) {
            kinds += kindLetter(kind);
            // Has to run before the block that compares the slider values, because that block
            // advances the index. Here slider is still the index of the current element.
            if (kind == "slider" && slider < e.labels.size()) {
                EXPECT_EQ(a.value("low").toStdString(), e.labels[slider].low);
                EXPECT_EQ(a.value("high").toStdString(), e.labels[slider].high);
                EXPECT_EQ(a.value("tooltip").toStdString(), e.labels[slider].tooltip);
                // "1" is expected just for the first slider of Bildleuchten, its Radius. Aura also
                // has version "0" and starts with a Radius, but the name condition turns its
                // expected value into "0".
                EXPECT_EQ(a.value("isradius").toStdString(), slider == 0 && e.version[0] == '0' &&
                                                                     std::string(e.name) == "Bildleuchten"
                                                                 ? "1"
                                                                 : "0");
            }
            if (kind == "spline") {
                EXPECT_EQ(a.value("name").toStdString(), "Maskierung");
                EXPECT_EQ(a.value("category").toStdString(), "1");
                EXPECT_EQ(a.value("default").toStdString(), "1");
            }
            // The bound protects the table access when the catalogue has more sliders than the
            // row. The surplus is not lost: it adds an s to kinds, and the comparison after the
            // loop fails.
            if (kind == "slider" && slider < e.sliders.size()) {
                const Slider& s = e.sliders[slider++];
                EXPECT_EQ(a.value("name").toStdString(), s.name);
                EXPECT_EQ(a.value("unit").toStdString(), s.unit) << s.name;
                EXPECT_EQ(a.value("min").toStdString(), s.min) << s.name;
                EXPECT_EQ(a.value("max").toStdString(), s.max) << s.name;
                EXPECT_EQ(a.value("default").toStdString(), s.def) << s.name;
                EXPECT_EQ(a.value("visible").toStdString(), s.visible) << s.name;
                EXPECT_EQ(a.value("grating").toStdString(), s.grating) << s.name;
            }
            if (kind == "line") {
                // Two rows have a line, Polarlicht and Blitz. Polarlicht expects one from (0.1,
                // 0.15) to (0.9, 0.35), Blitz a vertical one at x 0.5 from 0.10 to 0.80. A further
                // row with an l would be held to the values of Blitz unless it gets a case here.
                const bool polar = std::string(e.name) == "Polarlicht";
                EXPECT_EQ(a.value("name").toStdString(), "Position");
                EXPECT_EQ(a.value("x1").toStdString(), polar ? "0.1" : "0.5");
                EXPECT_EQ(a.value("y1").toStdString(), polar ? "0.15" : "0.10");
                EXPECT_EQ(a.value("x2").toStdString(), polar ? "0.9" : "0.5");
                EXPECT_EQ(a.value("y2").toStdString(), polar ? "0.35" : "0.80");
            }
            if (kind == "position") {
                const std::string n = e.name;
                // Mond expects 0, Sternenhimmel 3 and Mandelbrot 2; the remaining rows with a
                // position, Lichtschein, Linsenreflexion and Regenbogen, fall through to 1.
                EXPECT_EQ(a.value("type").toStdString(),
                          n == "Mond" ? "0" : (n == "Sternenhimmel" ? "3" : (n == "Mandelbrot" ? "2" : "1")));
                if (n == "Mandelbrot") {
                    EXPECT_EQ(a.value("x").toStdString(), "0.50");
                    EXPECT_EQ(a.value("y").toStdString(), "0.50");
                }
            }
            if (kind == "color") {
                // ASSERT, because the comparisons below would build on a null pointer. It leaves
                // the test body at once, so the checks of kinds, driver and count are skipped as
                // well.
                ASSERT_NE(e.rgb[0], nullptr);
                EXPECT_EQ(a.value("name").toStdString(),
                          std::string(e.name) == "Sternenhimmel" ? "Himmelfarbe" : "Farbton");
                EXPECT_EQ(a.value("r").toStdString(), e.rgb[0]);
                EXPECT_EQ(a.value("g").toStdString(), e.rgb[1]);
                EXPECT_EQ(a.value("b").toStdString(), e.rgb[2]);
            }
        }
        // Compares number, kind and order of the controls in one step. For Blitz, "sssssslcbg"
        // asks for six sliders, then line, colour, combo and geometry.
        EXPECT_EQ(kinds, e.kinds);
        EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
    }
    // When no operator has the kernel, none of the checks in the loop run, and this line alone
    // makes the test fail. It also catches a kernel that is listed twice.
    EXPECT_EQ(found, 1);
}

// Test names may hold only letters, digits and underscores, so they are made from the kernel and
// not from the displayed name. "MP_calcPixel" has 12 characters, which turns "MP_calcPixelSmoke"
// into "Smoke". Kernels must be unique in the table, or two tests would get the same name, and
// must have at least 12 characters, or substr throws.
INSTANTIATE_TEST_SUITE_P(LightOperators, LightCatalogueEntry, ::testing::ValuesIn(entries()),
                         [](const auto& i) { return std::string(i.param.kernel).substr(12); });

}  // namespace
