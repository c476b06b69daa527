/*
 * Supplies the starting values of the crop settings and the arithmetic of the aspect ratio. A
 * preset number selects a row of a constant table, from which the list text, the separators and
 * the A:B pair are derived; the pair is clamped on its way in and Ratio turns it into width over
 * height. A value of -1 stands for "free" throughout, and the users of the ratio test for above 0.
 * The preset number is at once the enum value and the row index, so the order of the rows must not
 * change on its own.
 */
#include "cropdata.h"

#include <QCoreApplication>

// Also called by the constructor, which is where the members get their first values, so a new
// field has to be set here too.
void SCropData::Reset()
{
    bValid = false;
    bTextAtBottom = true;
    bTextBackground = false;
    bHelperFlipX = false;
    bHelperFlipY = false;
    bSpiralFrames = true;
    // Any value not above 0 means free; -1 is the value CAspectRatio::Ratio returns for that case.
    fAspectRatio = -1.0f;
    fHelperPortion = -1.0f;
    iHelperType = 0;
    iTextSize = 1;
    strText = "";
    strFont = "Arial";
    // The old object is replaced as a whole before the full picture is set, so nothing of its
    // former state remains.
    rectSelection = Helper::SRangedRectRel();
    rectSelection.Set(0.0f, 0.0f, 1.0f, 1.0f);
}

