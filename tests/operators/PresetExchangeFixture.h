// Shared set-up of the preset exchange tests: the presets dock fixture plus
// an exchange environment with a small generated result picture, a writer
// that records what it writes, and the file-dialog, modal and URL seams
// answered by the test.
#pragma once

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QUrl>

#include <functional>
#include <vector>

#include "PresetsDockFixture.h"
#include "QZ_Global.h"
#include "core/MP_settings.h"
#include "hdrdialogs.h"
#include "presetexchangeenvironment.h"

// Records what the code under test asks for and answers it without a user. A test sets the fields
// of the environment and the answer members, runs the dock, then reads the lists that the calls
// filled. SetUp installs the environment and three callbacks over the base fixture; TearDown takes
// them out again before the base cleans up, since the callbacks hold a pointer to the fixture.
class TestExchangeEnvironment : public IPresetExchangeEnvironment {
public:
    bool series = true;
    QString presets;
    QString lastDialog;
    QString camera;
    int iso = 0;
    // 4 x 3 pixels with 3 values each, 36 in all; HDRBuffer reports the same 4 and 3, so the sizes
    // must change together.
    std::vector<unsigned short> picture = std::vector<unsigned short>(4 * 3 * 3, 1000);
    QStringList saved;
    int processed = 0;
    // Gets the running call count, 1 on the first call, so a test can act in the middle of a
    // longer run.
    std::function<void(int)> onProcessEvents;

    QString PresetsFolder() const override { return presets; }
    QString LastDialogPath() const override { return lastDialog; }
    bool HasSeries() const override { return series; }
    unsigned short* HDRBuffer(int& width, int& height) override
    {
        width = 4;
        height = 3;
        return picture.data();
    }
    unsigned short* ResultBuffer(int& width, int& height) override { return HDRBuffer(width, height); }
    bool SaveImage(const QString& path, unsigned short* buffer, int width, int height) override
    {
        // Noted before the checks, so a refused save is listed too: the list counts attempts, not
        // files written.
        saved << path;
        QFile f(path);
        // The file is opened last, so a null buffer or an empty size leaves no file behind.
        if (!buffer || width < 1 || height < 1 || !f.open(QIODevice::WriteOnly)) return false;
        f.write("jpeg");
        return true;
    }
    QString CameraModel() const override { return camera; }
    int IsoSpeed() const override { return iso; }
    QString VersionName() const override { return "Quorbel"; }
    QString VersionPro() const override { return "Pro"; }
    void ProcessEvents() override
    {
        ++processed;
        if (onProcessEvents) onProcessEvents(processed);
    }
};

class PresetExchangeTest : public PresetsDockTest {
protected:
    void SetUp() override
    {
        PresetsDockTest::SetUp();
        m_pPreviousExchange = PresetExchangeEnvironment::Set(&m_exchange);
        GUI::SetFileDialogAnswer([this](const GUI::SFileDialogRequest& r) {
            // The answer is read when the dialog is asked for, so a test may change it between two
            // requests.
            requests.push_back(r);
            return fileAnswer;
        });
        GUI::SetModalAnswer([this](QDialog* d) {
            if (auto* box = qobject_cast<HDRMessageBox*>(d)) {
                messages << box->text();
                titles << box->windowTitle();
                // A handler takes over the answer completely: no button is clicked for it
                // afterwards.
                if (onMessage) onMessage(box);
                else if (box->NoButton()) box->NoButton()->click();
                else box->accept();
                return;
            }
            // Without a handler any other dialog ends as cancelled, so no test waits for input.
            if (onDialog) onDialog(d);
            else d->reject();
        });
        GUI::SetUrlOpener([this](const QUrl& url) {
            urls << url;
            return true;
        });
        MP_UI_SetKeyPressedMode(0);
        MP_UI_SetShowPreviewGenerationMode(0);
    }
    void TearDown() override
    {
        GUI::SetUrlOpener({});
        GUI::SetModalAnswer({});
        GUI::SetFileDialogAnswer({});
        PresetExchangeEnvironment::Set(m_pPreviousExchange);
        // Reset here as well as in SetUp, so a mode set by one test does not reach the next.
        MP_UI_SetKeyPressedMode(0);
        MP_UI_SetShowPreviewGenerationMode(0);
        PresetsDockTest::TearDown();
    }

    static void WriteText(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    static QByteArray ReadBytes(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads like an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString InFolder() const { return m_home.path() + "/in/"; }

    TestExchangeEnvironment m_exchange;
    QString fileAnswer;
    std::vector<GUI::SFileDialogRequest> requests;
    QStringList messages;
    QStringList titles;
    QList<QUrl> urls;
    std::function<void(HDRMessageBox*)> onMessage;
    std::function<void(QDialog*)> onDialog;

private:
    IPresetExchangeEnvironment* m_pPreviousExchange = nullptr;
};
