// The catalogue entries of the further smoothing and denoise operators: name,
// kernel, type, version, panorama flag, controls in row order (with hidden
// sliders, defaults and ranges), and a driver behind every kernel.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "core/MP_dispatch.h"

namespace {

// Checks the smoothing and denoise operators against a compact table in which one string gives the
// control kinds and two blank-separated lists give the slider defaults and maxima. The
// parameterized test finds the operator by kernel, walks the kind string and the controls in step,
// and takes the next item of both lists at each slider. A separate test covers the colour values,
// for which the table has no column. Both read the catalogue through readCatalogue(), which
// reports nothing itself and leaves the checking to them.
struct Control {
    QString kind;
    QMap<QString, QString> attributes;
};
struct Operator {
    QMap<QString, QString> attributes;
    std::vector<Control> controls;
};

// Contains no test assertions. A file that cannot be opened gives an empty list, and a parse error
// just ends the loop, so the callers notice either one by an empty list or by operators that are
// not found.
std::vector<Operator> readCatalogue()
{
    std::vector<Operator> ops;
    QFile f(":/operators/PPOperators.xml");
    if (!f.open(QIODevice::ReadOnly))
        return ops;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        QMap<QString, QString> attrs;
        for (const QXmlStreamAttribute& a : xml.attributes())
            attrs.insert(a.name().toString(), a.value().toString());
        if (xml.name() == QLatin1String("operator"))
            ops.push_back(Operator{attrs, {}});
        else if (xml.name() != QLatin1String("operators") && !ops.empty())
            ops.back().controls.push_back(Control{xml.name().toString(), attrs});
    }
    return ops;
}

struct Entry {
    const char* name;
    const char* kernel;
    const char* type;
    const char* version;
    const char* pano;
    // Not the letters of the other catalogue tests: here c is the combo and the colour is k. A
    // capital S is a slider that must be present but hidden.
    const char* controls;  // s slider, S hidden slider, k colour, p spline, c combo, g geometry
    // Needs one item for each s and S in controls, parted by exactly one blank, since a second
    // blank would produce an empty item. The list of maxima must have the same length, as both are
    // read with one index.
    const char* defaults;  // slider defaults in row order, blank-separated
    const char* maxima;    // slider maxima in row order
};

const Entry kEntries[] = {
    {"Farbkanal Weichzeichnung", "MP_calcPixelChannelSmooth", "smooth", "3", "1", "sssscg", "0.5 0.5 0.5 0.5",
     "500 100 100 100"},
    {"Farbton Weichzeichnung", "MP_calcPixelColorSmooth", "smooth", "0", "1", "sskcg", "0.5 0.5", "500 100"},
    {"Himmel entrauschen", "MP_calcPixelSkySmooth", "enhance", "0", "1", "Sskcg", "0.25 0.5", "500 100"},
    {"Entrauschen Farbwolken", "MP_calcPixelColorClouds", "enhance", "0", "1", "sspcg", "0.5 0.5", "500 1000"},
    {"Entrauschen (Banding)", "MP_calcPixelDeNoiseBanding", "enhance", "0", "1", "Sspcg", "1.0 0.5", "500 100"},
    {"Entrauschen (Flächen glätten)", "MP_calcPixelDeNoiseFlatten", "enhance", "14", "1", "Sspcg", "1.0 0.75",
     "50 100"},
    {"Details restaurieren", "MP_calcPixelDeNoiseRecover", "enhance", "14", "1", "Sspcg", "1.0 0.5", "50 100"},
    {"Entrauschen (Farbe)", "MP_calcPixelDeNoiseColor", "enhance", "14", "1", "Sspcg", "1.0 1.0", "15 100"},
    {"Artefakte reduzieren", "MP_calcPixelRemoveArtifacts", "enhance", "14", "0", "ssscg", "0.3 0.3 0.0",
     "100 9 100"},
    {"Gauss-Weichzeichnung", "MP_calcPixelGaussSmooth", "smooth", "14", "0", "scg", "0.1", "100"},
    {"Entrauschen (soften)", "MP_calcPixelGradientSoften", "enhance", "14", "0", "SssSpcg", "0.125 0.50 0.75 0.223",
     "50 1000 1000 10"},
    {"Entrauschen (Gap Fill)", "MP_calcPixelDeNoiseGapfill", "enhance", "14", "1", "ssspcg", "0.25 0.30 0.00",
     "100 10 100"},
    {"Doppler", "MP_calcPixelDoppler", "enhance", "14", "1", "sspcg", "0.223 0.3", "10 100"},
    {"Erosion", "MP_calcPixelErode", "enhance", "14", "1", "sspcg", "0.112 0.75", "10 100"},
    {"Dilatation", "MP_calcPixelDilate", "enhance", "14", "1", "sspcg", "0.112 0.75", "10 100"},
};

// GoogleTest finds this overload through the namespace of Entry, so it has to stay in the same
// one. Without it, a failing parameter would be printed as raw bytes instead of the kernel name.
void PrintTo(const Entry& e, std::ostream* os) { *os << e.kernel; }

