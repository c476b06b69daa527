// Shared set-up of the presets dock tests: a fixture installation (through
// HDRQ_APP_DIR) and a fresh HOME with preset files written by the test, an
// environment answering the dock's questions, a post-processing dock
// stand-in whose catalogue lacks one kernel, and a parent window that takes
// the dock's choices the way the main window does.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "exposureseries.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "postprocessing_services.h"
#include "presetsdockenvironment.h"

// The kernel that the stand-in catalogue lacks: presets naming it fail.
inline constexpr const char* kMissingKernel = "MP_calcPixelNotInCatalogue";

class TestPresetsEnvironment : public IPresetsDockEnvironment {
public:
    QString user;
    bool ask = false;
    QMap<int, QString> prefixes;  // add-on index -> preset prefix
    bool AskForConfirmation() const override { return ask; }
    bool AddonIsValid(int i) const override { return prefixes.contains(i); }
    QString AddonGetPresetPrefix(int i) const override { return prefixes.value(i); }
    QString UserPath() const override { return user; }
};

struct RejectingDock : IPostProcessingDockService {
    bool Exists() const override { return true; }
    bool IsKernelInWidgetList(const QString& kernel) const override { return kernel != kMissingKernel; }
};

// Receives the dock's two updatePostProcessing signals like the main window:
// a thumbnail request renders nothing here, a current request marks the tile
// current and remembers the preset.
class PresetsReceiver : public QWidget {
    Q_OBJECT
public:
    struct SCall {
        HDRPresetGroupBox* tile;
        int mode;  // -1 chosen by the user, 1 thumbnail, 0 make current
    };
    QVector<SCall> calls;
    CPostProcessing* current = nullptr;
    HDRPresetsDockWidget* dock = nullptr;

public slots:
    void updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile)
    {
        calls.append({tile, -1});
        updatePostProcessing(preset, tile, false);
    }
    void updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile, bool previewOnly)
    {
        if (previewOnly) {
            calls.append({tile, 1});
            if (!preset->m_bForceCurrent) return;
        } else {
            calls.append({tile, 0});
        }
        // Using the preset the way the main window does shows a freed one.
        current = preset;
        (void)current->GetDisplayName();
        if (dock) dock->resetCalculatedStates();
        tile->m_bCurrent = true;
        preset->m_bForceCurrent = false;
    }
};

class PresetsDockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_app.isValid());
        m_savedHome = qgetenv("HOME");
        m_savedApp = qgetenv("HDRQ_APP_DIR");
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HDRQ_APP_DIR", m_app.path().toUtf8());
        m_env.user = m_home.path() + "/HDR Quorbel 4 Pro/";
        QDir().mkpath(m_env.user);
        QDir().mkpath(FactoryFolder());
        m_pPreviousEnv = PresetsDockEnvironment::Set(&m_env);
        m_pPreviousDock = PostProcessingServices::SetDock(&m_dockService);
    }
    void TearDown() override
    {
        m_receiver.reset();
        m_pSeries.reset();
        PostProcessingServices::SetDock(m_pPreviousDock);
        PresetsDockEnvironment::Set(m_pPreviousEnv);
        qputenv("HOME", m_savedHome);
        qputenv("HDRQ_APP_DIR", m_savedApp);
    }

    QString FactoryFolder() const { return m_app.path() + "/settings/"; }
    QString UserFolder() const { return m_env.user; }
    QString AddonFolder() const { return m_env.user + "Addons/settings/"; }

    static void WritePreset(const QString& path, const QString& name, const QString& category,
                            const QString& tag = QString(), const QString& kernel = "MP_calcPixelTMmeanlog",
                            unsigned stamp = 1000)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString text = QString("[General]\nTimeStamp=%1\nDisplayName=%2\nCategory=%3\n").arg(stamp).arg(name, category);
        if (!tag.isEmpty()) text += "SearchTag=" + tag + "\n";
        text += "\n[Operator_000000]\nKernel=" + kernel + "\neType=0\nbActive=true\n";
        f.write(text.toUtf8());
    }
    void Factory(const QString& file, const QString& name, const QString& category, const QString& tag = QString(),
                 const QString& kernel = "MP_calcPixelTMmeanlog")
    {
        WritePreset(FactoryFolder() + file, name, category, tag, kernel);
    }
    void User(const QString& file, const QString& name, const QString& tag = QString(), unsigned stamp = 1000)
    {
        WritePreset(UserFolder() + file, name, "user", tag, "MP_calcPixelTMmeanlog", stamp);
    }

    HDRPresetsDockWidget* MakeDock()
    {
        m_receiver = std::make_unique<PresetsReceiver>();
        m_receiver->resize(900, 900);
        auto* dock = new HDRPresetsDockWidget("Voreinstellungen", m_receiver.get());
        m_receiver->dock = dock;
        return dock;
    }

    // A series with a small generated preview picture (the thumbnails'
    // source); without pixels when `pixels` is false.
    void MakeSeries(bool pixels)
    {
        m_pSeries = std::make_unique<CExposureSeries>();
        m_pSeries->m_uiWidth = 960;
        m_pSeries->m_uiHeight = 640;
        m_pSeries->m_uiWidthPrev = 480;
        m_pSeries->m_uiHeightPrev = 320;
        if (!pixels) return;
        ASSERT_TRUE(m_pSeries->IExposure::CreateBuffer());
        for (unsigned i = 0; i < 480u * 320u * 3u; ++i) m_pSeries->m_pusBufferPrev[i] = (unsigned short)(i * 97u);
    }

    // Settings paths of every tile in gallery order.
    static QStringList Paths(const HDRPresetsDockWidget* dock)
    {
        QStringList out;
        for (int i = 0; i < dock->PresetCount(); ++i) out << dock->GetPresetGroupBox(i)->m_pPostProcessing->m_sSettingsPath;
        return out;
    }
    static QVector<int> VisibleIndexes(const HDRPresetsDockWidget* dock)
    {
        QVector<int> out;
        for (int i = 0; i < dock->PresetCount(); ++i)
            if (dock->GetPresetGroupBox(i)->m_bVisible) out << i;
        return out;
    }
    static QVector<int> DoneIndexes(const HDRPresetsDockWidget* dock)
    {
        QVector<int> out;
        for (int i = 0; i < dock->PresetCount(); ++i)
            if (dock->GetPresetGroupBox(i)->m_bPreviewDone) out << i;
        return out;
    }

    QTemporaryDir m_home;
    QTemporaryDir m_app;
    TestPresetsEnvironment m_env;
    RejectingDock m_dockService;
    std::unique_ptr<PresetsReceiver> m_receiver;
    std::unique_ptr<CExposureSeries> m_pSeries;

private:
    QByteArray m_savedHome;
    QByteArray m_savedApp;
    IPresetsDockEnvironment* m_pPreviousEnv = nullptr;
    IPostProcessingDockService* m_pPreviousDock = nullptr;
};
