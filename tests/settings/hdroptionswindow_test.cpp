// The settings window while the user works in it: help texts, closing,
// change tracking, prefix and suffix, program and folder pickers, the
// luminance rules, the painted previews, the sample-rate and language
// warnings, resets of one tab and the free-space range.
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <functional>

#include "SettingsTestUtil.h"
#include "hdrdialogs.h"

namespace {

// Looks the key up in the context "HDROptionsWindow". QCoreApplication::translate returns the key
// itself when no translator supplies a text, so expectations written with Tr() do not depend on a
// translation being installed.
QString Tr(const char* key) { return QCoreApplication::translate("HDROptionsWindow", key); }

// Joins six help texts with nothing between them. Their order matters, because the result is
// compared as one string with the dock text of tab 0.
QString ProgramHelp()
{
    // The loop appends to this string key by key, so moving a key in the list changes the expected
    // text.
    QString text;
    for (const char* key : {"HDROptionsWindow Programm", "HDROptionsWindow ToolTips", "HDROptionsWindow GammaConversion",
                            "HDROptionsWindow Compression", "HDROptionsWindow Undo", "HDROptionsWindow Previewsize"})
        text += Tr(key);
    return text;
}

// Records the texts of the message boxes answered through the modal seam.
struct MessageRecorder {
    // Holds only the texts of QMessageBox dialogs, in the order they appeared. Other dialogs are
    // rejected as well but leave no entry. Tests clear the list between cases when they want the
    // messages of a single step.
    QStringList texts;
    MessageRecorder()
    {
        // The handler captures this, so the recorder has to stay in scope, at the same address,
        // for as long as the test can raise a dialog. Each dialog gets reject(), so every warning
        // is answered as if the user had dismissed it.
        GUI::SetModalAnswer([this](QDialog* d) {
            if (auto* box = qobject_cast<QMessageBox*>(d)) texts << box->text();
            d->reject();
        });
    }
};

}  // namespace

using SettingsWindowTest = SettingsFixture;

TEST_F(SettingsWindowTest, HelpTextFollowsTheTab)
{
    HDROptionsWindow& w = Window();
    // Tab 2 and a foreign dock text are set before show(), so the checks below pass only if show()
    // itself goes back to tab 0 and puts the program help into the dock.
    w.m_pTabWidget->setCurrentIndex(2);
    m_frame.infoHtml = "<p>dock</p>";
    w.show();
    EXPECT_EQ(w.m_pTabWidget->currentIndex(), 0);
    EXPECT_EQ(m_frame.infoHtml, ProgramHelp());
    EXPECT_FALSE(w.m_pApplyButton->isEnabled());
    EXPECT_FALSE(w.IsApplied());

    // Indexed by tab number: expected[2] is the text for tab 2.
    const QString expected[5] = {ProgramHelp(), Tr("HDROptionsWindow Export"), Tr("HDROptionsWindow Berechnung"),
                                 Tr("HDROptionsWindow Fileformat"), Tr("HDROptionsWindow Automatics")};
    // Tab 0 is already current here, and QTabWidget signals only a real change of index. Starting
    // at 1 and ending at 0 therefore makes each of the five steps a genuine switch.
    for (int i : {1, 2, 3, 4, 0}) {
        w.m_pTabWidget->setCurrentIndex(i);
        EXPECT_EQ(m_frame.infoHtml, expected[i]) << i;
        // The pane is compared as plain text, so differences in markup do not count, while the
        // dock text above has to match literally.
        EXPECT_EQ(QTextDocumentFragment::fromHtml(w.HelpPaneHtml()).toPlainText(),
                  QTextDocumentFragment::fromHtml(expected[i]).toPlainText())
            << i;
    }
    w.close();
}

// Reads the .qm files directly through a local translator that is never installed, so the result
// does not depend on the language the test program runs in.
TEST_F(SettingsWindowTest, HelpAndTooltipKeysHaveWordingInTheShippedTranslations)
{
    for (const char* locale : {"en_GB", "de_DE"}) {
        QTranslator translator;
        // A failed load ends the test at once; otherwise every key below would be reported as
        // missing too.
        ASSERT_TRUE(translator.load(COptions::TranslationsFolder() + "/hdrquorbel_" + locale + ".qm")) << locale;
        for (const char* key : {"HDROptionsWindow Programm", "HDROptionsWindow ToolTips",
                                "HDROptionsWindow GammaConversion", "HDROptionsWindow Compression",
                                "HDROptionsWindow Undo", "HDROptionsWindow Previewsize", "HDROptionsWindow Export",
                                "HDROptionsWindow Berechnung",
                                "HDROptionsWindow Fileformat", "HDROptionsWindow Automatics", "Warnung CalcOptions",
                                "Tooltip Abtastrate low", "m_pQualitySlider", "PATH_PROJECTS", "EXTERNAL_EDITOR",
                                "Groupbox ToolTips", "Tooltip HDR Gamma Wert"}) {
            // QTranslator::translate gives an empty string for a key it lacks, without the
            // fallback to the key that Tr() has. The first check finds missing entries, the second
            // those whose wording is just the key again.
            const QString text = translator.translate("HDROptionsWindow", key);
            EXPECT_FALSE(text.isEmpty()) << locale << " " << key;
            EXPECT_NE(text, QString(key)) << locale << " " << key;
        }
    }
}

