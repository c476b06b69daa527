// The compiled-in post-processing operator catalogue: the tone-mapping
// entries with their flags and controls, and every catalogue kernel known to
// the dispatcher.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

#include "PrintFields.h"
#include "core/MP_catalogue.h"
#include "core/MP_dispatch.h"
#include "core/MP_kernelinfo.h"

namespace {

// One child element of an operator entry. The element's tag name becomes `kind` ("slider",
// "spline", "combo" and so on), and its attributes stay as raw text, so each test decides for
// itself whether to compare a value as a string or as a number.
struct Control {
    QString kind;
    // QMap::value() gives an empty string for an attribute that is absent. A flag therefore has to
    // be written out in the XML: a missing "visible" equals neither "0" nor "1", and either
    // comparison fails.
    QMap<QString, QString> attributes;
};

// One operator entry with its controls in document order. The index in `controls` is the row
// number the tests work with, so moving an element in the XML shifts the rows after it and shows
// up in the position-based checks below.
struct Operator {
    QMap<QString, QString> attributes;
    std::vector<Control> controls;
};

// Reads the catalogue in one forward pass. `error` is written only on failure, so the caller must
// pass in an empty string and test it afterwards. After a parse error the operators read up to
// that point are still returned, which is why a non-empty result alone does not prove that the
// document was well formed.
std::vector<Operator> readCatalogue(QString* error)
{
    std::vector<Operator> ops;
    // The ":/" prefix names a Qt resource, so the XML comes out of the binary and not from disk.
    // The test does not depend on the working directory, but the resource has to be linked into
    // the test program or the open fails.
    QFile f(":/operators/PPOperators.xml");
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "cannot open";
        return ops;
    }
    QXmlStreamReader xml(&f);
    // atEnd() also turns true once the reader has hit an error, so a malformed document ends the
    // loop instead of spinning in it. The check after the loop then tells the two endings apart.
    while (!xml.atEnd()) {
        xml.readNext();
        // Text, comments and end tags carry nothing the tests need. Because end tags are skipped
        // too, no nesting depth is tracked; which operator a control belongs to follows purely
        // from document order.
        if (!xml.isStartElement())
            continue;
        QMap<QString, QString> attrs;
        for (const QXmlStreamAttribute& a : xml.attributes())
            attrs.insert(a.name().toString(), a.value().toString());
        // An "operator" element starts a new entry and any later element joins the newest one.
        // `<operators><operator><slider/><spline/></operator></operators>` gives one entry with
        // two controls. The root is excluded by name, and the empty check keeps back() from being
        // called when an element precedes the first operator. An element nested inside a control
        // would become a control row of its own.
        if (xml.name() == QLatin1String("operator"))
            ops.push_back(Operator{attrs, {}});
        else if (xml.name() != QLatin1String("operators") && !ops.empty())
            ops.back().controls.push_back(Control{xml.name().toString(), attrs});
    }
    // Covers malformed XML, which the failed-open branch above cannot see. Both failures reach the
    // caller through the same string, so one isEmpty() check is enough for either.
    if (xml.hasError())
        *error = xml.errorString();
    return ops;
}

// The expected attributes of one slider, kept as text because they are compared as text. Here
// "0.50" and "0.5" are different values, so a row must repeat the exact spelling of the XML.
// `name`, `low` and `high` may hold umlauts and are converted with QString::fromUtf8 before the
// comparison.
struct SliderRow {
    const char* name;
    const char* visible;
    const char* min;
    const char* max;
    const char* unit;
    // The default is not in the unit of `min` and `max`: the radius rows run from 1 to 500 but
    // have defaults such as "0.0" and "0.5". Do not replace it by a pixel or percent figure.
    const char* def;
    const char* low;
    const char* high;
    const char* isradius;
};

// One tone-mapping entry of the catalogue. `kernel` is the key used to find it, and the other
// fields are the values the found entry must have. Flags that are the same for the whole group are
// not stored here but written directly into the test body.
struct Expected {
    const char* name;
    const char* kernel;
    const char* version;
    const char* pano;
    // Exactly five sliders, matching rows 0 to 4 of the entry. The test loops over all five, so a
    // row left out of an initialiser would leave null pointers in its place and must not be
    // omitted.
    SliderRow sliders[5];
    // Compared as text with the "default" attribute of the spline in row 5. The shared-slider
    // entries use "1", while the two entries with their own sliders use "11".
    const char* splineDefault;
};

// The five slider rows shared by ten of the twelve entries below. It is a macro because a braced
// list can be pasted into an aggregate initialiser, whereas a named array could not initialise the
// `sliders` member. Changing one value here changes the expectation for all ten entries.
#define TM_SLIDERS                                                                     \
    {{"Radius", "0", "1", "500", "px", "0.0", "klein", "groß", "1"},                  \
     {"Intensität", "1", "0", "100", "%", "0.501", "niedrig", "hoch", "0"},           \
     {"Lichtkompression", "1", "0", "100", "%", "0.25", "gering", "stark", "0"},      \
     {"Makrodetail", "0", "0", "100", "%", "0.0", "gering", "stark", "0"},            \
     {"Mikrodetail", "0", "0", "100", "%", "0.0", "gering", "stark", "0"}}

