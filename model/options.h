// The interface language and the two shared view modes. COptions chooses the
// locale at start-up, loads the matching translation file into its translator
// (which the application installs) and remembers the choice in "language.ini"
// in the per-user folder. Its two public flags are read and written directly
// by the views, the docks and the processing code.
#pragma once

#include <QString>
#include <QTranslator>

class COptions {
public:
    // The six supported locales, in the order in which a missing translation
    // is replaced.
    static constexpr int kLocaleCount = 6;
    static const char* const LOCALES[kLocaleCount];

    static COptions* getInstance();
    static COptions* getInstancePtr();
    static void destroy();

    // Chooses the locale ("language.ini", else the system locale), loads its
    // translation file, falls back to English where that locale has no usable
    // translation (else to the first available locale of the table), loads
    // the toolkit's own translations of that language, writes
    // "Selected Locale: " + locale to standard output and stores the choice.
    void init();
    // For one of the six locales: writes it into "language.ini" and keeps it
    // in m_sLocale; anything else changes nothing. Does not reload the
    // translator.
    void SetLocale(QString const& locale);
    // True when the text equals one of the six locales exactly.
    static bool CheckValidLocale(QString const& locale);
    // True when that locale's translation file loads and translates
    // "VERSION_NAME" (context "Program") to a non-empty text.
    bool IsLocaleAvailable(QString const& locale) const;

    // Installs m_Translator and m_QtTranslator in the application (once; a
    // later init reloads the installed translators in place).
    void InstallTranslator();

    // The system locale's name mapped to the table's country variants
    // ("de_CH" -> "de_DE", "en_CA" -> "en_GB", "fr_BE" -> "fr_FR", compared
    // without regard to case); every other name unchanged.
    static QString MapSystemLocale(QString const& systemName);
    // Tests: the system locale name init() sees (empty: the real one).
    static void SetSystemLocaleNameForTest(QString const& name);

    // "language.ini" in the per-user folder, and the translations folder of
    // the installation.
    static QString LanguageIniPath();
    static QString TranslationsFolder();
    // The toolkit's own translations ("qtbase_<language>.qm") of the system.
    static QString ToolkitTranslationsFolder();

    static COptions* m_pInstance;

    bool m_bPreviewMode = true;
    bool m_bRealTime = true;
    QString m_sLocale;
    QTranslator m_Translator;
    // The toolkit's own texts (standard dialog buttons) in the same language.
    QTranslator m_QtTranslator;

private:
    COptions() = default;
    ~COptions();
    COptions(const COptions&) = delete;
    COptions& operator=(const COptions&) = delete;

    static bool LoadTranslation(QTranslator& translator, QString const& locale);
    static bool IsUsable(QTranslator const& translator);

    bool m_bTranslatorInstalled = false;
};
