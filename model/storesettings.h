// The few values of the settings store that the model reads while it
// converts and displays exposures: whether display pictures use the HDR
// display gamma ("gamma/view"), whether the luminance weights are derived
// from each converted picture ("luminance/auto"), and the configured
// luminance weights used otherwise.
//
// The settings window owns these values and fills this structure when it
// reads or changes them; until it exists the structure holds the first-start
// values of "options.ini".
#pragma once

struct SStoreSettings {
    bool m_bGammaView = false;
    bool m_bLuminanceAuto = true;
    // The "Rot", "Grün" and "Blau" sliders as fractions.
    float m_fLuminanceR = 0.33f;
    float m_fLuminanceG = 0.33f;
    float m_fLuminanceB = 0.33f;

    // Sets the engine's luminance weights from the three sliders (the engine
    // normalises them to sum 1).
    void SetLuminanceRGBBySliderValues() const;
};

// The process-wide values.
SStoreSettings& StoreSettings();