// Twelve tone-mapping entries. One of them, "MP_calcPixelLumRetinex", has version "4" and so does
// not count as offered under the rule in `offered` further down; that leaves the 11 tone-mapping
// operators expected by the totals test.
const Expected kExpected[] = {
    {"Tonemapping Fattal", "MP_calcPixelTMfattal", "0", "1", TM_SLIDERS, "1"},
    {"Tonemapping Intensiv", "MP_calcPixelTMintense", "0", "1", TM_SLIDERS, "1"},
    {"Tonemapping Gradient-Luminanz", "MP_calcPixelTMgradlum", "3", "1", TM_SLIDERS, "1"},
    {"Tonemapping Konstanter Gradient", "MP_calcPixelTMconstgradlum", "3", "1", TM_SLIDERS, "1"},
    {"Tonemapping Mittelwert-Gradient", "MP_calcPixelTMlummeangrad", "3", "1", TM_SLIDERS, "1"},
    {"Tonemapping Sigmoid", "MP_calcPixelTMsigmoid", "0", "1", TM_SLIDERS, "1"},
    {"Tonemapping Mittelwert-Exponent", "MP_calcPixelTMmeanexp", "0", "1", TM_SLIDERS, "1"},
    {"Tonemapping Quotient", "MP_calcPixelTMmeanlin", "3", "1", TM_SLIDERS, "1"},
    {"Tonemapping Mittelwert", "MP_calcPixelTMmeanlog", "0", "1", TM_SLIDERS, "1"},
    {"Tonemapping Surreal", "MP_calcPixelTMmeandiff", "0", "1", TM_SLIDERS, "1"},
    {"Tonemapping Retinex",
     "MP_calcPixelRetinex",
     "0",
     "0",
     {{"Qualität", "0", "1", "5", " ", "0.5", "niedrig", "hoch", "0"},
      {"Intensität", "1", "0", "100", "%", "0.30", "niedrig", "hoch", "0"},
      {"Lichtkompression", "1", "0", "100", "%", "0.50", "gering", "stark", "0"},
      {"Makrodetail", "0", "0", "100", "%", "0.0", "gering", "stark", "0"},
      {"Mikrodetail", "0", "0", "100", "%", "0.0", "gering", "stark", "0"}},
     "11"},
    {"Tonemapping Color Constancy",
     "MP_calcPixelLumRetinex",
     "4",
     "0",
     {{"Radius", "0", "1", "500", "px", "0.5", "klein", "groß", "1"},
      {"Intensität", "1", "0", "100", "%", "0.35", "niedrig", "hoch", "0"},
      {"Lichtkompression", "1", "0", "100", "%", "0.50", "gering", "stark", "0"},
      {"Makrodetail", "0", "0", "100", "%", "0.0", "gering", "stark", "0"},
      {"Mikrodetail", "0", "0", "100", "%", "0.0", "gering", "stark", "0"}},
     "11"},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as `Expected`. With it, a failing case is reported by its kernel name instead of by a
// dump of the struct's bytes.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.kernel; }

// Loads the catalogue afresh for each parameter, so the cases share no state and can run alone or
// in any order. The pointer returned by `find` points into `ops` and is valid only as long as that
// vector is not changed.
class CatalogueEntry : public ::testing::TestWithParam<Expected> {
protected:
    // Looks up the parameter's kernel by exact, case-sensitive comparison and returns the first
    // match, or null if there is none. The caller must check for null before using the result.
    // First and last match are the same entry as long as the uniqueness test further down holds.
    const Operator* find() const
    {
        for (const Operator& op : ops)
            if (op.attributes.value("kernel") == QLatin1String(GetParam().kernel))
                return &op;
        return nullptr;
    }
    void SetUp() override
    {
        ops = readCatalogue(&error);
        // A fatal failure in SetUp makes GoogleTest skip the test body. An unreadable catalogue is
        // therefore reported once with the reader's message and not as a misleading "operator not
        // found".
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    QString error;
    std::vector<Operator> ops;
};

// Checks an entry from the outside in: the lookup, then the flags, then the control rows by
// position, and last the driver. Expectations are non-fatal wherever the next line can still run,
// so one run shows several deviations of the same entry together.
TEST_P(CatalogueEntry, HasItsFlagsAndControls)
{
    const Expected& e = GetParam();
    const Operator* op = find();
    ASSERT_NE(op, nullptr);
    const auto& a = op->attributes;
    // The source string holds UTF-8 bytes; the explicit conversion makes the comparison
    // independent of how QString treats a plain char pointer.
    EXPECT_EQ(a.value("name"), QString::fromUtf8(e.name));
    EXPECT_EQ(a.value("visible"), "1");
    // Compared as text, so "0" and "00" would differ here even though `offered` would read both as
    // the same number.
    EXPECT_EQ(a.value("version"), e.version);
    EXPECT_EQ(a.value("pano"), e.pano);
    EXPECT_EQ(a.value("type"), "tonemapping");
    EXPECT_EQ(a.value("precalcSmooth"), "0");
    EXPECT_EQ(a.value("readBWpoint"), "0");
    EXPECT_EQ(a.value("calcBW"), "0");
    EXPECT_EQ(a.value("calcGradation"), "1");

    // Five sliders, one spline, one combo and one geometry control make eight. The check is fatal
    // because the lines below index rows 0 to 7 without any further bounds test.
    ASSERT_EQ(op->controls.size(), 8u);
    for (int i = 0; i < 5; ++i) {
        const Control& c = op->controls[i];
        const SliderRow& s = e.sliders[i];
        // Adds the slider's name to each failure inside the loop body. Without it, a wrong "min"
        // would not show which of the five rows it came from.
        SCOPED_TRACE(s.name);
        EXPECT_EQ(c.kind, "slider");
        EXPECT_EQ(c.attributes.value("name"), QString::fromUtf8(s.name));
        EXPECT_EQ(c.attributes.value("visible"), s.visible);
        EXPECT_EQ(c.attributes.value("version"), "0");
        EXPECT_EQ(c.attributes.value("min"), s.min);
        EXPECT_EQ(c.attributes.value("max"), s.max);
        EXPECT_EQ(c.attributes.value("unit"), s.unit);
        EXPECT_EQ(c.attributes.value("default"), s.def);
        EXPECT_EQ(c.attributes.value("low"), QString::fromUtf8(s.low));
        EXPECT_EQ(c.attributes.value("high"), QString::fromUtf8(s.high));
        EXPECT_EQ(c.attributes.value("isradius"), s.isradius);
        EXPECT_EQ(c.attributes.value("hastexture"), "0");
    }
    // Rows 5 to 7 have fixed roles: the spline first, then the combo, with the geometry control
    // last. Inserting a control before them moves all three and breaks these checks even if the
    // attributes themselves are unchanged.
    EXPECT_EQ(op->controls[5].kind, "spline");
    EXPECT_EQ(op->controls[5].attributes.value("name"), "Maskierung");
    EXPECT_EQ(op->controls[5].attributes.value("category"), "1");
    EXPECT_EQ(op->controls[5].attributes.value("default"), e.splineDefault);
    EXPECT_EQ(op->controls[6].kind, "combo");
    EXPECT_EQ(op->controls[7].kind, "geometry");
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(op->controls[i].attributes.value("visible"), "1");

    // The dispatcher runs the operator's kernel.
    EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
}

// The generator drops the 12 characters of "MP_calcPixel", so "MP_calcPixelTMfattal" becomes the
// case name "TMfattal". GoogleTest accepts only letters, digits and underscores here and demands
// unique names, which the German display names with their blanks and umlauts could not provide. A
// kernel name shorter than 12 characters would make substr throw.
INSTANTIATE_TEST_SUITE_P(ToneMappingOperators, CatalogueEntry, ::testing::ValuesIn(kExpected),
                         [](const ::testing::TestParamInfo<Expected>& i) {
                             return std::string(i.param.kernel).substr(12);
                         });

// Two rules over the whole catalogue: no kernel occurs twice, and each kernel is known to the
// engine in the way its visibility calls for. The per-entry tests rely on the first rule, because
// they look entries up by kernel alone.
TEST(OperatorCatalogue, KernelsAreUniqueAndKnownToTheDispatcher)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // An empty catalogue would make the loop below pass without checking anything, and front()
    // needs at least one element.
    ASSERT_FALSE(ops.empty());
    // Pins the first entry of the document, so a new operator cannot be placed ahead of it
    // unnoticed.
    EXPECT_EQ(ops.front().attributes.value("kernel"), "MP_calcPixelTMfattal");
    QStringList kernels;
    for (const Operator& op : ops) {
        const QString k = op.attributes.value("kernel");
        // Stricter than the lookups, which are case-sensitive: two names differing only in case
        // also count as a duplicate here. The check comes before the name is added to the list,
        // otherwise each kernel would find itself.
        EXPECT_FALSE(kernels.contains(k, Qt::CaseInsensitive)) << k.toStdString();
        kernels << k;
        // The hidden 3D operators name kernels the engine only lists (their
        // geometry row is known, no driver runs); every other entry names a
        // kernel of the dispatcher.
        const QByteArray name = k.toUtf8();
        // Splits on the exact text "0". An entry whose "visible" is missing or has another value
        // falls into the other branch and must then have a place in the dispatcher's table.
        if (op.attributes.value("visible") == QLatin1String("0")) {
            EXPECT_TRUE(k.startsWith("MP_calcPixel3d")) << k.toStdString();
            // For a hidden entry the expected index is -1, whereas valid indices start at 0, as
            // the other branch shows. The kernel info lookup must still succeed, so a hidden entry
            // is listed without being runnable.
            EXPECT_EQ(MP_KernelTableIndex(name.constData()), -1) << k.toStdString();
            EXPECT_NE(MP_FindKernelInfo(name.constData()), nullptr) << k.toStdString();
        } else {
            EXPECT_GE(MP_KernelTableIndex(name.constData()), 0) << k.toStdString();
        }
        // An upper limit on the rows of one operator. It is reached in practice: the "RssssssCcg"
        // layout of "MP_calcPixelPolygonize" further down has exactly ten, so that entry has no
        // room for another control.
        EXPECT_LE(op.controls.size(), 10u) << k.toStdString();
    }
}

}  // namespace

namespace {

// ---- the tone operators ------------------------------------------------------------------------

struct ToneEntry {
    const char* name;
    const char* kernel;
    const char* type;
    // The string length is also the expected number of controls. For example "ssScg" stands for
    // five rows: two visible sliders, one hidden slider, a combo and the geometry control.
    const char* controls;  // kinds in row order: s slider, S hidden slider, p spline, c combo, g geometry
    const char* readBWpoint;
    // Entries that leave the field out expect version "0". Only the two "gewogen" rows override
    // it, with "14", which puts them outside the offered operators although they are visible.
    const char* version = "0";
};

// The entries do not list flags that are equal for the whole group, such as pano "1" or
// calcGradation "0"; those are fixed in the test body. An operator that needs a different value
// there requires a new field, not just a new row.
const ToneEntry kToneEntries[] = {
    {"Helligkeit Kontrast Gamma", "MP_calcPixelBasicTools", "exposure", "ssspcg", "0"},
    {"Gradationskurve", "MP_calcPixelGradationLagrange", "exposure", "pcg", "0"},
    {"Tonwerte justieren", "MP_calcPixelAdjustLuminance", "exposure", "sssssssscg", "0"},
    {"Spitzlichter wiederherstellen", "MP_calcPixelHighlightRecover", "exposure", "ssScg", "0"},
    {"Licht/Schatten anpassen", "MP_calcPixelLightShadow", "exposure", "sssscg", "0"},
    {"manueller Schwarz/Weißpunkt", "MP_calcPixelmanualbwpoint", "exposure", "sscg", "0"},
    {"automatischer Schwarz/Weißpunkt", "MP_calcPixelautomaticbwpoint", "exposure", "cg", "1"},
    {"Percentile justieren", "MP_calcPixelpercentbwpoint", "exposure", "ssscg", "0"},
    {"gewogener Schwarz/Weißpunkt", "MP_calcPixelWeighedBW", "exposure", "scg", "0", "14"},
    {"Dynamische Helligkeit", "MP_calcPixelDynamicLuminance", "exposure", "sScg", "0"},
    {"Histogramm Abgleich", "MP_calcPixelHistogramEqualize", "exposure", "scg", "0"},
    {"Farbkanal Gradation", "MP_calcPixelColorGradation", "color", "pppcg", "0"},
    {"Licht/Schatten färben", "MP_calcPixelColorLightShadow", "color", "sscg", "0"},
    {"manueller RGB-Punkt", "MP_calcPixelManualRGBpoint", "color", "sssssscg", "0"},
    {"gewogene Farbkanäle", "MP_calcPixelWeighedRGB", "color", "ssscg", "0", "14"},
};

void PrintTo(const ToneEntry& e, std::ostream* os) { *os << e.kernel; }

class ToneCatalogueEntry : public ::testing::TestWithParam<ToneEntry> {};

// Same pattern as the tone-mapping test, but the layout comes from a string of letters instead of
// full slider rows. Names and limits of the sliders are not compared with a table; only the rules
// common to the group are checked.
TEST_P(ToneCatalogueEntry, IsEnteredWithItsControlsAndADriver)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    const ToneEntry& e = GetParam();
    const Operator* op = nullptr;
    // Runs through the whole list without stopping, so the last match would win if a kernel
    // occurred twice. The pointer refers to an element of the local `ops`, which outlives its use
    // in this test.
    for (const Operator& o : ops)
        if (o.attributes.value("kernel") == QLatin1String(e.kernel))
            op = &o;
    ASSERT_NE(op, nullptr);
    const auto& a = op->attributes;
    EXPECT_EQ(a.value("name"), QString::fromUtf8(e.name));
    EXPECT_EQ(a.value("type"), e.type);
    EXPECT_EQ(a.value("visible"), "1");
    EXPECT_EQ(a.value("version"), e.version);
    EXPECT_EQ(a.value("pano"), "1");
    EXPECT_EQ(a.value("precalcSmooth"), "0");
    EXPECT_EQ(a.value("readBWpoint"), e.readBWpoint);
    EXPECT_EQ(a.value("calcBW"), "0");
    EXPECT_EQ(a.value("calcGradation"), "0");
    const std::string kinds = e.controls;
    // Has to be fatal, because the loop uses one index for both the string and the controls. With
    // fewer controls than letters it would read past the end of the vector.
    ASSERT_EQ(op->controls.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Control& c = op->controls[i];
        const char kind = kinds[i];
        // Letters other than p, c and g fall through to "slider". That is how 's' and 'S' share
        // one branch; the difference between them is checked by the visibility on the next lines.
        const char* expected = kind == 'p' ? "spline" : kind == 'c' ? "combo" : kind == 'g' ? "geometry" : "slider";
        EXPECT_EQ(c.kind, expected) << i;
        EXPECT_EQ(c.attributes.value("visible"), kind == 'S' ? "0" : "1") << i;
        EXPECT_EQ(c.attributes.value("version"), "0");
        if (c.kind == "slider") {
            // The tooltip is derived from the name: a slider called "Radius" must have "tooltip
            // Radius". Renaming a slider in the XML therefore means changing two attributes
            // together.
            EXPECT_EQ(c.attributes.value("tooltip"), "tooltip " + c.attributes.value("name"));
            EXPECT_EQ(c.attributes.value("style"), " ");
            EXPECT_EQ(c.attributes.value("grating"), "0");
            bool ok = false;
            const float d = c.attributes.value("default").toFloat(&ok);
            // toFloat() returns 0 for text it cannot parse, and 0 lies inside the permitted range.
            // Without `ok`, a missing or garbled default would pass as a valid 0. Slider defaults
            // are held between 0 and 1 whatever their "min" and "max" say.
            EXPECT_TRUE(ok && d >= 0.0f && d <= 1.0f) << i;
        }
    }
    EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
}

