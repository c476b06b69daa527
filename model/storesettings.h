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

    // The file-format options of the result writer ("Speicherformate"): the
    // JPEG quality slider as a fraction (quality = fraction x 90 + 10), the
    // two JPEG switches, the TIFF and PNG compression indices and PNG
    // interlacing. Filled on every change, so a writer on another thread
    // never reads the window's controls.
    float m_fJpgQuality = 85.0f / 90.0f;
    bool m_bJpgProgressive = false;
    bool m_bJpgOptimize = false;
    int m_iTifCompression = 3;  // 0 none, 1 PackBits, 2 Deflate, 3 LZW
    int m_iPngCompression = 2;  // 0 none, 1 fast, 2 normal, 3 maximal
    bool m_bPngInterlace = false;

    // Sets the engine's luminance weights from the three sliders (the engine
    // normalises them to sum 1).
    void SetLuminanceRGBBySliderValues() const;
};

// The process-wide values.
SStoreSettings& StoreSettings();
