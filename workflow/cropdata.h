// Crop settings of one save or series crop, as the crop window edits them and
// the writers read them: the selection as fractions of the picture, the fixed
// aspect ratio, the help lines shown while cropping and the caption. The
// aspect ratio comes from CAspectRatio: 71 presets and a user-defined A:B pair.
#pragma once

#include <QMetaType>
#include <QString>

#include "QZ_Global.h"

struct SCropData {
    SCropData() { Reset(); }
    void Reset();

    // A crop selection exists (rectSelection then covers less than the picture).
    bool bValid;
    // Caption at the bottom of the crop (false: at the top).
    bool bTextAtBottom;
    // The caption gets a darkened background.
    bool bTextBackground;
    // Golden spiral mirrored left-right and top-bottom.
    bool bHelperFlipX;
    bool bHelperFlipY;
    // The rectangles of the spiral segments are outlined.
    bool bSpiralFrames;
    // Width over height the selection keeps; not above 0 means free.
    float fAspectRatio;
    // Position of the help lines as a fraction of the selection; not above 0: none.
    float fHelperPortion;
    // 0 no help lines, 1 two pairs of lines, 2 golden spiral.
    int iHelperType;
    // 0 small, 1 normal, 2 large.
    int iTextSize;
    // Empty means no caption.
    QString strText;
    // The caption's family; a family the system lacks is substituted by its
    // default sans font when drawn, the name itself is kept.
    QString strFont;
    // Left, top, right, bottom as fractions of the picture, each 0..1.
    Helper::SRangedRectRel rectSelection;
};

// The help-line combinations the window sets together.
inline constexpr float kHelperGoldenPortion = 0.381966f;
inline constexpr float kHelperThirdsPortion = 1.0f / 3.0f;

struct SCropResult {
    SCropResult() { Reset(); }
    void Reset()
    {
        bCancelled = true;
        CropData.Reset();
    }
    bool bCancelled;
    SCropData CropData;
};

class CAspectRatio {
public:
    // 0 free, 1 user-defined A:B, 2..70 the presets of the table.
    enum ERatios : int { eFree = 0, eUser = 1, eLast = 70 };
    static constexpr int kPresetCount = 71;

    struct SPreset {
        const char* key;
        // Plain text after the key ("(10 x 7)", "3:2"), or null.
        const char* suffix;
        // The translated "(hoch)" follows.
        bool portrait;
        float a;
        float b;
    };
    // The table row of a value; null outside 0..70.
    static const SPreset* Preset(int e);
    // The preset values before which the selection list has a separator.
    static bool SeparatorBefore(int e);
    // The list text: translated key, suffix and translated "(hoch)".
    static QString Label(int e);

    CAspectRatio() { Reset(); }
    void Reset();
    void Set(ERatios e);
    void Set(float a, float b, ERatios e);
    void SetValue(unsigned i, float v);
    float GetValue(unsigned i) const;
    float Ratio() const;
    bool InputAvailable() const { return eRatio != eFree; }

    ERatios eRatio;
    float fValue[2];
};

Q_DECLARE_METATYPE(CAspectRatio::ERatios)