// The prefix "ToneOperators" keeps these cases apart from the other suites. The case name is again
// the kernel without its first 12 characters, for instance "BasicTools" for
// "MP_calcPixelBasicTools".
INSTANTIATE_TEST_SUITE_P(ToneOperators, ToneCatalogueEntry, ::testing::ValuesIn(kToneEntries),
                         [](const ::testing::TestParamInfo<ToneEntry>& i) {
                             return std::string(i.param.kernel).substr(12);
                         });

// Tells whether the built-in catalogue offers an operator: it must be visible and its version must
// be below 4. Visible entries with version "0" or "3" qualify; "4" and "14" do not. A version that
// is missing or not a number does not exclude a visible operator. The driver, order-independent
// totals and texture tests below use this one rule, so a change here moves their counts.
bool offered(const Operator& op)
{
    bool ok = false;
    const int version = op.attributes.value("version").toInt(&ok);
    return op.attributes.value("visible") == QLatin1String("1") && (!ok || version < 4);
}

// Guards the whole catalogue, including operators that no table in these tests lists. An operator
// added to the XML with a low version and no registered driver fails here at once.
TEST(OperatorCatalogue, EveryOfferedOperatorHasARegisteredDriver)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    for (const Operator& op : ops) {
        if (offered(op)) {
            // The byte array from toUtf8() is a temporary that lives until the end of the full
            // expression, so the pointer is valid for the duration of the call. It must not be
            // stored in a variable for later use.
            EXPECT_NE(MP_KernelTableDriver(op.attributes.value("kernel").toUtf8().constData()), nullptr)
                << op.attributes.value("kernel").toStdString();
        }
    }
}

// Requires the entries to be grouped by type, with the groups in the listed order. Within one
// group the order is free.
TEST(OperatorCatalogue, TypesComeInTheirFixedOrder)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    const QStringList order = {"tonemapping", "enhance", "geometry", "exposure", "color", "smooth", "artwork"};
    int last = 0;
    for (const Operator& op : ops) {
        // The position in the list acts as a rank. indexOf() gives -1 for an unknown type, which
        // the fatal check stops before it can become the new `last`.
        const int t = order.indexOf(op.attributes.value("type"));
        ASSERT_GE(t, 0) << op.attributes.value("kernel").toStdString();
        // Ranks may repeat or rise but never fall. A sequence such as tonemapping, enhance,
        // tonemapping gives 0, 1, 0 and fails at the third entry, because 0 is less than the last
        // rank 1.
        EXPECT_GE(t, last) << op.attributes.value("kernel").toStdString();
        last = t;
    }
}

// The whole catalogue: what it offers, what it keeps for add-ons and callers by
// name, and the hidden 3D entries.
TEST(OperatorCatalogue, TotalsOfTheWholeCatalogue)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    // The total is the sum of the groups counted below: 92 offered, 8 visible with version 4, 111
    // visible with version 14 and 9 hidden with version 14 make 220. Adding an operator means
    // raising this number and the group it belongs to.
    EXPECT_EQ(ops.size(), 220u);
    int offeredCount = 0, v0 = 0, v3 = 0, v4 = 0, v14 = 0, hidden14 = 0;
    QMap<QString, int> perType;
    for (const Operator& op : ops) {
        // No success flag is requested, so an unparsable version reads as 0. Such a visible entry
        // would be counted under `v0`, in line with `offered`, which also lets it through.
        const int version = op.attributes.value("version").toInt();
        const bool visible = op.attributes.value("visible") == QLatin1String("1");
        if (offered(op)) {
            ++offeredCount;
            // QMap creates a missing key with the value 0, so the first operator of a type needs
            // no special case.
            ++perType[op.attributes.value("type")];
            // A comparison yields 0 or 1 and is added directly. `v0` and `v3` lie inside the
            // offered branch, while the counters for 4 and 14 come after it, because those
            // versions are never offered and would stay at zero here.
            v0 += version == 0;
            v3 += version == 3;
        }
        v4 += visible && version == 4;
        v14 += visible && version == 14;
        hidden14 += !visible && version == 14;
    }
    // The offered total is cross-checked by version: 76 with version 0 and 16 with version 3 make
    // 92. An offered operator with version 1 or 2 would raise the total without raising either
    // part, and so would not go unnoticed.
    EXPECT_EQ(offeredCount, 92);
    EXPECT_EQ(v0, 76);
    EXPECT_EQ(v3, 16);
    EXPECT_EQ(v4, 8);
    EXPECT_EQ(v14, 111);
    EXPECT_EQ(hidden14, 9);
    const QStringList order = {"tonemapping", "enhance", "geometry", "exposure", "color", "smooth", "artwork"};
    // Parallel to `order`: 11 tone-mapping, 12 enhance, 6 geometry, 20 exposure, 24 color, 6
    // smooth and 13 artwork operators, again 92 in all. Both lists must keep the same sequence,
    // since they are read with one index.
    const int expected[7] = {11, 12, 6, 20, 24, 6, 13};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(perType.value(order[i]), expected[i]) << order[i].toStdString();
    // The dock's two lists: 11 tone-mapping rows and 81 post-processing rows,
    // 65 of them panorama-capable.
    int toneRows = 0, postRows = 0, postPano = 0;
    // A second pass over the same entries, split into the two lists by type alone. The results
    // have to agree with the earlier counts: 11 equals the tone-mapping figure and 11 + 81 equals
    // the 92 offered operators.
    for (const Operator& op : ops) {
        if (!offered(op)) continue;
        if (op.attributes.value("type") == QLatin1String("tonemapping")) {
            ++toneRows;
        } else {
            ++postRows;
            // Counted only for the post-processing rows. Tone-mapping entries with pano "1" do not
            // enter this figure.
            postPano += op.attributes.value("pano") == QLatin1String("1");
        }
    }
    EXPECT_EQ(toneRows, 11);
    EXPECT_EQ(postRows, 81);
    EXPECT_EQ(postPano, 65);
}

}  // namespace

