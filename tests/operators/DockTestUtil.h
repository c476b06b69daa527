// Shared set-up of the dock tests: a fresh HOME, an environment that answers
// the dock's questions, fixture catalogues written as add-on files, and the
// dock itself (always on the heap).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidgetItem>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

#include "hdrpostprocessingdock.h"
#include "ppdockenvironment.h"
#include "stencildata.h"
#include "core/MP_settings.h"

// An environment with add-on catalogues by index and a counting highlight.
class TestEnvironment : public IPostProcessingDockEnvironment {
public:
    QString user;
    QMap<int, QString> addons;  // index -> catalogue file name
    bool ask = false;
    bool preview = true;
    int highlights = 0;
    int previewToggles = 0;
    QString displayText;
    // The stencil table the dock's project keys go through (none: no painter).
    IStencilStore* stencils = nullptr;
    IStencilStore* StencilPainter() override { return stencils; }
    // The stencil painter's openings: the engine's stencil mode and the
    // preview mode each saw, and what it answers.
    std::vector<std::pair<int, bool>> stencilEdits;
    bool stencilEditResult = true;
    bool EditStencils() override
    {
        stencilEdits.push_back({MP_UI_GetPPStencilCopyMode(), preview});
        return stencilEditResult;
    }
    QString AddonGetXmlName(int i) const override { return addons.value(i); }
    bool AddonIsValid(int i) const override { return addons.contains(i); }
    QString UserPath() const override { return user; }
    bool AskForConfirmation() const override { return ask; }
    void HighlightDock() override { ++highlights; }
    bool PreviewMode() const override { return preview; }
    void TogglePreviewMode() override
    {
        preview = !preview;
        ++previewToggles;
    }
    void SetDisplayText(const QString& text) override { displayText = text; }
};

// One operator element of a fixture catalogue.
inline QString FixtureOperator(const QString& kernel, const QString& name, const QString& type,
                               const QString& extraAttributes, const QString& controls)
{
    return QString("<operator %1 pano=\"0\" name=\"%2\" kernel=\"%3\" type=\"%4\" precalcSmooth=\"0\">%5</operator>\n")
        .arg(extraAttributes, name, kernel, type, controls);
}

inline QString FixtureCatalogue(const QString& operators)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n" + operators + "</operators>\n";
}

class DockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        m_env.user = m_home.path() + "/";
        QDir().mkpath(m_env.user + "Addons/xml");
        m_pPrevious = PostProcessingDockEnvironment::Set(&m_env);
    }
    void TearDown() override
    {
        m_dock.reset();
        PostProcessingDockEnvironment::Set(m_pPrevious);
    }
    // Writes an add-on catalogue file and registers it as add-on `index`.
    void AddAddon(int index, const QString& fileName, const QByteArray& content)
    {
        QFile f(m_env.user + "Addons/xml/" + fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        m_env.addons.insert(index, fileName);
    }
    HDRPostProcessingDockWidget* MakeDock()
    {
        m_dock.reset(new HDRPostProcessingDockWidget("Expertenmodus", nullptr));
        return m_dock.get();
    }
    // Saves the dock's project keys into `path`, empties the stencil painter
    // and opens the file in a fresh dock, which it returns.
    HDRPostProcessingDockWidget* SaveAndReopen(const QString& path)
    {
        {
            QSettings s(path, QSettings::IniFormat);
            m_dock->SaveProject(s, m_home.path());
        }
        if (m_env.stencils) m_env.stencils->Clear();
        MakeDock();
        QSettings s(path, QSettings::IniFormat);
        m_dock->LoadProject(s, m_home.path());
        return m_dock.get();
    }
    // The catalogue index of a kernel, -1 when not accepted.
    int IndexOf(const QString& kernel) const
    {
        for (int i = 0; i < m_dock->m_vOperators.size(); ++i)
            if (m_dock->m_vOperators[i].sKernel == kernel) return i;
        return -1;
    }

    QTemporaryDir m_home;
    TestEnvironment m_env;
    IPostProcessingDockEnvironment* m_pPrevious = nullptr;
    std::unique_ptr<HDRPostProcessingDockWidget> m_dock;
};
