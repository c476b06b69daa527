/*
 * Turns style-code placeholders in a style sheet into colours and radii, either from a table with
 * one column per fixed style or by scaling one base colour. Both public replacers choose a value
 * function and an engine callback and hand them to ReplaceGroups, which walks the groups in a
 * given order and substitutes code by code. The order of rows in kCodes matters, and the groups
 * refer to those rows by index. Running the engine group has a side effect outside the text: it
 * pushes display colours through the MP_UI_ setters.
 */
#include "hdrstyletheme.h"

#include "core/MP_settings.h"

namespace {

// How the free style derives a code's value.
enum EFreeRule {
    eScaled,      // the base colour times the bright or dark factor
    eGreyScaled,  // the grey of the base colour's average times the factor
    eFixedText,   // a fixed text for bright or dark
    eRadius,      // a fixed text for rounded or square corners
};

// One row per placeholder. A fixed style reads just the fixed column with its own number; the free
// style ignores those columns and reads the fields its rule needs.
struct SStyleCode {
    // Written without "#", so a "#" in the style sheet stays in front of the value: under style 2
    // "#STYLE_MAINCOLOR-1" becomes "#5f5f5f".
    const char* name;
    const char* fixed[CStyleTheme::kFixedStyleCount];  // value per fixed style
    EFreeRule rule;
    // Not read for eFixedText and eRadius, whose rows put 0 here.
    float bright;  // factors of the free style (eScaled, eGreyScaled)
    float dark;
    // Null in eScaled and eGreyScaled rows, so a row whose rule changes to eFixedText or eRadius
    // needs both texts filled in.
    const char* first;  // texts of the free style: bright / rounded
    const char* second;  // dark / square
};

// Within a family the suffixed names come before the bare name, which would
// otherwise eat their front ("STYLE_TEXTCOLOR" inside "STYLE_TEXTCOLOR-1").
constexpr SStyleCode kCodes[] = {
    // background ramp
    {"STYLE_BACKGROUND+9", {"bebebe", "9e9e99", "9e9e9e", "fefefe", "9e9eae", "aea7a7", "aea79e"}, eScaled, 1.5f, 2.0f, nullptr, nullptr},
    {"STYLE_BACKGROUND+6", {"8e8e8e", "6e6e69", "6e6e6e", "eeeeee", "6e6e7e", "7e7777", "7e776e"}, eScaled, 1.4f, 1.3f, nullptr, nullptr},
    {"STYLE_BACKGROUND+5", {"7e7e7e", "5e5e59", "5e5e5e", "dedede", "5e5e6e", "6e6767", "6e675e"}, eScaled, 1.3f, 1.2f, nullptr, nullptr},
    {"STYLE_BACKGROUND+4", {"6e6e6e", "4e4e49", "4e4e4e", "cecece", "4e4e5e", "5e5757", "5e574e"}, eScaled, 1.2f, 1.0f, nullptr, nullptr},
    {"STYLE_BACKGROUND+3", {"5e5e5e", "3e3e39", "3e3e3e", "bebebe", "3e3e4e", "4e4747", "4e473e"}, eScaled, 1.1f, 0.85f, nullptr, nullptr},
    {"STYLE_BACKGROUND+2", {"4e4e4e", "2e2e29", "2e2e2e", "aeaeae", "2e2e3e", "3e3737", "3e372e"}, eScaled, 1.0f, 0.65f, nullptr, nullptr},
    {"STYLE_BACKGROUND+1", {"3e3e3e", "1e1e19", "1e1e1e", "9e9e9e", "1e1e2e", "2e2727", "2e271e"}, eScaled, 0.9f, 0.45f, nullptr, nullptr},
    {"STYLE_BACKGROUND", {"2e2e2e", "0e0e09", "0e0e0e", "8e8e8e", "0e0e1e", "1e1717", "1e170e"}, eScaled, 0.8f, 0.2f, nullptr, nullptr},
    // border colours
    {"STYLE_BORDERCOLOR+3", {"3f3f3f", "2f2f29", "2f2f2f", "7f7f7f", "2f2f3f", "3f3737", "3f372e"}, eScaled, 0.8f, 0.65f, nullptr, nullptr},
    {"STYLE_BORDERCOLOR+2", {"2f2f2f", "272721", "272727", "6f6f6f", "272737", "372f2f", "372f27"}, eScaled, 0.7f, 0.55f, nullptr, nullptr},
    {"STYLE_BORDERCOLOR+1", {"1f1f1f", "1f1f19", "1f1f1f", "5f5f5f", "1f1f2f", "2f2727", "2f271e"}, eScaled, 0.6f, 0.45f, nullptr, nullptr},
    {"STYLE_BORDERCOLOR", {"0f0f0f", "171711", "171717", "4f4f4f", "171727", "271f1f", "271f17"}, eScaled, 0.5f, 0.35f, nullptr, nullptr},
    // box (panel) colours
    {"STYLE_BOXCOLOR+1", {"5e5e5e", "2e2e29", "2e2e2e", "eeeeee", "2e2e3e", "3e3737", "3e372f"}, eScaled, 1.3f, 0.6f, nullptr, nullptr},
    {"STYLE_BOXCOLOR-1", {"3e3e3e", "1e1e19", "1e1e1e", "dedede", "1e1e2e", "2e2727", "2e271f"}, eScaled, 1.1f, 0.4f, nullptr, nullptr},
    {"STYLE_BOXCOLOR", {"4e4e4e", "272721", "272727", "cecece", "272737", "372f2f", "372f27"}, eScaled, 1.2f, 0.5f, nullptr, nullptr},
    // corner radii
    {"STYLE_BORDERRADIUS-3", {"2px", "1px", "2px", "0px", "2px", "0px", "2px"}, eRadius, 0, 0, "4px", "0px"},
    {"STYLE_BORDERRADIUS-2", {"3px", "2px", "3px", "1px", "3px", "1px", "3px"}, eRadius, 0, 0, "5px", "0px"},
    {"STYLE_BORDERRADIUS-1", {"4px", "2px", "4px", "1px", "4px", "1px", "4px"}, eRadius, 0, 0, "5px", "1px"},
    {"STYLE_BORDERRADIUS+1", {"6px", "6px", "6px", "6px", "6px", "6px", "6px"}, eRadius, 0, 0, "6px", "6px"},
    {"STYLE_BORDERRADIUS", {"5px", "3px", "5px", "2px", "5px", "2px", "5px"}, eRadius, 0, 0, "6px", "1px"},
    // text colours
    {"STYLE_TEXTCOLOR-9", {"414141", "41413b", "414141", "070707", "414151", "514747", "51473f"}, eGreyScaled, 0.1f, 1.5f, nullptr, nullptr},
    {"STYLE_TEXTCOLOR-8", {"515151", "51514b", "515151", "0f0f0f", "515161", "615757", "61574f"}, eGreyScaled, 0.15f, 1.7f, nullptr, nullptr},
    {"STYLE_TEXTCOLOR-4", {"919191", "91918b", "919191", "171717", "9191a1", "a19797", "a1978f"}, eGreyScaled, 0.25f, 2.5f, nullptr, nullptr},
    {"STYLE_TEXTCOLOR-1", {"c1c1c1", "c1c1bb", "c1c1c1", "1f1f1f", "c1c1d1", "d1c7c7", "d1c7bf"}, eGreyScaled, 0.35f, 3.1f, nullptr, nullptr},
    {"STYLE_TEXTCOLOR+1", {"e1e1e1", "e1e1db", "e1e1e1", "2f2f2f", "e1e1f1", "f1e7e7", "f1e7df"}, eGreyScaled, 0.45f, 3.5f, nullptr, nullptr},
    {"STYLE_TEXTCOLOR+2", {"f1f1f1", "f1f1eb", "f1f1f1", "373737", "f1f1ff", "fff7f7", "fff7ef"}, eGreyScaled, 0.5f, 3.7f, nullptr, nullptr},
    {"STYLE_TEXTCOLOR", {"d1d1d1", "d1d1cb", "d1d1d1", "272727", "d1d1e1", "e1d7d7", "e1d7cf"}, eGreyScaled, 0.4f, 3.3f, nullptr, nullptr},
    // main (accent) colours
    {"STYLE_MAINCOLOR-2", {"6f6f7f", "4f4f3f", "4f4f4f", "bfbfbf", "4f4f5f", "5f5757", "5f574f"}, eScaled, 1.1f, 1.0f, nullptr, nullptr},
    {"STYLE_MAINCOLOR-1", {"7f7f8f", "5f5f4f", "5f5f5f", "c7c7c7", "5f5f6f", "6f6767", "6f675f"}, eScaled, 1.2f, 1.1f, nullptr, nullptr},
    {"STYLE_MAINCOLOR+1", {"9f9faf", "7f7f6f", "7f7f7f", "d7d7d7", "7f7f8f", "8f8787", "8f877f"}, eScaled, 1.4f, 1.3f, nullptr, nullptr},
    {"STYLE_MAINCOLOR+2", {"afafbf", "8f8f7f", "8f8f8f", "dfdfdf", "8f8f9f", "9f9797", "9f978f"}, eScaled, 1.5f, 1.4f, nullptr, nullptr},
    {"STYLE_MAINCOLOR+3", {"bfbfcf", "9f9f8f", "9f9f9f", "efefef", "9f9faf", "afa7a7", "afa79f"}, eScaled, 1.6f, 1.5f, nullptr, nullptr},
    {"STYLE_MAINCOLOR+5", {"dfdfff", "bfbfaf", "bfbfbf", "ffffff", "bfbfcf", "cfc7c7", "cfc7bf"}, eScaled, 1.8f, 1.7f, nullptr, nullptr},
    {"STYLE_MAINCOLOR", {"8f8f9f", "6f6f5f", "6f6f6f", "cfcfcf", "6f6f7f", "7f7777", "7f776f"}, eScaled, 1.3f, 1.2f, nullptr, nullptr},
    // progress bar text
    {"STYLE_PROBARTEXTCOL", {"dfdfff", "e1e1d7", "e1e1e1", "212121", "e1e1f1", "f1e7e7", "f1e7df"}, eFixedText, 0, 0, "212121", "f1e7df"},
    // selection colour
    {"STYLE_SELECTCOLOR", {"5fbf5f", "57af57", "57af57", "7fff7f", "57af57", "57af57", "57af57"}, eFixedText, 0, 0, "7fff7f", "57af57"},
};

// A group: its flag and its run of codes in kCodes.
struct SStyleGroup {
    int flag;
    int first;
    int count;
};

// The runs cover kCodes without gap or overlap: 0+8 gives 8, 8+4 gives 12, and so on up to 35+1 =
// 36. Inserting or removing a row changes the count of its own group and the first index of every
// group behind it.
constexpr SStyleGroup kBackground{CStyleTheme::eBackground, 0, 8};
constexpr SStyleGroup kBorderColor{CStyleTheme::eBorderColor, 8, 4};
constexpr SStyleGroup kBoxColor{CStyleTheme::eBoxColor, 12, 3};
constexpr SStyleGroup kBorderRadius{CStyleTheme::eBorderRadius, 15, 5};
constexpr SStyleGroup kTextColor{CStyleTheme::eTextColor, 20, 7};
constexpr SStyleGroup kMainColor{CStyleTheme::eMainColor, 27, 7};
constexpr SStyleGroup kProgressBarText{CStyleTheme::eProgressBarText, 34, 1};
constexpr SStyleGroup kSelectColor{CStyleTheme::eSelectColor, 35, 1};
// The engine colours have no codes.
constexpr SStyleGroup kEngine{CStyleTheme::eEngineColors, 0, 0};

// Stops the build when a row is added or dropped without a look at the runs above. It checks the
// total alone, so moving a row from one family to another goes unnoticed.
static_assert(sizeof(kCodes) / sizeof(kCodes[0]) == 36);

// The order in which the groups run (engine setters included).
constexpr SStyleGroup kFixedOrder[] = {kBackground, kBorderColor, kEngine, kBoxColor, kBorderRadius,
                                       kProgressBarText, kTextColor, kSelectColor, kMainColor};
// Holds the same nine groups as the fixed order, with the radii moved to the end. A new group has
// to be entered in both arrays, or one kind of style leaves its codes in the text.
constexpr SStyleGroup kFreeOrder[] = {kBackground, kBorderColor, kEngine, kBoxColor, kProgressBarText,
                                      kTextColor, kSelectColor, kMainColor, kBorderRadius};

// The engine's display colours of a style.
struct SEngineColors {
    // The colours are packed as 0xRRGGBB, the way the free style assembles its background.
    int background;
    int highlight;
    float highlightOpacity;
    int line;
    int fill;
    int border;
};

// The row number is the style code, just as in SStyleCode::fixed, so rows 5 and 6 are both needed
// although their values are equal.
constexpr SEngineColors kFixedEngine[CStyleTheme::kFixedStyleCount] = {
    {0x3E3E3E, 0xFFFFFF, 0.09f, 0xBFBFBF, 0xAFAFBF, 0x4F4F4F},
    {0x1E1E1E, 0xFFFFFF, 0.09f, 0x9F9F8F, 0x9F9F9F, 0x2F2F2F},
    {0x1E1E1E, 0xFFFFFF, 0.09f, 0x9F9F9F, 0x9F9F9F, 0x2F2F2F},
    {0x9E9E9E, 0xFFFFFF, 0.22f, 0x5F5F5F, 0x7F7F7F, 0x3F3F3F},
    {0x1E1E2E, 0xFFFFFF, 0.09f, 0x9F9FAF, 0x9F9F9F, 0x2F2F2F},
    {0x2E2727, 0xFFFFFF, 0.09f, 0xAF9F9F, 0x9F9F9F, 0x2F2F2F},
    {0x2E2727, 0xFFFFFF, 0.09f, 0xAF9F9F, 0x9F9F9F, 0x2F2F2F},
};

// Changes state outside the theme object, so a replacement with the engine bit set is more than a
// text operation even though the public methods are const. For a fixed style a caller that wants
// the text alone leaves eEngineColors out of flags.
void SetEngineColors(const SEngineColors& c)
{
    MP_UI_SetBackgroundColor(c.background);
    MP_UI_SetHighlightColor(c.highlight);
    MP_UI_SetHighlightOpacity(c.highlightOpacity);
    MP_UI_SetLineColor(c.line);
    MP_UI_SetFillColor(c.fill);
    MP_UI_SetBorderColor(c.border);
}

// Runs the groups selected in flags in the given order: each code of a group
// is replaced everywhere (case-sensitive) by value(code); the engine group
// calls engine().
template <std::size_t N, typename Value, typename Engine>
QString ReplaceGroups(QString text, int flags, const SStyleGroup (&order)[N], Value value, Engine engine)
{
    // The array is taken by reference so that its length N is deduced; both orders go through this
    // one loop.
    for (const SStyleGroup& group : order) {
        if (!(flags & group.flag)) continue;
        // The engine group has an empty run, so without this branch the loop below would simply do
        // nothing for it.
        if (group.flag == CStyleTheme::eEngineColors) {
            engine();
            continue;
        }
        // Rows run from top to bottom, which is what makes the suffix-first order of kCodes work.
        // Under style 2 "STYLE_TEXTCOLOR-1" becomes "c1c1c1"; had the bare name run first, the
        // text would read "d1d1d1-1".
        for (int i = group.first; i < group.first + group.count; ++i)
            text.replace(QLatin1String(kCodes[i].name), value(kCodes[i]), Qt::CaseSensitive);
    }
    // Placeholders of groups that were not selected are still in the text, so a later call with
    // other flags can replace them.
    return text;
}

}  // namespace