namespace {

// ---- the neighbourhood, colour-cast, lens and soft operators ---------------------------------------

struct NeighbourEntry {
    // The fields are filled by position, and the first seven are all text, so two swapped values
    // in a table row still compile. Keep the sequence name, kernel, type, version, pano, calcBW,
    // controls, default. The composite operators near the end use the same struct.
    const char* name;
    const char* kernel;
    const char* type;
    const char* version;
    const char* pano;
    const char* calcBW;
    // kinds in row order: s slider, S hidden slider, r radius slider, R hidden radius slider, p spline,
    // P position, C colour, c combo, g geometry
    const char* controls;
    // Stored as a number, unlike the text defaults of `SliderRow`, so "0.50" in the XML satisfies
    // 0.5f. A negative value means that the default is not compared.
    float firstDefault;  // default of the first slider (or -1)
};

// Two rows have no slider at all, "Ccg" and "PCcg", and these are the ones with -1 as the first
// default. A row that contains any of s, S, r or R should give a real value, otherwise its first
// default goes unchecked.
const NeighbourEntry kNeighbourEntries[] = {
    {"Graustufenumwandlung", "MP_calcPixelGreyscale", "exposure", "0", "1", "0", "sssssscg", 0.5f},
    {"Schwarz-Weiß", "MP_calcPixelBlackWhite", "exposure", "14", "1", "0", "rspcg", 0.5f},
    {"Weicher Kontrast", "MP_calcPixelSoftContrast", "exposure", "3", "1", "0", "sspcg", 0.75f},
    {"Weiche Details", "MP_calcPixelSoftDetail", "exposure", "3", "1", "0", "sspcg", 0.4f},
    {"Weiche Kontur", "MP_calcPixelSoftContour", "exposure", "3", "1", "0", "sspcg", 0.498f},
    {"Randlicht-Verteilung", "MP_calcPixelSoftBorderlight", "exposure", "14", "0", "0", "sSsssspcg", 0.75f},
    {"Lichttuner", "MP_calcPixelLightTuner", "exposure", "14", "1", "1", "rsPcg", 0.5f},
    {"manueller Weißabgleich", "MP_calcPixelWhitebalance", "color", "0", "1", "1", "Ccg", -1.0f},
    {"automatischer lokaler Weißabgleich", "MP_calcPixelLocalWhitebalance", "color", "0", "1", "0", "rscg", 0.5f},
    {"Farbtemperatur", "MP_calcPixelColorTemperature", "color", "0", "1", "0", "spcg", 0.353851852f},
    {"Tageszeit", "MP_calcPixelDaytime", "color", "14", "1", "0", "spcg", 0.65f},
    {"chromatische Aberrationen korrigieren", "MP_calcPixelChromaticAberration", "color", "0", "1", "0", "Rscg", 0.4f},
    {"Rote Augen", "MP_calcPixelRedEyes", "color", "14", "1", "0", "scg", 0.5f},
    {"Foto-Reflektor", "MP_calcPixelAddReflector", "color", "14", "1", "0", "PCcg", -1.0f},
};

void PrintTo(const NeighbourEntry& e, std::ostream* os) { *os << e.kernel; }

// Holds no state of its own. It is instantiated twice, with the entries above and with the
// composite operators further down, so a rule added to its test body applies to both tables.
class NeighbourCatalogueEntry : public ::testing::TestWithParam<NeighbourEntry> {};

TEST_P(NeighbourCatalogueEntry, IsEnteredWithItsControlsAndADriver)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    const NeighbourEntry& e = GetParam();
    const Operator* op = nullptr;
    for (const Operator& o : ops)
        if (o.attributes.value("kernel") == QLatin1String(e.kernel))
            op = &o;
    ASSERT_NE(op, nullptr);
    const auto& a = op->attributes;
    EXPECT_EQ(a.value("name"), QString::fromUtf8(e.name));
    EXPECT_EQ(a.value("type"), e.type);
    EXPECT_EQ(a.value("visible"), "1");
    EXPECT_EQ(a.value("version"), e.version);
    EXPECT_EQ(a.value("pano"), e.pano);
    EXPECT_EQ(a.value("calcBW"), e.calcBW);
    EXPECT_EQ(a.value("readBWpoint"), "0");
    const std::string kinds = e.controls;
    ASSERT_EQ(op->controls.size(), kinds.size());
    bool firstSlider = true;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Control& c = op->controls[i];
        const char kind = kinds[i];
        // Capital letters are not always the hidden form of the small one: 'P' is a position and
        // 'p' a spline, 'C' a colour and 'c' a combo. Only 'S' and 'R' mean hidden, which is what
        // the visibility check relies on.
        const char* expected = kind == 'p'   ? "spline"
                               : kind == 'c' ? "combo"
                               : kind == 'g' ? "geometry"
                               : kind == 'P' ? "position"
                               : kind == 'C' ? "color"
                                             : "slider";
        EXPECT_EQ(c.kind, expected) << i;
        EXPECT_EQ(c.attributes.value("visible"), (kind == 'S' || kind == 'R') ? "0" : "1") << i;
        if (c.kind == "slider") {
            EXPECT_EQ(c.attributes.value("isradius"), (kind == 'r' || kind == 'R') ? "1" : "0") << i;
            EXPECT_EQ(c.attributes.value("tooltip"), "tooltip " + c.attributes.value("name"));
            // Only the first slider row is compared, and a hidden one counts as well: in "Rscg"
            // the expected 0.4 belongs to the hidden radius slider in row 0, not to the visible
            // slider after it.
            if (firstSlider && e.firstDefault >= 0.0f) {
                EXPECT_FLOAT_EQ(c.attributes.value("default").toFloat(), e.firstDefault);
            }
            // Cleared outside the comparison, so the second slider is never taken for the first,
            // even when the table gives no default.
            firstSlider = false;
        }
    }
    EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
}

INSTANTIATE_TEST_SUITE_P(NeighbourOperators, NeighbourCatalogueEntry, ::testing::ValuesIn(kNeighbourEntries),
                         [](const ::testing::TestParamInfo<NeighbourEntry>& i) {
                             return std::string(i.param.kernel).substr(12);
                         });

// Pins the unit and the range of one slider, which the layout table does not cover. The slider's
// default is 0.353851852 in the table above and thus far outside 1000 to 14500, so it is not a
// kelvin value.
TEST(OperatorCatalogue, ColourTemperatureKeepsItsKelvinLabel)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    for (const Operator& op : ops)
        if (op.attributes.value("kernel") == QLatin1String("MP_calcPixelColorTemperature")) {
            // Takes row 0, which the layout "spcg" of this kernel assigns to the slider. Putting
            // another control in front of it would make this test read the wrong attributes.
            const auto& s = op.controls.front().attributes;
            EXPECT_EQ(s.value("unit"), "K");
            EXPECT_EQ(s.value("min"), "1000");
            EXPECT_EQ(s.value("max"), "14500");
            // Leaves the test as soon as the entry has been checked. The FAIL after the loop is
            // reached only if no entry has this kernel, so a removed operator cannot pass
            // silently.
            return;
        }
    FAIL() << "no colour temperature";
}

// ---- noise reduction and smoothing entries ----

struct DenoiseEntry {
    const char* name;
    const char* kernel;
    const char* type;
    const char* version;
    const char* pano;
    const char* controls;  // s slider, r radius slider, h hidden slider, p spline, c combo, g geometry
    // One number per slider, hidden ones included, in row order. For "hsspcg" the text "0.20 0.334
    // 0.25" gives 0.20 to the hidden slider and the other two to the visible ones. Use single
    // blanks: a double blank would produce an empty part and shift the values after it.
    const char* sliderDefaults;  // defaults of the sliders in order, blank-separated
};
// Prints all seven fields instead of the kernel alone. This suite is instantiated without a name
// generator, so GoogleTest numbers its cases and the printed fields are what identifies a failing
// one.
void PrintTo(const DenoiseEntry& c, std::ostream* os)
{
    printFields(os, c.name, c.kernel, c.type, c.version, c.pano, c.controls, c.sliderDefaults);
}
// The layouts combine with `sliderDefaults`: the number of values in a row must cover the r, s and
// h letters of its layout. "rspcg" has two sliders and so two values, "ssspcg" has three.
const DenoiseEntry kDenoiseEntries[] = {
    {"kantenerhaltende Weichzeichnung", "MP_calcPixelImageSmooth", "smooth", "0", "1", "rspcg", "0.5 0.25"},
    {"Entrauschen", "MP_calcPixelDeNoiseAverage", "enhance", "0", "1", "spcg", "0.1"},
    {"Entrauschen (Min-Max)", "MP_calcPixelDeNoiseMinMax", "enhance", "0", "1", "spcg", "0.5"},
    {"Entrauschen (Varianz)", "MP_calcPixelDeNoiseVariance", "enhance", "3", "1", "rspcg", "0.20 0.25"},
    {"Entrauschen (Iterativ)", "MP_calcPixelDeNoiseIterative", "enhance", "0", "1", "hsspcg", "0.20 0.334 0.25"},
    {"Entrauschen (Median)", "MP_calcPixelDeNoiseMedian", "enhance", "14", "1", "spcg", "0.5"},
    {"Entrauschen Chrominance (HD)", "MP_calcPixelDeNoiseHD", "enhance", "0", "0", "sspcg", "0.3 0.223"},
    {"Entrauschen Luminance (HD)", "MP_calcPixelDeNoiseLumHD", "enhance", "14", "0", "sspcg", "0.3 0.223"},
    {"Entrauschen Luminance (UHD)", "MP_calcPixelDeNoiseLumUHD", "enhance", "14", "0", "sspcg", "0.3 0.50"},
    {"Entrauschen Luminance (HD iter)", "MP_calcPixelDeNoiseLumIterHD", "enhance", "14", "0", "ssspcg",
     "0.3 0.223 0.05"},
};

class DenoiseCatalogue : public ::testing::TestWithParam<DenoiseEntry> {};

