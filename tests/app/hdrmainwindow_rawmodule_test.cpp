// "Raw Adjust Window" on the generated camera DNG bracket: the dialog opens
// with the camera's profile and live previews, computes one preview at a
// time under an input lock, recomputes through the series' RAW chain when a
// value changes, zooms and picks colours, hands over exactly the 240-byte
// block and asks once to save a changed profile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTest>

#include <algorithm>
#include <cstring>

#include "GUI_ComboBox.h"
#include "HDRStepFixture.h"
#include "RawModuleDriver.h"
#include "exposure.h"

namespace {

using EV = SRawModuleData::EValueFloat;

// Opens the raw adjust dialog over a small generated DNG bracket, operates its controls and
// compares pictures, values, message boxes and the profile file on disk. The DNG files are written
// once for the suite, while a test builds its own main window and usually goes through Run, which
// waits for the previews, hands the dialog to the test and closes it afterwards. Previews are
// computed in a thread and input is locked meanwhile, so a test must wait after changing a value
// before it compares pictures or clicks again. Message boxes are answered by button text and
// collected in m_boxes.
class RawModuleWindowTest : public HDRStepFixture {
protected:
    static void SetUpTestSuite()
    {
        // Has to come first, because the next line already uses s_dir.
        HDRStepFixture::SetUpTestSuite();
        s_dng = fixtures::writeDNGBracketFiles(s_dir->path(), 320, 240, "camera");
    }
    std::unique_ptr<HDRMainWindow> LoadedDng(int count)
    {
        auto w = MakeWindow();
        // A count of 3 loads the whole bracket and 1 a single exposure. The outcome is not checked
        // here, so callers test Series() before they dereference it.
        w->loadExposureLatitude(s_dng.mid(0, count), true);
        return w;
    }
    QString ProfilePath() const { return m_home.path() + "/Quorbel Series/Camera Profiles/Quorbel TestCam.prf"; }
    // Runs the dialog; `body` gets it once the first previews were shown.
    int Run(HDRMainWindow* w, const QString& boxButton, const std::function<void(CRawModule*)>& body)
    {
        int opened = 0;
        AnswerBoxes(boxButton, [&](QDialog* d) {
            auto* raw = qobject_cast<CRawModule*>(d);
            ASSERT_NE(raw, nullptr);
            ++opened;
            ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
            // A failing ASSERT inside body leaves only body; the steps below still run and close
            // the dialog.
            body(raw);
            // Body may already have closed the dialog, for example through the apply button. If it
            // is still open, the wait is needed first, since a click on the close button during a
            // calculation would be swallowed by the input lock.
            if (raw->isVisible()) {
                ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
                raw->CloseButton()->click();
            }
        });
        w->rawModuleAct->trigger();
        // Zero means that the dialog never came up and that none of the checks in body ran.
        return opened;
    }
    // An image, unlike a pixmap, can be compared by content, which is how the tests tell whether a
    // picture changed.
    static QImage Shown(CRawModuleLabel* label) { return label->pixmap().toImage(); }
    // A user's double click ends with the button released.
    static void DoubleClick(QWidget* widget)
    {
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    // Filled in SetUpTestSuite and only read afterwards, so the tests can share the files in any
    // order.
    static inline QStringList s_dng;
};

TEST_F(RawModuleWindowTest, OpensWithTheCamerasProfileThumbnailsAndTheLargeView)
{
    auto w = LoadedDng(3);
    ASSERT_NE(w->Series(), nullptr);
    // The loader reports the camera of the embedded metadata.
    EXPECT_EQ(w->Series()->GetProfileName(true), QString("Quorbel TestCam"));
    ASSERT_TRUE(w->rawModuleAct->isEnabled());
    const int opened = Run(w.get(), "Nein", [&](CRawModule* raw) {
        EXPECT_EQ(raw->ProfileControls()->ProfileCombo()->currentText(), QString("Quorbel TestCam"));
        EXPECT_EQ(raw->ProfileControls()->ProfileLabel()->text(), QString("Profile (1):"));
        EXPECT_TRUE(QFile::exists(ProfilePath()));
        EXPECT_EQ(raw->Image()->ShownImage(), 2);
        EXPECT_FALSE(raw->Image()->pixmap().isNull());
        CRawModuleExposureSeries* strip = raw->ExposureStrip();
        EXPECT_TRUE(strip->isVisible());
        ASSERT_EQ(strip->GetNumExposures(), 3);
        for (int i = 0; i < 3; ++i) {
            // Compares two truths: an entry that can be seen must have a picture, and one scrolled
            // out of sight must not have one yet. It therefore holds for any strip width.
            EXPECT_EQ(strip->Exposure(i)->Label()->pixmap().width() > 0,
                      !strip->Exposure(i)->Label()->visibleRegion().isEmpty())
                << i;
            // At opening the master exposure, and no other, is selected.
            EXPECT_EQ(strip->Exposure(i)->IsSelected(), strip->Exposure(i)->IsMaster()) << i;
        }
        // The position in the strip and the index in the series are separate numbers; the source
        // index leads from the first to the second.
        EXPECT_EQ(strip->GetSelectedExposureSourceIdx(), w->Series()->m_vExposures.indexOf(w->Series()->m_pMaster));
        // Applying needs a change.
        EXPECT_FALSE(raw->ApplyButton()->isEnabled());
        EXPECT_FALSE(raw->DefaultsButton()->isEnabled());
        // A left click on another entry develops that exposure in the large
        // view; a right click selects nothing.
        const int master = strip->GetSelectedExposureIdx();
        // Always differs from the master and stays within the three entries: master 2 gives (2 +
        // 1) % 3 = 0.
        const int other = (master + 1) % 3;
        const QImage shown = Shown(raw->Image());
        QTest::mouseClick(strip->Exposure(other), Qt::RightButton);
        EXPECT_EQ(strip->GetSelectedExposureIdx(), master);
        QTest::mouseClick(strip->Exposure(other), Qt::LeftButton);
        EXPECT_EQ(strip->GetSelectedExposureIdx(), other);
        // Right after the click the view is only marked as outdated; the new picture exists after
        // the wait below.
        EXPECT_TRUE(raw->Image()->NeedsCalc());
        ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
        EXPECT_NE(Shown(raw->Image()), shown);
        EXPECT_EQ(strip->GetSelectedExposureSourceIdx(), static_cast<int>(strip->Exposure(other)->GetSourceIdx()));
    });
    EXPECT_EQ(opened, 1);
    // Looking at another exposure changes no profile value, so closing asks nothing.
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(RawModuleWindowTest, OnePreviewAtATimeLargeViewFirstUnderTheInputLock)
{
    auto w = LoadedDng(3);
    bool checked = false;
    // Run is not used here because it waits for the previews before calling body, and the state of
    // interest is the one while the first calculation is still running.
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* raw = qobject_cast<CRawModule*>(d);
        if (!raw) {
            d->reject();
            return;
        }
        // The show event took the profile and started the large view; every
        // thumbnail waits.
        ASSERT_NE(CRawModuleLabel::g_pCalcThread, nullptr);
        // All labels share this one thread pointer, and the thread's parent tells which label is
        // being calculated.
        EXPECT_EQ(CRawModuleLabel::g_pCalcThread->parent(), raw->Image());
        EXPECT_TRUE(raw->IsControlsDisabled());
        for (int i = 0; i < raw->ExposureStrip()->GetNumExposures(); ++i) {
            EXPECT_TRUE(raw->ExposureStrip()->Exposure(i)->NeedsCalc()) << i;
            EXPECT_FALSE(raw->ExposureStrip()->Exposure(i)->Label()->IsCalculating()) << i;
        }
        // The lock swallows keys, mouse presses and the window's rejection.
        GUI::CSpinBox* spin = raw->Controls()->SliderOf(EV::eDETAIL_CLARITY)->SpinBox();
        const int before = spin->value();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        // sendEvent delivers synchronously, so an unchanged value on the next line means that the
        // key was swallowed and not that it is still queued.
        QApplication::sendEvent(spin, &key);
        EXPECT_EQ(spin->value(), before);
        const QPointF c = QPointF(raw->CloseButton()->rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, c, raw->CloseButton()->mapToGlobal(c), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // A true result says the event was consumed, and the button not being down says that the
        // button was not the one to consume it.
        EXPECT_TRUE(QApplication::sendEvent(raw->CloseButton(), &press));
        EXPECT_FALSE(raw->CloseButton()->isDown());
        // Rejecting during the calculation must leave the dialog open; the same call at the end,
        // after the lock is gone, closes it.
        raw->reject();
        EXPECT_TRUE(raw->isVisible());
        // Then the previews come one after another and the lock ends.
        ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
        EXPECT_FALSE(raw->IsControlsDisabled());
        // Null means the stack of override cursors is empty, so each wait cursor set during the
        // lock was taken back.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Reached only if no ASSERT left the handler early, which the check after the trigger
        // relies on.
        checked = true;
        raw->reject();
        EXPECT_FALSE(raw->isVisible());
    });
    w->rawModuleAct->trigger();
    EXPECT_TRUE(checked);
}

TEST_F(RawModuleWindowTest, AReleasedSliderRecomputesTheLargeViewThroughTheChain)
{
    auto w = LoadedDng(3);
    Run(w.get(), "Nein", [&](CRawModule* raw) {
        const QImage before = Shown(raw->Image());
        GUI::CSlider* clarity = raw->Controls()->SliderOf(EV::eDETAIL_CLARITY);
        clarity->Slider()->setValue(clarity->Slider()->maximum());
        EXPECT_TRUE(raw->Image()->NeedsCalc());
        ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
        // The slider's maximum corresponds to 1.0 in the data block, whatever integer range the
        // slider itself uses.
        EXPECT_FLOAT_EQ(raw->m_Data.GetValue(EV::eDETAIL_CLARITY), 1.0f);
        EXPECT_NE(Shown(raw->Image()), before);
        // Clarity belongs to the control group with index 4.
        EXPECT_TRUE(raw->Controls()->IsGroupModified(4));
        EXPECT_TRUE(raw->ApplyButton()->isEnabled());
        // Right button: the undeveloped picture while held.
        QTest::mousePress(raw->Image(), Qt::RightButton, Qt::NoModifier, raw->Image()->rect().center());
        EXPECT_EQ(raw->Image()->ShownImage(), 1);
        // ShownImage 1 is the undeveloped picture and 2 the developed one. The comparison with the
        // picture taken at opening holds only as long as the loaded profile itself leaves the
        // picture unchanged.
        EXPECT_EQ(Shown(raw->Image()), before);
        QTest::mouseRelease(raw->Image(), Qt::RightButton, Qt::NoModifier, raw->Image()->rect().center());
        EXPECT_EQ(raw->Image()->ShownImage(), 2);
    });
}

TEST_F(RawModuleWindowTest, ZoomKeepsBetweenFitAndTenPixelsPerPixelAndThePipetteStoresItsColour)
{
    auto w = LoadedDng(3);
    Run(w.get(), "Nein", [&](CRawModule* raw) {
        CRawModuleImage* image = raw->Image();
        const QRectF c = image->fSafeContentsRect();
        const QRectF p = image->fPixmapRect();
        ASSERT_GT(c.width(), 0);
        ASSERT_GT(p.width(), 0);
        // At this zoom a picture pixel covers ten screen pixels. A 300 x 200 picture in a 600 x
        // 500 area gives 10 * 0.5 = 5 and 10 * 0.4 = 4, so the limit is 5. The 1.0 keeps a tiny
        // picture's limit from falling below the fitted view.
        const float max =
            std::max({10.0f * float(p.width() / c.width()), 10.0f * float(p.height() / c.height()), 1.0f});
        EXPECT_FLOAT_EQ(image->GetZoomFactorMax(), max);
        image->OnZoomIn();
        EXPECT_FLOAT_EQ(image->GetZoomFactor(), std::min(1.1f, max));
        // More steps out than were made in, so the zoom has to stop at 1.0, the fitted view. The
        // 200 steps in below overrun the upper limit in the same way.
        for (int i = 0; i < 5; ++i) image->OnZoomOut();
        EXPECT_FLOAT_EQ(image->GetZoomFactor(), 1.0f);
        for (int i = 0; i < 200; ++i) image->OnZoomIn();
        EXPECT_FLOAT_EQ(image->GetZoomFactor(), max);
        // A double click on a zoomed view fits it; on the fitted view it
        // shows one screen pixel per picture pixel.
        DoubleClick(image);
        EXPECT_FLOAT_EQ(image->GetZoomFactor(), 1.0f);
        DoubleClick(image);
        // Fitting scales by the smaller of the two area-to-picture ratios, so one to one is the
        // larger inverse. A 1200 x 400 picture in a 600 x 500 area gives max(2.0, 0.8) = 2.0. A
        // picture smaller than the area gives less than 1 and is clamped to the fitted view.
        const float one = std::max(float(p.width() / c.width()), float(p.height() / c.height()));
        EXPECT_FLOAT_EQ(image->GetZoomFactor(), Helper::MathClamp(one, 1.0f, max));
        image->SetZoomFactor(1.0f);
        // repaint() draws immediately instead of queuing an update, so the picture rectangle used
        // below belongs to a view already drawn at zoom 1.
        image->repaint();
        // The pipette: the colour under the pointer becomes the white-balance
        // reference, the lock ends and the button is released.
        raw->Controls()->PipetteButton()->click();
        // Mouse mode 2 is the pipette and 0 the state without it.
        EXPECT_EQ(image->MouseMode(), 2);
        EXPECT_TRUE(raw->IsControlsDisabled());
        const QPoint at = image->ImageRect().center().toPoint();
        QColor expected;
        // Picked before the click, because the click changes the white balance and thereby the
        // picture from which the colour is read.
        ASSERT_TRUE(image->PickColor(expected, image->GetImagePosRel(at)));
        QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_FALSE(raw->Controls()->PipetteButton()->isChecked());
        EXPECT_EQ(image->MouseMode(), 0);
        ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
        EXPECT_FALSE(raw->IsControlsDisabled());
        EXPECT_EQ(raw->Controls()->SpinBox(0)->value(), expected.red());
        EXPECT_EQ(raw->Controls()->SpinBox(1)->value(), expected.green());
        EXPECT_EQ(raw->Controls()->SpinBox(2)->value(), expected.blue());
        // The spin boxes hold 0 to 255 and the data block 0 to 1, so a red of 51 is stored as 0.2.
        EXPECT_NEAR(raw->m_Data.GetValue(EV::eWHITEBALANCE_RED), expected.red() / 255.0f, 1e-6f);

        // A pipette click beside the picture picks nothing; the lock stays
        // until a press elsewhere ends the pipette, and that press is
        // swallowed.
        const QRect r = image->rect().adjusted(4, 4, -4, -4);
        QPoint beside(-1, -1);
        // Tries the four corners, pulled in by 4 pixels, and keeps the last one outside the
        // picture. The start value (-1, -1) cannot be such a corner, so it still standing
        // afterwards means that the picture fills the whole view.
        for (const QPoint& q : {r.topLeft(), r.bottomRight(), r.topRight(), r.bottomLeft()})
            if (!image->ImageRect().contains(QPointF(q))) beside = q;
        ASSERT_NE(beside, QPoint(-1, -1));
        const SRawModuleData picked = raw->m_Data;
        raw->Controls()->PipetteButton()->click();
        QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, beside);
        QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, beside);
        // The mouse mode is already back to 0 although the lock and the checked button remain, so
        // the mode alone does not tell whether the pipette has ended.
        EXPECT_EQ(image->MouseMode(), 0);
        EXPECT_TRUE(raw->IsControlsDisabled());
        EXPECT_TRUE(raw->Controls()->PipetteButton()->isChecked());
        QTest::mousePress(raw->CloseButton(), Qt::LeftButton);
        QTest::mouseRelease(raw->CloseButton(), Qt::LeftButton);
        EXPECT_FALSE(raw->IsControlsDisabled());
        EXPECT_FALSE(raw->Controls()->PipetteButton()->isChecked());
        EXPECT_TRUE(raw->isVisible());
        // Neither the click beside the picture nor the swallowed press may alter a value; the copy
        // was taken before both.
        EXPECT_TRUE(raw->m_Data.IsEqual(picked));
    });
}

