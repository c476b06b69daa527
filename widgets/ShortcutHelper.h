// Reads the windows' keyboard shortcuts from "shortcuts.ini" by category
// (INI group) and name. A value is "QKeySequence::" + a standard key name,
// "Qt::" + one of a few key names, or a key-sequence text; a missing or
// untranslatable entry yields no shortcut.
#pragma once

#include <QKeySequence>
#include <QString>

class QSettings;
class QShortcut;
class QWidget;

class CShortcutHelper {
public:
    // A modifier added to a configured key (Qt's modifier bits).
    enum EModifier : int {
        eModifierNone = 0,
        eModifierShift = Qt::ShiftModifier,
        eModifierControl = Qt::ControlModifier,
    };

    explicit CShortcutHelper(const QString& path);
    ~CShortcutHelper();
    CShortcutHelper(const CShortcutHelper&) = delete;
    CShortcutHelper& operator=(const CShortcutHelper&) = delete;

    void SetCategory(const QString& category) { m_sCategory = category; }
    QKeySequence GetShortcut(const QString& name, EModifier modifier) const;
    // A window-wide shortcut owned by parent, or null when nothing is
    // configured.
    QShortcut* CreateShortcut(QWidget* parent, const QString& name, EModifier modifier) const;
    // The QKeySequence::StandardKey of that name (1..65), else 0.
    int TranslateStandardKey(const QString& name) const;
    // The Qt key code of eight key names, else 0.
    int TranslateKey(const QString& name) const;

private:
    QSettings* m_pSettings = nullptr;
    QString m_sCategory;
};