// Goes further than the tone test in one respect: it compares the default of each slider and not
// only its range. `slider` counts slider rows separately from `i`, because splines, combos and
// geometry controls have no default in the list.
TEST_P(DenoiseCatalogue, EntryControlsAndDriver)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    const DenoiseEntry& e = GetParam();
    const Operator* op = nullptr;
    for (const Operator& o : ops)
        if (o.attributes.value("kernel") == QLatin1String(e.kernel))
            op = &o;
    ASSERT_NE(op, nullptr);
    const auto& a = op->attributes;
    EXPECT_EQ(a.value("name"), QString::fromUtf8(e.name));
    EXPECT_EQ(a.value("type"), e.type);
    EXPECT_EQ(a.value("visible"), "1");
    EXPECT_EQ(a.value("version"), e.version);
    EXPECT_EQ(a.value("pano"), e.pano);
    const std::string kinds = e.controls;
    ASSERT_EQ(op->controls.size(), kinds.size());
    // Splitting "0.5 0.25" gives two parts, indexed by `slider`. The parts are converted to float
    // only at the comparison, so "0.50" and "0.5" are equal here.
    const QStringList defaults = QString(e.sliderDefaults).split(' ');
    int slider = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Control& c = op->controls[i];
        const char kind = kinds[i];
        const char* expected = kind == 'p' ? "spline" : kind == 'c' ? "combo" : kind == 'g' ? "geometry" : "slider";
        EXPECT_EQ(c.kind, expected) << i;
        // In this table 'h' is a hidden slider. The paint table further down uses the same letter
        // for a hidden spline, so layout strings cannot be copied between the two without
        // checking.
        EXPECT_EQ(c.attributes.value("visible"), (kind == 'h' || kind == 'S' || kind == 'R') ? "0" : "1") << i;
        if (c.kind == "slider") {
            EXPECT_EQ(c.attributes.value("isradius"), (kind == 'r' || kind == 'R') ? "1" : "0") << i;
            // Fatal, since the next line indexes the list. A layout with more sliders than listed
            // defaults stops here instead of reading out of bounds.
            ASSERT_LT(slider, defaults.size());
            EXPECT_FLOAT_EQ(c.attributes.value("default").toFloat(), defaults[slider].toFloat()) << i;
            // Tied to the slider's name and not to a row: whichever entry has a slider called
            // "Schärfe" must give it this white-to-grey gradient, and entries without one skip the
            // check.
            if (c.attributes.value("name") == QString::fromUtf8("Schärfe")) {
                EXPECT_EQ(c.attributes.value("style"), "stop:0 #ffffff, stop:1 #7f7f7f");
            }
            ++slider;
        }
        if (c.kind == "spline") {
            EXPECT_EQ(c.attributes.value("category"), "1");
        }
    }
    EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
}

// Without a generator the cases are named by index, starting at 0. Inserting a row in the middle
// of the table renumbers those after it, which matters for test filters that select a case by
// number.
INSTANTIATE_TEST_SUITE_P(Denoise, DenoiseCatalogue, ::testing::ValuesIn(kDenoiseEntries));

// Two kernels that must stay out of the catalogue yet keep a driver. Both halves count: an added
// operator entry breaks the loop's expectations, and a removed driver breaks the two checks at the
// end.
TEST(OperatorCatalogue, DenoiseKernelsWithoutOperatorAreRunByName)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    for (const Operator& o : ops) {
        EXPECT_NE(o.attributes.value("kernel"), "MP_calcPixelDeNoiseLumClassHD");
        EXPECT_NE(o.attributes.value("kernel"), "MP_calcPixelSubDeNoiseAverage");
    }
    EXPECT_NE(MP_KernelTableDriver("MP_calcPixelDeNoiseLumClassHD"), nullptr);
    EXPECT_NE(MP_KernelTableDriver("MP_calcPixelSubDeNoiseAverage"), nullptr);
}

}  // namespace

// ---- the sharpening, edge and local contrast operators ----------------------------------------------

namespace {

struct SharpenEntry {
    const char* name;
    const char* kernel;
    const char* type;
    const char* version;
    const char* pano;
    // kinds in row order: s slider, S hidden slider, r radius slider, R hidden radius slider, p spline,
    // C colour, L line, c combo, g geometry
    const char* controls;
    // There is no value for "not compared" in this table, since each of its layouts contains at
    // least one slider. The test accordingly compares it without the sign check used for the
    // neighbourhood operators.
    float firstDefault;
    // Demands a driver even for an entry whose version is 4 or higher. Every row currently sets it
    // to true, so the driver check runs for the whole table. A false on a version below 4 has no
    // effect, because the version alone then requires the driver.
    bool driverLanded;
};

const SharpenEntry kSharpenEntries[] = {
    {"Schärfen HD Gradient", "MP_calcPixelGradientHDSharpen", "enhance", "14", "0", "RssSpcg", 0.125f, true},
    {"adaptive Bildschärfe", "MP_calcPixelGradientSharpen", "enhance", "14", "0", "sssssscg", 0.5f, true},
    {"Schärfen Luminance (HD)", "MP_calcPixelHDLumSharpen", "enhance", "0", "0", "sspcg", 0.5f, true},
    {"Schärfen Luminance (UHD)", "MP_calcPixelUHDLumSharpen", "enhance", "14", "0", "sspcg", 0.5f, true},
    {"Schärfen Chrominance (HD)", "MP_calcPixelHDSharpen", "enhance", "14", "0", "sspcg", 0.5f, true},
    {"Schärfen", "MP_calcPixelSharpen", "enhance", "0", "1", "spcg", 0.5f, true},
    {"Kantenverstärker", "MP_calcPixelEnhance", "enhance", "0", "1", "rsspcg", 0.7f, true},
    {"Farbton Kantenverstärker", "MP_calcPixelColorEnhance", "enhance", "0", "1", "rssCcg", 0.7f, true},
    {"Verwacklungen reduzieren", "MP_calcPixelKernelSharpen", "enhance", "14", "0", "sssssssscg", 0.5f, true},
    {"Bewegungsunschärfe reduzieren", "MP_calcPixelDirSharpen", "enhance", "14", "1", "sLpcg", 0.5f, true},
    {"Local Contrast", "MP_calcPixelLocalContrast", "exposure", "0", "1", "rspcg", 0.5f, true},
    {"Local Contour", "MP_calcPixelLocalContour", "exposure", "14", "1", "rspcg", 0.2f, true},
    {"Veiling Glare", "MP_calcPixelVeilingGlare", "exposure", "0", "1", "rspcg", 0.75f, true},
    {"Color Contrast", "MP_calcPixelColorContrast", "color", "0", "1", "rspcg", 0.5f, true},
    {"künstlerischer Kantenverstärker", "MP_calcPixelArtworkEnhance", "artwork", "3", "1", "rscg", 0.5f, true},
};

void PrintTo(const SharpenEntry& e, std::ostream* os) { *os << e.kernel; }

class SharpenCatalogueEntry : public ::testing::TestWithParam<SharpenEntry> {};

// Follows the neighbourhood test but adds the 'L' line control and pins all four calculation flags
// to "0". Since those flags are not table fields, an operator that needs one of them set does not
// fit this table as it stands.
TEST_P(SharpenCatalogueEntry, IsEnteredWithItsControls)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    const SharpenEntry& e = GetParam();
    const Operator* op = nullptr;
    for (const Operator& o : ops)
        if (o.attributes.value("kernel") == QLatin1String(e.kernel))
            op = &o;
    ASSERT_NE(op, nullptr);
    const auto& a = op->attributes;
    EXPECT_EQ(a.value("name"), QString::fromUtf8(e.name));
    EXPECT_EQ(a.value("type"), e.type);
    EXPECT_EQ(a.value("visible"), "1");
    EXPECT_EQ(a.value("version"), e.version);
    EXPECT_EQ(a.value("pano"), e.pano);
    EXPECT_EQ(a.value("precalcSmooth"), "0");
    EXPECT_EQ(a.value("calcBW"), "0");
    EXPECT_EQ(a.value("calcGradation"), "0");
    EXPECT_EQ(a.value("readBWpoint"), "0");
    const std::string kinds = e.controls;
    ASSERT_EQ(op->controls.size(), kinds.size());
    bool firstSlider = true;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Control& c = op->controls[i];
        const char kind = kinds[i];
        const char* expected = kind == 'p'   ? "spline"
                               : kind == 'c' ? "combo"
                               : kind == 'g' ? "geometry"
                               : kind == 'C' ? "color"
                               : kind == 'L' ? "line"
                                             : "slider";
        EXPECT_EQ(c.kind, expected) << i;
        EXPECT_EQ(c.attributes.value("visible"), (kind == 'S' || kind == 'R') ? "0" : "1") << i;
        if (c.kind == "slider") {
            EXPECT_EQ(c.attributes.value("isradius"), (kind == 'r' || kind == 'R') ? "1" : "0") << i;
            if (firstSlider) {
                EXPECT_FLOAT_EQ(c.attributes.value("default").toFloat(), e.firstDefault);
            }
            firstSlider = false;
        }
    }
    // Offered operators (version below 4) must have their driver; the others
    // may wait for it.
    if (e.driverLanded || QString(e.version).toInt() < 4) {
        // Reached if either condition holds: a row with version "14" and true is checked because
        // of the flag, a row with version "3" because of its version.
        EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(SharpenOperators, SharpenCatalogueEntry, ::testing::ValuesIn(kSharpenEntries),
                         [](const ::testing::TestParamInfo<SharpenEntry>& i) {
                             return std::string(i.param.kernel).substr(12);
                         });

// The counterpart of the denoise test above for one sharpening kernel: no catalogue entry may name
// it, but the dispatcher must be able to run it when it is called by name.
TEST(OperatorCatalogue, SubSharpeningHasNoOperatorButADriver)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    for (const Operator& o : ops)
        EXPECT_NE(o.attributes.value("kernel"), "MP_calcPixelSubSharpen");
    EXPECT_NE(MP_KernelTableDriver("MP_calcPixelSubSharpen"), nullptr);
}

}  // namespace

// ---- the geometry, frame and motion-blur operators --------------------------------------------------

