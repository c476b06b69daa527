/*
 * Describes the controls that edit the RAW values and derives the default setting from them. Two
 * constant tables, 55 slider rows and 3 spin box rows, together cover the 58 float values, each id
 * once. The container constructors turn the rows into descriptors and translate their texts at
 * that moment. RawModuleDefaultData then walks both containers and writes each relative default
 * into a fresh SRawModuleData. A new value therefore needs a row here, or its default stays at the
 * 0 that Clr leaves.
 */
#include "rawmoduledesc.h"

#include <QCoreApplication>

#include "QZ_Global.h"

// min, max and def are whole numbers in the unit the user sees, such as 1000, 14500 and 5700 for
// the temperature, while SRawModuleData keeps 0..1. style has two forms: slider rows pass a bare
// list of gradient stops, spin box rows a complete style sheet rule, so code reading strStyle has
// to know which kind of descriptor it holds.
SRawModuleValueFloatDesc::SRawModuleValueFloatDesc(SRawModuleData::EValueFloat id, int min, int max, int def,
                                                   const QString& style, const QString& toolTip)
    : eValue(id), iMin(min), iMax(max), iDefault(def), strStyle(style), strToolTip(toolTip)
{
}

// Gives the default as its relative position in the range, the form SetValue expects; iDefault
// itself would be clamped to 1 wherever it is larger. Zoom has its default 1000 halfway between
// 500 and 1500, the white point its 100 at the upper end of 50..100. Every row in the tables has
// its minimum below its maximum, and a new one must keep that, as an empty range has no positions.
float SRawModuleValueFloatDesc::GetDefaultRel() const { return Helper::MathPos<int>(iMin, iMax, iDefault); }

// Expects texts that are already translated, since nothing in here calls tr.
SRawModuleSliderDesc::SRawModuleSliderDesc(SRawModuleData::EValueFloat id, int spacing, const QString& caption,
                                           const QString& left, const QString& right, const QString& unit, int min,
                                           int max, int def, const QString& style, const QString& toolTip,
                                           unsigned int group)
    : SRawModuleValueFloatDesc(id, min, max, def, style, toolTip),
      iSpacing(spacing),
      uiGroup(group),
      strCaption(caption),
      strLeft(left),
      strRight(right),
      strUnit(unit)
{
}

// The boxes carry no caption and share one tooltip, so the border colour in the style is what
// tells them apart.
SRawModuleSpinBoxDesc::SRawModuleSpinBoxDesc(SRawModuleData::EValueFloat id, int min, int max, int def,
                                             const QString& style, const QString& toolTip, unsigned int group)
    : SRawModuleValueFloatDesc(id, min, max, def, style, toolTip), uiGroup(group)
{
}

