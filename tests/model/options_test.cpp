/*
 * Drives the COptions singleton through choosing, storing and loading a language, and judges it by
 * m_sLocale, the locale key in language.ini and the texts the translators return. A test writes
 * small .qm files, and where needed an ini file, into temporary folders that two environment
 * variables point to, then sets a pretend system locale and runs init. A usable stored locale wins
 * over the mapped system locale, and a locale without a usable translation is replaced by one that
 * has it. Singleton, environment and pretend locale belong to the whole process, so the fixture
 * sets them up before a test body and resets them after it.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "TranslationFiles.h"

namespace {

// Every test gets a fresh home folder and a fresh installation folder with
// its own translation files.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Home.isValid());
        ASSERT_TRUE(m_App.isValid());
        // Both values must be saved before qputenv overwrites them below, because TearDown has no
        // other source to restore them from.
        m_sOldHome = qgetenv("HOME");
        m_sOldApp = qgetenv("HDRQ_APP_DIR");
        qputenv("HOME", QFile::encodeName(m_Home.path()));
        qputenv("HDRQ_APP_DIR", QFile::encodeName(m_App.path()));
        // A fixed system locale keeps the results independent of the machine's language; tests
        // about the system locale override it.
        COptions::SetSystemLocaleNameForTest("en_US");
    }
    void TearDown() override
    {
        // This runs while the temporary folders still exist, since the QTemporaryDir members are
        // deleted only with the fixture object. It also removes an installed translator, so the
        // next test starts without one.
        COptions::destroy();
        COptions::SetSystemLocaleNameForTest(QString());
        qputenv("HOME", m_sOldHome);
        qputenv("HDRQ_APP_DIR", m_sOldApp);
    }
    // The second entry carries the locale in its text, such as "P-de_DE", so a test can tell which
    // file is loaded. A failed ASSERT here ends only this helper, not the test that called it.
    void Translation(const QString& locale, const QString& versionName)
    {
        ASSERT_TRUE(fixtures::WriteTranslationFile(
            m_App.path() + "/translations/hdrquorbel_" + locale + ".qm", locale,
            {{"Program", "VERSION_NAME", versionName}, {"HDRProgressThread", "Fortschritt", "P-" + locale}}));
    }
    // The QSettings object writes the file when it goes out of scope at the closing brace, so the
    // value is on disk before the caller runs Init.
    void WriteIni(const QString& locale)
    {
        QDir().mkpath(m_Home.path() + "/HDR Quorbel 4 Pro");
        QSettings s(IniPath(), QSettings::IniFormat);
        s.setValue("locale", locale);
    }
    QString IniPath() const { return m_Home.path() + "/HDR Quorbel 4 Pro/language.ini"; }
    // A new QSettings is opened for each query, so the answer comes from the stored file and not
    // from COptions; a missing file or key gives an empty string.
    QString IniLocale() const { return QSettings(IniPath(), QSettings::IniFormat).value("locale").toString(); }
    // Runs init and returns what it printed.
    std::string Init()
    {
        testing::internal::CaptureStdout();
        COptions::getInstance()->init();
        return testing::internal::GetCapturedStdout();
    }

    QTemporaryDir m_Home, m_App;
    QByteArray m_sOldHome, m_sOldApp;
};

}  // namespace

// getInstancePtr only looks, while getInstance creates the object on first use. The locale stays
// empty because nothing has called init yet.
TEST_F(OptionsTest, SingletonAndViewFlags)
{
    EXPECT_EQ(COptions::getInstancePtr(), nullptr);
    COptions* o = COptions::getInstance();
    EXPECT_EQ(COptions::getInstance(), o);
    EXPECT_TRUE(o->m_bPreviewMode);
    EXPECT_TRUE(o->m_bRealTime);
    EXPECT_TRUE(o->m_sLocale.isEmpty());
    COptions::destroy();
    EXPECT_EQ(COptions::getInstancePtr(), nullptr);
}

TEST_F(OptionsTest, SystemLocaleWithoutLanguageFile)
{
    for (const char* locale : {"de_DE", "en_GB", "en_US", "fr_FR"})
        Translation(locale, QString("Quorbel ") + locale);
    // de_CH is mapped to de_DE, which has a file. es_MX has no mapping and is not in the table, so
    // it ends at en_GB, and not at de_DE, although that comes first in the table.
    struct Case {
        const char* system;
        const char* chosen;
    } cases[] = {
        {"de_CH", "de_DE"}, {"en_US", "en_US"}, {"es_MX", "en_GB"}, {"fr_be", "fr_FR"},
        {"C", "en_GB"},     {"de_DE", "de_DE"}, {"en_NZ", "en_GB"},
    };
    for (const Case& c : cases) {
        // Init stores its choice, so without this removal the second pass would read back de_DE
        // and ignore the system locale.
        QFile::remove(IniPath());
        COptions::SetSystemLocaleNameForTest(c.system);
        EXPECT_EQ(Init(), std::string("Selected Locale: ") + c.chosen + "\n") << c.system;
        EXPECT_EQ(COptions::getInstance()->m_sLocale, c.chosen);
        EXPECT_EQ(IniLocale(), c.chosen) << "language.ini is created";
    }
}

TEST_F(OptionsTest, LanguageFileWins)
{
    // The system locale from SetUp is en_US and its translation exists too, so fr_FR can only come
    // from the ini file.
    Translation("fr_FR", "Quorbel FR");
    Translation("en_US", "Quorbel US");
    WriteIni("fr_FR");
    Init();
    EXPECT_EQ(COptions::getInstance()->m_sLocale, "fr_FR");
    EXPECT_EQ(COptions::getInstance()->m_Translator.translate("Program", "VERSION_NAME"), "Quorbel FR");
}

TEST_F(OptionsTest, MissingTranslationFallsBackToFirstAvailable)
{
    Translation("de_DE", "Quorbel DE");
    Translation("es_ES", "Quorbel ES");
    // it_IT is a valid table entry without a file, and neither en_US nor en_GB is installed. The
    // search then takes the first available table entry: de_DE stands before es_ES.
    WriteIni("it_IT");
    Init();
    EXPECT_EQ(COptions::getInstance()->m_sLocale, "de_DE");
    EXPECT_EQ(IniLocale(), "de_DE") << "written back";
    EXPECT_EQ(COptions::getInstance()->m_Translator.translate("Program", "VERSION_NAME"), "Quorbel DE");
}

TEST_F(OptionsTest, InvalidLocaleInFileIsCorrected)
{
    Translation("en_GB", "Quorbel GB");
    // An unknown name, a known one in the wrong case and an empty one are treated alike. WriteIni
    // replaces the value corrected by the previous pass, so each pass starts from a bad one.
    for (const char* bad : {"xx_YY", "DE_de", ""}) {
        WriteIni(bad);
        Init();
        EXPECT_EQ(COptions::getInstance()->m_sLocale, "en_GB") << bad;
        EXPECT_EQ(IniLocale(), "en_GB") << bad;
    }
}

TEST_F(OptionsTest, NoTranslationFilesAtAll)
{
    COptions::SetSystemLocaleNameForTest("fr_CA");
    // With no file to fall back on, the mapped locale is kept: fr_CA becomes fr_FR, which is
    // stored although the translator stays empty.
    EXPECT_EQ(Init(), "Selected Locale: fr_FR\n");
    EXPECT_TRUE(COptions::getInstance()->m_Translator.isEmpty());
    EXPECT_EQ(IniLocale(), "fr_FR");
}

TEST_F(OptionsTest, UnusableTranslationIsSkipped)
{
    Translation("de_DE", "");  // translates VERSION_NAME to nothing
    Translation("en_GB", "Quorbel GB");
    COptions* o = COptions::getInstance();
    // An existing file is not enough: it must also give VERSION_NAME a text. de_DE therefore
    // counts as unavailable just like fr_FR, which has no file, and de_AT ends at en_GB below.
    EXPECT_FALSE(o->IsLocaleAvailable("de_DE"));
    EXPECT_TRUE(o->IsLocaleAvailable("en_GB"));
    EXPECT_FALSE(o->IsLocaleAvailable("fr_FR"));
    COptions::SetSystemLocaleNameForTest("de_AT");
    Init();
    EXPECT_EQ(o->m_sLocale, "en_GB");
}

TEST_F(OptionsTest, SetLocaleAcceptsOnlyTheTable)
{
    COptions* o = COptions::getInstance();
    // No translation file exists here, so SetLocale checks only the table, not availability.
    o->SetLocale("it_IT");
    EXPECT_EQ(o->m_sLocale, "it_IT");
    EXPECT_EQ(IniLocale(), "it_IT");
    // es_MX is refused, not mapped to es_ES, and a refused name leaves both the member and the
    // file as they were.
    for (const char* bad : {"IT_it", "it", "de-DE", "", "es_MX"}) {
        o->SetLocale(bad);
        EXPECT_EQ(o->m_sLocale, "it_IT") << bad;
        EXPECT_EQ(IniLocale(), "it_IT") << bad;
    }
}

TEST(OptionsLocales, TableAndMapping)
{
    // The order matters because the fallback takes the first available entry. This array needs an
    // entry for every index below kLocaleCount.
    const char* expected[] = {"de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES"};
    for (int i = 0; i < COptions::kLocaleCount; ++i) {
        EXPECT_STREQ(COptions::LOCALES[i], expected[i]);
        EXPECT_TRUE(COptions::CheckValidLocale(expected[i]));
    }
    EXPECT_FALSE(COptions::CheckValidLocale("de_de"));
    EXPECT_FALSE(COptions::CheckValidLocale("EN_GB"));
    EXPECT_FALSE(COptions::CheckValidLocale("de_DE "));

    // Mapping ignores case, so DE_ch gives de_DE, whereas CheckValidLocale is exact. A locale
    // without a rule comes back unchanged even if the table lacks it, as nl_NL does.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"de_AT", "de_DE"}, {"DE_ch", "de_DE"}, {"de_LI", "de_DE"}, {"en_AU", "en_GB"},
                 {"en_ie", "en_GB"}, {"en_TT", "en_GB"}, {"fr_CH", "fr_FR"}, {"fr_LU", "fr_FR"},
                 {"es_AR", "es_AR"}, {"en_US", "en_US"}, {"nl_NL", "nl_NL"}};
    for (const Case& c : cases)
        EXPECT_EQ(COptions::MapSystemLocale(c.in), c.out) << c.in;
}

TEST_F(OptionsTest, InstalledTranslatorIsReloadedByInit)
{
    Translation("de_DE", "Quorbel DE");
    Translation("fr_FR", "Quorbel FR");
    WriteIni("de_DE");
    COptions* o = COptions::getInstance();
    Init();
    o->InstallTranslator();
    EXPECT_EQ(QCoreApplication::translate("Program", "VERSION_NAME"), "Quorbel DE");
    EXPECT_EQ(QCoreApplication::translate("HDRProgressThread", "Fortschritt"), "P-de_DE");

    // The settings window stores another language; the next init takes it.
    o->SetLocale("fr_FR");
    // SetLocale only stores the choice; the loaded texts stay German until init runs again.
    EXPECT_EQ(QCoreApplication::translate("Program", "VERSION_NAME"), "Quorbel DE");
    Init();
    // No second InstallTranslator call is needed, because init reloads the translator object that
    // is already installed.
    EXPECT_EQ(QCoreApplication::translate("Program", "VERSION_NAME"), "Quorbel FR");

    COptions::destroy();
    // QCoreApplication::translate returns the source text when no installed translator knows it.
    EXPECT_EQ(QCoreApplication::translate("Program", "VERSION_NAME"), "VERSION_NAME") << "removed with the object";
}

// The installation translates German and English only: every other system
// language gets English, while a choice already stored stays.
TEST_F(OptionsTest, OtherSystemLanguagesGetEnglishAndAStoredChoiceStays)
{
    Translation("de_DE", "Quorbel DE");
    Translation("en_GB", "Quorbel GB");
    struct Case {
        const char* system;
        const char* chosen;
    } cases[] = {
        {"fr_FR", "en_GB"}, {"fr_CH", "en_GB"}, {"es_ES", "en_GB"}, {"it_IT", "en_GB"},
        {"pt_BR", "en_GB"}, {"en_US", "en_GB"}, {"de_AT", "de_DE"}, {"de_DE", "de_DE"},
    };
    for (const Case& c : cases) {
        // A choice left by the previous pass would win over the system locale.
        QFile::remove(IniPath());
        COptions::SetSystemLocaleNameForTest(c.system);
        EXPECT_EQ(Init(), std::string("Selected Locale: ") + c.chosen + "\n") << c.system;
        EXPECT_EQ(IniLocale(), c.chosen) << c.system;
    }
    // A later start under another system language keeps the stored choice.
    WriteIni("de_DE");
    COptions::SetSystemLocaleNameForTest("fr_FR");
    // fr_FR as system locale gave en_GB in the loop above, so de_DE here proves that the file
    // decided.
    EXPECT_EQ(Init(), "Selected Locale: de_DE\n");
    EXPECT_EQ(COptions::getInstance()->m_Translator.translate("Program", "VERSION_NAME"), "Quorbel DE");
}

// The toolkit's own dialog buttons follow the chosen language.
TEST_F(OptionsTest, ToolkitTranslationsFollowTheLocale)
{
    const QString german = COptions::ToolkitTranslationsFolder() + "/qtbase_de.qm";
    if (!QFile::exists(german)) GTEST_SKIP() << "the system has no toolkit translations (" << german.toStdString() << ")";
    Translation("de_DE", "Quorbel DE");
    Translation("en_GB", "Quorbel GB");
    WriteIni("de_DE");
    Init();
    COptions* o = COptions::getInstance();
    EXPECT_EQ(o->m_QtTranslator.translate("QPlatformTheme", "&Yes"), "&Ja");
    EXPECT_EQ(o->m_QtTranslator.translate("QPlatformTheme", "Cancel"), "Abbrechen");

    o->SetLocale("en_GB");
    Init();
    // Only the German text must be gone; what the English catalogue returns, if anything, is left
    // open.
    EXPECT_NE(o->m_QtTranslator.translate("QPlatformTheme", "&Yes"), "&Ja");

    o->InstallTranslator();
    o->SetLocale("de_DE");
    Init();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), "&Nein") << "installed and reloaded in place";
}