// One way of closing the window. The name becomes the last part of the test name, so it must be
// unique and made of characters GoogleTest accepts there.
struct SCloseCase {
    const char* name;
    std::function<void(HDROptionsWindow&)> close;
};

class SettingsCloseTest : public SettingsFixture, public ::testing::WithParamInterface<SCloseCase> {};

// Runs once per entry of kCloseCases. Whichever way the window goes away, the dock must show again
// what it showed before show().
TEST_P(SettingsCloseTest, InfoDockGetsItsTextBack)
{
    HDROptionsWindow& w = Window();
    m_frame.infoHtml = "<p>before</p>";
    w.show();
    // Proves that show() replaced the dock text. Without this the last comparison would also hold
    // for a window that never touched the dock.
    ASSERT_NE(m_frame.infoHtml, "<p>before</p>");
    GetParam().close(w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(m_frame.infoHtml, "<p>before</p>");
}

// A new way to close the window needs only a further row here. The lambdas capture nothing and
// work on the window that the test passes in.
const SCloseCase kCloseCases[] = {
    {"Ok", [](HDROptionsWindow& w) { w.m_pOkButton->click(); }},
    {"Abbrechen", [](HDROptionsWindow& w) { w.m_pCancelButton->click(); }},
    {"Escape", [](HDROptionsWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    {"CloseButton", [](HDROptionsWindow& w) { w.close(); }},
    {"CloseControlled", [](HDROptionsWindow& w) { w.CloseControlled(); }},
};

// The generator replaces the numeric suffix by the name of the case, which gives
// Ways/SettingsCloseTest.InfoDockGetsItsTextBack/Ok for the first row.
INSTANTIATE_TEST_SUITE_P(Ways, SettingsCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<SCloseCase>& info) { return info.param.name; });

// Three rounds on one check box, each starting from the state the round before left: Cancel drops
// the edit, Ok stores it, and a plain close() keeps it in the control without storing it.
TEST_F(SettingsWindowTest, OkAppliesAndCancelReadsTheFileBack)
{
    HDROptionsWindow& w = Window();
    w.show();
    // The box starts unticked, so this click ticks it. After Cancel it has to be unticked again,
    // as the stored state says.
    w.m_pFFpngInterlaceCheckBox->click();
    EXPECT_TRUE(w.m_pApplyButton->isEnabled());
    w.m_pCancelButton->click();
    EXPECT_FALSE(w.m_pFFpngInterlaceCheckBox->isChecked());
    EXPECT_FALSE(w.IsApplied());

    w.show();
    w.m_pFFpngInterlaceCheckBox->click();
    w.m_pOkButton->click();
    EXPECT_TRUE(w.IsApplied());
    // A QSettings object opened on the same INI file shows what was really stored, not what the
    // control displays. A bool is written there as the text "true".
    EXPECT_EQ(QSettings(IniPath(), QSettings::IniFormat).value("fileformat/m_pFFpngInterlaceCheckBox").toString(),
              "true");

    // Closed another way, unapplied edits stay in the controls.
    w.show();
    // Ok left the applied flag set in the round before, so show() has to clear it for the new
    // session.
    EXPECT_FALSE(w.IsApplied());
    w.m_pFFpngInterlaceCheckBox->click();
    w.close();
    // The file still says "true" from the Ok round. Reading it back on close() would tick the box
    // again, so an unticked box shows that the edit survived.
    EXPECT_FALSE(w.m_pFFpngInterlaceCheckBox->isChecked());
    EXPECT_FALSE(w.IsApplied());
}

TEST_F(SettingsWindowTest, PrefixAndSuffixAreFilteredAndShownAsAnExampleName)
{
    HDROptionsWindow& w = Window();
    w.show();
    // Prefix and suffix are UTF-8 literals, format is an index into the export format list, and
    // label is the complete rich text of the example.
    struct SCase {
        const char* prefix;
        const char* suffix;
        int format;
        const char* cleanedPrefix;
        QString label;
    };
    // An underscore joins prefix and suffix to the name only when they are not empty. In the third
    // row each of the four characters of the prefix turns into an underscore and the joining one
    // follows, hence five in the label. Suffixes keep their blanks, brackets and signs.
    const SCase cases[] = {
        {"a/b.c", "", 2, "a_b_c", "-> <b>a_b_c_" + Tr("Dateiname") + ".tiff</b>"},
        {"", "x y(1)", 0, "", "-> <b>" + Tr("Dateiname") + "_x y(1).tif</b>"},
        {"..\\ä", "+-", 1, "____", "-> <b>_____" + Tr("Dateiname") + "_+-.jpg</b>"},
    };
    for (const SCase& c : cases) {
        // The format decides the extension in the label: index 0 gives .tif, 1 gives .jpg and 2
        // gives .tiff.
        w.m_pExportFormatComboBox->setCurrentIndex(c.format);
        w.m_pSuffixEdit->clear();
        QTest::keyClicks(w.m_pSuffixEdit, QString::fromUtf8(c.suffix));
        w.m_pPrefixEdit->clear();
        // The umlaut takes two bytes in UTF-8 but one in Latin-1, so the comparison below fails
        // for that row and its prefix goes in through insert() in one piece.
        const QString typed = QString::fromUtf8(c.prefix);
        // Typed where the test keyboard has the keys, pasted otherwise.
        if (typed.toLatin1() == QByteArray(c.prefix) && !typed.contains(QChar(0xE4)))
            QTest::keyClicks(w.m_pPrefixEdit, typed);
        else
            w.m_pPrefixEdit->insert(typed);
        EXPECT_EQ(w.m_pPrefixEdit->text(), QString::fromUtf8(c.cleanedPrefix)) << c.prefix;
        EXPECT_EQ(w.m_pExampleNameLabel->text(), c.label) << c.prefix;
    }
    // The export page is not the visible tab: ask for the widgets' own state.
    EXPECT_FALSE(w.m_pPrefixEdit->isHidden());
    // The first click hides all five widgets of the name pattern, the second brings them back; the
    // example label is checked for the return.
    w.m_pUseOriginalPathCheckBox->click();
    for (QWidget* widget : std::initializer_list<QWidget*>{w.m_pPrefixLabel, w.m_pPrefixEdit, w.m_pSuffixLabel,
                                                            w.m_pSuffixEdit, w.m_pExampleNameLabel})
        EXPECT_TRUE(widget->isHidden());
    w.m_pUseOriginalPathCheckBox->click();
    EXPECT_FALSE(w.m_pExampleNameLabel->isHidden());
    w.close();
}

// The boxes behave like radio buttons with a fallback: unticking the selected one selects entry 0,
// so there is never a state without a selection.
TEST_F(SettingsWindowTest, ExactlyOneExternalProgramStaysTicked)
{
    HDROptionsWindow& w = Window();
    struct SCase {
        int clicked;
        unsigned selected;
    };
    // The order matters, as each click acts on the result of the one before. The second click on 2
    // unticks it and the choice falls to 0; the last click on 0 would untick it, yet 0 stays
    // selected.
    const SCase cases[] = {{2, 2}, {2, 0}, {3, 3}, {1, 1}, {0, 0}, {0, 0}};
    for (const SCase& c : cases) {
        w.m_pExternalCheckBoxes[c.clicked]->click();
        EXPECT_EQ(w.ExternalIndex(), c.selected) << c.clicked;
        for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(w.m_pExternalCheckBoxes[i]->isChecked(), i == c.selected);
    }
}

// When the user moves one weight, the other two share what is left of 100 in the ratio they had
// before.
TEST_F(SettingsWindowTest, LuminanceSlidersKeepTheirSumAtOne)
{
    HDROptionsWindow& w = Window();
    // The sliders are locked in automatic mode, so it is switched off first; the assertion below
    // stops the test if they stay locked.
    w.SetLuminanceAutoMode(false, false);
    ASSERT_TRUE(w.m_pLuminanceRSlider->isEnabled());
    struct SCase {
        int r, g, b;
        // A pointer to member lets a row name the slider to move; it is bound to the window with
        // w.*(c.moved) further down.
        HDRSlider* HDROptionsWindow::* moved;
        int to;
        int expected[3];
    };
    // Slider values are hundredths. In the last row G goes to 60 and leaves 40 for R and B, which
    // stood at 10 and 40, so they get 8 and 32. With R at 100 nothing is left and both others drop
    // to 0.
    const SCase cases[] = {
        // R leaves 0.8, split 3 : 1 between G and B.
        {40, 30, 10, &HDROptionsWindow::m_pLuminanceRSlider, 20, {20, 60, 20}},
        // Both others at 0: equal shares.
        {40, 0, 0, &HDROptionsWindow::m_pLuminanceRSlider, 60, {60, 20, 20}},
        {20, 30, 10, &HDROptionsWindow::m_pLuminanceRSlider, 100, {100, 0, 0}},
        {30, 30, 40, &HDROptionsWindow::m_pLuminanceBSlider, 50, {25, 25, 50}},
        {10, 50, 40, &HDROptionsWindow::m_pLuminanceGSlider, 60, {8, 60, 32}},
    };
    for (const SCase& c : cases) {
        // Choosing a preset overwrites the sliders, so it comes before the start values. Entry 2
        // also makes the later jump to entry 0, the user's own weights, visible.
        w.m_pLuminancePresetsComboBox->setCurrentIndex(2);
        // The start values need not add up to 100: the first row has 40 + 30 + 10 = 80.
        // SetValueInt must leave the other two sliders alone, and only UserMove sets off the
        // sharing.
        w.m_pLuminanceRSlider->SetValueInt(c.r);
        w.m_pLuminanceGSlider->SetValueInt(c.g);
        w.m_pLuminanceBSlider->SetValueInt(c.b);
        UserMove(w.*(c.moved), c.to);
        EXPECT_EQ(w.m_pLuminancePresetsComboBox->currentIndex(), 0);
        const int values[3] = {w.m_pLuminanceRSlider->GetValueInt(), w.m_pLuminanceGSlider->GetValueInt(),
                               w.m_pLuminanceBSlider->GetValueInt()};
        // One step of tolerance per slider, and one for the sum below, covers the rounding to
        // whole steps.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(values[i], c.expected[i], 1) << c.r << " " << c.to << " " << i;
        EXPECT_NEAR(values[0] + values[1] + values[2], 100, 1);
    }
}

TEST_F(SettingsWindowTest, LuminancePresetsAndAutoMode)
{
    HDROptionsWindow& w = Window();
    w.SetLuminanceAutoMode(false, false);
    EXPECT_TRUE(w.m_pLuminancePresetsComboBox->isEnabled());
    EXPECT_FALSE(w.m_pLuminancePerPixelCheckBox->isEnabled());
    struct SCase {
        int index;
        int values[3];
    };
    // Weights as far as the slider steps allow; "Benutzer" changes nothing.
    const SCase cases[] = {{3, {21, 72, 7}}, {0, {21, 72, 7}}, {2, {30, 59, 11}}, {1, {33, 33, 33}}};
    for (const SCase& c : cases) {
        w.m_pLuminancePresetsComboBox->setCurrentIndex(c.index);
        EXPECT_EQ(w.m_pLuminanceRSlider->GetValueInt(), c.values[0]) << c.index;
        EXPECT_EQ(w.m_pLuminanceGSlider->GetValueInt(), c.values[1]) << c.index;
        EXPECT_EQ(w.m_pLuminanceBSlider->GetValueInt(), c.values[2]) << c.index;
    }
    // Entry 3 puts G at 72, so the 33 checked below can only come from automatic mode switching to
    // entry 1 by itself.
    w.m_pLuminancePresetsComboBox->setCurrentIndex(3);
    w.SetLuminanceAutoMode(true, false);
    EXPECT_EQ(w.m_pLuminancePresetsComboBox->currentIndex(), 1);
    EXPECT_EQ(w.m_pLuminanceGSlider->GetValueInt(), 33);
    for (QWidget* widget : std::initializer_list<QWidget*>{w.m_pLuminancePresetsComboBox, w.m_pLuminanceRSlider,
                                                            w.m_pLuminanceGSlider, w.m_pLuminanceBSlider,
                                                            w.m_pLuminanceColorLabel, w.m_pLuminanceGrayLabel})
        EXPECT_FALSE(widget->isEnabled());
    // The per-pixel box is enabled exactly when the manual controls are not; before automatic mode
    // was switched on it was disabled.
    EXPECT_TRUE(w.m_pLuminancePerPixelCheckBox->isEnabled());
    EXPECT_TRUE(w.m_pLuminanceAutoCheckBox->isHidden());
    EXPECT_FALSE(w.m_pLuminanceGrayLabel->pixmap().isNull());
    EXPECT_EQ(w.m_pLuminanceColorLabel->pixmap().size(), QSize(101, 101));
    // The colour circle is coloured, its rendering with the weights grey.
    const QImage colour = w.m_pLuminanceColorLabel->pixmap().toImage();
    const QImage grey = w.m_pLuminanceGrayLabel->pixmap().toImage();
    // Every fifth pixel from 0 to 100 is sampled, which makes 21 per axis and 441 in all.
    int coloured = 0, greyOnly = 0;
    for (int y = 0; y < 101; y += 5)
        for (int x = 0; x < 101; x += 5) {
            const QColor c = colour.pixelColor(x, y);
            const QColor g = grey.pixelColor(x, y);
            if (c.saturation() > 128) ++coloured;
            if (g.red() == g.green() && g.green() == g.blue()) ++greyOnly;
        }
    // Only a minimum of strongly coloured samples is asked for, since not every point of the
    // square picture need be saturated. Grey has to hold for all 441 samples.
    EXPECT_GT(coloured, 50);
    EXPECT_EQ(greyOnly, 21 * 21);
}

// The kernel picture grows with the quality slider, from 40 pixels at 1 to 95 at 200, while the
// picture for the optimise slider has a fixed size of 101 by 51.
TEST_F(SettingsWindowTest, KernelPreviewSizeFollowsTheQuality)
{
    HDROptionsWindow& w = Window();
    struct SCase {
        int quality;
        QSize size;
    };
    const SCase cases[] = {{1, QSize(40, 40)}, {200, QSize(95, 95)}, {100, QSize(68, 68)}};
    for (const SCase& c : cases) {
        // Moves to another value first, so the next line is a real change even if the slider
        // already stands at the wanted quality. For quality 1 the detour is 2, for the others 1.
        UserMove(w.m_pQualitySlider, c.quality == 1 ? 2 : 1);
        UserMove(w.m_pQualitySlider, c.quality);
        EXPECT_EQ(w.m_pQualityLabel->pixmap().size(), c.size) << c.quality;
    }
    EXPECT_EQ(w.m_pOptimizeLabel->pixmap().size(), QSize(101, 51));
    const QImage before = w.m_pOptimizeLabel->pixmap().toImage();
    UserMove(w.m_pOptimizeSlider, 80);
    // QImage compares pixel contents, so this fails if the picture is merely painted again with
    // the same result.
    EXPECT_NE(w.m_pOptimizeLabel->pixmap().toImage(), before);
    // Previews push nothing: the engine keeps the applied quality.
    EXPECT_NEAR(MP_UI_GetCalculationQuality(), 0.5003f, 1e-4f);
}

// Clicks change only the window. The engine keeps 0.65 through all four cases and takes the new
// rate when the settings are applied.
TEST_F(SettingsWindowTest, SampleRateButtonsActAsOneGroupAndWarnAtTheHighStages)
{
    HDROptionsWindow& w = Window();
    MessageRecorder messages;
    struct SCase {
        int clicked;
        const char* warning;
    };
    // Indexes count from 0 while the messages count from 1, so button 5 warns about stage 6 and
    // button 4 about stage 5.
    const SCase cases[] = {{2, nullptr}, {5, "Achtung: Abtastdichte Stufe 6"}, {4, "Achtung: Abtastdichte Stufe 5"},
                           {0, nullptr}};
    for (const SCase& c : cases) {
        messages.texts.clear();
        w.m_pSampleRateButtons[c.clicked]->click();
        // The recorder rejects the warning, and the clicked button must stay selected all the
        // same: the message informs and does not ask.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(w.m_pSampleRateButtons[i]->isChecked(), i == c.clicked);
        if (c.warning)
            EXPECT_EQ(messages.texts, QStringList{Tr(c.warning)});
        else
            EXPECT_TRUE(messages.texts.isEmpty());
        EXPECT_FLOAT_EQ(MP_UI_GetKernelSampleRate(), 0.65f);
    }
    // Button 0 was clicked last, so applying moves the engine from 0.65 to 0.45.
    w.applyClicked();
    EXPECT_FLOAT_EQ(MP_UI_GetKernelSampleRate(), 0.45f);
}

// At most one of the two buttons is down, and the size can be typed only while neither is.
TEST_F(SettingsWindowTest, PreviewButtonsExcludeEachOther)
{
    HDROptionsWindow& w = Window();
    struct SCase {
        QPushButton* HDROptionsWindow::* clicked;
        bool fast, exact, spinEnabled;
    };
    // The rows build on each other: the second click releases the 1:1 button by pressing the fast
    // one, and the third releases the fast one, which frees the spin box.
    const SCase cases[] = {
        {&HDROptionsWindow::m_pPreview11Button, false, true, false},
        {&HDROptionsWindow::m_pPreviewFastButton, true, false, false},
        {&HDROptionsWindow::m_pPreviewFastButton, false, false, true},
    };
    for (const SCase& c : cases) {
        (w.*(c.clicked))->click();
        EXPECT_EQ(w.m_pPreviewFastButton->isChecked(), c.fast);
        EXPECT_EQ(w.m_pPreview11Button->isChecked(), c.exact);
        EXPECT_EQ(w.m_pPreviewSizeSpinBox->isEnabled(), c.spinEnabled);
    }
}

TEST_F(SettingsWindowTest, DefaultButtonResetsTheVisibleTabOnly)
{
    HDROptionsWindow& w = Window();
    w.show();
    // Moves at least one control of every tab away from its default. It runs before each case
    // because the case before has put one tab back.
    auto change = [&w] {
        w.m_pFFtifCompressionComboBox->setCurrentIndex(0);
        w.m_pFFjpgProgressiveCheckBox->setChecked(true);
        w.m_pFFjpgQualitySlider->SetValueInt(40);
        w.m_pAutoPOIFullsizeCheckBox->setChecked(true);
        w.m_pQualitySlider->SetValueInt(7);
        w.m_pGammaSpinBox->setValue(4.0);
        w.m_pPrefixEdit->setText("p");
    };
    // Each flag says whether the controls of that group should be back at their defaults once the
    // tab has been reset.
    struct SCase {
        int tab;
        bool fileFormat, automatics, calculation, program, exportPage;
    };
    const SCase cases[] = {
        {3, true, false, false, false, false}, {4, false, true, false, false, false},
        {2, false, false, true, false, false}, {0, false, false, false, true, false},
        {1, false, false, false, false, true},
    };
    for (const SCase& c : cases) {
        change();
        w.m_pTabWidget->setCurrentIndex(c.tab);
        // The changes may have enabled Apply already, so it is switched off by hand to show that
        // the reset itself counts as a change.
        w.m_pApplyButton->setEnabled(false);
        w.m_pDefaultButton->click();
        // Comparing "is at its default" with the flag tests both directions: the visible tab must
        // be reset, and with a false flag the control must still hold the changed value.
        EXPECT_EQ(w.m_pFFtifCompressionComboBox->currentIndex() == 3, c.fileFormat) << c.tab;
        EXPECT_EQ(!w.m_pFFjpgProgressiveCheckBox->isChecked(), c.fileFormat) << c.tab;
        EXPECT_EQ(w.m_pFFjpgQualitySlider->GetValueInt() == 95, c.fileFormat) << c.tab;
        EXPECT_EQ(!w.m_pAutoPOIFullsizeCheckBox->isChecked(), c.automatics) << c.tab;
        EXPECT_EQ(w.m_pQualitySlider->GetValueInt() == 100, c.calculation) << c.tab;
        EXPECT_EQ(w.m_pGammaSpinBox->value() == 2.2, c.program) << c.tab;
        EXPECT_EQ(w.m_pPrefixEdit->text().isEmpty(), c.exportPage) << c.tab;
        EXPECT_TRUE(w.m_pApplyButton->isEnabled());
    }
    w.close();
}

// Counts the messages over one session, so the list is not cleared in between.
TEST_F(SettingsWindowTest, LanguageWarningOncePerChange)
{
    HDROptionsWindow& w = Window();
    ASSERT_GE(w.m_pLanguageComboBox->count(), 2) << "translations of de_DE and en_GB are installed with the build";
    EXPECT_EQ(w.m_pLanguageComboBox->itemData(0).toString(), "de_DE");
    EXPECT_EQ(w.m_pLanguageComboBox->itemText(0), Tr("Deutsch"));
    EXPECT_EQ(w.m_pLanguageComboBox->currentIndex(), 0);
    MessageRecorder messages;
    w.show();
    w.m_pLanguageComboBox->setCurrentIndex(1);
    EXPECT_EQ(messages.texts, QStringList{Tr("Erfordert einen Neustart des Programms.")});
    w.m_pCancelButton->click();
    EXPECT_EQ(w.m_pLanguageComboBox->currentIndex(), 0);
    // Cancel moves the list from entry 1 back to 0, which is a language change again and brings
    // the second message.
    EXPECT_EQ(messages.texts.size(), 2);
    // Unrelated changes warn about nothing.
    w.m_pGammaViewCheckBox->click();
    EXPECT_EQ(messages.texts.size(), 2);
}

// The locale goes into a language file of its own and must not turn up in the general settings
// file.
TEST_F(SettingsWindowTest, LanguageAppliedThroughTheLanguageFile)
{
    HDROptionsWindow& w = Window();
    ASSERT_GE(w.m_pLanguageComboBox->count(), 2);
    MessageRecorder messages;
    w.m_pLanguageComboBox->setCurrentIndex(1);
    w.applyClicked();
    // What is stored is the locale code kept as item data, not the name shown in the list.
    EXPECT_EQ(QSettings(COptions::LanguageIniPath(), QSettings::IniFormat).value("locale").toString(),
              w.m_pLanguageComboBox->itemData(1).toString());
    // All keys are joined into one string, so a key in any group that contains "locale" would be
    // found.
    EXPECT_FALSE(QSettings(IniPath(), QSettings::IniFormat).allKeys().join(",").contains("locale"));
}

TEST_F(SettingsWindowTest, ApplyKeepsARunningLanguageTheListLacks)
{
    // Italian runs, but only the German and English translations are
    // installed: the list cannot show it, and applying other settings keeps
    // the stored language.
    COptions::getInstance()->m_sLocale = "it_IT";
    // With the file gone beforehand, its absence after applying proves that nothing was written.
    // Entry 0 is only what the list shows for want of Italian and must not be taken for a choice.
    QFile::remove(COptions::LanguageIniPath());
    HDROptionsWindow& w = Window();
    EXPECT_EQ(w.m_pLanguageComboBox->currentIndex(), 0);
    w.applyClicked();
    EXPECT_FALSE(QFile::exists(COptions::LanguageIniPath()));
    EXPECT_EQ(COptions::getInstance()->m_sLocale, "it_IT");
}

// Sizes in gigabytes: the volume as reported, then the upper limit and the first value expected in
// the spin box. A total of -1 stands for a volume whose size is unknown.
struct SDiskCase {
    const char* name;
    double total;
    double maximum;
    double value;
};

class SettingsFreeSpaceTest : public SettingsFixture, public ::testing::WithParamInterface<SDiskCase> {};

TEST_P(SettingsFreeSpaceTest, RangeAndFirstValueFollowTheVolume)
{
    // Has to be set before Window(), because the range and the first value are expected to be
    // there as soon as the window is.
    SettingsTest::g_diskTotal = GetParam().total;
    HDROptionsWindow& w = Window();
    EXPECT_DOUBLE_EQ(w.m_pUndoSafetyMemSpinBox->minimum(), 1.0);
    EXPECT_DOUBLE_EQ(w.m_pUndoSafetyMemSpinBox->maximum(), GetParam().maximum);
    EXPECT_DOUBLE_EQ(w.m_pUndoSafetyMemSpinBox->value(), GetParam().value);
    // Nothing is applied in this test, so the first value must have been written to the file
    // without any action by the user.
    EXPECT_DOUBLE_EQ(QSettings(IniPath(), QSettings::IniFormat).value("compression/undosafetymem").toDouble(),
                     GetParam().value);
}

// For 2000 the first value is 200, a tenth. A tenth of 5 would be 0.5, below the minimum of 1, so
// 1 is expected. With an unknown size both limits are 1 and leave no other value.
const SDiskCase kDiskCases[] = {
    {"Volume2000GB", 2000.0, 2000.0, 200.0},
    {"Volume5GB", 5.0, 5.0, 1.0},
    {"Unknown", -1.0, 1.0, 1.0},
};

INSTANTIATE_TEST_SUITE_P(Volumes, SettingsFreeSpaceTest, ::testing::ValuesIn(kDiskCases),
                         [](const ::testing::TestParamInfo<SDiskCase>& info) { return info.param.name; });

TEST_F(SettingsWindowTest, FolderPickerFillsTheRowThatAsked)
{
    HDROptionsWindow& w = Window();
    QString answer = m_home.path();
    GUI::SFileDialogRequest asked;
    // Both variables are captured by reference: asked shows the latest request, and changing
    // answer changes what the next click gets.
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
        asked = r;
        return answer;
    });
    // The current text of the row is where the dialog has to start.
    w.m_pPathEdits[3]->setText("/start");
    w.m_pPathButtons[3]->click();
    EXPECT_EQ(asked.m_eKind, GUI::SFileDialogRequest::eExistingDirectory);
    EXPECT_EQ(asked.m_sCaption, Tr("Pfad auswählen"));
    EXPECT_EQ(asked.m_sDirectory, "/start");
    EXPECT_EQ(w.m_pPathEdits[3]->text(), m_home.path());
    // An empty answer stands for a cancelled dialog, and the row must keep the folder chosen
    // before.
    answer.clear();
    w.m_pPathButtons[3]->click();
    EXPECT_EQ(w.m_pPathEdits[3]->text(), m_home.path());
    // An empty row opens the home folder.
    w.m_pPathEdits[1]->clear();
    // The answer is still empty here, so this checks the start folder of an empty row and the
    // cancelled choice together.
    w.m_pPathButtons[1]->click();
    EXPECT_EQ(asked.m_sDirectory, QDir::homePath());
    EXPECT_TRUE(w.m_pPathEdits[1]->text().isEmpty()) << "a cancelled choice leaves the row empty";
}