namespace {

// The catalogue's last entry of `kernel` (null without one) and how many it has.
const Operator* entryOf(const std::vector<Operator>& ops, const char* kernel, int* entries)
{
    // Both results come from one pass: the last match is returned and the number of matches goes
    // out through `entries`. The caller can thus report "absent" (null and 0) and "duplicate" (a
    // count above 1) separately. The pointer refers to an element of the caller's vector and must
    // not outlive it.
    const Operator* op = nullptr;
    *entries = 0;
    for (const Operator& o : ops)
        if (o.attributes.value("kernel") == QLatin1String(kernel)) {
            op = &o;
            // Increments the caller's counter, not the pointer. The counter is reset at the start,
            // so the same variable can be used for several calls.
            ++*entries;
        }
    return op;
}

// Holds no entry for hidden controls, because the test requires each control of these operators to
// be visible. The flags calcBW and readBWpoint are not part of this table and are not compared for
// it.
struct GeometryEntry {
    const char* name;
    const char* kernel;
    const char* type;
    const char* version;
    const char* pano;
    // kinds in row order: s slider, r radius slider, P position, L line, p spline, C colour, c combo,
    // g geometry
    const char* controls;
    float firstDefault;
};

// The family spans several types: besides geometry there are artwork, smooth and color rows. Six
// of the offered rows have the type "geometry", which is the whole geometry figure in the totals
// test.
const GeometryEntry kGeometryEntries[] = {
    {"Magnet", "MP_calcPixelMagnet", "geometry", "4", "0", "sssPcg", 0.25f},
    {"Verwirbeln", "MP_calcPixelTwirl", "geometry", "4", "0", "sssPcg", 0.5f},
    {"Drehung", "MP_calcPixelRotate", "geometry", "0", "0", "sssPcg", 0.5f},
    {"Horizont ausrichten", "MP_calcPixelHorizon", "geometry", "4", "0", "ssPcg", 0.5f},
    {"Motiv verkleinern", "MP_calcPixelAddFrame", "geometry", "4", "0", "sPcg", 0.9f},
    {"Airbag", "MP_calcPixelAirbag", "geometry", "0", "0", "ssPcg", 0.25f},
    {"Spiegelung links-rechts", "MP_calcPixelHorMirror", "geometry", "0", "0", "sPcg", 0.0f},
    {"Spiegelung oben-unten", "MP_calcPixelVerMirror", "geometry", "0", "0", "sPcg", 1.0f},
    {"Spiegelung", "MP_calcPixelReflection", "artwork", "14", "0", "sssPcg", 0.5f},
    {"Perspektive korrigieren", "MP_calcPixelPerspective", "geometry", "0", "0", "sssPcg", 0.5f},
    {"Linsenkorrektur", "MP_calcPixelLensCorrection", "geometry", "0", "0", "sPcg", 0.5f},
    {"Chromatische Verschiebung", "MP_calcPixelChromaticMove", "geometry", "14", "0", "ssssPcg", 0.3f},
    {"Wave Distort", "MP_calcPixelWaveDistort", "artwork", "0", "0", "ssssspcg", 0.3f},
    {"Glasscheibe", "MP_calcPixelGlasStruct", "geometry", "14", "0", "ssPcg", 0.2f},
    {"Rahmen", "MP_calcPixelBorder", "artwork", "0", "0", "ssCcg", 0.4f},
    {"Fokus", "MP_calcPixelFocus", "smooth", "0", "0", "rsPcg", 0.75f},
    {"Tilt Shift", "MP_calcPixelTiltShift", "color", "0", "0", "rssLcg", 0.35f},
    {"Kreis-Weichzeichnung", "MP_calcPixelRadialBlur", "smooth", "14", "0", "rscg", 0.3f},
    {"gerichtete Weichzeichnung", "MP_calcPixelDirBlur", "smooth", "14", "1", "sLpcg", 0.8f},
    {"Warp", "MP_calcPixelWarp", "smooth", "14", "0", "rsPpcg", 0.5f},
};

void PrintTo(const GeometryEntry& e, std::ostream* os) { *os << e.kernel; }

class GeometryCatalogueEntry : public ::testing::TestWithParam<GeometryEntry> {};

// Looks the entry up through `entryOf`, so a duplicate is reported directly with its kernel and
// not just by the uniqueness test. The null check comes before the count because everything after
// it dereferences the entry.
TEST_P(GeometryCatalogueEntry, IsEnteredWithItsControlsAndRuns)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    const GeometryEntry& e = GetParam();
    int entries = 0;
    const Operator* op = entryOf(ops, e.kernel, &entries);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(entries, 1);
    const auto& a = op->attributes;
    EXPECT_EQ(a.value("name"), QString::fromUtf8(e.name));
    EXPECT_EQ(a.value("type"), e.type);
    EXPECT_EQ(a.value("visible"), "1");
    EXPECT_EQ(a.value("version"), e.version);
    EXPECT_EQ(a.value("pano"), e.pano);
    EXPECT_EQ(a.value("precalcSmooth"), "0");
    const std::string kinds = e.controls;
    ASSERT_EQ(op->controls.size(), kinds.size());
    bool firstSlider = true;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Control& c = op->controls[i];
        const char kind = kinds[i];
        const char* expected = kind == 'p'   ? "spline"
                               : kind == 'c' ? "combo"
                               : kind == 'g' ? "geometry"
                               : kind == 'C' ? "color"
                               : kind == 'L' ? "line"
                               : kind == 'P' ? "position"
                                             : "slider";
        EXPECT_EQ(c.kind, expected) << i;
        // Visibility does not depend on the letter here, so 'S' and 'R' have no meaning in this
        // table. Either would fall through to "slider" and still be expected to be visible.
        EXPECT_EQ(c.attributes.value("visible"), "1") << i;
        if (c.kind == "slider") {
            EXPECT_EQ(c.attributes.value("isradius"), kind == 'r' ? "1" : "0") << i;
            EXPECT_EQ(c.attributes.value("hastexture"), "0") << i;
            if (firstSlider) {
                EXPECT_FLOAT_EQ(c.attributes.value("default").toFloat(), e.firstDefault);
            }
            firstSlider = false;
        }
    }
    EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
}

INSTANTIATE_TEST_SUITE_P(GeometryOperators, GeometryCatalogueEntry, ::testing::ValuesIn(kGeometryEntries),
                         [](const ::testing::TestParamInfo<GeometryEntry>& i) {
                             return std::string(i.param.kernel).substr(12);
                         });

// Exactly the ten operators of the family that the built-in catalogue offers.
TEST(OperatorCatalogue, TheTenOfferedGeometryOperators)
{
    // Counts over the table and does not read the catalogue. The number holds for the catalogue
    // because the parameterised test above compares each row's version with its entry. Ten rows
    // have a version below 4: six geometry, two artwork, one smooth and one color.
    int offeredCount = 0;
    for (const GeometryEntry& e : kGeometryEntries)
        offeredCount += QString(e.version).toInt() < 4;
    EXPECT_EQ(offeredCount, 10);
}

}  // namespace

// ---- the painting, drawing, mosaic and raster operators ----------------------------------------------

