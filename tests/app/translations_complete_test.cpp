// Every text the program can show has a finished translation in both
// installation translation files, and no translation is still a key.
//
// The texts come from the sources themselves: the toolkit's lupdate extracts
// every tr()/translate()/QT_TR_NOOP/QT_TRANSLATE_NOOP text, a small scan adds
// the texts of table macros that expand to QT_TRANSLATE_NOOP (lupdate does
// not expand macros), and the factory presets add their names, categories and
// search tags. Texts resolved at run time from catalogues and other data are
// held to the same rules through the translation files: whatever one file
// translates, the other must translate as well.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <iostream>

#include "MainWindowTestUtil.h"
#include "hdrdockwidget.h"

namespace {

struct SText {
    QString context;
    QString source;
    bool operator==(const SText& o) const { return context == o.context && source == o.source; }
};

size_t qHash(const SText& t, size_t seed = 0) { return ::qHash(t.context, seed) ^ ::qHash(t.source, seed + 1); }

struct STranslation {
    QString text;
    bool finished = false;
};

using TextSet = QSet<SText>;
using TranslationMap = QHash<SText, STranslation>;

QString SourceDir() { return QStringLiteral(HDRQ_SOURCE_DIR); }

QString TranslationFile(const char* locale)
{
    return SourceDir() + "/installation/translations/hdrquorbel_" + locale + ".ts";
}

// Reads the messages of a .ts file; numerus forms count as one text (all of
// them must be filled).
bool ReadTs(const QString& path, TranslationMap& out, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open " + path;
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    SText current;
    STranslation translation;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name") && !inMessage) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                inMessage = true;
                current = {context, QString()};
                translation = {};
            } else if (name == QLatin1String("source") && inMessage) {
                current.source = xml.readElementText();
            } else if (name == QLatin1String("translation") && inMessage) {
                const QString type = xml.attributes().value("type").toString();
                translation.finished = type.isEmpty();
                // readElementText gathers numerus forms as well.
                translation.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            inMessage = false;
            out.insert(current, translation);
        }
    }
    if (xml.hasError()) {
        error = path + ": " + xml.errorString() + " at line " + QString::number(xml.lineNumber());
        return false;
    }
    return true;
}

// The folders that hold the program's sources (everything but tests,
// benchmarks, fuzz targets, installation data, scripts and build trees).
QStringList SourceFolders()
{
    static const QSet<QString> kNotProgram = {"tests", "bench", "fuzz", "installation", "scripts"};
    QStringList folders;
    const QDir root(SourceDir());
    for (const QString& d : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kNotProgram.contains(d) || d.startsWith("build") || d.startsWith('.')) continue;
        folders << root.filePath(d);
    }
    return folders;
}

bool ExtractWithLupdate(TextSet& out, QString& error)
{
    QTemporaryDir temp;
    if (!temp.isValid()) {
        error = "no temporary folder";
        return false;
    }
    const QString ts = temp.filePath("sources.ts");
    QStringList args = {"-silent", "-no-obsolete", "-locations", "none", "-extensions", "cpp,h"};
    args << SourceFolders() << "-ts" << ts;
    QProcess lupdate;
    lupdate.start(QStringLiteral(HDRQ_LUPDATE), args);
    if (!lupdate.waitForFinished(120000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0) {
        error = "lupdate failed: " + QString::fromLocal8Bit(lupdate.readAllStandardError());
        return false;
    }
    TranslationMap found;
    if (!ReadTs(ts, found, error)) return false;
    for (auto it = found.cbegin(); it != found.cend(); ++it) out.insert(it.key());
    return true;
}

QString Unescape(QString s)
{
    s.replace(QLatin1String("\\\""), QLatin1String("\""));
    s.replace(QLatin1String("\\n"), QLatin1String("\n"));
    s.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return s;
}

// The text of every source file.
QStringList SourceCodes()
{
    QStringList codes;
    for (const QString& folder : SourceFolders()) {
        QDirIterator it(folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) codes << QString::fromUtf8(file.readAll());
        }
    }
    return codes;
}

