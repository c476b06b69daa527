/*
 * Writes a small INI file into a temporary folder and checks which key sequences CShortcutHelper
 * reads from it. Each lookup goes through a category, chosen first with SetCategory, and a
 * modifier that may be added to the stored key. Standard keys, single Qt keys and plain key texts
 * are covered, along with values that cannot be understood. The last test calls the name
 * translation directly and needs no file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QShortcut>
#include <QTemporaryDir>
#include <QWidget>

#include "ShortcutHelper.h"

namespace {
class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("shortcuts.ini");
        // The file object is local, so it is flushed and closed when SetUp returns, before a test
        // lets a helper read the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One entry for each form of value. The quotes around the value of "two" keep its comma
        // inside a single string, since Qt's INI format reads an unquoted comma as a list
        // separator.
        f.write("[Menu]\n"
                "setUndoAct=QKeySequence::Undo\n"
                "quitAct=QKeySequence::Quit\n"
                "unknownStandard=QKeySequence::NoSuchKey\n"
                "left=Qt::Key_Left\n"
                "unknownKey=Qt::Key_F13\n"
                "text=Ctrl+Shift+S\n"
                "two=\"Ctrl+A, Ctrl+B\"\n"
                "empty=\n"
                "garbage=Hyper+Nothing+Here\n"
                "[Other]\n"
                "zoomIn=Ctrl++\n");
    }
    // Deletes the folder and the INI file with the fixture, so path is valid only during the test.
    QTemporaryDir dir;
    QString path;
};

QKeySequence Seq(QKeyCombination combined) { return QKeySequence(combined); }
// A sequence of a modifier without a key.
QKeySequence ModifierOnly(Qt::KeyboardModifier m) { return QKeySequence(QKeyCombination::fromCombined(int(m))); }
}  // namespace

TEST_F(Shortcuts, ValueFormsAndModifiers)
{
    CShortcutHelper helper(path);
    helper.SetCategory("Menu");
    // The bindings of a standard key differ between platforms, so the expected value is asked from
    // Qt. Where there are several, the helper is expected to give the first.
    const QList<QKeySequence> undo = QKeySequence::keyBindings(QKeySequence::Undo);
    ASSERT_FALSE(undo.isEmpty());
    EXPECT_EQ(helper.GetShortcut("setUndoAct", CShortcutHelper::eModifierNone), undo.first());
    // A standard key brings its own modifiers, and the requested Shift is not added to it.
    EXPECT_EQ(helper.GetShortcut("setUndoAct", CShortcutHelper::eModifierShift), undo.first());
    EXPECT_EQ(helper.GetShortcut("quitAct", CShortcutHelper::eModifierNone),
              QKeySequence(QKeySequence::Quit));
    EXPECT_TRUE(helper.GetShortcut("unknownStandard", CShortcutHelper::eModifierNone).isEmpty());

    EXPECT_EQ(helper.GetShortcut("left", CShortcutHelper::eModifierShift), Seq(Qt::ShiftModifier | Qt::Key_Left));
    EXPECT_EQ(helper.GetShortcut("left", CShortcutHelper::eModifierNone), Seq(Qt::Key_Left));
    EXPECT_TRUE(helper.GetShortcut("unknownKey", CShortcutHelper::eModifierNone).isEmpty());
    // An unknown key name counts as key 0, to which the modifier is still added. The result is
    // therefore not empty, unlike the same lookup without a modifier.
    EXPECT_EQ(helper.GetShortcut("unknownKey", CShortcutHelper::eModifierShift), ModifierOnly(Qt::ShiftModifier));

    EXPECT_EQ(helper.GetShortcut("text", CShortcutHelper::eModifierNone),
              Seq(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S));
    // A modifier the text already names is kept once.
    EXPECT_EQ(helper.GetShortcut("text", CShortcutHelper::eModifierShift),
              Seq(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S));
    const QKeySequence two = helper.GetShortcut("two", CShortcutHelper::eModifierNone);
    // Of the two steps "Ctrl+A, Ctrl+B" only the first is kept.
    EXPECT_EQ(two.count(), 1);
    EXPECT_EQ(two, Seq(Qt::ControlModifier | Qt::Key_A));
    // An empty value stays empty even with a modifier, in contrast to the unknown key name above.
    EXPECT_TRUE(helper.GetShortcut("empty", CShortcutHelper::eModifierShift).isEmpty());
    EXPECT_TRUE(helper.GetShortcut("garbage", CShortcutHelper::eModifierNone).isEmpty());
    EXPECT_TRUE(helper.GetShortcut("missing", CShortcutHelper::eModifierControl).isEmpty());

    helper.SetCategory("Other");
    // The second plus in "Ctrl++" is the key itself, not a separator.
    EXPECT_EQ(helper.GetShortcut("zoomIn", CShortcutHelper::eModifierNone), Seq(Qt::ControlModifier | Qt::Key_Plus));
    // "left" exists only under Menu, so a lookup does not fall back to another category.
    EXPECT_TRUE(helper.GetShortcut("left", CShortcutHelper::eModifierNone).isEmpty());
}

TEST_F(Shortcuts, NoCategoryOrNoFileGivesNothing)
{
    CShortcutHelper helper(path);
    // The entry is in the file, but without a category it is not found.
    EXPECT_TRUE(helper.GetShortcut("setUndoAct", CShortcutHelper::eModifierNone).isEmpty());
    CShortcutHelper missing(dir.filePath("none.ini"));
    missing.SetCategory("Menu");
    EXPECT_TRUE(missing.GetShortcut("setUndoAct", CShortcutHelper::eModifierNone).isEmpty());
}

TEST_F(Shortcuts, CreatesWindowWideShortcutsOwnedByTheParent)
{
    CShortcutHelper helper(path);
    helper.SetCategory("Menu");
    QWidget window;
    // The shortcut becomes a child of the window, which deletes it; the test must not.
    QShortcut* shortcut = helper.CreateShortcut(&window, "left", CShortcutHelper::eModifierControl);
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->parent(), &window);
    EXPECT_EQ(shortcut->context(), Qt::WindowShortcut);
    EXPECT_EQ(shortcut->key(), Seq(Qt::ControlModifier | Qt::Key_Left));
    // No key means no object: callers have to expect a null pointer.
    EXPECT_EQ(helper.CreateShortcut(&window, "missing", CShortcutHelper::eModifierNone), nullptr);
}

TEST(ShortcutNames, StandardKeysAndKeys)
{
    // The file does not exist, which shows that translating names does not depend on it.
    CShortcutHelper helper("/nonexistent/shortcuts.ini");
    EXPECT_EQ(helper.TranslateStandardKey("HelpContents"), 1);
    EXPECT_EQ(helper.TranslateStandardKey("Quit"), 65);
    EXPECT_EQ(helper.TranslateStandardKey("Undo"), static_cast<int>(QKeySequence::Undo));
    EXPECT_EQ(helper.TranslateStandardKey("FullScreen"), 0);  // after Quit
    EXPECT_EQ(helper.TranslateStandardKey("UnknownKey"), 0);
    // Only the bare name is understood here, although the values in the file carry the
    // QKeySequence:: prefix.
    EXPECT_EQ(helper.TranslateStandardKey("QKeySequence::Quit"), 0);
    EXPECT_EQ(helper.TranslateStandardKey("Undo|Redo"), 0);
    EXPECT_EQ(helper.TranslateStandardKey(""), 0);
    // A result of 0 means that the name is not known. Key_Return gives 0 although Qt has such a
    // key, and key_left shows that case matters.
    const struct {
        const char* name;
        int key;
    } keys[] = {{"Key_Left", Qt::Key_Left},   {"Key_Right", Qt::Key_Right}, {"Key_Up", Qt::Key_Up},
                {"Key_Down", Qt::Key_Down},   {"Key_Plus", Qt::Key_Plus},   {"Key_Minus", Qt::Key_Minus},
                {"Key_Space", Qt::Key_Space}, {"Key_Enter", Qt::Key_Enter}, {"Key_Return", 0},
                {"key_left", 0}};
    for (const auto& k : keys) EXPECT_EQ(helper.TranslateKey(k.name), k.key) << k.name;
}
