// The settings window tests' fixture: a fresh home folder per test, the
// engine's settings at their load values with the CPU forced (as at
// start-up), a faked 2000 GB volume, and a frame whose info dock keeps the
// text it is given.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "QZ_Global.h"
#include "core/MP_settings.h"
#include "hdrframe.h"
#include "hdroptionswindow.h"
#include "hdrslider.h"
#include "hdrstyletheme.h"
#include "options.h"
#include "storesettings.h"

// GoogleTest calls PrintTo to show a value, so a failed comparison prints readable text. Both
// overloads are inline because several test sources may include this header.
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
inline void PrintTo(const QStringList& s, std::ostream* os) { *os << s.join(", ").toStdString(); }

// Registers itself as the main window frame for as long as it lives and withdraws in the
// destructor, so that no pointer to a dead frame stays behind.
struct InfoDockFrame : IMainWindowFrame {
    CStyleTheme theme;
    QString infoHtml;
    int updates = 0;
    bool showInfoChecked = true;

    InfoDockFrame()
    {
        theme.m_iStyleCode = 0;
        IMainWindowFrame::SetInstance(this);
    }
    QString ReplaceStyleSheetCodes(QString text, int groups) override
    {
        return theme.ReplaceStyleSheetCodes(text, groups);
    }
    ~InfoDockFrame() override { IMainWindowFrame::SetInstance(nullptr); }
    QString InfoDockHtml() const override { return infoHtml; }
    void UpdateInfoText(const QString& html) override
    {
        infoHtml = html;
        // Counts calls, not changes: setting the same text twice gives 2.
        ++updates;
    }
    bool IsShowInfoActChecked() const override { return showInfoChecked; }
    void SetShowInfoActChecked(bool checked) override { showInfoChecked = checked; }
};

namespace SettingsTest {
inline double g_diskTotal = 2000.0;
// Ignores the path. A total of 2000 gives 1000 free; a total of zero or less is passed on as it
// is, with -1 as the free space.
inline void FakeDisk(const char*, double* total, double* free)
{
    *total = g_diskTotal;
    *free = g_diskTotal > 0 ? g_diskTotal / 2 : -1.0;
}
}  // namespace SettingsTest

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // Engine and store settings are shared by the whole process, so they are reset here and
        // again in TearDown. The force mode follows the reset, which could otherwise undo it.
        MP_ResetSettingsToLoadValues();
        MP_UI_SetCalcForceMode(1);
        SettingsTest::g_diskTotal = 2000.0;
        HDROptionsWindow::SetDiskSpaceQuery(&SettingsTest::FakeDisk);
        StoreSettings() = SStoreSettings();
        COptions::getInstance()->m_sLocale = "de_DE";
    }
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        GUI::SetFileDialogAnswer({});
        // The window goes while HOME still names the temporary folder and before the shared state
        // is reset, so its destructor runs in the surroundings it was built in.
        m_window.reset();
        HDROptionsWindow::SetDiskSpaceQuery(nullptr);
        MP_ResetSettingsToLoadValues();
        StoreSettings() = SStoreSettings();
        qputenv("HOME", m_savedHome);
    }

    // Builds the window on first use, so a test can write "options.ini" or set engine modes
    // beforehand. After m_window.reset() the next call builds a new one.
    HDROptionsWindow& Window()
    {
        if (!m_window) m_window = std::make_unique<HDROptionsWindow>(nullptr);
        return *m_window;
    }
    QString IniPath() const { return m_home.path() + "/HDR Quorbel 4 Pro/options.ini"; }
    // Replaces "options.ini" by the given text (written as it stands).
    void WriteIni(const QByteArray& text)
    {
        // Before the first window is built the folder does not exist yet, and opening the file
        // would fail.
        QDir().mkpath(m_home.path() + "/HDR Quorbel 4 Pro");
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    static QStringList IniKeys(const QString& path)
    {
        QSettings s(path, QSettings::IniFormat);
        QStringList keys = s.allKeys();
        // Sorted like StoreKeys(), so the two lists can be compared whatever the order in the
        // file.
        keys.sort();
        return keys;
    }
    static QStringList StoreKeys()
    {
        QStringList keys;
        for (const char* k : OptionsIni::kKeys) keys << k;
        keys.sort();
        return keys;
    }

    // Every control's state as text, to compare before and after.
    static QStringList ControlStates(const HDROptionsWindow& w)
    {
        QStringList states;
        const QList<QWidget*> widgets = w.findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            // The Apply button tells whether changes are pending; it is no setting.
            if (widget == w.m_pApplyButton) continue;
            // An enabled, ticked QCheckBox becomes "QCheckBox:1:2". Widgets of a kind not handled
            // below, such as labels, are left out.
            QString s = widget->metaObject()->className() + QString(":") + QString::number(widget->isEnabled());
            if (auto* c = qobject_cast<QCheckBox*>(widget)) s += ":" + QString::number(c->checkState());
            else if (auto* b = qobject_cast<QPushButton*>(widget)) s += ":" + QString::number(b->isChecked());
            else if (auto* c = qobject_cast<QComboBox*>(widget)) s += ":" + QString::number(c->currentIndex());
            else if (auto* e = qobject_cast<QLineEdit*>(widget)) s += ":" + e->text();
            else if (auto* d = qobject_cast<QDoubleSpinBox*>(widget)) s += ":" + QString::number(d->value());
            else if (auto* h = qobject_cast<HDRSlider*>(widget)) s += ":" + QString::number(h->GetValueInt());
            else continue;
            states << s;
        }
        return states;
    }
    // A user's move of a slider's handle (the change is reported).
    static void UserMove(HDRSlider* slider, int value) { slider->InnerSlider()->setValue(value); }

    // Declared before m_window, so the frame is there first and is destroyed last.
    InfoDockFrame m_frame;
    QTemporaryDir m_home;
    QByteArray m_savedHome;
    std::unique_ptr<HDROptionsWindow> m_window;
};
