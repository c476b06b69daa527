/*
 * Checks how CStyleTheme replaces the STYLE_ codes in a style sheet and, on the way, sets the
 * display colours of the engine. Fixed styles 0 to 6 take their colours from tables and replace
 * only the groups selected by the flags; the free style computes its colours from one base colour
 * and ignores the flags. The engine's colours are global, so the fixture resets the settings
 * before and after each test, and some tests read them to see whether a call had this side effect.
 */
#include <gtest/gtest.h>

#include "core/MP_settings.h"
#include "hdrstyletheme.h"

namespace {

// Takes numbers outside 0 to 6 as well, which the test of unknown styles relies on.
CStyleTheme Fixed(int code)
{
    CStyleTheme theme;
    theme.m_iStyleCode = code;
    return theme;
}

// The border flag decides between rounded and nearly square corners.
CStyleTheme Free(int colour, bool border)
{
    CStyleTheme theme;
    theme.m_iStyleCode = CStyleTheme::kFreeStyleCode;
    theme.m_iStyleColor = colour;
    theme.m_bStyleBorder = border;
    return theme;
}

class StyleTheme : public ::testing::Test {
protected:
    void SetUp() override { MP_ResetSettingsToLoadValues(); }
    void TearDown() override { MP_ResetSettingsToLoadValues(); }
};

}  // namespace

// One code of every group, per fixed style, as the themes define them.
struct FixedCase {
    // The flag bit that must be set for this code to be replaced.
    int group;
    const char* code;
    // Indexed by style number, so the order of the entries matters.
    const char* values[7];
};

// Found by GoogleTest through its name and argument type. Without it a failure would print the
// struct as raw bytes.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.code; }