// Scales the three channels separately, packs them into one number and prints that in base 16.
// With factor 0.85 a channel of 95 gives 80.75, is cut to 80 and appears as "50".
QString CStyleTheme::RGBToHexString(int r, int g, int b, float factor)
{
    // Both limits are tested while the value is still a float, because converting a float outside
    // the int range is undefined. The upper limit also keeps one channel from carrying into the
    // next when they are packed.
    auto channel = [factor](int c) {
        const float v = static_cast<float>(c) * factor;
        if (!(v > 0.0f)) return 0;  // NaN and negatives
        if (v >= 255.0f) return 255;
        return static_cast<int>(v);
    };
    const int value = channel(r) * 65536 + channel(g) * 256 + channel(b);
    // Leading zeros get lost in the number and are put back here: channels 0, 10, 0 give 2560,
    // printed as "a00" and padded to "000a00".
    return QString::number(value, 16).rightJustified(6, QLatin1Char('0'));
}

// Dispatches on the style code. The free style is tested first because its code 99 lies outside
// the fixed range and would otherwise be returned unchanged by the range check.
QString CStyleTheme::ReplaceStyleSheetCodes(QString text, int flags) const
{
    // Splits the packed base colour into its channels: 0x5F5F5F gives 95 three times. Bits above
    // the lower 24 are masked away.
    if (m_iStyleCode == kFreeStyleCode)
        return ReplaceStyleSheetCodefromColor(text, (m_iStyleColor >> 16) & 0xFF, (m_iStyleColor >> 8) & 0xFF,
                                              m_iStyleColor & 0xFF, m_bStyleBorder, eAllGroups);
    // The code is used below as an index into the value columns and the engine rows, so anything
    // outside 0..6 has to leave here.
    if (m_iStyleCode < 0 || m_iStyleCode >= kFixedStyleCount) return text;
    const int style = m_iStyleCode;
    return ReplaceGroups(
        text, flags, kFixedOrder, [style](const SStyleCode& code) { return QLatin1String(code.fixed[style]); },
        [style] { SetEngineColors(kFixedEngine[style]); });
}

