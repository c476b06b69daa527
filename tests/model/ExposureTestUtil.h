// Shared pieces of the exposure tests: a fixture that restores the engine,
// the model's option structures and the preview mode around each test, a
// recorder of the messages posted to the progress service, a recorder of the
// kernels run by name, and a temporary folder for image files.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/MP_dispatch.h"
#include "exposure.h"
#include "hdrprogress.h"
#include "options.h"
#include "rawsettings.h"
#include "storesettings.h"

// Development steps all off, the settings store at its first-start values.
inline void resetModelSettings()
{
    SRawDevelopmentSettings& raw = RawDevelopmentSettings();
    raw = SRawDevelopmentSettings();
    raw.m_bDenoiseGroup = false;
    raw.m_bAlignmentGroup = false;
    StoreSettings() = SStoreSettings();
    COptions::getInstance()->m_bPreviewMode = true;
}

class ExposureTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        resetModelSettings();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        resetModelSettings();
        EngineTest::TearDown();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// Collects every message of a progress scope that lives as long as it does.
class MessageRecorder {
public:
    MessageRecorder() : scope(4, 3600000u)
    {
        QObject::connect(
            &scope, &HDRProgressThread::sendMessage, &scope,
            [this](SMessage m, f32) {
                if (!m.text.isEmpty())
                    messages.push_back(m);
            },
            Qt::DirectConnection);
    }
    bool contains(const QString& text, unsigned level) const
    {
        for (const SMessage& m : messages)
            if (m.text == text && m.level == level)
                return true;
        return false;
    }
    QStringList texts() const
    {
        QStringList list;
        for (const SMessage& m : messages)
            list << m.text;
        return list;
    }

    HDRProgressThread scope;
    std::vector<SMessage> messages;
};

// Records the kernels run by name (with a copy of their parameter block) in
// place of their drivers; each recorded kernel leaves the picture unchanged,
// except the re-exposure, which applies its documented curve.
struct KernelCall {
    std::string name;
    unsigned width, height;
    MP_Params params;
    int panoramaMode;
};

class KernelRecorder {
public:
    KernelRecorder(std::initializer_list<const char*> names)
    {
        s_active = this;
        static const MP_KernelDriver drivers[] = {record<0>, record<1>, record<2>, record<3>, record<4>,
                                                  record<5>, record<6>, record<7>, record<8>, record<9>};
        for (const char* n : names) {
            MP_OverrideKernelDriverForTest(n, drivers[overridden.size() % 10]);
            overridden.push_back(n);
        }
    }
    ~KernelRecorder()
    {
        for (const std::string& n : overridden)
            MP_OverrideKernelDriverForTest(n.c_str(), nullptr);
        s_active = nullptr;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> v;
        for (const KernelCall& c : calls)
            v.push_back(c.name);
        return v;
    }

    std::vector<KernelCall> calls;
    std::vector<std::string> overridden;
    static inline KernelRecorder* s_active = nullptr;

    // The re-exposure curve: v^e with e = (1.5 - new)^1.3 / (1.5 - old)^1.3,
    // through a table rounded to the nearest value.
    static void reExpose(unsigned w, unsigned h, const unsigned short* src, unsigned short* dst, const MP_Params* p)
    {
        const float e = powf(1.5f - p->p[1][0], 1.3f) / powf(1.5f - p->p[0][0], 1.3f);
        std::vector<unsigned short> table(65536);
        for (int i = 0; i < 65536; ++i) {
            const float v = powf((float)i / 65535.0f, e) * 65535.0f + 0.5f;
            table[(size_t)i] = (unsigned short)(v > 65535.0f ? 65535 : (int)v);
        }
        for (size_t i = 0; i < (size_t)w * h * 3; ++i)
            dst[i] = table[src[i]];
    }

private:
    template <int N>
    static int record(unsigned w, unsigned h, unsigned short* src, unsigned short* dst, unsigned, unsigned,
                      MP_Params* p)
    {
        if (s_active) {
            KernelCall c{s_active->overridden[N], w, h, *p, MP_UI_GetPanoramaMode()};
            s_active->calls.push_back(c);
            if (c.name == "MP_calcPixelReExposePicture")
                reExpose(w, h, src, dst, p);
        }
        return 0;
    }
};
