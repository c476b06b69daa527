/*
 * Turns text entries of an INI file into key sequences and window shortcuts. A lookup joins
 * category and name into one settings key, picks one of three readings by the value's prefix, and
 * passes the result on to the shortcut's construction. The category has to be set first: while it
 * is empty, each lookup ends in an empty sequence.
 */
#include "ShortcutHelper.h"

#include <QMetaEnum>
#include <QSettings>
#include <QShortcut>
#include <QWidget>

namespace {
constexpr int kFirstStandardKey = QKeySequence::HelpContents;  // 1
constexpr int kLastStandardKey = QKeySequence::Quit;          // 65

const struct {
    const char* name;
    int key;
} kKeys[] = {
    {"Key_Left", Qt::Key_Left},   {"Key_Right", Qt::Key_Right}, {"Key_Up", Qt::Key_Up},
    {"Key_Down", Qt::Key_Down},   {"Key_Plus", Qt::Key_Plus},   {"Key_Minus", Qt::Key_Minus},
    {"Key_Space", Qt::Key_Space}, {"Key_Enter", Qt::Key_Enter},
};

// A combined key code; an empty sequence for 0.
QKeySequence SequenceOf(int combined)
{
    if (combined == 0) return QKeySequence();
    return QKeySequence(QKeyCombination::fromCombined(combined));
}
}  // namespace

// The INI format is explicit so that path is read as a file on each platform; the object is owned
// here and deleted in the destructor.
CShortcutHelper::CShortcutHelper(const QString& path) : m_pSettings(new QSettings(path, QSettings::IniFormat)) {}

CShortcutHelper::~CShortcutHelper() { delete m_pSettings; }

QKeySequence CShortcutHelper::GetShortcut(const QString& name, EModifier modifier) const
{
    if (m_sCategory.isEmpty() || !m_pSettings) return QKeySequence();
    const QString key = QString("%1/%2").arg(m_sCategory, name);
    if (!m_pSettings->contains(key)) return QKeySequence();
    const QString value = m_pSettings->value(key).toString();
    if (value.isEmpty()) return QKeySequence();

    static const QString kStandardPrefix = "QKeySequence::";
    static const QString kKeyPrefix = "Qt::";
    if (value.startsWith(kStandardPrefix)) {
        const int standard = TranslateStandardKey(value.mid(kStandardPrefix.length()));
        if (standard == 0) return QKeySequence();
        // The modifier is not applied on this path: the platform's own binding is used as it is,
        // and may be empty.
        return QKeySequence(static_cast<QKeySequence::StandardKey>(standard));
    }
    // Key codes and modifier bits do not overlap, so or-ing joins them: Key_Left 0x01000012 with
    // Control 0x04000000 gives 0x05000012.
    if (value.startsWith(kKeyPrefix)) return SequenceOf(TranslateKey(value.mid(kKeyPrefix.length())) | modifier);
    // Just the first chord counts below: "Ctrl+K, Ctrl+C" yields Ctrl+K.
    const QKeySequence parsed(value);
    // An unparsable text counts as no key.
    const int first = parsed.isEmpty() || parsed[0].key() == Qt::Key_unknown ? 0 : parsed[0].toCombined();
    // The modifier is or-ed in: a text that already names it keeps it once.
    return SequenceOf(first | modifier);
}

QShortcut* CShortcutHelper::CreateShortcut(QWidget* parent, const QString& name, EModifier modifier) const
{
    const QKeySequence sequence = GetShortcut(name, modifier);
    if (sequence.isEmpty()) return nullptr;
    auto* shortcut = new QShortcut(sequence, parent);
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}

int CShortcutHelper::TranslateStandardKey(const QString& name) const
{
    const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
    bool ok = false;
    const int value = keys.keyToValue(name.toLatin1().constData(), &ok);
    // Rejecting values below 1 keeps 0 free to mean failure; enumerators after Quit, such as
    // FullScreen, count as unknown.
    if (!ok || value < kFirstStandardKey || value > kLastStandardKey) return 0;
    // Whole enumerator names only (keyToValue also reads scoped and or-ed names).
    if (name != QLatin1String(keys.valueToKey(value))) return 0;
    return value;
}

int CShortcutHelper::TranslateKey(const QString& name) const
{
    // The comparison is exact and case-sensitive, so "key_left" gives 0.
    for (const auto& k : kKeys)
        if (name == QLatin1String(k.name)) return k.key;
    return 0;
}
