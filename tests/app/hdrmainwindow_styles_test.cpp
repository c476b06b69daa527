// The user's style: "stylecode.ini", the style menu, the style sheet template.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>

#include "MainWindowTestUtil.h"
#include "QZ_Global.h"
#include "hdrstyleselectwindow.h"

namespace {

// The tests here store a style in "stylecode.ini", build a main window and check the style sheet,
// the style menu and the values written back. The file is prepared before the window, since the
// window's style is checked as soon as it is built. One test also gathers Qt's log messages in
// this list, which it empties before each stretch it watches. Menu picks run against one living
// window, where each step starts from the style the step before it left.
QStringList g_warnings;
// qInstallMessageHandler takes a plain function pointer, which cannot carry captures, so the texts
// go into a global list. Messages of every type are kept, and callers search them for the wording
// they need.
void CollectWarnings(QtMsgType, const QMessageLogContext&, const QString& text) { g_warnings << text; }

class MainWindowStyleTest : public MainWindowFixture {
protected:
    // No separator is added, so UserFolder() has to end with one.
    QString StyleIni() const { return UserFolder() + "stylecode.ini"; }
    // An invalid QVariant leaves its key unwritten, while 0 and false are valid and are stored.
    // WriteStyle(QVariant(), 0x123456, true) thus writes only colour and border. Keys already in
    // the file are not removed, which is why loops over several styles delete the file first. The
    // settings are written out at the latest when the local QSettings is destroyed.
    void WriteStyle(const QVariant& code, const QVariant& colour, const QVariant& border)
    {
        QDir().mkpath(UserFolder());
        QSettings ini(StyleIni(), QSettings::IniFormat);
        if (code.isValid()) ini.setValue("stylecode", code);
        if (colour.isValid()) ini.setValue("stylecolor", colour);
        if (border.isValid()) ini.setValue("styleborder", border);
    }
    struct SStored {
        int code;
        int colour;
        bool border;
    };
    // A missing key reads back as 0 or false, the same as a stored 0 or false.
    SStored Stored() const
    {
        QSettings ini(StyleIni(), QSettings::IniFormat);
        return {ini.value("stylecode").toInt(), ini.value("stylecolor").toInt(), ini.value("styleborder").toBool()};
    }
    // Reads the template from the program's resources with its placeholders unresolved; an empty
    // string means it could not be opened.
    static QString Template()
    {
        QFile file(":/styles/style.css");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(MainWindowStyleTest, StoredValuesAndTheirDefaults)
{
    {
        auto w = MakeWindow();
        EXPECT_TRUE(m_sConstructionOutput.contains("StyleCodeFromFolderSettings: 2\n"));
        // 6250335 is 0x5F5F5F in decimal, a medium grey.
        EXPECT_TRUE(m_sConstructionOutput.contains("StyleColorFromFolderSettings: 6250335\n"));
        EXPECT_TRUE(m_sConstructionOutput.contains("StyleBorderFromFolderSettings: 1\n"));
        EXPECT_EQ(w->StyleCode(), 2);
        EXPECT_FALSE(QFileInfo::exists(StyleIni())) << "nothing is written until a pick";
    }
    // A missing file and a missing key are different cases: without a file the code is 2, with a
    // file that lacks only the code it is 0.
    WriteStyle(QVariant(), 0x123456, true);
    auto w = MakeWindow();
    EXPECT_EQ(w->StyleCode(), 0) << "an existing file without the key gives style 1";
    EXPECT_EQ(w->StyleColor(), 0x123456);
    EXPECT_TRUE(w->StyleBorder());
    EXPECT_TRUE(w->styleSheet1Act->isChecked());
}

TEST_F(MainWindowStyleTest, TemplateHoldsItsRulesAndResolvesCompletely)
{
    const QString css = Template();
    ASSERT_FALSE(css.isEmpty());
    // The number has to be adjusted whenever a rule is added to the template or removed from it.
    EXPECT_EQ(css.count('{'), 129);
    EXPECT_EQ(css.count('{'), css.count('}'));
    // Colours only as placeholders of the theme's names.
    const QRegularExpression colour("#(?!STYLE_)[0-9a-fA-F]{6}\\b");
    QStringList fixed;
    for (auto it = colour.globalMatch(css); it.hasNext();) fixed << it.next().captured();
    // Removing duplicates and sorting makes the comparison independent of where and how often a
    // colour is used.
    fixed.removeDuplicates();
    fixed.sort();
    EXPECT_EQ(fixed, QStringList({"#1f1f1f", "#3f3f3f", "#bfbfcf"}));
    for (const char* picture : {":/checkbox_checked.png", ":/checkbox_unchecked.png", ":/checkbox_checked_hover.png",
                                ":/checkbox_unchecked_hover.png", ":/checkbox_checked_pressed.png",
                                ":/checkbox_unchecked_pressed.png", ":/checkbox_checked_disabled.png",
                                ":/checkbox_unchecked_disabled.png", ":/combobox_downarrow.png",
                                ":/combobox_downarrow_on.png"}) {
        EXPECT_TRUE(css.contains(QString("url(%1)").arg(picture))) << picture;
        const QImage image(picture);
        // A picture that cannot be loaded gives a null image of size 0 x 0, so this also catches a
        // missing resource.
        EXPECT_EQ(image.size(), QSize(16, 16)) << picture;
    }

    WriteStyle(0, 0, true);
    auto w = MakeWindow();
    const QString sheet = w->styleSheet();
    EXPECT_FALSE(sheet.contains("STYLE_"));
    EXPECT_TRUE(sheet.startsWith("/*"));
    EXPECT_TRUE(sheet.contains("QWidget {\n    background-color: #2e2e2e;\n}"));
    // Every plain background placeholder must have become #2e2e2e, and nothing else may resolve to
    // that colour. The lookahead skips placeholders followed by a sign or digit:
    // "#STYLE_BACKGROUND;" counts, "#STYLE_BACKGROUND+8" would not.
    EXPECT_EQ(sheet.count("#2e2e2e"), css.count(QRegularExpression("#STYLE_BACKGROUND(?![-+0-9])")));
    EXPECT_FALSE(w->sendResultImageToMenu->styleSheet().contains("STYLE_"));
}

TEST_F(MainWindowStyleTest, EveryStyleParsesWithoutWarnings)
{
    {
        // The check below sees the toolkit's warning for a broken sheet.
        g_warnings.clear();
        QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        QWidget broken;
        broken.setStyleSheet("QWidget { color: red; } QLabel { color: ");
        broken.show();
        QApplication::processEvents();
        qInstallMessageHandler(previous);
        // If the warning were not caught here, the loop below would pass for any sheet, so the
        // test stops at this point.
        ASSERT_TRUE(g_warnings.join('\n').contains("Could not parse")) << g_warnings.join('\n').toStdString();
    }
    // Codes 0 to 6 are the fixed styles; 99 is the free style, tried with two greys and one real
    // colour.
    const struct {
        int code;
        int colour;
        bool border;
    } styles[] = {{0, 0, true},        {1, 0, false},       {2, 0, true},       {3, 0, false},
                  {4, 0, true},        {5, 0, false},       {6, 0, true},       {99, 0x5F5F5F, true},
                  {99, 0xBFBFBF, false}, {99, 0x3366AA, true}};
    for (const auto& s : styles) {
        SCOPED_TRACE(s.code);
        QFile::remove(StyleIni());
        WriteStyle(s.code, s.colour, s.border);
        auto w = MakeWindow();
        EXPECT_FALSE(w->styleSheet().contains("STYLE_"));
        g_warnings.clear();
        QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        w->show();
        w->m_pExifDock->show();
        w->styleMenu->popup(QPoint(0, 0));
        QApplication::processEvents();
        w->styleMenu->hide();
        // Setting the window's own sheet again has it processed while messages are being
        // collected, and ensurePolished applies it without showing the window.
        w->m_pStyleSelectWindow->setStyleSheet(w->m_pStyleSelectWindow->styleSheet());
        w->m_pStyleSelectWindow->ensurePolished();
        // The earlier handler returns before the expectations run, so their output no longer lands
        // in the list.
        qInstallMessageHandler(previous);
        for (const QString& text : g_warnings) EXPECT_FALSE(text.contains("Could not parse")) << text.toStdString();
    }
}

TEST_F(MainWindowStyleTest, MenuTitleIconAndCheckMarksFollowTheCode)
{
    const struct {
        int code;
        const char* title;
        const char* icon;
        // A pointer to member lets the table name an action before any window exists; null means
        // that no entry may be checked. Titles count from one, so code 2 shows "StyleSheet 3".
        QAction* HDRMainWindow::*checked;
    } cases[] = {
        {2, "Styles... (StyleSheet 3)", "StyleSheet3", &HDRMainWindow::styleSheet3Act},
        {6, "Styles... (StyleSheet 7)", "StyleSheet7", &HDRMainWindow::styleSheet7Act},
        {99, "Styles... (StyleSheet free)", "StyleSheetFree", &HDRMainWindow::styleSheetFreeAct},
        {42, "Styles...", "StyleMenu", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QFile::remove(StyleIni());
        WriteStyle(c.code, 0x5F5F5F, true);
        auto w = MakeWindow();
        EXPECT_EQ(w->styleMenu->title(), c.title);
        EXPECT_EQ(w->styleMenu->icon().name(), c.icon);
        // Counting over the whole menu also catches a second mark left on another entry.
        int checkedCount = 0;
        for (QAction* a : w->styleMenu->actions()) checkedCount += a->isChecked() ? 1 : 0;
        EXPECT_EQ(checkedCount, c.checked ? 1 : 0);
        if (c.checked) {
            EXPECT_TRUE(((*w).*(c.checked))->isChecked());
        }
        if (c.code == 42) {
            EXPECT_TRUE(w->styleSheet().contains("STYLE_")) << "an unknown code resolves nothing";
        }
    }
}

TEST_F(MainWindowStyleTest, PickingStyles)
{
    WriteStyle(2, 0x676767, true);
    auto w = MakeWindow();
    // The current style again: the file is rewritten, nothing re-applied.
    w->setStyleSheet("QWidget { }");
    w->styleSheet3Act->trigger();
    EXPECT_TRUE(QFileInfo::exists(StyleIni()));
    EXPECT_EQ(Stored().code, 2);
    EXPECT_EQ(Stored().colour, 0x676767);
    EXPECT_TRUE(Stored().border);
    // The marker sheet set above survives only if the pick did not apply the style again.
    EXPECT_EQ(w->styleSheet(), "QWidget { }");
    EXPECT_TRUE(w->styleSheet3Act->isChecked()) << "the current style keeps its mark";

    // Another fixed style: its own colour and flag, applied at once.
    w->styleSheet4Act->trigger();
    EXPECT_EQ(Stored().code, 3);
    EXPECT_EQ(Stored().colour, 0xBFBFBF);
    EXPECT_FALSE(Stored().border);
    EXPECT_TRUE(w->styleSheet().contains("background-color: #8e8e8e;"));
    EXPECT_TRUE(w->styleSheet4Act->isChecked());
    EXPECT_FALSE(w->styleSheet3Act->isChecked());
    EXPECT_EQ(w->styleMenu->title(), "Styles... (StyleSheet 4)");

    // The free style, discarded: the fixed style stays.
    GUI::SetModalAnswer([](QDialog* d) { static_cast<HDRStyleSelectWindow*>(d)->discardClicked(); });
    w->styleSheetFreeAct->trigger();
    EXPECT_EQ(Stored().code, 3);
    EXPECT_EQ(Stored().colour, 0xBFBFBF);
    EXPECT_TRUE(w->styleSheet4Act->isChecked());
    EXPECT_FALSE(w->styleSheetFreeAct->isChecked());

    // Another colour confirmed: the free style with that colour.
    int picked = 0;
    GUI::SetModalAnswer([&](QDialog* d) {
        auto* window = static_cast<HDRStyleSelectWindow*>(d);
        // The window opens with the colour and border of the style in use, here those stored by
        // the fixed style picked before.
        EXPECT_EQ(window->m_iColor, 0xBFBFBF);
        EXPECT_FALSE(window->m_bBorder);
        window->styleColorSelected(0.1f, 0.3f);
        // The colour is taken from the window and compared with the file later, so the test does
        // not depend on how a position maps to a colour.
        picked = window->m_iNewColor;
        window->confirmClicked();
    });
    w->styleSheetFreeAct->trigger();
    EXPECT_EQ(Stored().code, 99);
    EXPECT_EQ(Stored().colour, picked);
    EXPECT_EQ(w->StyleCode(), 99);
    EXPECT_TRUE(w->styleSheetFreeAct->isChecked());
    EXPECT_EQ(w->styleMenu->title(), "Styles... (StyleSheet free)");

    // A fixed style after the free one stores the table's colour.
    GUI::SetModalAnswer({});
    w->styleSheet1Act->trigger();
    EXPECT_EQ(Stored().code, 0);
    EXPECT_EQ(Stored().colour, 0x635F67);
    EXPECT_TRUE(Stored().border);
    // The same background that the template test expects for code 0.
    EXPECT_TRUE(w->styleSheet().contains("background-color: #2e2e2e;"));
}

}  // namespace