// Joins the fixture that resets the settings with the parameter, so the table cases start from the
// same state as the other tests.
class FixedStyleCodes : public StyleTheme, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStyleCodes, EachStyleReplacesTheCodesOfASelectedGroup)
{
    const FixedCase& c = GetParam();
    const QString text = QString("a { x: #%1; }").arg(c.code);
    for (int style = 0; style < 7; ++style) {
        const CStyleTheme theme = Fixed(style);
        EXPECT_EQ(theme.ReplaceStyleSheetCodes(text, c.group), QString("a { x: #%1; }").arg(c.values[style]))
            << c.code << " style " << style;
        // Every group except the right one is selected, so a code that reacts to a foreign flag is
        // caught.
        EXPECT_EQ(theme.ReplaceStyleSheetCodes(text, CStyleTheme::eAllGroups & ~c.group), text)
            << c.code << " replaced without its group, style " << style;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllGroups, FixedStyleCodes,
    ::testing::Values(
        FixedCase{0x1, "STYLE_BACKGROUND", {"2e2e2e", "0e0e09", "0e0e0e", "8e8e8e", "0e0e1e", "1e1717", "1e170e"}},
        FixedCase{0x1, "STYLE_BACKGROUND+9", {"bebebe", "9e9e99", "9e9e9e", "fefefe", "9e9eae", "aea7a7", "aea79e"}},
        FixedCase{0x2, "STYLE_BORDERCOLOR+2", {"2f2f2f", "272721", "272727", "6f6f6f", "272737", "372f2f", "372f27"}},
        FixedCase{0x4, "STYLE_BOXCOLOR-1", {"3e3e3e", "1e1e19", "1e1e1e", "dedede", "1e1e2e", "2e2727", "2e271f"}},
        FixedCase{0x8, "STYLE_BORDERRADIUS", {"5px", "3px", "5px", "2px", "5px", "2px", "5px"}},
        FixedCase{0x8, "STYLE_BORDERRADIUS-3", {"2px", "1px", "2px", "0px", "2px", "0px", "2px"}},
        FixedCase{0x10, "STYLE_TEXTCOLOR-4", {"919191", "91918b", "919191", "171717", "9191a1", "a19797", "a1978f"}},
        FixedCase{0x10, "STYLE_TEXTCOLOR", {"d1d1d1", "d1d1cb", "d1d1d1", "272727", "d1d1e1", "e1d7d7", "e1d7cf"}},
        FixedCase{0x20, "STYLE_MAINCOLOR+5", {"dfdfff", "bfbfaf", "bfbfbf", "ffffff", "bfbfcf", "cfc7c7", "cfc7bf"}},
        FixedCase{0x20, "STYLE_MAINCOLOR-2", {"6f6f7f", "4f4f3f", "4f4f4f", "bfbfbf", "4f4f5f", "5f5757", "5f574f"}},
        FixedCase{0x40, "STYLE_PROBARTEXTCOL", {"dfdfff", "e1e1d7", "e1e1e1", "212121", "e1e1f1", "f1e7e7", "f1e7df"}},
        FixedCase{0x80, "STYLE_SELECTCOLOR", {"5fbf5f", "57af57", "57af57", "7fff7f", "57af57", "57af57", "57af57"}}),
    [](const ::testing::TestParamInfo<FixedCase>& info) {
        // Test names may hold only letters, digits and underscores, so STYLE_BACKGROUND+9 becomes
        // STYLE_BACKGROUND_plus9. Plus and minus get different words to keep the names distinct.
        return QString(info.param.code).replace("+", "_plus").replace("-", "_minus").toStdString();
    });

TEST_F(StyleTheme, SuffixedNamesAreReplacedBeforeTheBareName)
{
    const CStyleTheme theme = Fixed(0);
    // Replacing the bare name first would turn the first code into d1d1d1-1 instead of c1c1c1.
    EXPECT_EQ(theme.ReplaceStyleSheetCodes("#STYLE_TEXTCOLOR-1 #STYLE_TEXTCOLOR", 0x7FFFFFFF), "#c1c1c1 #d1d1d1");
    EXPECT_EQ(theme.ReplaceStyleSheetCodes("border-radius: STYLE_BORDERRADIUS-1;", 0x7FFFFFFF), "border-radius: 4px;");
    // A suffix outside the list is no code: the bare name inside is replaced.
    EXPECT_EQ(theme.ReplaceStyleSheetCodes("#STYLE_BACKGROUND+7", 0x7FFFFFFF), "#2e2e2e+7");
    // Case matters.
    EXPECT_EQ(theme.ReplaceStyleSheetCodes("#style_background", 0x7FFFFFFF), "#style_background");
}

TEST_F(StyleTheme, UnknownStyleOrNoFlagsLeaveTextAndEngineAlone)
{
    const QString text = "#STYLE_BACKGROUND STYLE_BORDERRADIUS";
    // Numbers just outside 0 to 6 on both sides, with all flags set, must change nothing.
    EXPECT_EQ(Fixed(7).ReplaceStyleSheetCodes(text, 0x7FFFFFFF), text);
    EXPECT_EQ(Fixed(-1).ReplaceStyleSheetCodes(text, 0x7FFFFFFF), text);
    // The opacity is 0 after the reset and serves as a probe: style 3 would set it to 0.22 if the
    // engine group were applied.
    EXPECT_EQ(MP_UI_GetHighlightOpacity(), 0.0f);
    EXPECT_EQ(Fixed(3).ReplaceStyleSheetCodes(text, 0), text);
    EXPECT_EQ(MP_UI_GetHighlightOpacity(), 0.0f);
    EXPECT_EQ(Fixed(3).ReplaceStyleSheetCodes("no codes here", 0x7FFFFFFF), "no codes here");
}

TEST_F(StyleTheme, EngineGroupSetsTheDisplayColours)
{
    // The empty text shows that this group works by side effect alone: the flag sets the engine's
    // colours even with no code to replace.
    Fixed(3).ReplaceStyleSheetCodes("", 0x8000000);
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x9E9E9E);
    EXPECT_EQ(MP_UI_GetHighlightColor(), 0xFFFFFF);
    EXPECT_FLOAT_EQ(MP_UI_GetHighlightOpacity(), 0.22f);
    EXPECT_EQ(MP_UI_GetLineColor(1), 0x5F5F5F);
    EXPECT_EQ(MP_UI_GetFillColor(1), 0x7F7F7F);
    EXPECT_EQ(MP_UI_GetBorderColor(1), 0x3F3F3F);
    // A second style must overwrite the colours of the first.
    Fixed(0).ReplaceStyleSheetCodes("", 0x8000000);
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x3E3E3E);
    EXPECT_EQ(MP_UI_GetLineColor(1), 0xBFBFBF);
    EXPECT_EQ(MP_UI_GetFillColor(1), 0xAFAFBF);
    EXPECT_EQ(MP_UI_GetBorderColor(1), 0x4F4F4F);
}

TEST_F(StyleTheme, HexStringsAreScaledTruncatedClampedAndPadded)
{
    EXPECT_EQ(CStyleTheme::RGBToHexString(1, 2, 3, 1.0f), "010203");
    EXPECT_EQ(CStyleTheme::RGBToHexString(0, 0, 0, 1.0f), "000000");
    EXPECT_EQ(CStyleTheme::RGBToHexString(200, 10, 10, 2.0f), "ff1414");
    EXPECT_EQ(CStyleTheme::RGBToHexString(95, 95, 95, 0.85f), "505050");
    EXPECT_EQ(CStyleTheme::RGBToHexString(10, 20, 30, -1.0f), "000000");
}