namespace {

struct PaintEntry {
    const char* name;
    const char* kernel;
    const char* type;
    const char* version;
    const char* pano;
    const char* calcBW;
    // Not a plain on/off flag in this table: three drawing operators expect "95" and the others
    // "0". It is compared as text like the other attributes.
    const char* precalcSmooth;
    // kinds in row order: s slider, S hidden slider, r radius slider, R hidden radius slider, P position, C colour, p spline, h hidden spline,
    // c combo, g geometry
    const char* controls;
    // the sliders' defaults in row order
    std::vector<float> defaults;
};

// The list of defaults must be exactly as long as the number of s, S, r and R letters in the
// layout. "rsssPCcg" needs four values, and "hCcg" needs an empty list because its first row is a
// hidden spline and not a slider.
const PaintEntry kPaintEntries[] = {
    {"Wachsbild", "MP_calcPixelWaxPaint", "artwork", "0", "1", "0", "0", "rsPcg", {0.5f, 0.5f}},
    {"Weiches Relief", "MP_calcPixelSoftRelief", "artwork", "0", "1", "0", "0", "rsssPCcg", {0.5f, 0.75f, 0.35f, 0.5f}},
    {"Folie", "MP_calcPixelPlastics", "artwork", "14", "1", "1", "0", "ssPcg", {0.5f, 0.6f}},
    {"Posterize", "MP_calcPixelPosterize", "artwork", "0", "1", "0", "0", "scg", {0.48f}},
    {"Pop-Art", "MP_calcPixelPopart", "artwork", "14", "0", "0", "0", "ssssscg", {0.12f, 0.5f, 0.5f, 0.0f, 1.0f}},
    {"Sin City", "MP_calcPixelSinCity", "artwork", "0", "1", "0", "0", "hCcg", {}},
    {"Sin City Invers", "MP_calcPixelInvSinCity", "artwork", "0", "1", "0", "0", "hCcg", {}},
    {"Gemälde", "MP_calcPixelOilpaint", "artwork", "14", "1", "0", "0", "rcg", {0.25f}},
    {"Bleistiftzeichnung", "MP_calcPixelPencilPaint", "artwork", "0", "1", "0", "95", "sspcg", {0.75f, 0.5f}},
    {"Buntstiftzeichnung", "MP_calcPixelColorPencilPaint", "artwork", "4", "1", "0", "95", "sspcg", {0.75f, 0.5f}},
    {"Comic-Stil", "MP_calcPixelComicPaint", "artwork", "0", "1", "0", "95", "rsssCcg", {0.5f, 0.2f, 0.15f, 0.48f}},
    {"Halftone", "MP_calcPixelHalftone", "exposure", "14", "0", "0", "0", "ssscg", {0.49f, 0.5f, 0.5f}},
    {"C64 Farben", "MP_calcPixelC64", "color", "14", "0", "0", "0", "scg", {0.2222f}},
    {"Dither (Floyd Steinberg)", "MP_calcPixelDitherFS", "enhance", "14", "0", "0", "0", "scg", {0.5f}},
    {"Bubble-Tea", "MP_calcPixelBubble", "artwork", "14", "0", "0", "0", "ssPcg", {0.25f, 0.5f}},
    {"Pinselstriche", "MP_calcPixelPaintbrush", "artwork", "4", "0", "0", "0", "ssssssPcg",
     {0.0f, 0.5f, 0.4f, 0.6f, 0.5f, 0.5f}},
    {"Polygonize", "MP_calcPixelPolygonize", "artwork", "14", "0", "0", "0", "RssssssCcg",
     {0.0f, 0.505f, 0.5f, 1.0f, 0.25f, 0.0f, 0.0f}},
    {"Würfel", "MP_calcPixelCubify", "artwork", "14", "0", "0", "0", "ssspcg", {0.43f, 0.0f, 0.125f}},
    {"Kreidezeichnung", "MP_calcPixelChalkPaint", "artwork", "14", "0", "0", "0", "sssssCcg",
     {0.0f, 0.75f, 0.5f, 1.0f, 0.0f}},
    {"Foto Themen-Mosaik", "MP_calcPixelThemeMosaik", "artwork", "14", "0", "0", "0", "ssscg", {0.0f, 0.75f, 0.5f}},
    {"Foto Mosaik", "MP_calcPixelFotoMosaik", "artwork", "14", "0", "0", "0", "ssscg", {0.75f, 0.56f, 0.5f}},
    {"Pinselzeichnung", "MP_calcPixelPainting", "artwork", "14", "1", "0", "0", "sscg", {0.5f, 0.5f}},
    {"Barock Gemälde", "MP_calcPixelOelbild", "artwork", "14", "1", "0", "0", "rSsPcg", {0.2f, 0.5f, 0.3f}},
};

void PrintTo(const PaintEntry& e, std::ostream* os) { *os << e.kernel; }

class PaintCatalogueEntry : public ::testing::TestWithParam<PaintEntry> {};

// Compares the slider defaults in both directions: no slider without a listed value, and no listed
// value left over. The other flags are checked for the entry before the rows, so they are reported
// even when the number of controls is wrong.
TEST_P(PaintCatalogueEntry, IsEnteredWithItsControlsAndADriver)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    const PaintEntry& e = GetParam();
    const Operator* op = nullptr;
    for (const Operator& o : ops)
        if (o.attributes.value("kernel") == QLatin1String(e.kernel))
            op = &o;
    ASSERT_NE(op, nullptr);
    const auto& a = op->attributes;
    EXPECT_EQ(a.value("name"), QString::fromUtf8(e.name));
    EXPECT_EQ(a.value("type"), e.type);
    EXPECT_EQ(a.value("visible"), "1");
    EXPECT_EQ(a.value("version"), e.version);
    EXPECT_EQ(a.value("pano"), e.pano);
    EXPECT_EQ(a.value("precalcSmooth"), e.precalcSmooth);
    EXPECT_EQ(a.value("calcBW"), e.calcBW);
    EXPECT_EQ(a.value("calcGradation"), "0");
    EXPECT_EQ(a.value("readBWpoint"), "0");
    const std::string kinds = e.controls;
    ASSERT_EQ(op->controls.size(), kinds.size());
    size_t slider = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Control& c = op->controls[i];
        const char kind = kinds[i];
        // 'h' joins 'p' as a spline here and differs from it only in the visibility expected
        // below. Remaining letters fall through to "slider", so an unknown letter is treated as a
        // visible slider.
        const char* expected = (kind == 'p' || kind == 'h') ? "spline"
                               : kind == 'c'                ? "combo"
                               : kind == 'g'                ? "geometry"
                               : kind == 'C'                ? "color"
                               : kind == 'P'                ? "position"
                                                            : "slider";
        EXPECT_EQ(c.kind, expected) << i;
        EXPECT_EQ(c.attributes.value("visible"), (kind == 'h' || kind == 'S' || kind == 'R') ? "0" : "1") << i;
        if (c.kind == "slider") {
            EXPECT_EQ(c.attributes.value("isradius"), (kind == 'r' || kind == 'R') ? "1" : "0") << i;
            // Stops before the index runs past the list. The check after the loop handles the
            // opposite case of too many values.
            ASSERT_LT(slider, e.defaults.size());
            EXPECT_FLOAT_EQ(c.attributes.value("default").toFloat(), e.defaults[slider]) << i;
            ++slider;
        }
    }
    // Catches a default without a slider. For "RssssssCcg" one hidden radius slider and six
    // sliders must have used up all seven values by now.
    EXPECT_EQ(slider, e.defaults.size());
    EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PaintOperators, PaintCatalogueEntry, ::testing::ValuesIn(kPaintEntries),
                         [](const ::testing::TestParamInfo<PaintEntry>& i) {
                             return std::string(i.param.kernel).substr(12);
                         });

}  // namespace

// ---- the composite operators ----------------------------------------------------------------------

namespace {

// Uses the struct and the test of the neighbourhood operators, so the same rules apply:
// readBWpoint "0", tooltips built from the name, and a registered driver. Each layout starts with
// a slider, so the first default is compared in every row.
const NeighbourEntry kCompositeEntries[] = {
    {"Weißkorrektur", "MP_calcPixelBWcorrection", "exposure", "14", "1", "0", "sssssssscg", 0.5f},
    {"Polfilter", "MP_calcPixelPolfilter", "color", "0", "1", "0", "ssscg", 0.5f},
    {"Jahreszeit", "MP_calcPixelYeartime", "color", "14", "1", "0", "scg", 0.5f},
    {"Fotostil: Low-Key", "MP_calcPixelStyleLowKey", "color", "14", "0", "0", "sssscg", 0.5f},
    {"Fotostil: High-Key", "MP_calcPixelStyleHighKey", "color", "14", "0", "0", "ssssscg", 0.5f},
    {"Fotostil: Dragan", "MP_calcPixelStyleDragan", "color", "14", "0", "0", "sssscg", 0.5f},
    {"Fotostil: Orton", "MP_calcPixelStyleOrton", "color", "14", "0", "0", "ssscg", 0.5f},
    {"Fotostil: Cross-Entwicklung", "MP_calcPixelStyleCross", "color", "14", "0", "0", "sssssscg", 0.5f},
    {"Fotostil: Lomo", "MP_calcPixelStyleLomo", "color", "14", "0", "0", "sssPcg", 0.5f},
    {"Fotostil: Holga", "MP_calcPixelStyleHolga", "color", "14", "0", "0", "sssPcg", 0.75f},
    {"Fotostil: Buttercream", "MP_calcPixelStyleButtercream", "color", "14", "0", "0", "sssCcg", 0.5f},
    {"Fotostil: Indian Summer", "MP_calcPixelStyleIndianSummer", "color", "14", "0", "0", "ssssscg", 0.6f},
    {"Fotostil: Infrarot", "MP_calcPixelStyleInfrared", "color", "14", "0", "0", "ssscg", 0.6f},
    {"Fotostil: Lith-Print", "MP_calcPixelStyleLithPrint", "color", "14", "0", "0", "sssCcg", 0.75f},
};

// A second instantiation of the same suite. The prefix must differ from "NeighbourOperators",
// since it is part of the full test name that separates the two sets of cases.
INSTANTIATE_TEST_SUITE_P(CompositeOperators, NeighbourCatalogueEntry, ::testing::ValuesIn(kCompositeEntries),
                         [](const ::testing::TestParamInfo<NeighbourEntry>& i) {
                             return std::string(i.param.kernel).substr(12);
                         });

}  // namespace

// ---- geometry rows ----------------------------------------------------------------------------------

namespace {

// The engine's geometry-row answer is where callers write an operator's
// geometry masks; the driver reads them from the row its catalogue entry
// places the geometry control in. The two agree for every operator, the
// hidden 3D ones (which the engine only lists) included.
TEST(OperatorCatalogue, GeometryRowsAgreeWithTheEnginesAnswer)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    // Counts the comparisons actually made, because both filters in the loop can skip entries.
    int checked = 0;
    for (const Operator& op : ops) {
        // Kept in a named variable because its buffer is used by two engine calls in separate
        // statements. A pointer taken from a temporary would be dangling by the second one.
        const QByteArray kernel = op.attributes.value("kernel").toUtf8();
        // The comparison needs an entry on the engine's side. Catalogue kernels without kernel
        // info are passed over here and not treated as errors.
        if (!MP_FindKernelInfo(kernel.constData())) continue;
        for (size_t row = 0; row < op.controls.size(); ++row) {
            if (op.controls[row].kind != QLatin1String("geometry")) continue;
            // Rows count from 0 on both sides. The tone-mapping entries have their geometry
            // control in row 7, after five sliders, a spline and a combo, while a "cg" layout has
            // it in row 1. Adding a control in front of it in the XML therefore requires the
            // engine's answer to change as well, or masks would be written to one row and read
            // from another.
            EXPECT_EQ(MP_UI_getKernelGeometryIndex(kernel.constData()), int(row)) << kernel.toStdString();
            ++checked;
        }
    }
    // Without this check the test would pass if no entry had both kernel info and a geometry
    // control, having compared nothing.
    EXPECT_GT(checked, 0);
}

}  // namespace

