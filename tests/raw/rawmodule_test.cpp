// The RAW adjust dialog without a series: its size from the screen, the
// panels' construction, every connection between them, the controls'
// writing of the working set and the group selector.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

#include "RawWindowFixture.h"
#include "hdrcollapsible.h"
#include "rawmodule.h"

namespace {

using EV = SRawModuleData::EValueFloat;
using EB = SRawModuleData::EValueBool;

class RawModuleTest : public RawWindowTest {
protected:
    void SetUp() override
    {
        RawWindowTest::SetUp();
        m_dialog = std::make_unique<CRawModule>(nullptr, QSize(1920, 1080));
        m_dialog->m_Data = m_dialog->Controls()->DefaultData();
    }
    void TearDown() override
    {
        m_dialog.reset();
        RawWindowTest::TearDown();
    }
    std::unique_ptr<CRawModule> m_dialog;
};

TEST_F(RawModuleTest, TheDialogIsAFixedPartOfTheScreenGivenToIt)
{
    const struct {
        QSize screen, dialog;
    } cases[] = {{{1920, 1080}, {1632, 918}}, {{1440, 900}, {1224, 765}}, {{1280, 800}, {1088, 680}}};
    for (const auto& c : cases) {
        EXPECT_EQ(CRawModule::FixedSizeFor(c.screen), c.dialog);
        CRawModule d(nullptr, c.screen);
        EXPECT_EQ(g_pRawModule, &d);
        EXPECT_EQ(d.size(), c.dialog);
        EXPECT_EQ(d.minimumSize(), c.dialog);
        EXPECT_EQ(d.maximumSize(), c.dialog);
        EXPECT_EQ(d.windowTitle(), QString("Raw Adjust Window"));
        EXPECT_EQ(d.windowModality(), Qt::WindowModal);
    }
    // Without a dialog the panels reach nothing.
    EXPECT_EQ(g_pRawModule, nullptr);
}

TEST_F(RawModuleTest, ControlsAreBuiltFromTheTablesInNineGroupsOfOneWidth)
{
    CRawModuleControls* c = m_dialog->Controls();
    ASSERT_EQ(c->SliderCount(), 55);
    int width = -1;
    for (int g = 0; g < 9; ++g) {
        ASSERT_NE(c->Group(g), nullptr);
        EXPECT_FALSE(c->Group(g)->IsOpened()) << g;
        if (width < 0) width = c->Group(g)->width();
        EXPECT_EQ(c->Group(g)->minimumWidth(), width) << g;
        EXPECT_EQ(c->Group(g)->maximumWidth(), width) << g;
        EXPECT_EQ(c->GroupSpacer(g)->height(), g == 0 ? 0 : (g == 8 ? 16 : 6)) << g;
    }
    EXPECT_GT(width, 300);
    const QString names[9] = {"Weißabgleich", "Entrauschen / Schärfen", "Farbbalance", "Belichtung", "Detail",
                              "Farbe", "Palette", "Verzeichnung", "Allgemein"};
    for (unsigned g = 0; g < 9; ++g) EXPECT_EQ(CRawModuleControls::GetGroupName(g), names[g]);
    EXPECT_EQ(CRawModuleControls::GetGroupName(9), QString());
    // Each slider over its row's display range and in its row's group.
    for (int i = 0; i < 55; ++i) {
        const SRawModuleSliderDesc& d = c->SliderDescs()[i];
        GUI::CSlider* s = c->Slider(i);
        EXPECT_EQ(s->width(), 300) << i;
        EXPECT_EQ(s->SpinBox()->minimum(), d.iMin) << i;
        EXPECT_EQ(s->SpinBox()->maximum(), d.iMax) << i;
        EXPECT_TRUE(s->toolTip().startsWith("<H3><p>")) << i;
        EXPECT_EQ(c->SliderOf(d.eValue), s) << i;
    }
    // The default set: every value neutral, autofit on, panorama off.
    const SRawModuleData& def = c->DefaultData();
    EXPECT_TRUE(def.GetValue(EB::eDISTORTION_AUTOFIT));
    EXPECT_FALSE(def.GetValue(EB::ePANORAMA_MODE));
    EXPECT_NEAR(def.GetValue(EV::eWHITEBALANCE_TEMPERATURE), 0.348148f, 1e-6f);
    EXPECT_FLOAT_EQ(def.GetValue(EV::eWHITEBALANCE_RED), 1.0f);
}

// Every connection of the constructor, proven by emitting its signal.
TEST_F(RawModuleTest, EveryConnectionCarriesItsSignal)
{
    CRawModule* d = m_dialog.get();
    CRawModuleControls* c = d->Controls();
    GUI::CSlider* clarity = c->SliderOf(EV::eDETAIL_CLARITY);
    // An update with flag 4 pushes the working set into the controls.
    auto pushed = [&](const std::function<void()>& emitIt) {
        d->m_Data.SetValue(EV::eDETAIL_CLARITY, 0.25f);
        clarity->SetValueFloat(0.0f, true);
        emitIt();
        const bool ok = std::abs(clarity->GetValueFloat() - 0.25f) < 0.01f;
        d->m_Data = c->DefaultData();
        c->Update(true);
        return ok;
    };
    const struct {
        const char* name;
        std::function<bool()> proven;
    } cases[] = {
        {"strip SigUpdate", [&] { return pushed([&] { emit d->ExposureStrip()->SigUpdate(4); }); }},
        {"image SigUpdate", [&] { return pushed([&] { emit d->Image()->SigUpdate(4); }); }},
        {"options SigUpdate", [&] { return pushed([&] { emit d->Options()->SigUpdate(4); }); }},
        {"top controls SigUpdate", [&] { return pushed([&] { emit d->TopControls()->SigUpdate(4); }); }},
        {"controls SigUpdate", [&] { return pushed([&] { emit c->SigUpdate(4); }); }},
        {"profile SigProfileDataSet",
         [&] {
             d->m_Data.SetValue(EV::eDETAIL_CLARITY, 0.9f);
             emit d->ProfileControls()->SigProfileDataSet(false, false);
             return d->m_Data.IsEqual(d->ProfileControls()->GetCurrentProfileData());
         }},
        {"options SigResetZoom",
         [&] {
             emit d->Options()->SigResetZoom();
             return d->Image()->IsResetZoomPending();
         }},
        {"controls SigPipette",
         [&] {
             emit c->SigPipette(true);
             const bool on = d->Image()->MouseMode() == 2 && d->IsControlsDisabled();
             emit c->SigPipette(false);
             return on && d->Image()->MouseMode() == 0 && !d->IsControlsDisabled();
         }},
        {"image SigPipette",
         [&] {
             c->PipetteButton()->setChecked(true);
             const bool on = d->Image()->MouseMode() == 2;
             emit d->Image()->SigPipette(false);
             return on && !c->PipetteButton()->isChecked() && d->Image()->MouseMode() == 0 &&
                    !d->IsControlsDisabled();
         }},
        {"image SigSetColor",
         [&] {
             emit d->Image()->SigSetColor(QColor(128, 64, 255));
             return std::abs(d->m_Data.GetValue(EV::eWHITEBALANCE_RED) - 128 / 255.0f) < 1e-6f &&
                    std::abs(d->m_Data.GetValue(EV::eWHITEBALANCE_GREEN) - 64 / 255.0f) < 1e-6f &&
                    d->m_Data.GetValue(EV::eWHITEBALANCE_BLUE) == 1.0f && c->SpinBox(0)->value() == 128 &&
                    c->SpinBox(1)->value() == 64 && c->SpinBox(2)->value() == 255;
         }},
        {"selector SigGroupSelected",
         [&] {
             emit d->Selector()->SigGroupSelected(3);
             bool only = true;
             for (int g = 0; g < 9; ++g) only &= c->Group(g)->isHidden() == (g != 3);
             emit d->Selector()->SigGroupSelected(-1);
             for (int g = 0; g < 9; ++g) only &= !c->Group(g)->isHidden();
             return only;
         }},
    };
    for (const auto& k : cases) EXPECT_TRUE(k.proven()) << k.name;
}

TEST_F(RawModuleTest, ControlsWriteTheWorkingSetAndMarkTheirGroups)
{
    CRawModule* d = m_dialog.get();
    CRawModuleControls* c = d->Controls();
    c->SetResetValues();
    c->Update(true);
    QSignalSpy updates(c, &CRawModuleControls::SigUpdate);
    // A slider released at its old position reports nothing.
    c->OnControlUpdated();
    EXPECT_EQ(updates.count(), 0);
    for (int g = 0; g < 9; ++g) EXPECT_FALSE(c->IsGroupModified(g)) << g;
    // Moving one slider of "Palette" writes its value and marks that group
    // and the selector's button for it.
    GUI::CSlider* red = c->SliderOf(EV::ePALETTE_RED);
    ASSERT_NE(red, nullptr);
    red->Slider()->setValue(red->Slider()->maximum());
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.takeFirst().at(0).toUInt(), 7u);
    EXPECT_FLOAT_EQ(d->m_Data.GetValue(EV::ePALETTE_RED), 1.0f);
    for (int g = 0; g < 9; ++g) EXPECT_EQ(c->IsGroupModified(g), g == 6) << g;
    for (int b = 0; b < 10; ++b)
        EXPECT_EQ(d->Selector()->Button(b)->styleSheet().isEmpty(), b != 7) << b;
    EXPECT_TRUE(d->ApplyButton()->isEnabled());
    EXPECT_TRUE(d->DefaultsButton()->isEnabled());
    // "Unbearbeitet" brings the defaults back, and applying needs a change.
    d->DefaultsButton()->click();
    EXPECT_TRUE(d->m_Data.IsEqual(c->DefaultData()));
    EXPECT_FALSE(d->ApplyButton()->isEnabled());
    EXPECT_FALSE(c->IsGroupModified(6));
    // The flags: autofit off marks "Verzeichnung", panorama on "Allgemein".
    c->AutofitCheckBox()->click();
    c->PanoramaCheckBox()->click();
    EXPECT_FALSE(d->m_Data.GetValue(EB::eDISTORTION_AUTOFIT));
    EXPECT_TRUE(d->m_Data.GetValue(EB::ePANORAMA_MODE));
    EXPECT_TRUE(c->IsGroupModified(7));
    EXPECT_TRUE(c->IsGroupModified(8));
    // A half value shows 128; the reset button brings back the reset colour.
    d->m_Data.SetValue(EV::eWHITEBALANCE_GREEN, 0.5f);
    c->Update(true);
    EXPECT_EQ(c->SpinBox(1)->value(), 128);
    EXPECT_TRUE(c->ResetColorButton()->isEnabled());
    c->ResetColorButton()->click();
    EXPECT_FLOAT_EQ(d->m_Data.GetValue(EV::eWHITEBALANCE_GREEN), 1.0f);
    EXPECT_FALSE(c->ResetColorButton()->isEnabled());
}