class SmoothingCatalogueEntry : public ::testing::TestWithParam<Entry> {};

TEST_P(SmoothingCatalogueEntry, HasItsFlagsControlsAndADriver)
{
    // Kept in a local variable because op points into this vector; it must outlive the uses of
    // that pointer.
    const std::vector<Operator> ops = readCatalogue();
    ASSERT_FALSE(ops.empty());
    const Entry& e = GetParam();
    const Operator* op = nullptr;
    int count = 0;
    for (const Operator& o : ops)
        if (o.attributes.value("kernel") == QLatin1String(e.kernel)) {
            op = &o;
            ++count;
        }
    // Must be an ASSERT: with no match op is still null and would be dereferenced next. A count of
    // 2 also ends the test, since it would be unclear which entry is meant.
    ASSERT_EQ(count, 1);
    const auto& a = op->attributes;
    EXPECT_EQ(a.value("name"), QString::fromUtf8(e.name));
    EXPECT_EQ(a.value("type"), e.type);
    EXPECT_EQ(a.value("visible"), "1");
    EXPECT_EQ(a.value("version"), e.version);
    EXPECT_EQ(a.value("pano"), e.pano);
    for (const char* flag : {"precalcSmooth", "readBWpoint", "calcBW", "calcGradation"})
        EXPECT_EQ(a.value(flag), "0") << flag;
    const std::string kinds = e.controls;
    // Ends the test on a different number of controls, which keeps the index into op->controls in
    // range in the loop below.
    ASSERT_EQ(op->controls.size(), kinds.size());
    const QStringList defaults = QString(e.defaults).split(' ');
    const QStringList maxima = QString(e.maxima).split(' ');
    int slider = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Control& c = op->controls[i];
        const char kind = kinds[i];
        // Both s and S fall through to "slider"; the visible check below tells them apart. It
        // expects "0" for S and "1" for the other letters, combo and geometry included.
        const char* expected = kind == 'p'   ? "spline"
                               : kind == 'c' ? "combo"
                               : kind == 'g' ? "geometry"
                               : kind == 'k' ? "color"
                                             : "slider";
        EXPECT_EQ(c.kind, expected) << i;
        EXPECT_EQ(c.attributes.value("visible"), kind == 'S' ? "0" : "1") << i;
        // Goes by the kind found in the catalogue, not by the expected letter, so the bound check
        // is needed when the two disagree. Example: in "SssSpcg" the control at index 3 is the
        // fourth slider, so it must be hidden, with the default 0.223 and the maximum 10.
        if (c.kind == "slider") {
            ASSERT_LT(slider, defaults.size());
            EXPECT_EQ(c.attributes.value("default"), defaults[slider]) << i;
            EXPECT_EQ(c.attributes.value("max"), maxima[slider]) << i;
            EXPECT_EQ(c.attributes.value("grating"), "0");
            ++slider;
        }
        if (c.kind == "combo")
            EXPECT_EQ(c.attributes.value("tooltip"), "tooltip LayerEffekt Combo");
        if (c.kind == "geometry")
            EXPECT_EQ(c.attributes.value("tooltip"), "tooltip Geometry");
        if (c.kind == "spline")
            EXPECT_EQ(c.attributes.value("name"), "Maskierung");
    }
    // Fails when fewer sliders were met than the list has defaults, for instance if a control of
    // another kind stands in a slider's place.
    EXPECT_EQ(slider, defaults.size());
    EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Smoothing, SmoothingCatalogueEntry, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<Entry>& i) {
                             // Cuts off "MP_calcPixel", 12 characters, so the row of Erosion is
                             // named "Erode". A kernel shorter than that would make substr throw.
                             return std::string(i.param.kernel).substr(12);
                         });

// Covers the two operators whose control string has a k. An operator added to the table with a
// colour needs a line here as well, or its default colour goes unchecked.
TEST(SmoothingCatalogue, ColourControlsCarryTheirDefaults)
{
    const std::vector<Operator> ops = readCatalogue();
    struct C {
        const char* kernel;
        const char* name;
        const char *r, *g, *b;
    };
    const C colours[] = {{"MP_calcPixelColorSmooth", "Farbton", "1.0", "1.0", "1.0"},
                         {"MP_calcPixelSkySmooth", "Himmelfarbe", "0.39", "0.50", "0.74"}};
    for (const C& c : colours) {
        bool found = false;
        for (const Operator& o : ops) {
            if (o.attributes.value("kernel") != QLatin1String(c.kernel))
                continue;
            for (const Control& ctl : o.controls)
                if (ctl.kind == "color") {
                    // Set before the values are compared, so a missing colour control and a wrong
                    // colour give different failures. It also stays false when the catalogue could
                    // not be read.
                    found = true;
                    EXPECT_EQ(ctl.attributes.value("name"), c.name);
                    EXPECT_EQ(ctl.attributes.value("r"), c.r);
                    EXPECT_EQ(ctl.attributes.value("g"), c.g);
                    EXPECT_EQ(ctl.attributes.value("b"), c.b);
                }
        }
        EXPECT_TRUE(found) << c.kernel;
    }
}

}  // namespace
