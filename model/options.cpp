/*
 * Resolves one interface language through narrowing steps: a stored or system name is mapped,
 * checked against LOCALES, tried as a translation file and, if that gives no text, replaced by
 * another table entry. init() runs these steps and ends in SetLocale(), so a fallback is stored
 * just like a choice. The two translators are members of the single heap instance and are
 * registered with the application by InstallTranslator(), so they have to be withdrawn before the
 * instance goes.
 */
#include "options.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>

#include <iostream>

#include "InstallPaths.h"

COptions* COptions::m_pInstance = nullptr;

const char* const COptions::LOCALES[COptions::kLocaleCount] = {"de_DE", "en_GB", "en_US",
                                                              "fr_FR", "it_IT", "es_ES"};

namespace {

// Has to be one of LOCALES, because SetLocale() ignores anything else and the fallback would not
// be stored.
constexpr const char* kDefaultLocale = "en_GB";
constexpr const char* kLocaleKey = "locale";
constexpr const char* kTranslationPrefix = "hdrquorbel_";
constexpr const char* kToolkitTranslationPrefix = "qtbase_";

struct SLocaleAlias {
    const char* system;
    const char* locale;
};

// Country variants of the supported languages that use the table's locale.
constexpr SLocaleAlias kLocaleAliases[] = {
    {"de_AT", "de_DE"}, {"de_CH", "de_DE"}, {"de_LU", "de_DE"}, {"de_LI", "de_DE"},
    {"en_AU", "en_GB"}, {"en_BZ", "en_GB"}, {"en_CA", "en_GB"}, {"en_CB", "en_GB"},
    {"en_IN", "en_GB"}, {"en_IE", "en_GB"}, {"en_JM", "en_GB"}, {"en_NZ", "en_GB"},
    {"en_PH", "en_GB"}, {"en_ZA", "en_GB"}, {"en_TT", "en_GB"}, {"fr_BE", "fr_FR"},
    {"fr_CA", "fr_FR"}, {"fr_LU", "fr_FR"}, {"fr_CH", "fr_FR"},
};

QString s_sSystemLocaleOverride;

}  // namespace

COptions::~COptions()
{
    // The application holds the translators by pointer, so they are withdrawn while the members
    // still exist.
    if (m_bTranslatorInstalled && QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(&m_Translator);
        QCoreApplication::removeTranslator(&m_QtTranslator);
    }
}

COptions* COptions::getInstance()
{
    if (!m_pInstance)
        m_pInstance = new COptions();
    return m_pInstance;
}

// Null before the first getInstance() and again after destroy(), so callers have to check it.
COptions* COptions::getInstancePtr() { return m_pInstance; }

void COptions::destroy()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

QString COptions::LanguageIniPath() { return InstallPaths::userDir() + "/language.ini"; }

QString COptions::TranslationsFolder() { return InstallPaths::folder("translations"); }

QString COptions::ToolkitTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

void COptions::SetSystemLocaleNameForTest(QString const& name) { s_sSystemLocaleOverride = name; }

bool COptions::CheckValidLocale(QString const& locale)
{
    for (const char* l : LOCALES)
        if (locale == QLatin1String(l))
            return true;
    return false;
}

QString COptions::MapSystemLocale(QString const& systemName)
{
    for (const SLocaleAlias& a : kLocaleAliases)
        if (systemName.compare(QLatin1String(a.system), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(a.locale);
    // A name without an alias passes through, supported or not: "es_MX" stays as it is, fails
    // CheckValidLocale() in init() and becomes en_GB.
    return systemName;
}

bool COptions::LoadTranslation(QTranslator& translator, QString const& locale)
{
    // QTranslator::load() discards the previous contents and, where the full name is missing,
    // tries shorter ones, such as hdrquorbel_fr after hdrquorbel_fr_FR.
    return translator.load(QString::fromLatin1(kTranslationPrefix) + locale, TranslationsFolder());
}

bool COptions::IsUsable(QTranslator const& translator)
{
    return !translator.isEmpty() && !translator.translate("Program", "VERSION_NAME").isEmpty();
}

bool COptions::IsLocaleAvailable(QString const& locale) const
{
    // A local translator keeps the query from disturbing m_Translator, which may already be
    // installed.
    QTranslator probe;
    return LoadTranslation(probe, locale) && IsUsable(probe);
}

void COptions::init()
{
    QString locale;
    const QString ini = LanguageIniPath();
    // The file's existence alone decides: one without a locale key gives an empty name and so
    // en_GB, not the system locale.
    if (QFileInfo::exists(ini)) {
        QSettings settings(ini, QSettings::IniFormat);
        locale = settings.value(kLocaleKey).toString();
    } else {
        const QString system =
            s_sSystemLocaleOverride.isEmpty() ? QLocale::system().name() : s_sSystemLocaleOverride;
        locale = MapSystemLocale(system);
    }
    if (!CheckValidLocale(locale))
        locale = QString::fromLatin1(kDefaultLocale);

    LoadTranslation(m_Translator, locale);
    if (!IsUsable(m_Translator)) {
        // A language the installation does not translate (a French or
        // Spanish system, say) gets English before the table's first entry.
        QStringList candidates = {QString::fromLatin1(kDefaultLocale)};
        for (const char* candidate : LOCALES) candidates << QString::fromLatin1(candidate);
        // If no candidate is usable, the locale chosen above stays and is still stored.
        for (const QString& l : candidates) {
            if (IsLocaleAvailable(l)) {
                locale = l;
                LoadTranslation(m_Translator, locale);
                break;
            }
        }
    }
    // The toolkit's translator falls back from "qtbase_de_DE" to "qtbase_de";
    // where the system has none, loading fails, leaves the translator empty
    // and the toolkit's dialogs keep their English buttons.
    (void)m_QtTranslator.load(QString::fromLatin1(kToolkitTranslationPrefix) + locale, ToolkitTranslationsFolder());

    std::cout << "Selected Locale: " << locale.toStdString() << std::endl;
    // This creates the ini file, so later starts no longer look at the system locale.
    SetLocale(locale);
}

void COptions::SetLocale(QString const& locale)
{
    if (!CheckValidLocale(locale))
        return;
    QDir().mkpath(InstallPaths::userDir());
    QSettings settings(LanguageIniPath(), QSettings::IniFormat);
    settings.setValue(kLocaleKey, locale);
    settings.sync();
    m_sLocale = locale;
}

void COptions::InstallTranslator()
{
    if (m_bTranslatorInstalled || !QCoreApplication::instance())
        return;
    // Qt asks the most recently installed translator first, so the program's own texts take
    // precedence over the toolkit's.
    QCoreApplication::installTranslator(&m_QtTranslator);
    QCoreApplication::installTranslator(&m_Translator);
    m_bTranslatorInstalled = true;
}
