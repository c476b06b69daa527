// A main window with the generated bracket loaded in the HDR step, for the
// tests of the HDR step's edits, crops and turns, and weight painting.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "exposureseries.h"
#include "options.h"
#include "postprocessing.h"
#include "rawsettings.h"

// Prepares engine modes, options and folders so that a test can load a three-file bracket into a
// main window. The bracket is written once per suite and shared through static members, while
// modes and options are set for each test. SetUp saves settings that outlive the fixture, and
// TearDown puts them back so that later tests don't inherit them. A test calls AnswerBoxes before
// the step that opens a dialog.
class HDRStepFixture : public MainWindowFixture {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_bracket = fixtures::writeBracketFiles(s_dir->path());
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_EQ(s_bracket.size(), 3);
        MP_InitLookupTables();
        MP_UI_SetIdealThreadCount(2);
        // Copied before the two groups are switched off, so TearDown brings back the values from
        // before this test.
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        m_iSavedSuppress = MP_UI_GetSuppressAutoSyntheticsMode();
        MP_UI_SetSuppressAutoSyntheticsMode(1);
        m_fSavedScaling = MP_UI_GetPreviewScalingFactor();
        m_iSavedSizeMode = MP_UI_GetImageSizeMode();
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTime = true;
        QDir().mkpath(m_app.path() + "/settings");
        // QFile::copy neither creates folders nor overwrites a file: the folder has to exist
        // first, and the target name is free because m_app is new for each test.
        ASSERT_TRUE(QFile::copy(QString(HDRQ_SOURCE_DIR) + "/installation/settings/pp_v3_000001_natuerlich.ini",
                                m_app.path() + "/settings/pp_v3_000001_natuerlich.ini"));
    }
    void TearDown() override
    {
        MP_UI_SetSuppressAutoSyntheticsMode(m_iSavedSuppress);
        MP_UI_SetPreviewScalingFactor(m_fSavedScaling);
        MP_UI_SetImageSizeMode(m_iSavedSizeMode);
        MP_UI_SetPainterPanoramaMode(0);
        COptions::getInstance()->m_bPreviewMode = true;
        COptions::getInstance()->m_bRealTime = true;
        RawDevelopmentSettings() = m_savedRaw;
        CPostProcessing::DeleteBuffer();
        MainWindowFixture::TearDown();
    }
    // A window with the bracket loaded in the HDR step (firstImage 0) or in
    // the post-processing step (1).
    std::unique_ptr<HDRMainWindow> Loaded(int firstImageOption = 0)
    {
        auto w = MakeWindow();
        w->m_pOptionsWindow->m_pAutoFirstImageComboBox->setCurrentIndex(firstImageOption);
        w->loadExposureLatitude(s_bracket, true);
        return w;
    }
    // Answers message boxes with the button of that text (recording their
    // texts) and hands any other dialog to `other`.
    void AnswerBoxes(const QString& button, std::function<void(QDialog*)> other = {})
    {
        // The handler runs after this method has returned, so it holds copies of button and other.
        // It also holds this, and the base TearDown clears it before the fixture is gone.
        GUI::SetModalAnswer([this, button, other](QDialog* d) {
            if (auto* box = qobject_cast<QMessageBox*>(d)) {
                m_boxes << box->text();
                // The text must match exactly, mnemonic included: "Yes" does not find a button
                // whose text is "&Yes", and the box is then rejected.
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == button) {
                        b->click();
                        return;
                    }
                box->reject();
                return;
            }
            if (other) {
                other(d);
                return;
            }
            d->reject();
        });
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QStringList s_bracket;
    SRawDevelopmentSettings m_savedRaw;
    int m_iSavedSuppress = 0;
    float m_fSavedScaling = 1.0f;
    int m_iSavedSizeMode = 1;
    QStringList m_boxes;
};