// Accepted are a desktop file with an Exec line, stored by its file name alone, and an executable
// without a blank in its path, stored with the full path. Everything else brings the warning and
// leaves the field as it was.
TEST_F(SettingsWindowTest, ProgramPickerTakesOnlyPlainIdentifiers)
{
    HDROptionsWindow& w = Window();
    const QString dir = m_home.path() + "/apps/";
    QDir().mkpath(dir);
    // Creates a file in the apps folder and returns its full path. The execute bit is added to the
    // permissions the file already has.
    auto write = [&](const QString& name, const QByteArray& text, bool executable) {
        QFile f(dir + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner);
        return dir + name;
    };
    const QString desktop = write("org.example.Paint.desktop", "[Desktop Entry]\nName=Paint\nExec=paint %F\n", false);
    const QString noExec = write("broken.desktop", "[Desktop Entry]\nName=Broken\n", false);
    const QString tool = write("mytool", "#!/bin/sh\n", true);
    // Executable like mytool, so only the blank in its name can be the reason for refusing it.
    const QString spaced = write("my tool", "#!/bin/sh\n", true);
    const QString plain = write("notes.txt", "text", false);

    struct SCase {
        QString chosen;
        QString field;  // empty: unchanged with the warning
    };
    const SCase cases[] = {
        {desktop, "org.example.Paint.desktop"}, {tool, tool}, {noExec, ""}, {spaced, ""}, {plain, ""},
    };
    MessageRecorder messages;
    QString answer;
    // The handler checks the request and returns the current answer, which the loop sets before
    // each click.
    GUI::SetFileDialogAnswer([&](const GUI::SFileDialogRequest& r) {
        EXPECT_EQ(r.m_eKind, GUI::SFileDialogRequest::eOpenFileName);
        EXPECT_EQ(r.m_sCaption, Tr("Programm auswählen"));
        return answer;
    });
    for (const SCase& c : cases) {
        // A known text in the field tells "left unchanged" apart from "emptied".
        w.m_pExternalEdits[2]->setText("before");
        messages.texts.clear();
        answer = c.chosen;
        w.m_pExternalButtons[2]->click();
        if (c.field.isEmpty()) {
            EXPECT_EQ(w.m_pExternalEdits[2]->text(), "before") << qPrintable(c.chosen);
            EXPECT_EQ(messages.texts, QStringList{Tr("BundleIndentifier nicht gefuneden")}) << qPrintable(c.chosen);
        } else {
            EXPECT_EQ(w.m_pExternalEdits[2]->text(), c.field);
            EXPECT_TRUE(messages.texts.isEmpty());
        }
    }
    // Cancelled: nothing changes, nothing is shown.
    answer.clear();
    messages.texts.clear();
    w.m_pExternalButtons[2]->click();
    EXPECT_EQ(w.m_pExternalEdits[2]->text(), "before");
    EXPECT_TRUE(messages.texts.isEmpty());
}