// ---- the bokeh, fog, relief, toning, light and double-exposure operators ------------------------------

namespace {

struct TextureEntry {
    const char* name;
    const char* kernel;
    // kinds in row order: T "Typ" slider, s slider, P position, L line, p spline, C colour, c combo, g geometry
    const char* controls;
    // The limits of the "Typ" slider, compared as integers. They differ from row to row and the
    // ranges in this table do not overlap, so a range copied from a neighbouring entry by mistake
    // fails the test.
    int typMin, typMax;
    // Seven places of which the rows fill at most six; the rest are zero. Unlike the vector in the
    // paint table, the array does not record how many values were given, so a forgotten value is
    // compared as 0.
    float defaults[7];  // the sliders' defaults after "Typ", in order
};

const TextureEntry kTextureEntries[] = {
    {"Bokeh", "MP_calcPixelBokehBlur", "Tssssscg", 68, 99, {0.5f, 0.5f, 0.25f, 0.5f, 0.5f}},
    {"Licht-Bokeh", "MP_calcPixelBokehLight", "Tssssscg", 660, 677, {0.5f, 0.5f, 0.625f, 0.5f, 0.5f}},
    {"Nebel", "MP_calcPixelTiltFog", "TsssLCcg", 520, 527, {0.5f, 0.8f, 0.5f}},
    {"Struktur (Puzzle)", "MP_calcPixelStructurePuzzle", "TssPcg", 33, 39, {0.0f, 0.5f}},
    {"Struktur (Wellen)", "MP_calcPixelStructureWave", "TssPcg", 400, 403, {0.5f, 0.5f}},
    {"Struktur (Metalle)", "MP_calcPixelStructureMetal", "TsssPcg", 25, 31, {0.1f, 0.5f, 0.25f}},
    {"Struktur (Papier)", "MP_calcPixelStructurePaper", "TssCcg", 18, 24, {0.1f, 0.5f}},
    {"Struktur (Risse)", "MP_calcPixelStructureCrack", "Tssscg", 11, 17, {0.1f, 0.5f, 0.25f}},
    {"Struktur (Leinen)", "MP_calcPixelStructureLinen", "Tssscg", 46, 52, {0.1f, 0.5f, 0.25f}},
    {"Struktur (Stoffe)", "MP_calcPixelStructureCloth", "Tssscg", 4, 10, {0.1f, 0.5f, 0.25f}},
    {"Struktur (Stein)", "MP_calcPixelStructureStone", "TssssPcg", 200, 227, {0.25f, 0.5f, 0.25f, 0.0f}},
    {"Struktur (Tonung)", "MP_calcPixelStructureTone", "Tsssssspcg", 140, 171, {0.5f, 0.5f, 0.5f, 0.5f, 0.1f, 0.1f}},
    {"Struktur (Licht)", "MP_calcPixelStructureLight", "TsssPpcg", 110, 139, {0.5f, 0.5f, 0.5f}},
    {"Struktur (Doppelbelichtung)", "MP_calcPixelStructureDouble", "TsssPpcg", 280, 291, {0.5f, 0.5f, 0.5f}},
};

void PrintTo(const TextureEntry& e, std::ostream* os) { *os << e.kernel; }

class TextureCatalogueEntry : public ::testing::TestWithParam<TextureEntry> {};

// All operators of this group share type, version and pano, so these are constants in the test
// body. What varies is the layout, the range of the first slider and the defaults of those after
// it.
TEST_P(TextureCatalogueEntry, IsEnteredWithItsTypSliderAndControls)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    const TextureEntry& e = GetParam();
    int entries = 0;
    const Operator* op = entryOf(ops, e.kernel, &entries);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(entries, 1);
    const auto& a = op->attributes;
    EXPECT_EQ(a.value("name"), QString::fromUtf8(e.name));
    EXPECT_EQ(a.value("type"), "artwork");
    EXPECT_EQ(a.value("visible"), "1");
    EXPECT_EQ(a.value("version"), "14");
    EXPECT_EQ(a.value("pano"), "0");
    // Follows from version "14", which is not below 4, and ties the group to the shared rule: if
    // `offered` were widened to include these entries, this test would show it along with the
    // totals.
    EXPECT_FALSE(offered(*op));
    const std::string kinds = e.controls;
    ASSERT_EQ(op->controls.size(), kinds.size());
    // Advances only on 's', because the defaults begin after the "Typ" slider. In "TsssLCcg" rows
    // 1, 2 and 3 are compared with defaults 0, 1 and 2, and the line and colour rows leave the
    // index alone.
    int slider = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Control& c = op->controls[i];
        const char kind = kinds[i];
        const char* expected = kind == 'p'   ? "spline"
                               : kind == 'c' ? "combo"
                               : kind == 'g' ? "geometry"
                               : kind == 'C' ? "color"
                               : kind == 'L' ? "line"
                               : kind == 'P' ? "position"
                                             : "slider";
        EXPECT_EQ(c.kind, expected) << i;
        EXPECT_EQ(c.attributes.value("visible"), "1") << i;
        // The "Typ" slider is the only kind here with "hastexture" set to "1"; the ordinary
        // sliders must have "0". A 'T' also falls through to "slider" in the kind check above, so
        // its special role rests on this branch.
        if (kind == 'T') {
            EXPECT_EQ(c.attributes.value("name"), "Typ");
            EXPECT_EQ(c.attributes.value("hastexture"), "1");
            EXPECT_EQ(c.attributes.value("min").toInt(), e.typMin);
            EXPECT_EQ(c.attributes.value("max").toInt(), e.typMax);
            EXPECT_FLOAT_EQ(c.attributes.value("default").toFloat(), 0.0f);
        } else if (kind == 's') {
            EXPECT_EQ(c.attributes.value("hastexture"), "0") << i;
            EXPECT_EQ(c.attributes.value("isradius"), "0") << i;
            EXPECT_FLOAT_EQ(c.attributes.value("default").toFloat(), e.defaults[slider]) << i;
            ++slider;
        } else if (kind == 'p') {
            EXPECT_EQ(c.attributes.value("name"), "Maskierung");
            EXPECT_EQ(c.attributes.value("default"), "1");
        }
    }
    EXPECT_NE(MP_KernelTableDriver(e.kernel), nullptr);
}

INSTANTIATE_TEST_SUITE_P(TextureOperators, TextureCatalogueEntry, ::testing::ValuesIn(kTextureEntries),
                         [](const ::testing::TestParamInfo<TextureEntry>& i) {
                             return std::string(i.param.kernel).substr(12);
                         });

// The positions, the fog's line and colours keep the defaults their effects describe.
TEST(OperatorCatalogue, TexturePositionsLinesAndColoursKeepTheirDefaults)
{
    QString error;
    const std::vector<Operator> ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty());
    // The key is kernel and kind together, since one operator can have several controls worth
    // checking: "MP_calcPixelTiltFog" appears once for its line and once for its colour. `values`
    // holds attribute names and numbers of varying count, four for a line, three for a colour and
    // two for a position.
    const struct {
        const char* kernel;
        const char* kind;
        const char* name;
        std::vector<std::pair<const char*, float>> values;
    } expected[] = {
        {"MP_calcPixelTiltFog", "line", "Position", {{"x1", 0.1f}, {"y1", 0.85f}, {"x2", 0.9f}, {"y2", 0.85f}}},
        {"MP_calcPixelTiltFog", "color", "Farbton", {{"r", 0.9f}, {"g", 0.9f}, {"b", 0.9f}}},
        {"MP_calcPixelStructurePuzzle", "position", "Lichtquelle", {{"x", 0.9f}, {"y", 0.1f}}},
        {"MP_calcPixelStructureWave", "position", "Lichtquelle", {{"x", 0.75f}, {"y", 0.25f}}},
        {"MP_calcPixelStructureMetal", "position", "Lichtquelle", {{"x", 0.75f}, {"y", 0.25f}}},
        {"MP_calcPixelStructurePaper", "color", "Farbton", {{"r", 1.0f}, {"g", 1.0f}, {"b", 1.0f}}},
        {"MP_calcPixelStructureStone", "position", "Position", {{"x", 0.5f}, {"y", 0.5f}}},
        {"MP_calcPixelStructureLight", "position", "Position", {{"x", 0.5f}, {"y", 0.5f}}},
        {"MP_calcPixelStructureDouble", "position", "Position", {{"x", 0.5f}, {"y", 0.5f}}},
    };
    for (const auto& x : expected) {
        const Control* found = nullptr;
        // Searches by kind and not by row, so the control may move within its operator without
        // affecting this test. If an operator had two controls of the same kind, the last one
        // would be compared.
        for (const Operator& o : ops)
            if (o.attributes.value("kernel") == QLatin1String(x.kernel))
                for (const Control& c : o.controls)
                    if (c.kind == QLatin1String(x.kind))
                        found = &c;
        // Fatal, because the attributes are read through the pointer right after it. The message
        // gives both kernel and kind, as the kernel alone may stand for two rows of the table.
        ASSERT_NE(found, nullptr) << x.kernel << " " << x.kind;
        EXPECT_EQ(found->attributes.value("name"), x.name) << x.kernel;
        // A missing attribute converts to 0. None of the expected numbers is 0, so an absent
        // coordinate or colour component fails the comparison instead of passing by accident.
        for (const auto& [attr, v] : x.values)
            EXPECT_FLOAT_EQ(found->attributes.value(attr).toFloat(), v) << x.kernel << " " << attr;
    }
}

}  // namespace