// Takes one brightness decision from the base colour and applies it to every code and to the
// engine colours, so the whole sheet switches between the bright and the dark factors together.
// The border flag affects the radii alone.
QString CStyleTheme::ReplaceStyleSheetCodefromColor(QString text, int r, int g, int b, bool border,
                                                    int flags) const
{
    // Integer division cuts the average: 128, 127, 127 sum to 382 and give 127, which still counts
    // as dark; 128 is the first bright average.
    const int average = (r + g + b) / 3;
    const bool bright = average > 127;
    auto value = [&](const SStyleCode& code) -> QString {
        switch (code.rule) {
        case eScaled:
            return RGBToHexString(r, g, b, bright ? code.bright : code.dark);
        // The text colours use the average in all three channels, so they stay grey whatever the
        // hue of the base colour.
        case eGreyScaled:
            return RGBToHexString(average, average, average, bright ? code.bright : code.dark);
        case eFixedText:
            return QLatin1String(bright ? code.first : code.second);
        case eRadius:
            return QLatin1String(border ? code.first : code.second);
        }
        // Reached only if a row holds a rule outside the enum, since every listed rule returns
        // inside the switch.
        return QString();
    };
    auto engine = [&] {
        // A bright base colour is used as it is, a dark one is halved per channel: 0x5F5F5F
        // becomes 0x2F2F2F. Shifting each channel separately keeps the low bit of one from sliding
        // into the next.
        const int background = bright ? ((r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF))
                                       : (((r & 0xFF) >> 1) << 16 | ((g & 0xFF) >> 1) << 8 | ((b & 0xFF) >> 1));
        SetEngineColors({background, 0xFFFFFF, 0.09f, bright ? 0x5F5F5F : 0xAFAFAF, bright ? 0x7F7F7F : 0x9F9F9F,
                         bright ? 0x3F3F3F : 0x2F2F2F});
    };
    return ReplaceGroups(text, flags, kFreeOrder, value, engine);
}
