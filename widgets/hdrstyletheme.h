// The colour theme behind the style codes: widgets write placeholders such as
// "#STYLE_MAINCOLOR-1" or "STYLE_BORDERRADIUS-2" into their style sheets and
// the current theme replaces them. Seven fixed styles (codes 0 to 6) have
// hand-set tables; the free style (code 99) derives every value from one base
// colour. Replacing the engine group also sets the engine's display colours.
#pragma once

#include <QString>

class CStyleTheme {
public:
    // Style-code groups, one bit each.
    enum EGroup {
        eBackground = 0x1,
        eBorderColor = 0x2,
        eBoxColor = 0x4,
        eBorderRadius = 0x8,
        eTextColor = 0x10,
        eMainColor = 0x20,
        eProgressBarText = 0x40,
        eSelectColor = 0x80,
        eEngineColors = 0x8000000,
        eAllGroups = 0x7FFFFFFF,
    };
    static constexpr int kFixedStyleCount = 7;
    static constexpr int kFreeStyleCode = 99;

    // 0..6 a fixed style, 99 the free style, anything else no theme.
    int m_iStyleCode = 2;
    // Base colour 0xRRGGBB of the free style.
    int m_iStyleColor = 0x5F5F5F;
    // Rounded corners of the free style.
    bool m_bStyleBorder = true;

    // The text with the codes of every group selected in flags replaced by
    // the current style's values; the free style replaces every group
    // whatever the flags; an unknown style code returns the text unchanged.
    QString ReplaceStyleSheetCodes(QString text, int flags) const;
    // The free style's replacement from a base colour (0..255 each).
    QString ReplaceStyleSheetCodefromColor(QString text, int r, int g, int b, bool border, int flags) const;
    // The colour scaled by factor (each channel truncated, clamped to
    // 0..255) as six lower-case hexadecimal digits without "#".
    static QString RGBToHexString(int r, int g, int b, float factor);
};
