// The HDR presets: each row names an operator row of the HDR operator dock
// (-1 for none) and five slider fractions for its slots 0 to 4 ("Radius",
// "Halo-Anpassung", "Entrauschung", "Nacht-Tag", "Glättung"). The operator
// column never decreases, so the rows whose operator is listed form a prefix.
#pragma once

namespace HDRPresets {

constexpr int kRows = 79;
constexpr int kColumns = 6;

struct SRow {
    const char* text;  // source text, translated in the dock's context
    float values[kColumns];
};

// clang-format off
inline constexpr SRow kTable[kRows] = {
    {"HDR Preset custom",                      {-1, 0, 0, 0, 0, 0}},
    {"HDR Preset Durchschintt",                {0, 0.01f, 0, 0.2f, 0.5f, 0}},
    {"HDR Preset Entropie scharf",             {1, 0.01f, 0.5f, 0, 0.5f, 0}},
    {"HDR Preset Entropie normal",             {1, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset Entropie weich",              {1, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset Entropie sehr weich",         {1, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset LumDist scharf",              {2, 0.01f, 0.5f, 0, 0.5f, 0}},
    {"HDR Preset LumDist normal",              {2, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset LumDist weich",               {2, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset LumDist sehr weich",          {2, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset Farbmix scharf",              {3, 0.01f, 0.2f, 0, 0.5f, 0.25f}},
    {"HDR Preset Farbmix weich",               {3, 0.01f, 0.2f, 0, 0.5f, 0.5f}},
    {"HDR Preset Farbmix sehr weich",          {3, 0.01f, 0.2f, 0.1f, 0.5f, 1}},
    {"HDR Preset LumEntr scharf",              {4, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset LumEntr weich",               {4, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset LumEntr sehr weich",          {4, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset LumRGB scharf",               {5, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset LumRGB weich",                {5, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset LumRGB sehr weich",           {5, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset linLum scharf",               {6, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset linLum weich",                {6, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset linLum sehr weich",           {6, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset logLum scharf",               {7, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset logLum weich",                {7, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset logLum sehr weich",           {7, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset quadLum scharf",              {8, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset quadLum weich",               {8, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset quadLum sehr weich",          {8, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset Sat scharf",                  {9, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset Sat weich",                   {9, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset Sat sehr weich",              {9, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset absDist scharf",              {10, 0.01f, 0.5f, 0, 0.5f, 0}},
    {"HDR Preset absDist normal",              {10, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset absDist weich",               {10, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset absDist sehr weich",          {10, 0.01f, 0.5f, 0.1f, 0.5f, 0.75f}},
    {"HDR Preset Detail scharf",               {11, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset Detail weich",                {11, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset Detail sehr weich",           {11, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset rgbDetail scharf",            {12, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset rgbDetail weich",             {12, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset rgbDetail sehr weich",        {12, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset RGBabsDist scharf",           {13, 0.01f, 0.5f, 0, 0.5f, 0}},
    {"HDR Preset RGBabsDist normal",           {13, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset RGBabsDist weich",            {13, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset RGBabsDist sehr weich",       {13, 0.01f, 0.5f, 0.1f, 0.5f, 0.75f}},
    {"HDR Preset MaxEntropie scharf",          {14, 0.01f, 0.5f, 0, 0.5f, 0}},
    {"HDR Preset MaxEntropie normal",          {14, 0.01f, 0.5f, 0, 0.5f, 0.25f}},
    {"HDR Preset MaxEntropie weich",           {14, 0.01f, 0.5f, 0, 0.5f, 0.5f}},
    {"HDR Preset MaxEntropie sehr weich",      {14, 0.01f, 0.5f, 0.1f, 0.5f, 1}},
    {"HDR Preset FocusStackMSE scharf",        {15, 0.75f, 0, 0, 0, 0.25f}},
    {"HDR Preset FocusStackMSE weich",         {15, 0.75f, 0, 0, 0, 0.5f}},
    {"HDR Preset FocusStackMSE sehr weich",    {15, 0.75f, 0, 0, 0, 1}},
    {"HDR Preset FocusStackMCE scharf",        {16, 0.75f, 0, 0, 0, 0.25f}},
    {"HDR Preset FocusStackMCE weich",         {16, 0.75f, 0, 0, 0, 0.5f}},
    {"HDR Preset FocusStackMCE sehr weich",    {16, 0.75f, 0, 0, 0, 1}},
    {"HDR Preset FocusStackPMSE scharf",       {17, 0.5f, 0.5f, 0, 0, 0.25f}},
    {"HDR Preset FocusStackPMSE weich",        {17, 0.5f, 0.5f, 0, 0, 0.5f}},
    {"HDR Preset FocusStackPMSE sehr weich",   {17, 0.5f, 0.5f, 0, 0, 1}},
    {"HDR Preset FocusStackPMCE scharf",       {18, 0.5f, 0.5f, 0, 0, 0.25f}},
    {"HDR Preset FocusStackPMCE weich",        {18, 0.5f, 0.5f, 0, 0, 0.5f}},
    {"HDR Preset FocusStackPMCE sehr weich",   {18, 0.5f, 0.5f, 0, 0, 1}},
    {"HDR Preset FocusStackRGB scharf",        {19, 0.75f, 0, 0, 0, 0.25f}},
    {"HDR Preset FocusStackRGB weich",         {19, 0.75f, 0, 0, 0, 0.5f}},
    {"HDR Preset FocusStackRGB sehr weich",    {19, 0.75f, 0, 0, 0, 1}},
    {"HDR Preset FocusStackVar scharf",        {20, 0.75f, 0, 0, 0, 0.25f}},
    {"HDR Preset FocusStackVar weich",         {20, 0.75f, 0, 0, 0, 0.5f}},
    {"HDR Preset FocusStackVar sehr weich",    {20, 0.75f, 0, 0, 0, 1}},
    {"HDR Preset FocusStackLin scharf",        {21, 0.75f, 0, 0, 0, 0.25f}},
    {"HDR Preset FocusStackLin weich",         {21, 0.75f, 0, 0, 0, 0.5f}},
    {"HDR Preset FocusStackLin sehr weich",    {21, 0.75f, 0, 0, 0, 1}},
    {"HDR Preset FocusStackLum scharf",        {22, 0.75f, 0, 0, 0, 0.25f}},
    {"HDR Preset FocusStackLum weich",         {22, 0.75f, 0, 0, 0, 0.5f}},
    {"HDR Preset FocusStackLum sehr weich",    {22, 0.75f, 0, 0, 0, 1}},
    {"HDR Preset DetailRemoveMedian scharf",   {23, 0, 0.6f, 0, 0, 0.05f}},
    {"HDR Preset DetailRemoveMedian normal",   {23, 0.05f, 0.6f, 0, 0, 0.1f}},
    {"HDR Preset DetailRemoveMedian weich",    {23, 0.1f, 0.6f, 0, 0, 0.2f}},
    {"HDR Preset DetailRevealLUM scharf",      {24, 0, 0.6f, 0, 0, 0.05f}},
    {"HDR Preset DetailRevealLUM normal",      {24, 0.05f, 0.6f, 0, 0, 0.1f}},
    {"HDR Preset DetailRevealLUM weich",       {24, 0.1f, 0.6f, 0, 0, 0.2f}},
};
// clang-format on

// Row `row` when 0 <= row < kRows, else null.
inline const SRow* Row(int row) { return row >= 0 && row < kRows ? &kTable[row] : nullptr; }

}  // namespace HDRPresets