namespace {

// Text keys go through the translator; the suffixes are plain text.
constexpr CAspectRatio::SPreset kPresets[CAspectRatio::kPresetCount] = {
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Free"), nullptr, false, -1.0f, -1.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Free_AB"), nullptr, false, 1.0f, 1.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Foto"), "(10 x 7)", false, 10.0f, 7.0f},
    {"ItemDesc_Aspect_Foto", "(7 x 10)", false, 7.0f, 10.0f},
    {"ItemDesc_Aspect_Foto", "(13 x 9)", false, 13.0f, 9.0f},
    {"ItemDesc_Aspect_Foto", "(9 x 13)", false, 9.0f, 13.0f},
    {"ItemDesc_Aspect_Foto", "(13 x 10)", false, 13.0f, 10.0f},
    {"ItemDesc_Aspect_Foto", "(10 x 13)", false, 10.0f, 13.0f},
    {"ItemDesc_Aspect_Foto", "(15 x 10)", false, 15.0f, 10.0f},
    {"ItemDesc_Aspect_Foto", "(10 x 15)", false, 10.0f, 15.0f},
    {"ItemDesc_Aspect_Foto", "(18 x 13)", false, 18.0f, 13.0f},
    {"ItemDesc_Aspect_Foto", "(13 x 18)", false, 13.0f, 18.0f},
    {"ItemDesc_Aspect_Foto", "(19 x 13)", false, 19.0f, 13.0f},
    {"ItemDesc_Aspect_Foto", "(13 x 19)", false, 13.0f, 19.0f},
    {"ItemDesc_Aspect_Foto", "(24 x 18)", false, 24.0f, 18.0f},
    {"ItemDesc_Aspect_Foto", "(18 x 24)", false, 18.0f, 24.0f},
    {"ItemDesc_Aspect_Foto", "(30 x 20)", false, 30.0f, 20.0f},
    {"ItemDesc_Aspect_Foto", "(20 x 30)", false, 20.0f, 30.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Kleinst"), nullptr, false, 4.0f, 3.0f},
    {"ItemDesc_Aspect_Mittelformat_Kleinst", nullptr, true, 3.0f, 4.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Klassisch"), nullptr, false, 6.0f, 6.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Rechteckig"), nullptr, false, 7.0f, 6.0f},
    {"ItemDesc_Aspect_Mittelformat_Rechteckig", nullptr, true, 6.0f, 7.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Mittelformat_Gross"), nullptr, false, 9.0f, 6.0f},
    {"ItemDesc_Aspect_Mittelformat_Gross", nullptr, true, 6.0f, 9.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Pocket_Film"), nullptr, false, 17.0f, 13.0f},
    {"ItemDesc_Aspect_Pocket_Film", nullptr, true, 13.0f, 17.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Instamatic_Filme"), nullptr, false, 28.0f, 28.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Kleinbild_Halbformate"), nullptr, false, 24.0f, 24.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Minox_Filme"), nullptr, false, 11.0f, 8.0f},
    {"ItemDesc_Aspect_Minox_Filme", nullptr, true, 8.0f, 11.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Portraet"), "2:1", false, 2.0f, 1.0f},
    {"ItemDesc_Aspect_Portraet", "1:2", false, 1.0f, 2.0f},
    {"ItemDesc_Aspect_Portraet", "3:2", false, 3.0f, 2.0f},
    {"ItemDesc_Aspect_Portraet", "2:3", false, 2.0f, 3.0f},
    {"ItemDesc_Aspect_Portraet", "4:3", false, 4.0f, 3.0f},
    {"ItemDesc_Aspect_Portraet", "3:4", false, 3.0f, 4.0f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_A4"), nullptr, false, 29.7f, 21.0f},
    {"ItemDesc_Aspect_Din_A4", nullptr, true, 21.0f, 29.7f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_B4"), nullptr, false, 35.3f, 25.0f},
    {"ItemDesc_Aspect_Din_B4", nullptr, true, 25.0f, 35.3f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_C4"), nullptr, false, 32.4f, 22.9f},
    {"ItemDesc_Aspect_Din_C4", nullptr, true, 22.9f, 32.4f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Din_D4"), nullptr, false, 27.2f, 19.2f},
    {"ItemDesc_Aspect_Din_D4", nullptr, true, 19.2f, 27.2f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Goldener_Schnitt"), nullptr, false, 16.18f, 10.0f},
    {"ItemDesc_Aspect_Goldener_Schnitt", nullptr, true, 10.0f, 16.18f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte"), nullptr, false, 14.8f, 10.0f},
    {"ItemDesc_Aspect_Postkarte", nullptr, true, 10.0f, 14.8f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte_Gross"), nullptr, false, 23.5f, 12.5f},
    {"ItemDesc_Aspect_Postkarte_Gross", nullptr, true, 12.5f, 23.5f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte_US"), nullptr, false, 15.24f, 10.16f},
    {"ItemDesc_Aspect_Postkarte_US", nullptr, true, 10.16f, 15.24f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Postkarte_US_Gross"), nullptr, false, 17.78f, 12.7f},
    {"ItemDesc_Aspect_Postkarte_US_Gross", nullptr, true, 12.7f, 17.78f},
    {QT_TRANSLATE_NOOP("CCropWindow", "ItemDesc_Aspect_Monitor"), "3:2", false, 3.0f, 2.0f},
    {"ItemDesc_Aspect_Monitor", "2:3", true, 2.0f, 3.0f},
    {"ItemDesc_Aspect_Monitor", "4:3", false, 4.0f, 3.0f},
    {"ItemDesc_Aspect_Monitor", "3:4", true, 3.0f, 4.0f},
    {"ItemDesc_Aspect_Monitor", "5:3", false, 5.0f, 3.0f},
    {"ItemDesc_Aspect_Monitor", "3:5", true, 3.0f, 5.0f},
    {"ItemDesc_Aspect_Monitor", "5:4", false, 5.0f, 4.0f},
    {"ItemDesc_Aspect_Monitor", "4:5", true, 4.0f, 5.0f},
    {"ItemDesc_Aspect_Monitor", "16:9", false, 16.0f, 9.0f},
    {"ItemDesc_Aspect_Monitor", "9:16", true, 9.0f, 16.0f},
    {"ItemDesc_Aspect_Monitor", "16:10", false, 16.0f, 10.0f},
    {"ItemDesc_Aspect_Monitor", "10:16", true, 10.0f, 16.0f},
    {"ItemDesc_Aspect_Monitor", "17:10", false, 17.0f, 10.0f},
    {"ItemDesc_Aspect_Monitor", "10:17", true, 10.0f, 17.0f},
    {"ItemDesc_Aspect_Monitor", "25:16", false, 25.0f, 16.0f},
    {"ItemDesc_Aspect_Monitor", "16:25", true, 16.0f, 25.0f},
};

// These are row numbers of the table above: 2 is the first photo size, 18 the first medium format,
// 55 the first monitor ratio. Inserting a row means raising every number behind it.
constexpr int kSeparatorsBefore[] = {2, 18, 25, 31, 37, 45, 47, 55};

// The macro merely marks the text for the translation tools; the translation itself happens in
// Label at run time.
const char* const kPortrait = QT_TRANSLATE_NOOP("CCropWindow", "(hoch)");

}  // namespace

// Takes a plain int so that a value from outside can be tested before use. The pointer refers to
// the constant table and stays valid for the whole run.
const CAspectRatio::SPreset* CAspectRatio::Preset(int e)
{
    if (e < 0 || e >= kPresetCount) return nullptr;
    return &kPresets[e];
}

bool CAspectRatio::SeparatorBefore(int e)
{
    for (int s : kSeparatorsBefore)
        if (s == e) return true;
    return false;
}

// Appends the optional parts in a fixed order. Row 56 has both, so its text is the translated key,
// then " 2:3", then a space and the translated "(hoch)". Without a loaded translation the key
// itself appears.
QString CAspectRatio::Label(int e)
{
    const SPreset* p = Preset(e);
    // An unknown number gives an empty text rather than a failure.
    if (!p) return QString();
    QString label = QCoreApplication::translate("CCropWindow", p->key);
    if (p->suffix) label += QStringLiteral(" ") + QString::fromLatin1(p->suffix);
    if (p->portrait) label += QStringLiteral(" ") + QCoreApplication::translate("CCropWindow", kPortrait);
    return label;
}

// Writes the values directly, because SetValue would raise -1 to its lower limit of 1.
void CAspectRatio::Reset()
{
    eRatio = eFree;
    fValue[0] = -1.0f;
    fValue[1] = -1.0f;
}

// Resets first, so eFree and numbers outside the table end as free with both values at -1. For
// eUser the table supplies 1:1 as the starting pair.
void CAspectRatio::Set(ERatios e)
{
    Reset();
    if (int(e) <= int(eFree) || int(e) >= kPresetCount) return;
    Set(kPresets[e].a, kPresets[e].b, e);
}

// Stores the pair under any ratio kind the caller names. With eFree the values would be kept but
// Ratio would still answer -1.
void CAspectRatio::Set(float a, float b, ERatios e)
{
    SetValue(0, a);
    SetValue(1, b);
    eRatio = e;
}

// Changes one half of the pair and leaves eRatio alone. Out-of-range input is pulled in, so 0
// becomes 1 and 1500 becomes 999.99, the same limits as the crop window's number fields; an index
// above 1 is ignored.
void CAspectRatio::SetValue(unsigned i, float v)
{
    if (i > 1) return;
    fValue[i] = Helper::MathClamp(v, 1.0f, 999.99f);
}

float CAspectRatio::GetValue(unsigned i) const { return i <= 1 ? fValue[i] : -1.0f; }

// Width over height: 16:9 gives about 1.78 and 9:16 gives 0.5625. The test for positive values
// also rules out a division by zero.
float CAspectRatio::Ratio() const
{
    if (eRatio != eFree && fValue[0] > 0.0f && fValue[1] > 0.0f) return fValue[0] / fValue[1];
    return -1.0f;
}
