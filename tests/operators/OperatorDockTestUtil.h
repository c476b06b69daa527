// Shared set-up of the HDR operator dock tests: an environment that counts
// the dock's requests, a parent with the main window's slots, and the dock.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QStackedWidget>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <vector>

#include "rawsettings.h"
#include "hdroperatordock.h"
#include "operatordockenvironment.h"

class CountingEnvironment : public IOperatorDockEnvironment {
public:
    bool ask = false;
    bool previewButtonVisible = false;
    int full = 0, hdrOnly = 0, erase = 0, saveDepth = 0, bufferRequests = 0;
    QMap<QString, int> statistics;
    std::vector<unsigned short> picture;  // the merged picture handed out
    int width = 0, height = 0;
    std::vector<bool> panorama;

    bool AskForConfirmation() const override { return ask; }
    void DeGhostFull() override { ++full; }
    void DeGhostHDROnly() override { ++hdrOnly; }
    void DeGhostErase() override { ++erase; }
    void SaveDepthMap() override { ++saveDepth; }
    void HandleStatisticValue(const QString& key, int value) override { statistics[key] += value; }
    unsigned short* GetActualHDRBuffer(int* w, int* h) override
    {
        ++bufferRequests;
        *w = picture.empty() ? 0 : width;
        *h = picture.empty() ? 0 : height;
        return picture.empty() ? nullptr : picture.data();
    }
    bool IsPreviewModeButtonVisible() const override { return previewButtonVisible; }
    void SetPaintPanoramaState(bool on) override { panorama.push_back(on); }
    int recomputations() const { return full + hdrOnly + erase; }
};

// How often the parent's slots "operatorUpdated()" and
// "operatorUpdatedForced()" ran.
struct SSlotCounts {
    int updated = 0;
    int forced = 0;
};
// A widget with the main window's two slots of those names, counting.
QWidget* NewCountingParent(SSlotCounts* counts);

class OperatorDockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        RawDevelopmentSettings() = SRawDevelopmentSettings();
        OperatorDockEnvironment::Set(&env);
        parent.reset(NewCountingParent(&counts));
    }
    void TearDown() override
    {
        dock.reset();
        parent.reset();
        OperatorDockEnvironment::Set(nullptr);
        HDROperatorDockWidget::SetCataloguePath(QString());
        RawDevelopmentSettings() = SRawDevelopmentSettings();
    }
    // The dock is a child of the counting parent (deleted with the test).
    HDROperatorDockWidget* MakeDock()
    {
        dock.reset();
        auto* d = new HDROperatorDockWidget("HDR Algorithmen", parent.get());
        dock.reset(d);
        return d;
    }
    QString WriteFile(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    struct DockDeleter {
        void operator()(HDROperatorDockWidget* d) const { delete d; }
    };
    QTemporaryDir m_dir;
    CountingEnvironment env;
    SSlotCounts counts;
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<HDROperatorDockWidget, DockDeleter> dock;
};