// Checks the window as built, without showing it. That is why the groups are tested with
// isHidden(), which reports a widget's own state.
TEST_F(SettingsWindowTest, PagesCarryTheirNamesAndTooltips)
{
    HDROptionsWindow& w = Window();
    EXPECT_EQ(w.m_pTabWidget->objectName(), "options_programm_tab");
    // Titles and names follow the tab index; the first two pages share one object name.
    const char* titles[5] = {"Programm", "Export", "Berechnung", "Speicherformate", "Automatiken"};
    const char* names[5] = {"properties_program", "properties_program", "properties_calc", "properties_fileformat",
                            "properties_automatics"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.m_pTabWidget->tabText(i), Tr(titles[i]));
        EXPECT_EQ(w.m_pTabWidget->widget(i)->objectName(), names[i]);
    }
    // Rows 0 to 3 explain themselves by tooltip and row 4 does not; of the external programs only
    // the first row has one.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(w.m_pPathEdits[i]->toolTip().isEmpty()) << i;
    EXPECT_TRUE(w.m_pPathEdits[4]->toolTip().isEmpty());
    EXPECT_FALSE(w.m_pExternalEdits[0]->toolTip().isEmpty());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(w.m_pExternalEdits[i]->toolTip().isEmpty());
    EXPECT_TRUE(w.m_pPathButtons[0]->isFlat());
    EXPECT_FALSE(w.m_pExternalButtons[0]->isFlat());
    EXPECT_EQ(w.m_pSampleRateButtons[0]->toolTip(), w.m_pSampleRateButtons[5]->toolTip());
    EXPECT_TRUE(w.m_pOpenCLGroup->isHidden());
    // The title tells that OpenCL is not available even though the group stays hidden.
    EXPECT_EQ(w.m_pOpenCLGroup->title(), Tr("GPU Beschleunigung") + " (" + Tr("OpenCL nicht verfügbar") + ")");
    EXPECT_TRUE(w.m_pTM3dGroup->isHidden());
    EXPECT_TRUE(w.m_pOkButton->hasFocus() || !w.isVisible());
}

