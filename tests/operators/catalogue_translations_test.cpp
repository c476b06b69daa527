// The operator catalogues' texts in the installation's translations: every
// text the two operator docks hand to the translation contexts
// "PPOperators.xml" and "HDROperators.xml" (operator names, "tooltip <kernel>"
// keys, control names, tooltip keys and slider end labels) has a finished
// English and German entry, and no key reaches the screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTranslator>

#include <iostream>

#include "DockTestUtil.h"
#include "OperatorDockTestUtil.h"
#include "GUI_ComboBox.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessinglists.h"
#include "hdrslider.h"

namespace {

const char* const kPPContext = "PPOperators.xml";
const char* const kHDRContext = "HDROperators.xml";

// Answers no lookup, but notes every text the docks ask for in the two
// catalogue contexts, in the order asked.
class CRecordingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        const QString ctx = QString::fromUtf8(context);
        const QString text = QString::fromUtf8(sourceText);
        if ((ctx == kPPContext || ctx == kHDRContext) && !text.isEmpty() && !seen[ctx].contains(text)) {
            seen[ctx].insert(text);
            asked[ctx].append(text);
        }
        return QString();
    }
    mutable QMap<QString, QStringList> asked;
    mutable QMap<QString, QSet<QString>> seen;
};

// Installed for one scope.
class CTranslatorScope {
public:
    explicit CTranslatorScope(QTranslator* t) : m_t(t) { QCoreApplication::installTranslator(t); }
    ~CTranslatorScope() { QCoreApplication::removeTranslator(m_t); }

private:
    QTranslator* m_t;
};

struct STranslation {
    QString text;
    bool finished = false;
};
using TTranslations = QMap<QString, QMap<QString, STranslation>>;  // context -> source -> translation

TTranslations ReadTs(const QString& path)
{
    TTranslations result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return result;
    }
    QDomDocument doc;
    if (!doc.setContent(&file)) {
        ADD_FAILURE() << "not XML: " << path.toStdString();
        return result;
    }
    for (QDomElement c = doc.documentElement().firstChildElement("context"); !c.isNull();
         c = c.nextSiblingElement("context")) {
        const QString name = c.firstChildElement("name").text();
        for (QDomElement m = c.firstChildElement("message"); !m.isNull(); m = m.nextSiblingElement("message")) {
            const QDomElement t = m.firstChildElement("translation");
            const QString type = t.attribute("type");
            STranslation& entry = result[name][m.firstChildElement("source").text()];
            entry.text = t.text();
            entry.finished = !t.isNull() && type.isEmpty() && !t.text().trimmed().isEmpty();
        }
    }
    return result;
}

QString TsPath(const char* language)
{
    return QString::fromUtf8(HDRQ_SOURCE_DIR) + "/installation/translations/hdrquorbel_" + language + ".ts";
}

// Checks every asked text of a context against one language's file; returns
// how many have a finished translation that is no key.
int CountTranslated(const QStringList& asked, const QString& context, const TTranslations& ts, const char* language)
{
    int translated = 0;
    for (const QString& text : asked) {
        const auto c = ts.constFind(context);
        const bool present = c != ts.cend() && c->contains(text);
        const STranslation entry = present ? c->value(text) : STranslation();
        const bool isKey = entry.text.startsWith("tooltip ", Qt::CaseInsensitive);
        EXPECT_TRUE(present) << language << " " << context.toStdString() << ": no entry for \"" << text.toStdString()
                             << "\"";
        if (!present) continue;
        EXPECT_TRUE(entry.finished) << language << " " << context.toStdString() << ": unfinished \""
                                    << text.toStdString() << "\"";
        EXPECT_FALSE(isKey) << language << " " << context.toStdString() << ": \"" << text.toStdString()
                            << "\" still reads as a key: \"" << entry.text.toStdString() << "\"";
        if (entry.finished && !isKey) ++translated;
    }
    return translated;
}

class PPCatalogueTranslationTest : public DockTest {};
class HDRCatalogueTranslationTest : public OperatorDockTest {};

