// The welcome and about windows, the main window's links and its title.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>
#include <QTextBrowser>
#include <QTranslator>

#include "BracketFiles.h"
#include "MainWindowTestUtil.h"
#include "core/MP_math.h"
#include "exposureseries.h"
#include "hdraboutwindow.h"
#include "hdricons.h"
#include "hdrwelcomewindow.h"
#include "rawsettings.h"

namespace {

// Translations given per test: "context|source" → text (an empty text is a
// translation to nothing).
class MapTranslator : public QTranslator {
public:
    // The disambiguation and the number are ignored, so a test's key is just context and source
    // text.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        const QString key = QString::fromUtf8(context) + "|" + QString::fromUtf8(source);
        // A null string means "not found": Qt then asks the next translator and in the end falls
        // back to the source text.
        if (!m_map.contains(key)) return QString();
        const QString text = m_map.value(key);
        // An empty but non-null string counts as a found translation, so the text really becomes
        // empty. A null string from the map would bring the source text back.
        return text.isEmpty() ? QStringLiteral("") : text;
    }
    // A QTranslator that has loaded no file reports itself empty, and installTranslator() then
    // returns false and sends no language change event.
    bool isEmpty() const override { return false; }
    QHash<QString, QString> m_map;
};

// Adds translations, the link file and a recorder for opened URLs to the main window fixture. The
// translator and the URL opener apply to the whole process, so TearDown takes both back.
class LinksTest : public MainWindowFixture {
protected:
    void TearDown() override
    {
        // The application keeps only a pointer to the translator, so it is removed while the
        // member still exists. For a test without translations the call just returns false.
        QCoreApplication::removeTranslator(&m_translator);
        GUI::SetUrlOpener({});
        MainWindowFixture::TearDown();
    }
    void Translate(const QHash<QString, QString>& map)
    {
        // Taking the translator out first keeps repeated calls from installing it twice and lets
        // the installation announce the new texts.
        QCoreApplication::removeTranslator(&m_translator);
        m_translator.m_map = map;
        QCoreApplication::installTranslator(&m_translator);
    }
    void WriteLinkIni(const QString& key, const QString& value)
    {
        QDir().mkpath(m_app.path() + "/settings");
        // The temporary QSettings writes its file when it is destroyed at the end of this
        // statement, so a window made afterwards finds the value.
        QSettings(m_app.path() + "/settings/link_hdr.ini", QSettings::IniFormat).setValue(key, value);
    }
    // Records the URLs that the action tries to open instead of starting a browser. The order of
    // the list is the order of the calls.
    QList<QUrl> Opened(const std::function<void()>& action)
    {
        QList<QUrl> opened;
        GUI::SetUrlOpener([&](const QUrl& url) {
            opened << url;
            // The caller is told that the opening succeeded, so it takes its normal path.
            return true;
        });
        action();
        // The opener refers to the local list, so it has to be replaced before this function
        // returns.
        GUI::SetUrlOpener({});
        return opened;
    }
    MapTranslator m_translator;
};

// ---- title --------------------------------------------------------------------------------------------