TEST_F(RawModuleWindowTest, AcceptHandsOverExactlyTheBlockAndTheMergeFollows)
{
    auto w = LoadedDng(3);
    MP_RAWADJUST_DATA handed{};
    int calls = 0;
    w->RawModule()->SetApplyTarget([&](MP_RAWADJUST_DATA d) {
        handed = d;
        ++calls;
    });
    SRawModuleData expected;
    Run(w.get(), "Nein", [&](CRawModule* raw) {
        raw->Controls()->SliderOf(EV::eEXPOSE_CONTRAST)->Slider()->setValue(
            raw->Controls()->SliderOf(EV::eEXPOSE_CONTRAST)->Slider()->maximum());
        raw->Controls()->PanoramaCheckBox()->click();
        ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
        // Copied before the click, so the comparison does not depend on what the dialog does with
        // its data once it has been applied.
        expected = raw->m_Data;
        raw->ApplyButton()->click();
    });
    static_assert(sizeof(MP_RAWADJUST_DATA) == 240, "the hand-over block");
    // The target must be called exactly once, so a hand-over repeated on closing would fail here.
    ASSERT_EQ(calls, 1);
    const MP_RAWADJUST_DATA block = expected.ToBlock();
    // Compares all bytes, padding included, so two conversions of equal data have to produce
    // identical blocks and not just equal fields.
    EXPECT_EQ(std::memcmp(&handed, &block, sizeof block), 0);
    // The profile was changed: one question, answered "Nein".
    EXPECT_EQ(m_boxes, QStringList({"Soll das Profil gespeichert werden?"}));
}

