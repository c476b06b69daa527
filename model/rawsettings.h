// The RAW development options that loading an exposure reads: which
// development steps run on every decoded picture (noise reduction, hot
// pixels, light and dark-area optimisation, white balance, colour space) and
// whether an alignment follows that rebuilds the preview picture.
//
// The RAW development window owns these options and fills this structure
// whenever its controls change; the model only reads it. Until that window
// exists the structure holds the window's defaults.
#pragma once

struct SRawDevelopmentSettings {
    // Noise reduction ("Entrauschen") and hot pixels.
    bool m_bDenoiseGroup = true;
    bool m_bDenoiseQuality1 = false;  // "Qualität normal"
    bool m_bDenoiseQuality2 = true;   // "Qualität hoch"
    bool m_bDenoiseQuality3 = false;  // "Qualität ultra"
    float m_fDenoiseSlider = 24.0f / 99.0f;  // strength as the slider's fraction (position 25 of 1..100)
    bool m_bDenoiseDark = true;
    bool m_bDenoiseHotPixel = false;

    // Exposure optimisation.
    bool m_bOptimizeGroup = false;
    bool m_bOptimizeExposure = true;
    bool m_bOptimizeDarkGrey = false;
    bool m_bOptimizeLights = false;

    // White balance: a colour temperature in kelvin; negative lets the
    // picture decide.
    bool m_bWhiteBalanceGroup = false;
    float m_fWhiteBalanceTemperature = -1.0f;

    // Colour space: index of the working-space combo box (0 = sRGB).
    bool m_bColorspaceGroup = false;
    int m_iColorspaceIndex = 1;

    // Alignment after loading.
    // "automatische Drehung": turn pictures upright by their EXIF orientation.
    bool m_bAutoRotate = false;
    bool m_bAlignmentGroup = true;
    bool m_bAlignmentDisplacement = true;
    bool m_bAlignmentRotate = true;
    bool m_bAlignmentZoom = true;
    bool m_bAlignmentDetail = false;
    bool m_bAlignmentMicroDetails = false;
    // The two alignment sliders as fractions (both centred by default), the
    // auto-crop and multi-pass ("genetischer Algorithmus") check boxes, the
    // interpolation list's index (0 "keine" .. 6 "S-Kurve kubisch") and the
    // four quality buttons.
    float m_fAlignmentRadiusSlider = 0.5f;    // "Suchradius"
    float m_fAlignmentAccuracySlider = 0.5f;  // "Genauigkeit"
    bool m_bAlignmentAutoCrop = true;
    int m_iAlignmentInterpolationIndex = 6;
    bool m_bAlignmentMultiPass = true;
    bool m_bAlignmentQuality1 = false;
    bool m_bAlignmentQuality2 = true;
    bool m_bAlignmentQuality3 = false;
    bool m_bAlignmentQuality4 = false;

    // De-ghosting after loading: the group and its strength slider (fraction).
    bool m_bDeGhostGroup = false;
    float m_fDeGhostSlider = 0.5f;

    // Load-time rescaling: the image-size spin box (a percentage of the
    // image's pixel count) and the rescale-filter list's index
    // (0 box, 1 bilinear, 2 B-spline, 3 bicubic, 4 Catmull-Rom, 5 Lanczos-3).
    double m_dImageSizePercent = 100.0;
    int m_iRescaleFilterIndex = 1;

    // 3 for the fourth quality button, 2 for the third, 1 for the second,
    // 0 for the first, else 1 (none checked).
    int GetAlignQualityByCheckdState() const
    {
        if (m_bAlignmentQuality4)
            return 3;
        if (m_bAlignmentQuality3)
            return 2;
        if (m_bAlignmentQuality2)
            return 1;
        if (m_bAlignmentQuality1)
            return 0;
        return 1;
    }

    // 2 for "Qualität ultra", else 1 for "Qualität hoch", else 0 for
    // "Qualität normal", else 1 (none checked).
    int GetDenoiseQualityByCheckdState() const
    {
        if (m_bDenoiseQuality3)
            return 2;
        if (m_bDenoiseQuality2)
            return 1;
        if (m_bDenoiseQuality1)
            return 0;
        return 1;
    }
};

// The process-wide options, read on the thread that loads exposures.
SRawDevelopmentSettings& RawDevelopmentSettings();
