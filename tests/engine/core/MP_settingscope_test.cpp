// The scope that holds a process-wide engine setting for a step: the setting
// is the caller's again on every way out of the step.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "EngineFixture.h"
#include "core/MP_calc.h"

namespace {

class SettingScopeTest : public EngineTest {};

// The ways a step can be left. The nested case unwinds two scopes on the same setting with one
// exception.
enum class Exit { End, EarlyReturn, Exception, NestedException };

struct ExitCase {
    const char* what;
    Exit exit;
};

const ExitCase kExits[] = {
    {"end of scope", Exit::End},
    {"early return", Exit::EarlyReturn},
    {"exception", Exit::Exception},
    {"exception through a nested scope", Exit::NestedException},
};

// A step that sets `inside` for itself and leaves by `exit`; returns the
// value the setting had inside the step, just before leaving.
template <typename T>
T RunStep(T (*get)(), void (*set)(T), T inside, T nested, Exit exit)
{
    MP_SettingScope<T> scope(get, set, inside);
    // A copy taken while the scope is alive; the returned value is therefore not affected when the
    // scope puts the setting back.
    const T seen = get();
    if (exit == Exit::EarlyReturn)
        return seen;
    if (exit == Exit::Exception)
        throw std::runtime_error("step failed");
    if (exit == Exit::NestedException) {
        // Unwinding destroys the inner scope first, which puts back `inside`, and then the outer
        // one, which puts back the caller's value. In the other order the setting would end up at
        // `inside`.
        MP_SettingScope<T> inner(get, set, nested);
        // Returning instead of throwing makes the caller's check on `thrown` fail, so an inner
        // scope that didn't apply its value is reported.
        if (get() != nested)
            return T{};
        throw std::runtime_error("nested step failed");
    }
    return seen;
}

// Runs the step once for each exit. `before` and `inside` must differ, otherwise a scope that
// never restored would pass.
template <typename T>
void ExpectRestoredOnEveryExit(const char* name, T (*get)(), void (*set)(T), T before, T inside, T nested)
{
    for (const ExitCase& c : kExits) {
        SCOPED_TRACE(std::string(name) + ", " + c.what);
        set(before);
        bool thrown = false;
        T seen{};
        try {
            seen = RunStep(get, set, inside, nested, c.exit);
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, c.exit == Exit::Exception || c.exit == Exit::NestedException);
        // After an exception `seen` still holds its initial value, so it is compared only when the
        // step returned.
        if (!thrown)
            EXPECT_EQ(seen, inside);
        EXPECT_EQ(get(), before);
    }
}

TEST_F(SettingScopeTest, RestoresOnEveryExit)
{
    ExpectRestoredOnEveryExit<int>("panorama mode", MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, 0, 1, 0);
    // The same setting starting from 1, so that a scope which simply reset to 0 would fail.
    ExpectRestoredOnEveryExit<int>("panorama mode already on", MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, 1,
                                   0, 1);
    ExpectRestoredOnEveryExit<int>("console output", MP_UI_GetShowExexcuteKernelOutput,
                                   MP_UI_SetShowExexcuteKernelOutput, 1, 0, 1);
    // Three different values show that the number itself is restored, not just on or off.
    ExpectRestoredOnEveryExit<int>("adaptive luminance", MP_UI_GetAdaptiveLumPerPixelMode,
                                   MP_UI_SetAdaptiveLumPerPixelMode, 3, 0, 7);
    ExpectRestoredOnEveryExit<float>("kernel sample rate", MP_UI_GetKernelSampleRate, MP_UI_SetKernelSampleRate,
                                     0.5f, 0.45f, 0.25f);
}

TEST_F(SettingScopeTest, KeepingScopeRestoresWhatTheStepChanged)
{
    MP_UI_SetPanoramaMode(0);
    try {
        // Without a third argument the scope only remembers the current value. The type is deduced
        // from the function pointers.
        MP_SettingScope panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode);
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);  // no value given: left as it was
        MP_UI_SetPanoramaMode(1);
        // The saved value is the one read at construction, so the store just above doesn't alter
        // it.
        EXPECT_EQ(panorama.saved(), 0);
        throw std::runtime_error("merge failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
}

TEST_F(SettingScopeTest, ScopesOnDifferentSettingsRestoreEachTheirOwn)
{
    MP_UI_SetCalcForceMode(0);
    MP_UI_SetShowExexcuteKernelOutput(1);
    {
        // The two settings move in opposite directions, 0 to 1 and 1 to 0, so a scope that
        // restored the other's value would be caught.
        MP_SettingScope force(MP_UI_GetCalcForceMode, MP_UI_SetCalcForceMode, 1);
        MP_SettingScope output(MP_UI_GetShowExexcuteKernelOutput, MP_UI_SetShowExexcuteKernelOutput, 0);
        EXPECT_EQ(MP_UI_GetCalcForceMode(), 1);
        EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 0);
    }
    EXPECT_EQ(MP_UI_GetCalcForceMode(), 0);
    EXPECT_EQ(MP_UI_GetShowExexcuteKernelOutput(), 1);
}

}  // namespace
