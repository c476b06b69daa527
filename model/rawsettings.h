// The RAW development options that loading an exposure reads: which
// development steps run on every decoded picture (noise reduction, hot
// pixels, light and dark-area optimisation, white balance, colour space) and
// whether an alignment follows that rebuilds the preview picture.
//
// The RAW development options window is the only writer of the one
// process-wide structure (on the GUI thread, whenever one of its controls
// changes); its file "rawdev.ini" holds the same values. Readers never read
// the structure while a load runs: every load (and every batch run) takes a
// copy at its start (CRawDevelopmentRun), and the readers see that copy
// through RawDevelopmentOptions(), so a window shown meanwhile changes
// nothing in it.
#pragma once

struct SRawDevelopmentSettings {
    // The nine image-type buttons ("ImageType"); the group is never shown.
    bool m_bImageType[9] = {};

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
    bool m_bOptimizeUseSensorData = true;  // "original Sensordaten verwenden (RAW)" (hidden)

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
    float m_fAlignmentAccuracySlider = 49.0f / 99.0f;  // "Genauigkeit" (position 50 of 1..100)
    bool m_bAlignmentAutoCrop = true;
    int m_iAlignmentInterpolationIndex = 6;
    bool m_bAlignmentMultiPass = true;
    bool m_bAlignmentQuality1 = false;
    bool m_bAlignmentQuality2 = true;
    bool m_bAlignmentQuality3 = false;
    bool m_bAlignmentQuality4 = false;

    // De-ghosting: the group, "use local MTB" and its method (0..3), the
    // blend slider "Intensität" (fraction of 0..200, centre 100), the strength
    // slider "Schärfe" (fraction of 1..100, centre 50) and the panorama box.
    // The HDR operator dock shows the same six values.
    bool m_bDeGhostGroup = false;
    bool m_bDeGhostLocal = true;
    int m_iDeGhostLocalMethod = 2;
    float m_fDeGhostBlendSlider = 0.5f;
    float m_fDeGhostSlider = 49.0f / 99.0f;
    bool m_bDeGhostPanorama = false;

    // "Fenster immer anzeigen": the window opens before every new series.
    bool m_bShowAgain = true;
    // Whether the window's last showing ended with the confirm button.
    bool m_bConfirmed = false;

    // Load-time rescaling: the image-size spin box (a percentage of the
    // image's pixel count) and the rescale-filter list's index
    // (0 box, 1 bilinear, 2 B-spline, 3 bicubic, 4 Catmull-Rom, 5 Lanczos-3).
    double m_dImageSizePercent = 100.0;
    int m_iRescaleFilterIndex = 4;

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
    // 1..9 for the first checked image-type button, 0 for none.
    int getImageTypeIndex() const
    {
        for (int i = 0; i < 9; ++i)
            if (m_bImageType[i]) return i + 1;
        return 0;
    }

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

// The process-wide options: written by the RAW development window (and by
// tests), on the GUI thread only.
SRawDevelopmentSettings& RawDevelopmentSettings();

// What the readers (decoding, rescaling, alignment, merging) use: the copy of
// the run in progress, or the process-wide options when no run is active.
// Safe on any thread while the run that made the copy lives.
const SRawDevelopmentSettings& RawDevelopmentOptions();

// One load or batch run: copies the options on the GUI thread when it is
// created and makes that copy what RawDevelopmentOptions() answers until it
// ends. A run created while another is active keeps the outer run's copy (a
// load inside a batch uses the batch's options). Runs end in the reverse
// order of their creation.
class CRawDevelopmentRun {
public:
    CRawDevelopmentRun();
    ~CRawDevelopmentRun();
    CRawDevelopmentRun(const CRawDevelopmentRun&) = delete;
    CRawDevelopmentRun& operator=(const CRawDevelopmentRun&) = delete;

    const SRawDevelopmentSettings& Options() const { return m_Copy; }

private:
    SRawDevelopmentSettings m_Copy;
    const SRawDevelopmentSettings* m_pPrevious = nullptr;
};