TEST_F(RawModuleWindowTest, CancellingWithChangesAsksOnceAndNeinKeepsTheFile)
{
    const struct {
        const char* answer;
        bool written;
    } cases[] = {{"Nein", false}, {"Ja", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.answer);
        // The list collects the boxes of the whole test, so without clearing it the second pass
        // would see two questions.
        m_boxes.clear();
        // With the old file gone, opening the dialog has to write a fresh profile, which body then
        // reads as the state to compare with.
        QFile::remove(ProfilePath());
        auto w = LoadedDng(3);
        QByteArray first;
        Run(w.get(), k.answer, [&](CRawModule* raw) {
            QFile f(ProfilePath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            first = f.readAll();
            GUI::CSlider* s = raw->Controls()->SliderOf(EV::eCOLOR_INTENSITY);
            // Leaves a changed value behind; Run then presses the close button, and that raises
            // the question.
            s->Slider()->setValue(s->Slider()->minimum());
        });
        EXPECT_EQ(m_boxes, QStringList({"Soll das Profil gespeichert werden?"}));
        QFile f(ProfilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // "Nein" must leave the file byte for byte as opening wrote it, while "Ja" must change it.
        EXPECT_EQ(f.readAll() != first, k.written);
    }
}

TEST_F(RawModuleWindowTest, OneRealExposureHidesTheStripAndStillDevelopsIt)
{
    auto w = LoadedDng(1);
    ASSERT_NE(w->Series(), nullptr);
    Run(w.get(), "Nein", [&](CRawModule* raw) {
        // The strip is hidden but not empty: its single entry remains selected, and the large view
        // takes its exposure from there.
        EXPECT_FALSE(raw->ExposureStrip()->isVisible());
        EXPECT_EQ(raw->ExposureStrip()->GetNumExposures(), 1);
        EXPECT_EQ(raw->ExposureStrip()->GetSelectedExposureIdx(), 0);
        EXPECT_EQ(raw->Image()->ShownImage(), 2);
    });
}

TEST_F(RawModuleWindowTest, TheLargeViewBindsTheRawModuleKeysOfTheShortcutFile)
{
    QDir().mkpath(m_app.path() + "/settings");
    // In place before the window is built, because the shortcuts are looked up before the dialog
    // is first opened. QFile::copy does not overwrite, so a file already lying there fails the
    // assertion.
    ASSERT_TRUE(QFile::copy(QString(HDRQ_SOURCE_DIR) + "/installation/settings/shortcuts.ini",
                            m_app.path() + "/settings/shortcuts.ini"));
    auto w = LoadedDng(3);
    QList<QShortcut*> keys = w->RawModule()->Image()->findChildren<QShortcut*>();
    ASSERT_EQ(keys.size(), 2);
    // The order of the found children should not matter, so they are sorted by key code, where
    // plus (0x2b) comes before minus (0x2d).
    std::sort(keys.begin(), keys.end(),
              [](QShortcut* a, QShortcut* b) { return a->key()[0].key() < b->key()[0].key(); });
    EXPECT_EQ(keys[0]->key(), QKeySequence(Qt::Key_Plus));
    EXPECT_EQ(keys[1]->key(), QKeySequence(Qt::Key_Minus));
    Run(w.get(), "Nein", [&](CRawModule* raw) {
        CRawModuleImage* image = raw->Image();
        // With a smaller limit a single step would be clipped and the exact 1.1 below could not be
        // reached.
        ASSERT_GT(image->GetZoomFactorMax(), 1.1f);
        // Emitting the signal runs the connected action without needing an active, focused window.
        emit keys[0]->activated();
        EXPECT_FLOAT_EQ(image->GetZoomFactor(), 1.1f);
        emit keys[1]->activated();
        EXPECT_FLOAT_EQ(image->GetZoomFactor(), 1.0f);
    });
}

TEST_F(RawModuleWindowTest, TheStripShowsFileNamesAsTextNotMarkup)
{
    QStringList marked;
    for (int i = 0; i < 2; ++i) {
        marked << s_dir->path() + QString("/<b>cam<i>&_%1.dng").arg(i);
        // The directory is shared by the suite and QFile::copy refuses an existing target, so a
        // leftover copy is removed first.
        QFile::remove(marked.last());
        ASSERT_TRUE(QFile::copy(s_dng[i], marked.last()));
    }
    auto w = MakeWindow();
    w->loadExposureLatitude(marked, true);
    ASSERT_NE(w->Series(), nullptr);
    Run(w.get(), "Nein", [&](CRawModule* raw) {
        CRawModuleExposureSeries* strip = raw->ExposureStrip();
        ASSERT_EQ(strip->GetNumExposures(), 2);
        for (int i = 0; i < 2; ++i) {
            const QString tip = strip->Exposure(i)->toolTip();
            // The angle brackets and the ampersand of the file name must arrive escaped; a tool
            // tip with a raw <b> would be rendered as rich text and show a different name.
            EXPECT_TRUE(tip.contains("&lt;b&gt;cam&lt;i&gt;&amp;_")) << tip.toStdString();
            EXPECT_FALSE(tip.contains("<b>")) << tip.toStdString();
        }
        // A preview done within the spinner's delay never showed the spinner.
        EXPECT_FALSE(raw->Image()->IsShowingProgress());
    });
}

TEST_F(RawModuleWindowTest, TheProfileRowSavesAndResetsTheCamerasProfile)
{
    auto w = LoadedDng(3);
    Run(w.get(), "Ja", [&](CRawModule* raw) {
        CRawModuleProfileControls* row = raw->ProfileControls();
        // At the profile's values there is nothing to save or reset, and the
        // series' own profile is already chosen.
        EXPECT_FALSE(row->SaveButton()->isEnabled());
        EXPECT_FALSE(row->ResetButton()->isEnabled());
        EXPECT_FALSE(row->AutoProfileButton()->isEnabled());
        GUI::CSlider* s = raw->Controls()->SliderOf(EV::eCOLOR_SHADOWS);
        s->Slider()->setValue(s->Slider()->maximum());
        // Not only for the picture: while the preview is calculated, the lock would swallow the
        // click on the reset button.
        ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
        EXPECT_TRUE(row->SaveButton()->isEnabled());
        EXPECT_TRUE(row->ResetButton()->isEnabled());
        // Reset: the stored values come back.
        row->ResetButton()->click();
        ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
        // Data and stored profile are equal again, which is also why the save button is disabled.
        EXPECT_TRUE(raw->m_Data.IsEqual(row->GetCurrentProfileData()));
        EXPECT_FALSE(row->SaveButton()->isEnabled());
        // Save: the file holds the new value, which is the new reset value.
        s->Slider()->setValue(s->Slider()->maximum());
        ASSERT_TRUE(rawmoduletest::WaitForPreviews(raw));
        row->SaveButton()->click();
        EXPECT_TRUE(raw->m_Data.IsEqual(row->GetCurrentProfileData()));
        QSettings file(ProfilePath(), QSettings::IniFormat);
        // The slider's maximum is written as the value 1.0 under the parameter's name.
        EXPECT_FLOAT_EQ(file.value("Param/eCOLOR_SHADOWS").toFloat(), 1.0f);
        EXPECT_FALSE(row->SaveButton()->isEnabled());
    });
    // One question for the reset and one for saving, in that order. Closing adds no third, since
    // the data equals the profile just saved.
    EXPECT_EQ(m_boxes, QStringList({"Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?",
                                    "Sollen die Einstellungen gespeichert werden?"}));
}

TEST_F(RawModuleWindowTest, WithoutASeriesNothingOpens)
{
    auto w = MakeWindow();
    int asked = 0;
    GUI::SetModalAnswer([&](QDialog* d) {
        ++asked;
        d->reject();
    });
    // Called directly and not through the menu action, because triggering a disabled action does
    // nothing and would leave the method's own handling of a missing series untested.
    w->rawModule();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(w->Statistic()->Value("m_iRawWindowOpened"), 0);
}

}  // namespace
