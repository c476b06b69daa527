// The HDR presets: each row names an operator row of the HDR operator dock
// (-1 for none) and five slider fractions for its slots 0 to 4 ("Radius",
// "Halo-Anpassung", "Entrauschung", "Nacht-Tag", "Glättung"). The operator
// column never decreases, so the rows whose operator is listed form a prefix.
#pragma once

#include <QtGlobal>

namespace HDRPresets {

// The count is also the bound of kTable. Adding an initialiser without raising it does not
// compile; raising it without adding a row leaves a zero-filled last row, with a null text and
// operator 0, which Row would still hand out. Change both together. Valid row numbers run from 0
// to 78.
constexpr int kRows = 79;
// One operator column plus five slider columns, so slot k sits in column k + 1. Row 4, {1, 0.01,
// 0.5, 0, 0.5, 0.5}, means operator row 1 with slot 0 at 0.01, slot 1 at 0.5, slot 2 at 0, slot 3
// at 0.5 and slot 4 at 0.5.
constexpr int kColumns = 6;

// A plain aggregate, so the whole table is built at compile time and needs no start-up code. Row
// returns pointers into that table; they stay valid for the whole run and nobody has to free them.
struct SRow {
    // This is the lookup key for the translation, not the text to show as it stands.
    // QT_TRANSLATE_NOOP only marks the literal for the translation tools and leaves it unchanged,
    // so editing a spelling here also means updating the translation files, or the lookup falls
    // back to the source text.
    const char* text;  // source text, translated in the dock's context
    // Column 0 is a row number kept as a float. The values used, -1 to 24, are exact in a float,
    // so converting back to int loses nothing; test it for -1 before using it as an index. Columns
    // 1 to 5 are fractions from 0 to 1, not the units a slider may display.
    float values[kColumns];
};

// clang-format off
#define HDRQ_P(text) QT_TRANSLATE_NOOP("HDROperatorDockWidget", text)
// Keep rows of one operator together and in ascending order when adding presets. With operators 0
// to 14 listed, the usable rows are 0 to 48 and the cut falls right before the first row of
// operator 15; a row out of order would end up on the wrong side of such a cut. Inserting in the
// middle also shifts the number of each later row, so a row number stored earlier would then mean
// another preset. Within a group the variants differ mainly in the last column: operator 1 goes 0,
// 0.25, 0.5, 1.
inline constexpr SRow kTable[kRows] = {
    {HDRQ_P("HDR Preset custom"),                   {-1, 0, 0, 0, 0, 0}},
    {HDRQ_P("HDR Preset Durchschintt"),             {0, 0.01f, 0, 0.2f, 0.5f, 0}},
    {HDRQ_P("HDR Preset Entropie scharf"),          {1, 0.01f, 0.5f, 0, 0.5f, 0}},
    {HDRQ_P("HDR Preset Entropie normal"),          {1, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset Entropie weich"),           {1, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset Entropie sehr weich"),      {1, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset LumDist scharf"),           {2, 0.01f, 0.5f, 0, 0.5f, 0}},
    {HDRQ_P("HDR Preset LumDist normal"),           {2, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset LumDist weich"),            {2, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset LumDist sehr weich"),       {2, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset Farbmix scharf"),           {3, 0.01f, 0.2f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset Farbmix weich"),            {3, 0.01f, 0.2f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset Farbmix sehr weich"),       {3, 0.01f, 0.2f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset LumEntr scharf"),           {4, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset LumEntr weich"),            {4, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset LumEntr sehr weich"),       {4, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset LumRGB scharf"),            {5, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset LumRGB weich"),             {5, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset LumRGB sehr weich"),        {5, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset linLum scharf"),            {6, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset linLum weich"),             {6, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset linLum sehr weich"),        {6, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset logLum scharf"),            {7, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset logLum weich"),             {7, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset logLum sehr weich"),        {7, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset quadLum scharf"),           {8, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset quadLum weich"),            {8, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset quadLum sehr weich"),       {8, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset Sat scharf"),               {9, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset Sat weich"),                {9, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset Sat sehr weich"),           {9, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset absDist scharf"),           {10, 0.01f, 0.5f, 0, 0.5f, 0}},
    {HDRQ_P("HDR Preset absDist normal"),           {10, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset absDist weich"),            {10, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset absDist sehr weich"),       {10, 0.01f, 0.5f, 0.1f, 0.5f, 0.75f}},
    {HDRQ_P("HDR Preset Detail scharf"),            {11, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset Detail weich"),             {11, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset Detail sehr weich"),        {11, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset rgbDetail scharf"),         {12, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset rgbDetail weich"),          {12, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset rgbDetail sehr weich"),     {12, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset RGBabsDist scharf"),        {13, 0.01f, 0.5f, 0, 0.5f, 0}},
    {HDRQ_P("HDR Preset RGBabsDist normal"),        {13, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset RGBabsDist weich"),         {13, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset RGBabsDist sehr weich"),    {13, 0.01f, 0.5f, 0.1f, 0.5f, 0.75f}},
    {HDRQ_P("HDR Preset MaxEntropie scharf"),       {14, 0.01f, 0.5f, 0, 0.5f, 0}},
    {HDRQ_P("HDR Preset MaxEntropie normal"),       {14, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {HDRQ_P("HDR Preset MaxEntropie weich"),        {14, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {HDRQ_P("HDR Preset MaxEntropie sehr weich"),   {14, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {HDRQ_P("HDR Preset FocusStackMSE scharf"),     {15, 0.75f, 0, 0, 0, 0.25f}},
    {HDRQ_P("HDR Preset FocusStackMSE weich"),      {15, 0.75f, 0, 0, 0, 0.5f}},
    {HDRQ_P("HDR Preset FocusStackMSE sehr weich"), {15, 0.75f, 0, 0, 0, 1}},
    {HDRQ_P("HDR Preset FocusStackMCE scharf"),     {16, 0.75f, 0, 0, 0, 0.25f}},
    {HDRQ_P("HDR Preset FocusStackMCE weich"),      {16, 0.75f, 0, 0, 0, 0.5f}},
    {HDRQ_P("HDR Preset FocusStackMCE sehr weich"), {16, 0.75f, 0, 0, 0, 1}},
    {HDRQ_P("HDR Preset FocusStackPMSE scharf"),    {17, 0.5f, 0.5f, 0, 0, 0.25f}},
    {HDRQ_P("HDR Preset FocusStackPMSE weich"),     {17, 0.5f, 0.5f, 0, 0, 0.5f}},
    {HDRQ_P("HDR Preset FocusStackPMSE sehr weich"), {17, 0.5f, 0.5f, 0, 0, 1}},
    {HDRQ_P("HDR Preset FocusStackPMCE scharf"),    {18, 0.5f, 0.5f, 0, 0, 0.25f}},
    {HDRQ_P("HDR Preset FocusStackPMCE weich"),     {18, 0.5f, 0.5f, 0, 0, 0.5f}},
    {HDRQ_P("HDR Preset FocusStackPMCE sehr weich"), {18, 0.5f, 0.5f, 0, 0, 1}},
    {HDRQ_P("HDR Preset FocusStackRGB scharf"),     {19, 0.75f, 0, 0, 0, 0.25f}},
    {HDRQ_P("HDR Preset FocusStackRGB weich"),      {19, 0.75f, 0, 0, 0, 0.5f}},
    {HDRQ_P("HDR Preset FocusStackRGB sehr weich"), {19, 0.75f, 0, 0, 0, 1}},
    {HDRQ_P("HDR Preset FocusStackVar scharf"),     {20, 0.75f, 0, 0, 0, 0.25f}},
    {HDRQ_P("HDR Preset FocusStackVar weich"),      {20, 0.75f, 0, 0, 0, 0.5f}},
    {HDRQ_P("HDR Preset FocusStackVar sehr weich"), {20, 0.75f, 0, 0, 0, 1}},
    {HDRQ_P("HDR Preset FocusStackLin scharf"),     {21, 0.75f, 0, 0, 0, 0.25f}},
    {HDRQ_P("HDR Preset FocusStackLin weich"),      {21, 0.75f, 0, 0, 0, 0.5f}},
    {HDRQ_P("HDR Preset FocusStackLin sehr weich"), {21, 0.75f, 0, 0, 0, 1}},
    {HDRQ_P("HDR Preset FocusStackLum scharf"),     {22, 0.75f, 0, 0, 0, 0.25f}},
    {HDRQ_P("HDR Preset FocusStackLum weich"),      {22, 0.75f, 0, 0, 0, 0.5f}},
    {HDRQ_P("HDR Preset FocusStackLum sehr weich"), {22, 0.75f, 0, 0, 0, 1}},
    {HDRQ_P("HDR Preset DetailRemoveMedian scharf"), {23, 0, 0.6f, 0, 0, 0.05f}},
    {HDRQ_P("HDR Preset DetailRemoveMedian normal"), {23, 0.05f, 0.6f, 0, 0, 0.1f}},
    {HDRQ_P("HDR Preset DetailRemoveMedian weich"), {23, 0.1f, 0.6f, 0, 0, 0.2f}},
    {HDRQ_P("HDR Preset DetailRevealLUM scharf"),   {24, 0, 0.6f, 0, 0, 0.05f}},
    {HDRQ_P("HDR Preset DetailRevealLUM normal"),   {24, 0.05f, 0.6f, 0, 0, 0.1f}},
    {HDRQ_P("HDR Preset DetailRevealLUM weich"),    {24, 0.1f, 0.6f, 0, 0, 0.2f}},
};
#undef HDRQ_P
// clang-format on

// Row `row` when 0 <= row < kRows, else null.
inline const SRow* Row(int row) { return row >= 0 && row < kRows ? &kTable[row] : nullptr; }

}  // namespace HDRPresets