void CheckContext(const QString& context, const QStringList& asked)
{
    const TTranslations english = ReadTs(TsPath("en_GB"));
    const TTranslations german = ReadTs(TsPath("de_DE"));
    const int en = CountTranslated(asked, context, english, "en_GB");
    const int de = CountTranslated(asked, context, german, "de_DE");
    std::cout << "[ catalogue texts ] " << context.toStdString() << ": " << asked.size() << " texts, " << en
              << " translated (en_GB), " << de << " translated (de_DE)" << std::endl;
    // An English translation that merely repeats a German key would pass the
    // checks above; the tooltip keys at least must read differently.
    for (const QString& text : asked) {
        if (!text.startsWith("tooltip ")) continue;
        EXPECT_NE(english.value(context).value(text).text, german.value(context).value(text).text)
            << context.toStdString() << ": \"" << text.toStdString() << "\" has one text in both languages";
    }
}

}  // namespace

TEST_F(PPCatalogueTranslationTest, EveryOfferedTextHasAFinishedTranslationInBothFiles)
{
    // Building the dock reads the built-in catalogue; hovering each operator
    // asks for its tooltip.
    CRecordingTranslator recorder;
    QStringList texts;
    {
        CTranslatorScope scope(&recorder);
        HDRPostProcessingDockWidget* dock = MakeDock();
        for (QListWidgetItem* item : dock->m_aOperatorItems) emit dock->m_pPostProcessList->itemEntered(item);
        // Each page asks for its controls' texts when it is first shown.
        for (int i = 0; i < dock->m_vOperators.size(); ++i) dock->ParameterPage(i);
        texts = recorder.asked.value(kPPContext);
    }
    // Every offered operator asked for its name and its tooltip key.
    ASSERT_EQ(m_dock->m_vOperators.size(), 92);
    for (const auto& op : m_dock->m_vOperators) {
        EXPECT_TRUE(texts.contains(op.sName)) << op.sName.toStdString();
        EXPECT_TRUE(texts.contains("tooltip " + op.sKernel)) << op.sKernel.toStdString();
    }
    EXPECT_TRUE(texts.contains("tooltip Radius"));
    EXPECT_TRUE(texts.contains("klein"));
    // The groove gradients are no texts.
    for (const QString& t : texts) EXPECT_FALSE(t.contains("stop:")) << t.toStdString();
    CheckContext(kPPContext, texts);
}

// Add-on catalogues offer the built-in catalogue's operators that it leaves
// to them (and those whose drivers are still to come) under the same names
// and keys: an add-on catalogue offering every one of them reads translated.
TEST_F(PPCatalogueTranslationTest, AddonCatalogueOfferingEveryOperatorHasAFinishedTranslationInBothFiles)
{
    QFile builtIn(":/operators/PPOperators.xml");
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
    QString catalogue = QString::fromUtf8(builtIn.readAll());
    catalogue.replace(QRegularExpression("version=\"[0-9]+\""), "version=\"0\"");
    catalogue.replace("visible=\"0\"", "visible=\"1\"");
    AddAddon(0, "every_operator.xml", catalogue.toUtf8());

    CRecordingTranslator recorder;
    QStringList texts;
    {
        CTranslatorScope scope(&recorder);
        testing::internal::CaptureStdout();
        HDRPostProcessingDockWidget* dock = MakeDock();
        testing::internal::GetCapturedStdout();
        for (QListWidgetItem* item : dock->m_aOperatorItems) emit dock->m_pPostProcessList->itemEntered(item);
        texts = recorder.asked.value(kPPContext);
    }
    ASSERT_GT(m_dock->m_vOperators.size(), 200);
    EXPECT_TRUE(texts.contains("tooltip MP_calcPixelStructureDust"));
    EXPECT_TRUE(texts.contains("Struktur (Staub)"));
    CheckContext(kPPContext, texts);
}

TEST_F(HDRCatalogueTranslationTest, EveryListedTextHasAFinishedTranslationInBothFiles)
{
    CRecordingTranslator recorder;
    QStringList texts;
    {
        CTranslatorScope scope(&recorder);
        HDROperatorDockWidget* d = MakeDock();
        for (int r = 0; r < d->m_pOperatorListWidget->count(); ++r)
            emit d->m_pOperatorListWidget->itemEntered(d->m_pOperatorListWidget->item(r));
        texts = recorder.asked.value(kHDRContext);
        ASSERT_EQ(d->m_pOperatorListWidget->count(), 13);
        for (int r = 0; r < d->m_pOperatorListWidget->count(); ++r) {
            EXPECT_TRUE(texts.contains(d->GetOperatorName(r))) << r;
            EXPECT_TRUE(texts.contains("tooltip " + d->m_pOperatorListWidget->item(r)->data(Qt::UserRole).toString()));
        }
    }
    EXPECT_TRUE(texts.contains("tooltip Entrauschung"));
    CheckContext(kHDRContext, texts);
}