TEST_F(RawModuleTest, SelectorAndOptionsReportWhatTheyWereAskedFor)
{
    CRawModule* d = m_dialog.get();
    QSignalSpy groups(d->Selector(), &CRawModuleSelector::SigGroupSelected);
    const struct {
        int button, group;
    } cases[] = {{7, 6}, {0, -1}, {4, 3}, {1, 0}};
    for (const auto& k : cases) {
        QTest::mousePress(d->Selector()->Button(k.button), Qt::LeftButton);
        QTest::mouseRelease(d->Selector()->Button(k.button), Qt::LeftButton);
        ASSERT_EQ(groups.count(), 1) << k.button;
        EXPECT_EQ(groups.takeFirst().at(0).toInt(), k.group) << k.button;
    }
    // Preview mode off: the zoom is reset first, then the large view and the
    // controls are updated, and the button shows the icon of the mode.
    CRawModuleOptions* o = d->Options();
    o->Init();
    o->Update();
    QStringList order;
    QObject::connect(o, &CRawModuleOptions::SigResetZoom, [&] { order << "reset"; });
    QObject::connect(o, &CRawModuleOptions::SigUpdate, [&](quint32 f) { order << QString::number(f); });
    o->PreviewModeButton()->click();
    EXPECT_EQ(order, QStringList({"reset", "5"}));
    EXPECT_FALSE(o->m_bPreviewMode);
    order.clear();
    o->SmoothTransformButton()->click();
    o->ZoomSlider()->SetValueFloat(0.3f, false);
    EXPECT_EQ(order, QStringList({"4", "4"}));
    EXPECT_FALSE(o->m_bSmoothTransform);
}

}  // namespace