TEST_F(LinksTest, TitleNamesProductVersionAndCaption)
{
    // An empty edition also takes its blank away: "HDR Quorbel (64-Bit)" has one space, not two.
    // The caption "%1 %2" has to come out unchanged, which would fail if the title filled in
    // further placeholders after adding the caption.
    const struct {
        const char* name;
        const char* caption;  // null: no link_hdr.ini
        QHash<QString, QString> translations;
        const char* title;
    } cases[] = {
        {"untranslated", nullptr, {}, "VERSION_NAME VERSION_PRO (64-Bit) - V4.41.02511"},
        {"caption", "Studio", {}, "VERSION_NAME VERSION_PRO (64-Bit) - V4.41.02511 - Studio"},
        {"empty caption", "", {}, "VERSION_NAME VERSION_PRO (64-Bit) - V4.41.02511"},
        {"translated",
         nullptr,
         {{"Program|VERSION_NAME", "HDR Quorbel"}, {"Program|VERSION_PRO", "Pro"}, {"HDRMainWindow|64-Bit", "64 Bit"}},
         "HDR Quorbel Pro (64 Bit) - V4.41.02511"},
        {"empty edition", nullptr, {{"Program|VERSION_NAME", "HDR Quorbel"}, {"Program|VERSION_PRO", ""}},
         "HDR Quorbel (64-Bit) - V4.41.02511"},
        {"placeholders in the caption", "%1 %2", {}, "VERSION_NAME VERSION_PRO (64-Bit) - V4.41.02511 - %1 %2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file would otherwise carry the caption of one case into the next, such as "Studio"
        // into a case that expects none.
        QFile::remove(m_app.path() + "/settings/link_hdr.ini");
        if (c.caption) WriteLinkIni("captiontext", c.caption);
        Translate(c.translations);
        auto w = MakeWindow();
        EXPECT_EQ(w->windowTitle(), QString(c.title));
        // The separator belongs to the suffix, so an empty caption leaves no dangling " - "
        // behind.
        EXPECT_EQ(w->m_sCaptionSuffix, c.caption && *c.caption ? QString(" - ") + c.caption : QString());
    }
}

// Extends the link fixture with a bracket of real files on disk, so that a window can open a
// series and name it in its title.
class TitleSeriesTest : public LinksTest {
protected:
    void SetUp() override
    {
        LinksTest::SetUp();
        MP_InitLookupTables();
        MP_UI_SetIdealThreadCount(2);
        // This is a copy of the process-wide settings. The changes below go to the shared object,
        // and TearDown writes the copy back.
        m_savedRaw = RawDevelopmentSettings();
        RawDevelopmentSettings().m_bAlignmentGroup = false;
        RawDevelopmentSettings().m_bDenoiseGroup = false;
        COptions::getInstance()->m_bPreviewMode = true;
        // A folder whose name holds a placeholder stays literal in the title.
        m_folder = m_files.path() + "/take%1";
        QDir().mkpath(m_folder);
        m_bracket = fixtures::writeBracketFiles(m_folder);
    }
    void TearDown() override
    {
        RawDevelopmentSettings() = m_savedRaw;
        LinksTest::TearDown();
    }
    QTemporaryDir m_files;
    QString m_folder;
    QStringList m_bracket;
    SRawDevelopmentSettings m_savedRaw;
};

TEST_F(TitleSeriesTest, TitleNamesTheSeriesOrTheProject)
{
    ASSERT_EQ(m_bracket.size(), 3);
    const QString base = "VERSION_NAME VERSION_PRO (64-Bit) - V4.41.02511";
    {
        // The three paths go in as one string separated by blanks. The block ends this window
        // before the next one is made.
        auto w = MakeWindow(m_bracket.join(' '));
        ASSERT_NE(w->Series(), nullptr);
        ASSERT_NE(w->Series()->m_pMaster, nullptr);
        const QString master = w->Series()->m_pMaster->m_sFilePath;
        EXPECT_TRUE(master.contains("%1"));
        // The master is named by its path and the others are only counted: three exposures give
        // "(+2)".
        EXPECT_EQ(w->windowTitle(), base + " - " + master + " (+2)");

        // A saved project names its file; unsaved changes mark it.
        const QString project = m_folder + "/p%2.hdrQuorbel";
        ASSERT_TRUE(w->SaveProjectFromFilePath(project));
        // The enabled save action is what the title treats as unsaved changes and marks with an
        // asterisk. Switching the action does not count on the title following by itself, so
        // updateWindowTitle() is called each time.
        w->saveProjectAct->setEnabled(true);
        w->updateWindowTitle();
        EXPECT_EQ(w->windowTitle(), base + " - *" + project);
        w->saveProjectAct->setEnabled(false);
        w->updateWindowTitle();
        EXPECT_EQ(w->windowTitle(), base + " - " + project);
    }
    {
        auto w = MakeWindow(m_bracket[0]);
        ASSERT_NE(w->Series(), nullptr);
        ASSERT_EQ(w->Series()->m_vExposures.size(), 1);
        // A single exposure has no others to count, so the "(+n)" part is missing altogether.
        EXPECT_EQ(w->windowTitle(), base + " - " + w->Series()->m_pMaster->m_sFilePath);
    }
}

// ---- links --------------------------------------------------------------------------------------------

TEST_F(LinksTest, HomepageAndUpdatePageOpenOnlyWebPages)
{
    const struct {
        const char* name;
        QHash<QString, QString> translations;
        QList<QUrl> homepage;
        QList<QUrl> update;
    } cases[] = {
        {"untranslated keys open nothing", {}, {}, {}},
        {"placeholders",
         {{"HDRMainWindow|HomepageURL HDR PRO", "https://h.example/"},
          {"HDRMainWindow|Homepage URL", "CODE_HOMEPAGEURL"},
          {"HDRMainWindow|UpdatepageURL HDR PRO", "https://u.example/up"},
          {"HDRMainWindow|UpdatePage URL", "CODE_UPDATEPAGEURL"}},
         {QUrl("https://h.example/")},
         {QUrl("https://u.example/up")}},
        {"lower-case placeholders",
         {{"HDRMainWindow|HomepageURL HDR PRO", "https://h.example/"},
          {"HDRMainWindow|Homepage URL", "code_homepageurl?ref=app"},
          {"HDRMainWindow|UpdatepageURL HDR PRO", "https://u.example/up"},
          {"HDRMainWindow|UpdatePage URL", "Code_UpdatePageUrl"}},
         {QUrl("https://h.example/?ref=app")},
         {QUrl("https://u.example/up")}},
        {"not web pages",
         {{"HDRMainWindow|HomepageURL HDR PRO", "file:///etc/passwd"},
          {"HDRMainWindow|Homepage URL", "CODE_HOMEPAGEURL"},
          {"HDRMainWindow|UpdatepageURL HDR PRO", "javascript:alert(1)"},
          {"HDRMainWindow|UpdatePage URL", "CODE_UPDATEPAGEURL"}},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Translate(c.translations);
        // Each window starts from a fresh statistics file: the counters persist.
        QFile::remove(UserFolder() + "statistic.ini");
        auto w = MakeWindow();
        EXPECT_EQ(Opened([&] { w->homepageAct->trigger(); }), c.homepage);
        EXPECT_EQ(Opened([&] { w->updatePageAct->trigger(); }), c.update);
        // The counters stand at 1 in the cases where nothing opened too: they count the use of the
        // action, not the opened pages.
        EXPECT_EQ(w->Statistic()->Value("m_iHomepageOpened"), 1);
        EXPECT_EQ(w->Statistic()->Value("m_iUpdatepageOpened"), 1);
    }
}

TEST_F(LinksTest, HelpOpensTheLocalDocumentOfTheLanguage)
{
    auto w = MakeWindow();
    for (const char* locale : {"fr_FR", "de_DE"}) {
        // The locale changes while the window stays the same, so help() has to read it at each
        // call and not keep the one from the start.
        COptions::getInstance()->m_sLocale = locale;
        ::testing::internal::CaptureStdout();
        const QList<QUrl> opened = Opened([&] { w->help(); });
        const QString out = QString::fromStdString(::testing::internal::GetCapturedStdout());
        const QString path = m_app.path() + "/help/help3_" + locale + ".pdf";
        // Unlike the link actions, help opens a file URL, because the program builds this path
        // itself from its folder and the locale.
        EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        // The log line is UTF-8.
        EXPECT_TRUE(out.contains(QString::fromUtf8("\xC3\x96" "ffne: ") + path + "\n")) << out.toStdString();
    }
    // One call for each of the two languages, both counted on the same window.
    EXPECT_EQ(w->Statistic()->Value("m_iHelpOpened"), 2);
}

// ---- welcome window -----------------------------------------------------------------------------------

TEST_F(LinksTest, WelcomeWindowShowsItsTextAndKeepsItsSetting)
{
    // Declared before the windows, so the folder still exists while they are open and is removed
    // after them.
    QTemporaryDir folder;
    const QString ini = folder.path() + "/welcome.ini";
    HDRWelcomeWindow window("<p>Hallo <a href=\"https://w.example/\">w</a> <a href=\"file:///etc\">f</a></p>",
                            folder.path() + "/", true, nullptr);
    EXPECT_EQ(window.windowTitle(), "Willkommen");
    EXPECT_EQ(window.Browser()->size(), QSize(640, 670));
    EXPECT_EQ(window.Browser()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(window.Browser()->isReadOnly());
    EXPECT_TRUE(window.Browser()->toPlainText().startsWith("Hallo"));
    EXPECT_EQ(window.CheckBox()->text(), "Fenster immer anzeigen");
    EXPECT_EQ(window.CheckBox()->toolTip(), "<H3><p>tooltip Checkbox immer anzeigen</p></H3><p></p>");
    // The literal is split because a hex escape takes in all hex digits that follow: without the
    // gap the "e" of "en" would become part of it.
    EXPECT_EQ(window.CloseButton()->text(), QString::fromUtf8("Schlie\xC3\x9F" "en"));
    EXPECT_EQ(window.CloseButton()->size(), QSize(106, 34));
    EXPECT_EQ(window.CloseButton()->toolTip(), "<H3><p>Welcome verlassen</p></H3><p></p>");
    // Without a file the box starts checked; each click is stored.
    EXPECT_TRUE(window.IsShowAlwaysChecked());
    // Building the window only reads the setting. The file first appears when the box is clicked.
    EXPECT_FALSE(QFileInfo::exists(ini));
    window.CheckBox()->click();
    // The default is the opposite of the expected value, so a missing entry fails the check
    // instead of passing by chance. The check after the second click does the same with false.
    EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).value("ShowAlways", true).toBool());
    window.CheckBox()->click();
    EXPECT_TRUE(QSettings(ini, QSettings::IniFormat).value("ShowAlways", false).toBool());
    // Links leave only as web pages.
    const QList<QUrl> opened = Opened([&] {
        // Emitting the signal takes the path of a click on a link without needing its position in
        // the text.
        emit window.Browser()->anchorClicked(QUrl("https://w.example/"));
        emit window.Browser()->anchorClicked(QUrl("file:///etc"));
        emit window.Browser()->anchorClicked(QUrl("javascript:x()"));
    });
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://w.example/")});
    window.AppendText("<p>Mehr</p>");
    EXPECT_TRUE(window.Browser()->toPlainText().contains("Mehr"));
    // The close button hides the window.
    window.show();
    window.CloseButton()->click();
    EXPECT_FALSE(window.isVisible());

    // A stored "false" is read back; without the flag the box is hidden.
    ::testing::internal::CaptureStdout();
    // The value is on disk once this statement ends, before the second window reads it. The output
    // capture also has to start before that window is built, because its constructor prints the
    // line.
    QSettings(ini, QSettings::IniFormat).setValue("ShowAlways", false);
    HDRWelcomeWindow second("x", folder.path() + "/", false, nullptr);
    EXPECT_TRUE(QString::fromStdString(::testing::internal::GetCapturedStdout()).contains("WelcomeShowAlways 0\n"));
    // The hidden box still carries the stored state, so it can be asked without being shown.
    EXPECT_FALSE(second.IsShowAlwaysChecked());
    EXPECT_TRUE(second.CheckBox()->isHidden());
    // Reset() both checks the box and stores the new state; the file held false until now.
    second.Reset();
    EXPECT_TRUE(second.IsShowAlwaysChecked());
    // No default is given here, so a missing entry would read as false and fail.
    EXPECT_TRUE(QSettings(ini, QSettings::IniFormat).value("ShowAlways").toBool());
}

TEST_F(LinksTest, StartScreenUsesTheBackgroundColourWithSixDigits)
{
    // The background colour is shared by the whole process, so it is put back at the end.
    const int saved = MP_UI_GetBackgroundColor();
    auto w = MakeWindow();
    // The small values check the leading zeros: 0x000001 has to give "000001", where a plain hex
    // conversion would give "1" and so no six-digit HTML colour. The letters are expected in lower
    // case.
    for (const auto& [colour, digits] : {std::pair{0x0F0F0F, "0f0f0f"}, std::pair{0x5F5F5F, "5f5f5f"},
                                         std::pair{0x000001, "000001"}, std::pair{0xABCDEF, "abcdef"}}) {
        MP_UI_SetBackgroundColor(colour);
        w->setDefaultWelcomeTextWithBackground();
        EXPECT_EQ(w->m_sStartText, QString("<html><body bgcolor=\"#") + digits +
                                       "\"><center> <p><img src=\"../images/backpro.png\" ></p></center>");
    }
    MP_UI_SetBackgroundColor(saved);
    // The installation has the picture.
    EXPECT_TRUE(QFileInfo::exists(QString(HDRQ_SOURCE_DIR) + "/installation/images/backpro.png"));
}

// ---- about window ---------------------------------------------------------------------------------------

TEST_F(LinksTest, AboutWindowShowsTheKeysWithoutTranslations)
{
    auto w = MakeWindow();
    HDRAboutWindow* about = w->m_pAboutWindow;
    EXPECT_EQ(about->windowTitle(), QString::fromUtf8("\xC3\x9C" "ber HDR Quorbel"));
    EXPECT_TRUE(about->VersionBrowser()->toPlainText().startsWith(
        "VERSION_NAME VERSION_PRO - V4.41.02511About copyright text & links"))
        << about->VersionBrowser()->toPlainText().toStdString();
    EXPECT_EQ(about->CreditsBrowser()->toPlainText(), "About credits Liste");
    EXPECT_EQ(about->LicenseBrowser()->toPlainText(), "About License Liste");
    const struct {
        QTextBrowser* browser;
        const char* title;
        int height;
    } groups[] = {{about->VersionBrowser(), "About Groupbox Version", 80},
                  {about->CreditsBrowser(), "About Groupbox Credits", 120},
                  {about->LicenseBrowser(), "About Groupbox License", 80}};
    for (const auto& g : groups) {
        // The group box is found as the parent of its browser, which also proves that each text
        // sits in the box with the matching title.
        auto* box = qobject_cast<QGroupBox*>(g.browser->parentWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title(), g.title);
        EXPECT_EQ(box->width(), 520);
        EXPECT_EQ(g.browser->height(), g.height);
        EXPECT_EQ(g.browser->contextMenuPolicy(), Qt::NoContextMenu);
    }
    EXPECT_EQ(about->OkButton()->text(), "OK");
    EXPECT_EQ(about->OkButton()->size(), QSize(106, 34));
    EXPECT_EQ(about->OkButton()->toolTip(), "<H3><p>About verlassen</p></H3><p></p>");
    about->show();
    about->OkButton()->click();
    EXPECT_FALSE(about->isVisible());
    // Shown again so that the second way of closing also starts from a visible window.
    about->show();
    about->CloseControlled();
    EXPECT_FALSE(about->isVisible());
    // Closing through CloseControlled() leaves the dialog's result at Rejected.
    EXPECT_EQ(about->result(), QDialog::Rejected);
}

TEST_F(LinksTest, AboutWindowPutsTheHomepageOnlyIntoTheVersionText)
{
    // The three texts all hold the homepage placeholder, the version text in lower case. Only
    // there is it replaced; credits and licence show it as written.
    Translate({{"HDRMainWindow|HomepageURL HDR PRO", "https://h.example/"},
               {"HDRAboutWindow|About copyright text & links", "</H4><a href=\"code_homepageurl\">home</a>"},
               {"HDRAboutWindow|About credits Liste", "credits CODE_HOMEPAGEURL"},
               {"HDRAboutWindow|About License Liste", "licence CODE_HOMEPAGEURL"}});
    auto w = MakeWindow();
    HDRAboutWindow* about = w->m_pAboutWindow;
    // The address stands in the link's href, so only the HTML contains it; the plain text would
    // show just "home".
    EXPECT_TRUE(about->VersionBrowser()->toHtml().contains("https://h.example/"));
    EXPECT_EQ(about->CreditsBrowser()->toPlainText(), "credits CODE_HOMEPAGEURL");
    EXPECT_EQ(about->LicenseBrowser()->toPlainText(), "licence CODE_HOMEPAGEURL");
    const QList<QUrl> opened = Opened([&] {
        // Both browsers lead to the same check for web pages, so the https link opens and the file
        // link from the credits is dropped.
        emit about->VersionBrowser()->anchorClicked(QUrl("https://h.example/"));
        emit about->CreditsBrowser()->anchorClicked(QUrl("file:///etc/passwd"));
    });
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://h.example/")});
}

TEST_F(LinksTest, ShippedTranslationsCarryTheAboutAndWelcomeTexts)
{
    for (const char* locale : {"de_DE", "en_GB"}) {
        SCOPED_TRACE(locale);
        QTranslator real;
        // Loads the built translation files instead of a map, so a text missing from them shows up
        // here.
        ASSERT_TRUE(real.load(QString("hdrquorbel_") + locale, QString(HDRQ_BINARY_DIR) + "/app/translations"));
        QCoreApplication::installTranslator(&real);
        {
            // The inner block destroys the window before the translator is removed, so it never
            // sees the language change that the removal triggers.
            auto w = MakeWindow();
            EXPECT_TRUE(w->m_pAboutWindow->LicenseBrowser()->toPlainText().contains(HDRIcons::kSilkAttribution));
            EXPECT_TRUE(w->m_pAboutWindow->CreditsBrowser()->toPlainText().contains("FreeImage"));
            EXPECT_TRUE(w->m_pAboutWindow->VersionBrowser()->toPlainText().startsWith("HDR Quorbel Pro - V4.41.02511"));
            // The link is compared with the one the main window worked out, so the test does not
            // depend on the address in the translation.
            EXPECT_TRUE(w->m_pAboutWindow->VersionBrowser()->toHtml().contains(w->m_sHomepageLink));
            EXPECT_FALSE(w->m_pAboutWindow->VersionBrowser()->toHtml().contains("CODE_HOMEPAGEURL"));
            EXPECT_EQ(w->m_pWelcomeWindow->windowTitle(), QString(locale) == "de_DE" ? "Willkommen" : "Welcome");
            // The product name is expected to be the same in both languages, while "64-Bit" is
            // looked up in the loaded translation because it may differ.
            EXPECT_EQ(w->windowTitle(), "HDR Quorbel Pro (" + QCoreApplication::translate("HDRMainWindow", "64-Bit") +
                                            ") - V4.41.02511");
        }
        // Without this the German texts could still answer in the English round.
        QCoreApplication::removeTranslator(&real);
    }
}

}  // namespace