namespace {

// One slider row as data; captions, end texts and tooltip keys are
// translation sources of the context CRawModuleSliderDescContainer.
struct SliderRow {
    // Ties the row to the value it edits. Defaults are written by this id, so reordering rows
    // changes only their index in the container, not which value gets which default. If an id
    // stood here twice, the later row's default would win.
    ERawValueId id;
    int spacing;
    // Source text, not display text. Rows with the same caption, such as Schatten in groups 3, 4
    // and 5, share one translation, because context and text are equal.
    const char* caption;
    const char* left;
    const char* right;  // "hoch " and "rechts " keep their blank: it is part of the key
    // Not wrapped in S, so the sign is the same in every language. The per mille sign lies outside
    // Latin-1, which is why the constructor decodes this field with fromUtf8.
    const char* unit;
    int min, max, def;
    // Only the stops, without the gradient function around them, so the user of strStyle has to
    // add that. Positions run from 0 to 1 along the gradient and are independent of min and max.
    // Pairs set close together, such as 0.2 and 0.201 for clarity, make a hard colour edge instead
    // of a blend.
    const char* stops;
    // A lookup key rather than a message: without a matching translation, tr returns the key
    // itself.
    const char* toolTip;
    // Runs from 0 to 7 and never falls along the table, so the rows of a group stand together. The
    // spin boxes use 0 as well, which puts them with the temperature slider.
    unsigned int group;
};

// QT_TRANSLATE_NOOP gives back the plain literal, so the table can be constexpr and the lookup
// waits until a container is built. The context named here has to be the one tr uses in that
// container, otherwise the lookup fails and the source text appears.
#define S(text) QT_TRANSLATE_NOOP("CRawModuleSliderDescContainer", text)
// clang-format off
constexpr SliderRow kSliderRows[] = {
    {ERawValueId::eWHITEBALANCE_TEMPERATURE, 0, S("Temperatur"), S("kalt"), S("warm"), "K", 1000, 14500, 5700,
     "stop:0 #a0d0f0, stop:0.16 #a0d0ff, stop:0.33 #ffffff, stop:0.67 #ffc090, stop:1 #e04002",
     S("tooltip Raw Adjust Window Weißabgleich Temperatur"), 0},
    {ERawValueId::eDENOISE_QUALITY, 0, S("Qualität"), S("gering"), S("hoch "), "", 1, 10, 3,
     "stop:0 #1f9f1f, stop:0.5 #9f9f1f, stop:1 #9f1f1f",
     S("tooltip Raw Adjust Window EntrauschenSchärfen Qualität"), 1},
    {ERawValueId::eDENOISE_NOISE, 15, S("Entrauschen"), S("niedrig"), S("hoch"), "‰", 0, 1000, 0,
     "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, stop:0.35 #bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, stop:1 #3f3f3f",
     S("tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen"), 1},
    {ERawValueId::eDENOISE_COLORCLOUDS, 15, S("Farbwolken"), S("schwach"), S("stark"), "%", 0, 100, 0,
     "stop:0 #3f3f3f, stop:1 #bfbfbf",
     S("tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken"), 1},
    {ERawValueId::eDENOISE_BANDING, 0, S("Banding"), S("schwach"), S("stark"), "%", 0, 100, 0,
     "stop:0 #3f3f3f, stop:1 #bfbfbf",
     S("tooltip Raw Adjust Window EntrauschenSchärfen Banding"), 1},
    {ERawValueId::eDENOISE_SMOOTH, 0, S("Glätten"), S("rau"), S("glatt"), "‰", 0, 1000, 0,
     "stop:0 #7f7f7f, stop:1 #ffffff",
     S("tooltip Raw Adjust Window EntrauschenSchärfen Glätten"), 1},
    {ERawValueId::eDENOISE_HOTPIXEL, 0, S("Hotpixel"), S("scharf"), S("weich"), "‰", 0, 1000, 0,
     "stop:0 #efefef, stop:1 #7f7f7f",
     S("tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel"), 1},
    {ERawValueId::eDENOISE_SHARPEN, 15, S("Schärfen"), S("niedrig"), S("hoch"), "‰", 0, 1000, 0,
     "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 #3f3f3f, stop:0.65 #bfbfbf, stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #bfbfbf, stop:1 #3f3f3f",
     S("tooltip Raw Adjust Window EntrauschenSchärfen Schärfen"), 1},
    {ERawValueId::eCOLORBALANCE_CR, 0, S("Cyan/Rot"), S("Cyan"), S("Rot"), "%", -100, 100, 0,
     "stop:0 #00ffff, stop:0.5 #7f7f7f, stop:1 #ff0000",
     S("tooltip Raw Adjust Window Farbbalance CyanRot"), 2},
    {ERawValueId::eCOLORBALANCE_MG, 0, S("Magenta/Grün"), S("Magenta"), S("Grün"), "%", -100, 100, 0,
     "stop:0 #ff00ff, stop:0.5 #7f7f7f, stop:1 #00ff00",
     S("tooltip Raw Adjust Window Farbbalance MagentaGrün"), 2},
    {ERawValueId::eCOLORBALANCE_YB, 0, S("Gelb/Blau"), S("Gelb"), S("Blau"), "%", -100, 100, 0,
     "stop:0 #ffff00, stop:0.5 #7f7f7f, stop:1 #0000ff",
     S("tooltip Raw Adjust Window Farbbalance GelbBlau"), 2},
    {ERawValueId::eCOLORBALANCE_WHITE, 15, S("Weiß"), S("dunkel"), S("hell"), "%", -100, 100, 0,
     "stop:0 #9f9f9f, stop:1 #ffffff",
     S("tooltip Raw Adjust Window Farbbalance Weiß"), 2},
    {ERawValueId::eCOLORBALANCE_WHITE_CR, 0, S("Cyan/Rot"), S("-"), S("+"), "%", -100, 100, 0,
     "stop:0 #7fdfdf, stop:1 #df7f7f",
     S("tooltip Raw Adjust Window Farbbalance Weiß CyanRot"), 2},
    {ERawValueId::eCOLORBALANCE_WHITE_MG, 0, S("Magenta/Grün"), S("-"), S("+"), "%", -100, 100, 0,
     "stop:0 #df7fdf, stop:1 #7fdf7f",
     S("tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün"), 2},
    {ERawValueId::eCOLORBALANCE_WHITE_YB, 0, S("Gelb/Blau"), S("-"), S("+"), "%", -100, 100, 0,
     "stop:0 #dfdf7f, stop:1 #7f7fdf",
     S("tooltip Raw Adjust Window Farbbalance Weiß GelbBlau"), 2},
    {ERawValueId::eCOLORBALANCE_BLACK, 15, S("Schwarz"), S("dunkel"), S("hell"), "%", -100, 100, 0,
     "stop:0 #000000, stop:1 #5f5f5f",
     S("tooltip Raw Adjust Window Farbbalance Schwarz"), 2},
    {ERawValueId::eCOLORBALANCE_BLACK_CR, 0, S("Cyan/Rot"), S("-"), S("+"), "%", -100, 100, 0,
     "stop:0 #1f5f5f, stop:1 #5f1f1f",
     S("tooltip Raw Adjust Window Farbbalance Schwarz CyanRot"), 2},
    {ERawValueId::eCOLORBALANCE_BLACK_MG, 0, S("Magenta/Grün"), S("-"), S("+"), "%", -100, 100, 0,
     "stop:0 #5f1f5f, stop:1 #1f5f1f",
     S("tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün"), 2},
    {ERawValueId::eCOLORBALANCE_BLACK_YB, 0, S("Gelb/Blau"), S("-"), S("+"), "%", -100, 100, 0,
     "stop:0 #5f5f1f, stop:1 #1f1f5f",
     S("tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau"), 2},
    {ERawValueId::eEXPOSE_BRILLIANCE, 0, S("Brillianz"), S("normal"), S("brilliant"), "%", 0, 100, 0,
     "stop:0 #7f7f7f, stop:1 #ffffff",
     S("tooltip Raw Adjust Window Belichtung Brillianz"), 3},
    {ERawValueId::eEXPOSE_GAMMA, 0, S("Helligkeit"), S("dunkel"), S("hell"), "%", -100, 100, 0,
     "stop:0 #0f0f0f, stop:1 #efefef",
     S("tooltip Raw Adjust Window Belichtung Helligkeit"), 3},
    {ERawValueId::eEXPOSE_CONTRAST, 0, S("Kontrast"), S("gering"), S("hoch"), "%", -100, 100, 0,
     "stop:0 #7f7f7f, stop:1 #ffffff",
     S("tooltip Raw Adjust Window Belichtung Kontrast"), 3},
    {ERawValueId::eEXPOSE_SHADOWS, 15, S("Schatten"), S("dunkler"), S("heller"), "%", -100, 100, 0,
     "stop:0 #000000, stop:1 #bfbfbf",
     S("tooltip Raw Adjust Window Belichtung Schatten"), 3},
    {ERawValueId::eEXPOSE_LIGHTS, 0, S("Lichter"), S("dunkler"), S("heller"), "%", -100, 100, 0,
     "stop:0 #404040, stop:1 #ffffff",
     S("tooltip Raw Adjust Window Belichtung Lichter"), 3},
    {ERawValueId::eEXPOSE_BLACKPOINT, 15, S("Schwarzpunkt"), S("schwarz"), S("grau"), "%", 0, 50, 0,
     "stop:0 #000000, stop:1 #7f7f7f",
     S("tooltip Raw Adjust Window Belichtung Schwarzpunkt"), 3},
    {ERawValueId::eEXPOSE_WHITEPOINT, 0, S("Weißpunkt"), S("grau"), S("weiß"), "%", 50, 100, 100,
     "stop:0 #808080, stop:1 #ffffff",
     S("tooltip Raw Adjust Window Belichtung Weißpunkt"), 3},
    {ERawValueId::eDETAIL_CLARITY, 0, S("Klarheit"), S("weich"), S("klar"), "%", -100, 300, 0,
     "stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #6f6f6f, stop:0.4 #6f6f6f, stop:0.401 #8f8f8f, stop:0.6 #8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, stop:0.801 #9f9f9f, stop:1.0 #9f9f9f",
     S("tooltip Raw Adjust Window Detail Klarheit"), 4},
    {ERawValueId::eDETAIL_CLARITY_SHADOWS, 5, S("Schatten"), S("schwach"), S("stark"), "%", 0, 200, 100,
     "stop:0 #1f1f1f, stop:1 #3f3f3f",
     S("tooltip Raw Adjust Window Detail Klarheit Schatten"), 4},
    {ERawValueId::eDETAIL_CLARITY_MIDTONES, 0, S("Mitteltöne"), S("schwach"), S("stark"), "%", 0, 200, 100,
     "stop:0 #3f3f3f, stop:1 #bfbfbf",
     S("tooltip Raw Adjust Window Detail Klarheit Mitteltöne"), 4},
    {ERawValueId::eDETAIL_CLARITY_LIGHTS, 0, S("Lichter"), S("schwach"), S("stark"), "%", 0, 200, 100,
     "stop:0 #bfbfbf, stop:1 #efefef",
     S("tooltip Raw Adjust Window Detail Klarheit Lichter"), 4},
    {ERawValueId::eDETAIL_MICRODETAIL, 20, S("Mikrodetails"), S("gering"), S("hoch"), "%", -100, 300, 0,
     "stop:0 #7f7f7f, stop:0.11 #7f7f7f, stop:0.111 #6f6f6f, stop:0.22 #6f6f6f, stop:0.221 #8f8f8f, stop:0.33 #8f8f8f, stop:0.331 #5f5f5f, stop:0.44 #5f5f5f, stop:0.441 #9f9f9f, stop:0.55 #9f9f9f, stop:0.551 #4f4f4f, stop:0.66 #4f4f4f, stop:0.661 #afafaf, stop:0.77 #afafaf, stop:0.771 #3f3f3f, stop:0.88 #3f3f3f, stop:0.881 #bfbfbf, stop:1.0 #bfbfbf",
     S("tooltip Raw Adjust Window Detail Mikrodetails"), 4},
    {ERawValueId::eDETAIL_MICRODETAIL_SHADOWS, 5, S("Schatten"), S("schwach"), S("stark"), "%", 0, 200, 100,
     "stop:0 #1f1f1f, stop:1 #3f3f3f",
     S("tooltip Raw Adjust Window Detail Mikrodetails Schatten"), 4},
    {ERawValueId::eDETAIL_MICRODETAIL_MIDTONES, 0, S("Mitteltöne"), S("schwach"), S("stark"), "%", 0, 200, 100,
     "stop:0 #3f3f3f, stop:1 #bfbfbf",
     S("tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne"), 4},
    {ERawValueId::eDETAIL_MICRODETAIL_LIGHTS, 0, S("Lichter"), S("schwach"), S("stark"), "%", 0, 200, 100,
     "stop:0 #bfbfbf, stop:1 #efefef",
     S("tooltip Raw Adjust Window Detail Mikrodetails Lichter"), 4},
    {ERawValueId::eCOLOR_ABERRATION, 0, S("Aberrationsk."), S("gering"), S("hoch"), "%", 0, 100, 0,
     "stop:0 #ff0000, stop:0.16 #3fff3f, stop:0.33 #7f7fff, stop:0.50 #7e7e7e, stop:1 #ffffff",
     S("tooltip Raw Adjust Window Farbe Aberrationskorrektur"), 5},
    {ERawValueId::eCOLOR_INTENSITY, 15, S("Leuchtkraft"), S("niedrig"), S("hoch"), "%", -100, 300, 100,
     "stop:0 #7f7f7f, stop:0.5 #7f7fff, stop:0.75 #7fff7f, stop:1 #ff0000",
     S("tooltip Raw Adjust Window Farbe Leuchtkraft"), 5},
    {ERawValueId::eCOLOR_SHADOWS, 0, S("Schatten"), S("farblos"), S("farbig"), "%", -100, 100, 0,
     "stop:0 #3f3f3f, stop:0.5 #5f5fcf, stop:0.75 #5fcf5f, stop:1 #cf0000",
     S("tooltip Raw Adjust Window Farbe Schatten"), 5},
    {ERawValueId::eCOLOR_LIGHTS, 0, S("Lichter"), S("farblos"), S("farbig"), "%", -100, 100, 0,
     "stop:0 #ffffff, stop:0.5 #7f7fcf, stop:0.75 #7fcf7f, stop:1 #cf0000",
     S("tooltip Raw Adjust Window Farbe Lichter"), 5},
    {ERawValueId::ePALETTE_RED, 0, S("Rot"), S("schwach"), S("stark"), "%", -100, 100, 0,
     "stop:0 #7f7f7f, stop:1 #ff0000",
     S("tooltip Raw Adjust Window Palette Rot"), 6},
    {ERawValueId::ePALETTE_ORANGE, 0, S("Orange"), S("schwach"), S("stark"), "%", -100, 100, 0,
     "stop:0 #7f7f7f, stop:1 #ff7f00",
     S("tooltip Raw Adjust Window Palette Orange"), 6},
    {ERawValueId::ePALETTE_YELLOW, 0, S("Gelb"), S("schwach"), S("stark"), "%", -100, 100, 0,
     "stop:0 #7f7f7f, stop:1 #ffff00",
     S("tooltip Raw Adjust Window Palette Gelb"), 6},
    {ERawValueId::ePALETTE_GREEN, 0, S("Grün"), S("schwach"), S("stark"), "%", -100, 100, 0,
     "stop:0 #7f7f7f, stop:1 #00ff00",
     S("tooltip Raw Adjust Window Palette Grün"), 6},
    {ERawValueId::ePALETTE_CYAN, 0, S("Himmelblau"), S("schwach"), S("stark"), "%", -100, 100, 0,
     "stop:0 #7f7f7f, stop:1 #007fff",
     S("tooltip Raw Adjust Window Palette Himmelblau"), 6},
    {ERawValueId::ePALETTE_BLUE, 0, S("Königsblau"), S("schwach"), S("stark"), "%", -100, 100, 0,
     "stop:0 #7f7f7f, stop:1 #0000ff",
     S("tooltip Raw Adjust Window Palette Königsblau"), 6},
    {ERawValueId::ePALETTE_PURPLE, 0, S("Violett"), S("schwach"), S("stark"), "%", -100, 100, 0,
     "stop:0 #7f7f7f, stop:1 #7f00ff",
     S("tooltip Raw Adjust Window Palette Violett"), 6},
    {ERawValueId::ePALETTE_MAGENTA, 0, S("Magenta"), S("schwach"), S("stark"), "%", -100, 100, 0,
     "stop:0 #7f7f7f, stop:1 #ff00ff",
     S("tooltip Raw Adjust Window Palette Magenta"), 6},
    {ERawValueId::eDISTORTION_VIGNETTE, 0, S("Randlicht"), S("dunkel"), S("hell"), "‰", -1000, 1000, 0,
     "stop:0 #0f0f0f, stop:1 #efefef",
     S("tooltip Raw Adjust Window Verzeichnung Randlicht"), 7},
    {ERawValueId::eDISTORTION_LENS, 15, S("Linsenkorrektur"), S("Tonne"), S("Kissen"), "‰", -1000, 1000, 0,
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
     S("tooltip Raw Adjust Window Verzeichnung Linsenkorrektur"), 7},
    {ERawValueId::eDISTORTION_ROTATE, 0, S("Drehung"), S("links"), S("rechts"), "'", -600, 600, 0,
     "stop:0 #7f7f7f, stop:0.5 #ffffff, stop:1 #7f7f7f",
     S("tooltip Raw Adjust Window Verzeichnung Drehung"), 7},
    {ERawValueId::eDISTORTION_VERTICAL, 0, S("Vertikal"), S("vorn"), S("hinten"), "‰", -1000, 1000, 0,
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
     S("tooltip Raw Adjust Window Verzeichnung Vertikal"), 7},
    {ERawValueId::eDISTORTION_HORIZONTAL, 0, S("Horizontal"), S("links"), S("rechts"), "‰", -1000, 1000, 0,
     "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
     S("tooltip Raw Adjust Window Verzeichnung Horizontal"), 7},
    {ERawValueId::eDISTORTION_ZOOM, 0, S("Zoom"), S("kleiner"), S("größer"), "‰", 500, 1500, 1000,
     "stop:0 #efefef, stop:0.5 #7f7f7f, stop:1 #efefef",
     S("tooltip Raw Adjust Window Verzeichnung Zoom"), 7},
    {ERawValueId::eDISTORTION_ASPECT, 15, S("Aspekt"), S("schmal"), S("breit"), "‰", -1000, 1000, 0,
     "stop:0 #7f7f7f, stop:1 #7f7f7f",
     S("tooltip Raw Adjust Window Verzeichnung Aspekt"), 7},
    {ERawValueId::eDISTORTION_SCROLLH, 15, S("Verschiebung L-R"), S("links"), S("rechts "), "‰", -1000, 1000, 0,
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
     S("tooltip Raw Adjust Window Verzeichnung Verschiebung L-R"), 7},
    {ERawValueId::eDISTORTION_SCROLLV, 0, S("Verschiebung O-U"), S("oben"), S("unten"), "‰", -1000, 1000, 0,
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
     S("tooltip Raw Adjust Window Verzeichnung Verschiebung O-U"), 7},
};
// clang-format on
#undef S

// Holds only what differs between the boxes; range, default, tooltip and group are the same for
// all and stand in the container's constructor.
struct SpinBoxRow {
    ERawValueId id;
    const char* style;
};
// None of these ids has a slider row, so the two loops in RawModuleDefaultData never write the
// same value and their order doesn't matter.
constexpr SpinBoxRow kSpinBoxRows[] = {
    {ERawValueId::eWHITEBALANCE_RED, "QSpinBox { border-style: solid; border-width: 2px; border-color: red; }"},
    {ERawValueId::eWHITEBALANCE_GREEN, "QSpinBox { border-style: solid; border-width: 2px; border-color: green; }"},
    {ERawValueId::eWHITEBALANCE_BLUE, "QSpinBox { border-style: solid; border-width: 2px; border-color: blue; }"},
};

}  // namespace