namespace {

// Every text of the dialog has a finished entry in both installed languages:
// no tooltip shows its key, and the captions are the language's own.
TEST_F(RawModuleTest, EveryTextIsTranslatedInBothLanguages)
{
    const struct {
        const char* locale;
        const char* apply;
        const char* exposure;
        const char* master;
        const char* unknownCamera;
    } cases[] = {{"de_DE", "Anwenden", "Belichtung", "Masterbild", "Unbekannte Kamera"},
                 {"en_GB", "Apply", "Exposure", "Master image", "Unknown camera"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString("hdrquorbel_") + c.locale, QString(HDRQ_BINARY_DIR) + "/app/translations"));
        QCoreApplication::installTranslator(&translator);
        {
            CRawModule d(nullptr, QSize(1440, 900));
            EXPECT_EQ(d.ApplyButton()->text(), QString(c.apply));
            EXPECT_EQ(CRawModuleControls::GetGroupName(3), QString(c.exposure));
            EXPECT_EQ(QCoreApplication::translate("CRawModuleExposure", "Masterbild"), QString(c.master));
            int tips = 0;
            for (QWidget* child : d.findChildren<QWidget*>()) {
                const QString tip = child->toolTip();
                if (tip.isEmpty()) continue;
                ++tips;
                EXPECT_FALSE(tip.contains("tooltip ")) << tip.toStdString();
            }
            // The 55 sliders, 3 spin boxes, 10 selector buttons and the
            // buttons, boxes and sliders of the panels.
            EXPECT_GE(tips, 55 + 3 + 10 + 14);
            const QString profiles = QCoreApplication::translate("CRawModuleProfileControls", "Profile (%1):");
            EXPECT_TRUE(profiles.contains("%1"));
            // The stored name of a camera without maker and model is shown
            // in the language; a camera's own name as it is.
            EXPECT_EQ(CRawModuleProfileControls::ShownProfileName("Unknown"), QString(c.unknownCamera));
            EXPECT_EQ(CRawModuleProfileControls::ShownProfileName("Canon EOS 5D"), QString("Canon EOS 5D"));
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