// The installed codes are deliberately in another order than the expected entries, so a list in
// plain installation order would fail. data and texts run in parallel.
struct SLanguageCase {
    const char* name;
    QStringList installed;  // translations present in the installation
    QStringList data;       // the list's entries
    QStringList texts;
};

class SettingsLanguageListTest : public SettingsFixture, public ::testing::WithParamInterface<SLanguageCase> {};

TEST_P(SettingsLanguageListTest, ListsTheLoadableLanguagesInTableOrder)
{
    QTemporaryDir app;
    ASSERT_TRUE(app.isValid());
    // Looked up before HDRQ_APP_DIR is redirected, so that the copies come from the real
    // translations folder.
    const QString shipped = COptions::TranslationsFolder() + "/hdrquorbel_en_GB.qm";
    ASSERT_TRUE(QFile::exists(shipped));
    QDir().mkpath(app.path() + "/translations");
    // The same English file is copied under every locale name. The list depends on which files can
    // be loaded, not on their wording.
    for (const QString& locale : GetParam().installed)
        ASSERT_TRUE(QFile::copy(shipped, app.path() + "/translations/hdrquorbel_" + locale + ".qm"));
    // The variable is redirected only while the window is built and put back straight after, so
    // later tests do not look into the temporary folder. The list must therefore be complete once
    // Window() returns.
    const QByteArray saved = qgetenv("HDRQ_APP_DIR");
    qputenv("HDRQ_APP_DIR", QFile::encodeName(app.path()));
    HDROptionsWindow& w = Window();
    qputenv("HDRQ_APP_DIR", saved);
    QStringList data, texts;
    for (int i = 0; i < w.m_pLanguageComboBox->count(); ++i) {
        data << w.m_pLanguageComboBox->itemData(i).toString();
        texts << w.m_pLanguageComboBox->itemText(i);
    }
    EXPECT_EQ(data, GetParam().data);
    EXPECT_EQ(texts, GetParam().texts);
}

// Without any translation the list still offers one entry, en_GB. The third case fixes the full
// order of all six languages.
const SLanguageCase kLanguageCases[] = {
    {"GermanAndFrench", {"fr_FR", "de_DE"}, {"de_DE", "fr_FR"}, {"Deutsch", "French"}},
    {"NoTranslation", {}, {"en_GB"}, {"English GB"}},
    {"AllSix",
     {"es_ES", "it_IT", "fr_FR", "en_US", "en_GB", "de_DE"},
     {"de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES"},
     {"Deutsch", "English GB", "English US", "French", "Italian", "Espanol"}},
};

INSTANTIATE_TEST_SUITE_P(Installations, SettingsLanguageListTest, ::testing::ValuesIn(kLanguageCases),
                         [](const ::testing::TestParamInfo<SLanguageCase>& info) { return info.param.name; });