// Table macros such as
//   #define S(text) QT_TRANSLATE_NOOP("Context", text)
// and every S("...") of the same file.
void ExtractMacroTables(const QStringList& codes, TextSet& out)
{
    static const QRegularExpression define(
        R"re(#define\s+(\w+)\s*\(\s*(\w+)\s*\)\s*QT_TRANSLATE_NOOP\s*\(\s*"([^"]+)"\s*,\s*\2\s*\))re");
    for (const QString& code : codes) {
        auto defs = define.globalMatch(code);
        while (defs.hasNext()) {
            const auto d = defs.next();
            const QRegularExpression use("\\b" + d.captured(1) + R"re(\s*\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
            auto uses = use.globalMatch(code);
            while (uses.hasNext()) out.insert({d.captured(3), Unescape(uses.next().captured(1))});
        }
    }
}

// Helpers of a file that translate one text in a fixed context, such as
//   QString Tr(const char* text) { return QCoreApplication::translate("Ctx", text); }
//   QString Tooltip(const char* key) { return "<H3><p>" + CGeometryPainter::tr(key) + ...; }
//   QString HDROptionsWindow::Tooltip(const char* key) const { ... tr(key) ... }
// and helpers taking the context as well (Tr(const char* context, const char* text)),
// with every call of them on a literal in the same file.
void ExtractHelperCalls(const QStringList& codes, TextSet& out)
{
    static const QString kLiteral = R"re("((?:[^"\\]|\\.)*)")re";
    static const QRegularExpression oneArg(
        R"re((?:QString\s+(?:(\w+)::)?(\w+)|auto\s+(\w+)\s*=\s*\[[^\]]*\])\s*\(\s*const\s+char\s*\*\s*(?:const\s+)?(\w+)\s*\)[^{;]*\{(.{0,300}?)\})re",
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression twoArgs(
        R"re((?:QString\s+(\w+)|auto\s+(\w+)\s*=\s*\[[^\]]*\])\s*\(\s*const\s+char\s*\*\s*(\w+)\s*,\s*const\s+char\s*\*\s*(\w+)\s*\)[^{;]*\{(.{0,300}?)\})re",
        QRegularExpression::DotMatchesEverythingOption);
    const auto calls = [](const QString& name, const QString& args) {
        return QRegularExpression(R"re((?<![\w.>:]))re" + name + R"re(\s*\(\s*)re" + args + R"re(\s*\))re");
    };
    for (const QString& code : codes) {
        auto helpers = oneArg.globalMatch(code);
        while (helpers.hasNext()) {
            const auto h = helpers.next();
            const QString owner = h.captured(1), name = h.captured(2) + h.captured(3), var = h.captured(4);
            const QString body = h.captured(5);
            QString context;
            const auto translate = QRegularExpression(
                R"re(QCoreApplication::translate\(\s*"([^"]+)"\s*,\s*)re" + var + R"re(\s*\))re").match(body);
            const auto classTr = QRegularExpression(R"re((\w+)::tr\(\s*)re" + var + R"re(\s*\))re").match(body);
            if (translate.hasMatch())
                context = translate.captured(1);
            else if (classTr.hasMatch())
                context = classTr.captured(1);
            else if (!owner.isEmpty() &&
                     QRegularExpression(R"re(\btr\(\s*)re" + var + R"re(\s*\))re").match(body).hasMatch())
                context = owner;
            if (context.isEmpty()) continue;
            auto uses = calls(name, kLiteral).globalMatch(code);
            while (uses.hasNext()) out.insert({context, Unescape(uses.next().captured(1))});
        }
        auto pairs = twoArgs.globalMatch(code);
        while (pairs.hasNext()) {
            const auto h = pairs.next();
            const QString name = h.captured(1) + h.captured(2);
            if (!QRegularExpression(R"re(QCoreApplication::translate\(\s*)re" + h.captured(3) + R"re(\s*,\s*)re" +
                                    h.captured(4) + R"re(\s*\))re")
                     .match(h.captured(5))
                     .hasMatch())
                continue;
            auto uses = calls(name, R"re("([^"]+)"\s*,\s*)re" + kLiteral).globalMatch(code);
            while (uses.hasNext()) {
                const auto u = uses.next();
                out.insert({u.captured(1), Unescape(u.captured(2))});
            }
        }
    }
}

// The factory presets' names ("PPPreset"), categories and search tags
// ("PPPresetCategory") are shown translated.
void ExtractFactoryPresets(TextSet& out)
{
    const QDir settings(SourceDir() + "/installation/settings");
    for (const QString& name : settings.entryList({"pp_v3_*.ini"}, QDir::Files)) {
        QSettings ini(settings.filePath(name), QSettings::IniFormat);
        const auto text = [&](const char* key) {
            const QVariant v = ini.value(key);
            return v.typeId() == QMetaType::QStringList ? v.toStringList().join(", ") : v.toString();
        };
        if (!text("DisplayName").isEmpty()) out.insert({"PPPreset", text("DisplayName")});
        if (!text("Category").isEmpty()) out.insert({"PPPresetCategory", text("Category")});
        if (!text("SearchTag").isEmpty()) out.insert({"PPPresetCategory", text("SearchTag")});
    }
}

// A translation that is still a key would show the key.
bool LooksLikeKey(const QString& translation)
{
    static const QRegularExpression key(
        R"re(^(tooltip\s|m_p[A-Z]|HDR\s?WeightPreset|HDR Preset\s|(HDR|C|_Q)[A-Za-z_]*(Widget|Window|Dockwidget)(\s|$))|Widget$)re",
        QRegularExpression::CaseInsensitiveOption);
    // Window keys written in title case ("Raw Adjust Window", "Crop Window
    // Title"): a finished text writes "window" in lower case.
    static const QRegularExpression windowKey(R"re(\b[A-Z][A-Za-z]* Window\b)re");
    return key.match(translation.trimmed()).hasMatch() || windowKey.match(translation).hasMatch();
}

// The place holders ("%1", "%n") a text carries; a translation must keep them.
QSet<QString> PlaceHolders(const QString& text)
{
    static const QRegularExpression holder("%(\\d|n)");
    QSet<QString> found;
    auto it = holder.globalMatch(text);
    while (it.hasNext()) found.insert(it.next().captured(0));
    return found;
}

QString Describe(const SText& t) { return "[" + t.context + "] \"" + t.source + "\""; }

class TranslationsComplete : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(ReadTs(TranslationFile("de_DE"), m_de, error)) << error.toStdString();
        ASSERT_TRUE(ReadTs(TranslationFile("en_GB"), m_en, error)) << error.toStdString();
        ASSERT_TRUE(ExtractWithLupdate(m_sources, error)) << error.toStdString();
        const QStringList codes = SourceCodes();
        ExtractMacroTables(codes, m_sources);
        ExtractHelperCalls(codes, m_sources);
        ExtractFactoryPresets(m_sources);
    }

    // The complaint for one text in one file, or empty when it is fine.
    static QString Check(const TranslationMap& file, const SText& t)
    {
        const auto it = file.constFind(t);
        if (it == file.cend()) return "no entry";
        if (!it->finished) return "unfinished";
        if (it->text.trimmed().isEmpty()) return "empty translation";
        if (LooksLikeKey(it->text)) return "translation is a key: \"" + it->text + "\"";
        if (PlaceHolders(it->text) != PlaceHolders(t.source)) return "place holders differ: \"" + it->text + "\"";
        return QString();
    }

    TranslationMap m_de, m_en;
    TextSet m_sources;
};

TEST_F(TranslationsComplete, EverySourceTextIsTranslatedInBothLanguages)
{
    ASSERT_GT(m_sources.size(), 500) << "the source scan found too few texts";

    // Everything a user can meet: the sources' texts and whatever the files
    // translate beyond them (catalogues, run-time keys).
    TextSet shown = m_sources;
    for (auto it = m_de.cbegin(); it != m_de.cend(); ++it) shown.insert(it.key());
    for (auto it = m_en.cbegin(); it != m_en.cend(); ++it) shown.insert(it.key());

    QList<SText> sorted(shown.cbegin(), shown.cend());
    std::sort(sorted.begin(), sorted.end(), [](const SText& a, const SText& b) {
        return a.context != b.context ? a.context < b.context : a.source < b.source;
    });

    int translatedDe = 0, translatedEn = 0, translatedBoth = 0;
    QStringList problems;
    for (const SText& t : sorted) {
        const QString de = Check(m_de, t), en = Check(m_en, t);
        translatedDe += de.isEmpty();
        translatedEn += en.isEmpty();
        translatedBoth += de.isEmpty() && en.isEmpty();
        if (!de.isEmpty()) problems << "de_DE " + Describe(t) + ": " + de;
        if (!en.isEmpty()) problems << "en_GB " + Describe(t) + ": " + en;
    }

    std::cout << "[translations] shown texts: " << sorted.size() << " (from the sources: " << m_sources.size()
              << "), translated in German: " << translatedDe << ", in English: " << translatedEn
              << ", in both: " << translatedBoth << std::endl;

    constexpr int kListed = 60;
    QString report = problems.mid(0, kListed).join('\n');
    if (problems.size() > kListed) report += QString("\n... and %1 more").arg(problems.size() - kListed);
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " missing or unfinished translations:\n"
                                    << report.toStdString();
}

// Texts asked for at run time, whatever way the program builds their keys:
// the main window and its docks are built and highlighted with a translator
// installed that records every question and answers none.
class RecordingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        (void)disambiguation;
        (void)n;
        if (context && source && *source) m_asked.insert({QString::fromUtf8(context), QString::fromUtf8(source)});
        return QString();
    }
    bool isEmpty() const override { return false; }
    mutable TextSet m_asked;
};

class TranslationsAskedByTheWindow : public BracketWindowFixture {
protected:
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        BracketWindowFixture::TearDown();
    }
};

TEST_F(TranslationsAskedByTheWindow, EveryTextTheMainWindowAndItsDocksAskForIsTranslated)
{
    TranslationMap de, en;
    QString error;
    ASSERT_TRUE(ReadTs(TranslationFile("de_DE"), de, error)) << error.toStdString();
    ASSERT_TRUE(ReadTs(TranslationFile("en_GB"), en, error)) << error.toStdString();

    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&recorder);
    {
        // Every window a menu entry opens is shown and closed at once.
        GUI::SetModalAnswer([](QDialog* d) { d->reject(); });
        auto w = MakeWindow(s_bracket.join(' '));
        ASSERT_NE(w->Series(), nullptr);
        w->show();
        QCoreApplication::processEvents();
        for (QAction* a : {w->editWeightMapsAct, w->postProcessingAct, w->timelineWindowAct, w->compareWindowAct,
                           w->historyShowAct, w->aboutAct, w->propertiesAct, w->styleSheetFreeAct,
                           w->editExposureLatitudeAct, w->rawDevelopmentAct, w->panoramaViewAct,
                           w->sequencePlayerAct, w->statisticAct, w->postProcessingAct}) {
            a->trigger();
            QCoreApplication::processEvents();
        }
        w->presetCombineClicked();
        QCoreApplication::processEvents();
        w->OnImageCrop();
        QCoreApplication::processEvents();
        for (HDRDockWidget* dock : w->findChildren<HDRDockWidget*>()) {
            dock->SetHighlighted(true);
            dock->SetHighlighted(false);
        }
        QCoreApplication::processEvents();
    }
    QCoreApplication::removeTranslator(&recorder);

    // The toolkit's own texts come with its translations; the operator
    // catalogues have their own check.
    static const QSet<QString> kElsewhere = {"PPOperators.xml", "HDROperators.xml"};
    static const QRegularExpression toolkit("^Q[A-Z]\\w*$");
    static const QRegularExpression noWords("^[^A-Za-zÄÖÜäöüß]*$");
    QStringList problems;
    int ours = 0;
    for (const SText& t : recorder.m_asked) {
        if (kElsewhere.contains(t.context) || noWords.match(t.source).hasMatch()) continue;
        if (toolkit.match(t.context).hasMatch() && t.context != "QObject") continue;
        ++ours;
        const auto missing = [&](const TranslationMap& file) {
            const auto it = file.constFind(t);
            return it == file.cend() || !it->finished || it->text.trimmed().isEmpty() || LooksLikeKey(it->text);
        };
        if (missing(de)) problems << "de_DE " + Describe(t);
        if (missing(en)) problems << "en_GB " + Describe(t);
    }
    problems.sort();
    std::cout << "[translations] texts asked for at run time: " << ours << std::endl;
    EXPECT_GT(ours, 300) << "the window asked for too few texts";
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " texts asked for without a finished translation:\n"
                                    << problems.mid(0, 60).join('\n').toStdString();
}

TEST(TranslationKeyShape, KeysAreRecognisedAndWordsAreNot)
{
    struct SCase {
        const char* text;
        bool key;
    };
    const SCase cases[] = {
        {"tooltip MP_calcPixelTMfattal", true},
        {"Tooltip DisplayQuality", true},
        {"m_pFilterAllAct", true},
        {"HDR WeightPreset equal", true},
        {"HDR Preset Entropie weich", true},
        {"HDR presets", false},
        {"HDRPostProcessingDockWidget", true},
        {"HDRPostProcessingDockWidget RealtimeAnimMode", true},
        {"HDRPresetCombineWindow Addition", true},
        {"Shows the whole list of effects.", false},
        {"Alle Filter anzeigen", false},
        {"Tooltips", false},
        {"Equal weights", false},
        {"<h3>Post-processing</h3>", false},
        {"Raw Adjust Window", true},
        {"Crop Window Title", true},
        {"Timeline Window - 3 Undo-Einträge", true},
        {"Information window", false},
        {"Reset windows", false},
        {"Window", false},
    };
    for (const SCase& c : cases) EXPECT_EQ(LooksLikeKey(QString::fromUtf8(c.text)), c.key) << c.text;
}

}  // namespace