// ---- with the compiled translations loaded ---------------------------------------------------------

namespace {

struct SShownCase {
    const char* language;
    const char* fattalName;     // the first operator's name in the list and on its page
    const char* fattalTip;      // the start of its tooltip when hovered
    const char* averageName;    // the HDR dock's first operator
    const char* averageTip;     // the start of its tooltip
};

const SShownCase kShownCases[] = {
    {"en_GB", "Tone Mapping Fattal", "Tone maps the picture", "Average", "Merges the exposures"},
    {"de_DE", "Tonemapping Fattal", "Bildet die Tonwerte ab", "Durchschnitt", "Fügt die Belichtungen"},
};

QString QmPath(const char* language)
{
    return QString::fromUtf8(HDRQ_BINARY_DIR) + "/app/translations/hdrquorbel_" + language + ".qm";
}

// The catalogue's widgets on the parameter pages: their tooltips and slider
// texts come from the catalogue alone.
QStringList CatalogueTooltips(QWidget* pages)
{
    QStringList tips;
    for (QWidget* w : pages->findChildren<QWidget*>()) {
        if (!qobject_cast<HDRSlider*>(w) && !qobject_cast<HDRPositionPicker*>(w) && !qobject_cast<GUI::CComboBox*>(w))
            continue;
        tips.append(w->toolTip());
    }
    return tips;
}

}  // namespace

TEST_F(PPCatalogueTranslationTest, CompiledTranslationShowsNamesAndTooltipsOfTheLanguage)
{
    for (const SShownCase& c : kShownCases) {
        SCOPED_TRACE(c.language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QmPath(c.language))) << QmPath(c.language).toStdString();
        CTranslatorScope scope(&translator);
        HDRPostProcessingDockWidget* dock = MakeDock();
        const int fattal = IndexOf("MP_calcPixelTMfattal");
        ASSERT_GE(fattal, 0);
        EXPECT_EQ(dock->m_vOperators[fattal].sName, c.fattalName);
        EXPECT_EQ(dock->m_aOperatorItems[fattal]->text(), c.fattalName);
        auto* page = qobject_cast<QGroupBox*>(dock->ParameterPage(fattal));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), c.fattalName);
        emit dock->m_pTonemappingList->itemEntered(dock->m_aOperatorItems[fattal]);
        EXPECT_TRUE(dock->m_pTonemappingList->toolTip().contains(c.fattalTip))
            << dock->m_pTonemappingList->toolTip().toStdString();
        // No control of any page shows a key.
        for (int i = 0; i < dock->m_vOperators.size(); ++i) dock->ParameterPage(i);
        const QStringList tips = CatalogueTooltips(dock->m_pParameterPages);
        EXPECT_GT(tips.size(), 500);
        for (const QString& tip : tips) EXPECT_FALSE(tip.contains("tooltip ")) << tip.toStdString();
    }
}

TEST_F(HDRCatalogueTranslationTest, CompiledTranslationShowsNamesAndTooltipsOfTheLanguage)
{
    for (const SShownCase& c : kShownCases) {
        SCOPED_TRACE(c.language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QmPath(c.language))) << QmPath(c.language).toStdString();
        CTranslatorScope scope(&translator);
        HDROperatorDockWidget* d = MakeDock();
        QListWidgetItem* first = d->m_pOperatorListWidget->item(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text(), c.averageName);
        emit d->m_pOperatorListWidget->itemEntered(first);
        EXPECT_TRUE(d->m_pOperatorListWidget->toolTip().contains(c.averageTip))
            << d->m_pOperatorListWidget->toolTip().toStdString();
        const QStringList tips = CatalogueTooltips(d->m_pOperatorStackedWidget);
        EXPECT_GT(tips.size(), 20);
        for (const QString& tip : tips) EXPECT_FALSE(tip.contains("tooltip ")) << tip.toStdString();
    }
}