// The texts are fixed when the container is built. Create it after the translators are installed,
// and build a new one after a language change, as the stored strings don't follow it.
CRawModuleSliderDescContainer::CRawModuleSliderDescContainer()
{
    for (const SliderRow& r : kSliderRows)
        Append(SRawModuleSliderDesc(r.id, r.spacing, tr(r.caption), tr(r.left), tr(r.right),
                                    QString::fromUtf8(r.unit), r.min, r.max, r.def, QString::fromLatin1(r.stops),
                                    tr(r.toolTip), r.group));
}

// A range of 0..255 with default 255 puts red, green and blue alike at the upper end, so the
// default favours none of them.
CRawModuleSpinBoxDescContainer::CRawModuleSpinBoxDescContainer()
{
    for (const SpinBoxRow& r : kSpinBoxRows)
        Append(SRawModuleSpinBoxDesc(r.id, 0, 255, 255, QString::fromLatin1(r.style),
                                     tr(QT_TRANSLATE_NOOP("CRawModuleSpinBoxDescContainer",
                                                          "tooltip Raw Adjust Window Weißabgleich Farbe")),
                                     0));
}

// Takes the containers from the caller, so code that already has them need not build and translate
// the rows again. Both must be filled: the values of an empty one would stay at 0, which for a
// -100..100 control is the lower end and not the neutral middle.
SRawModuleData RawModuleDefaultData(const CRawModuleSliderDescContainer& sliders,
                                    const CRawModuleSpinBoxDescContainer& spinBoxes)
{
    // The constructor's Clr leaves the name at its placeholder, so the result is a setting and not
    // a finished profile: IsValid rejects it until a name is set.
    SRawModuleData d;
    // SetValue ignores an id without a slot and clamps the rest, so a wrong row would pass
    // silently here.
    for (int i = 0; i < spinBoxes.Count(); ++i)
        d.SetValue(spinBoxes[i].eValue, spinBoxes[i].GetDefaultRel());
    for (int i = 0; i < sliders.Count(); ++i)
        d.SetValue(sliders[i].eValue, sliders[i].GetDefaultRel());
    // Flags have no descriptor row, so their defaults are given by hand.
    d.SetValue(SRawModuleData::EValueBool::eDISTORTION_AUTOFIT, true);
    d.SetValue(SRawModuleData::EValueBool::ePANORAMA_MODE, false);
    return d;
}

// Builds both containers for this one call and drops them afterwards; the returned data holds its
// own values and does not refer to them. Each call translates all the row texts again, so frequent
// callers are better served by the overload that takes containers.
SRawModuleData RawModuleDefaultData()
{
    const CRawModuleSliderDescContainer sliders;
    const CRawModuleSpinBoxDescContainer spinBoxes;
    return RawModuleDefaultData(sliders, spinBoxes);
}