TEST_F(StyleTheme, FreeStyleDerivesADarkRampFromTheBaseColour)
{
    const CStyleTheme theme = Free(0x5F5F5F, true);
    // The base colour 5f, or 95, appears unchanged at +4, and the other steps scale it: +9 doubles
    // it to 190, or be, +3 takes 0.85 of it and the bare name a fifth, 19, or 13 in hex. The
    // suffixed names come first, so the ramp falls from left to right.
    const QString ramp = "STYLE_BACKGROUND+9 STYLE_BACKGROUND+6 STYLE_BACKGROUND+5 STYLE_BACKGROUND+4 "
                         "STYLE_BACKGROUND+3 STYLE_BACKGROUND+2 STYLE_BACKGROUND+1 STYLE_BACKGROUND";
    EXPECT_EQ(theme.ReplaceStyleSheetCodes(ramp, 0x1), "bebebe 7b7b7b 727272 5f5f5f 505050 3d3d3d 2a2a2a 131313");
    EXPECT_EQ(theme.ReplaceStyleSheetCodes("STYLE_TEXTCOLOR-4 STYLE_TEXTCOLOR", 0x1), "ededed ffffff");
    EXPECT_EQ(theme.ReplaceStyleSheetCodes("STYLE_PROBARTEXTCOL STYLE_SELECTCOLOR", 0x1), "f1e7df 57af57");
}

TEST_F(StyleTheme, FreeStyleReplacesEveryGroupWhateverTheFlags)
{
    const CStyleTheme theme = Free(0x5F5F5F, true);
    // The flag 0x1 selects only the background group, yet the radius codes are replaced too. The
    // engine's colours below are set by the same call.
    EXPECT_EQ(theme.ReplaceStyleSheetCodes("STYLE_BORDERRADIUS-3 STYLE_BORDERRADIUS", 0x1), "4px 6px");
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x2F2F2F);  // each channel halved (dark)
    EXPECT_EQ(MP_UI_GetLineColor(1), 0xAFAFAF);
    EXPECT_FLOAT_EQ(MP_UI_GetHighlightOpacity(), 0.09f);
    // Without a border the suffix makes no difference to the radius: both codes give 1px. Even
    // flags of 0 do not stop the replacement.
    EXPECT_EQ(Free(0x5F5F5F, false).ReplaceStyleSheetCodes("STYLE_BORDERRADIUS-1 STYLE_BORDERRADIUS", 0), "1px 1px");
}

TEST_F(StyleTheme, FreeStyleBrightnessFollowsTheAverage)
{
    // Average 127 is dark, 128 bright.
    EXPECT_EQ(Free(0x7F7F7F, true).ReplaceStyleSheetCodes("STYLE_BACKGROUND", 0), "191919");
    const CStyleTheme bright = Free(0x808080, false);
    // The bright branch takes four fifths for the background, 128 * 0.8 = 102.4 and so 66 in hex,
    // and switches to dark text.
    EXPECT_EQ(bright.ReplaceStyleSheetCodes("STYLE_BACKGROUND STYLE_TEXTCOLOR", 0), "666666 333333");
    EXPECT_EQ(bright.ReplaceStyleSheetCodes("STYLE_PROBARTEXTCOL STYLE_SELECTCOLOR", 0), "212121 7fff7f");
    // A bright base is handed to the engine as it is, whereas a dark one is halved.
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x808080);
    EXPECT_EQ(MP_UI_GetFillColor(1), 0x7F7F7F);
    EXPECT_EQ(MP_UI_GetBorderColor(1), 0x3F3F3F);
}

TEST_F(StyleTheme, FreeStyleScalesEachChannelOfATint)
{
    const CStyleTheme theme = Free(0x604020, true);  // average 64: dark
    // The channels 96, 64 and 32 are scaled one by one, which keeps the tint: times 1.5 gives 144,
    // 96 and 48, or 906030, and times 0.5 gives 302010.
    EXPECT_EQ(theme.ReplaceStyleSheetCodes("#STYLE_MAINCOLOR+3 #STYLE_BOXCOLOR", 0), "#906030 #302010");
    // Text stays neutral: 64 * 1.5 = 96, or 60 in hex, goes into all three channels.
    EXPECT_EQ(theme.ReplaceStyleSheetCodes("#STYLE_TEXTCOLOR-9", 0), "#606060");  // grey of the average
}
