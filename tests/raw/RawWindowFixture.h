// The RAW development tests' fixture: a fresh home per test (the window reads
// and writes "rawdev.ini" there), the options and the engine's panorama mode
// restored afterwards, and a window made on request.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "QZ_Global.h"
#include "core/MP_settings.h"
#include "hdrrawdevelopmentwindow.h"
#include "rawdevelopmentfile.h"
#include "rawsettings.h"

class RawWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        m_savedOptions = RawDevelopmentSettings();
        RawDevelopmentSettings() = SRawDevelopmentSettings();
        MP_UI_SetPainterPanoramaMode(0);
    }
    void TearDown() override
    {
        GUI::SetModalAnswer({});
        m_window.reset();
        RawDevelopmentSettings() = m_savedOptions;
        MP_UI_SetPainterPanoramaMode(0);
        qputenv("HOME", m_savedHome);
    }
    HDRRAWDevelopmentWindow* MakeWindow()
    {
        m_window.reset();
        m_window = std::make_unique<HDRRAWDevelopmentWindow>(nullptr);
        return m_window.get();
    }
    QString UserFolder() const { return m_home.path() + "/HDR Quorbel 4 Pro"; }
    QString FilePath() const { return UserFolder() + "/rawdev.ini"; }
    void WriteFile(const QByteArray& text)
    {
        QDir().mkpath(UserFolder());
        QFile f(FilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\n" + text);
    }

    QTemporaryDir m_home;
    QByteArray m_savedHome;
    SRawDevelopmentSettings m_savedOptions;
    std::unique_ptr<HDRRAWDevelopmentWindow> m_window;
};
