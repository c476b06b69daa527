// The sequence player's play parameters: speed range for a series, speed and
// slider fraction, modes and their names, and the six project keys with
// values that are missing or not numbers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include "projectfile.h"

// Tests SPlayParam, which holds the speed, direction, position and mode of sequence playback. Init
// fits the speed range to the number of images, the conversion functions map a slider fraction
// onto that range, and Advance moves the relative position using speed and direction. The last
// test takes the values through a project file and CheckProject, where unusable ones must end up
// as in a newly constructed object.
TEST(PlayParam, InitFitsTheSpeedRangeToTheSeries)
{
    struct Case {
        int n;
        float lo, hi, def;
    };
    // The default is 0.4 times the image count, so 5 images give 2.0. The maximum is twice the
    // count, but 2 images get 5.0 rather than 4.0, and the minimum stays at 1.0 for 13 images and
    // more.
    const Case cases[] = {{2, 0.2f, 5.0f, 0.8f}, {5, 0.4f, 10.0f, 2.0f}, {13, 1.0f, 26.0f, 5.2f}, {33, 1.0f, 66.0f, 13.2f}};
    for (const Case& c : cases) {
        SPlayParam p;
        p.Init(c.n);
        EXPECT_FLOAT_EQ(p.fSpeedMin, c.lo) << c.n;
        EXPECT_FLOAT_EQ(p.fSpeedMax, c.hi) << c.n;
        EXPECT_FLOAT_EQ(p.fSpeedDefault, c.def) << c.n;
        EXPECT_FLOAT_EQ(p.fSpeed, c.def) << c.n;  // speed 0 takes the default
    }
    SPlayParam fast;
    fast.fSpeed = 100.0f;
    // A speed set before Init survives if it lies in the new range: 100 is cut to the maximum of
    // 5, and 3 stays. NaN takes the default, since range comparisons with it are false.
    fast.Init(2);
    EXPECT_EQ(fast.fSpeed, 5.0f);
    SPlayParam kept;
    kept.fSpeed = 3.0f;
    kept.Init(5);
    EXPECT_EQ(kept.fSpeed, 3.0f);
    SPlayParam nan;
    nan.fSpeed = std::nanf("");
    nan.Init(5);
    EXPECT_FLOAT_EQ(nan.fSpeed, 2.0f);
    // With fewer than two images there is nothing to play through: the position returns to 0 and
    // the maximum is 500 instead of a value derived from the count.
    for (int n : {0, 1}) {
        SPlayParam p;
        p.fSequencePosRel = 0.5f;
        p.Init(n);
        EXPECT_EQ(p.fSequencePosRel, 0.0f);
        EXPECT_EQ(p.fSpeedMax, 500.0f);
    }
}

TEST(PlayParam, SpeedAndSliderFraction)
{
    SPlayParam p;
    p.Init(5);
    // Linear between 0.4 and 10.0 for 5 images: 0.5 gives 0.4 + 0.5 * 9.6 = 5.2. Fractions outside
    // 0 to 1 are clamped to the ends.
    const std::pair<float, float> toSpeed[] = {{-1.0f, 0.4f}, {0.0f, 0.4f}, {0.5f, 5.2f}, {1.0f, 10.0f}, {1.5f, 10.0f}};
    for (const auto& [percent, speed] : toSpeed) EXPECT_FLOAT_EQ(p.PercentToSpeed(percent), speed) << percent;
    EXPECT_FLOAT_EQ(p.SpeedToPercent(5.2f), 0.5f);
    EXPECT_EQ(p.SpeedToPercent(100.0f), 1.0f);
    // An empty range would divide by zero; the fraction is defined as 0 instead.
    p.fSpeedMin = p.fSpeedMax = 3.0f;
    EXPECT_EQ(p.SpeedToPercent(3.0f), 0.0f);
}

TEST(PlayParam, ModesDirectionsAndDefaults)
{
    SPlayParam p;
    EXPECT_TRUE(p.IsDefault());
    EXPECT_EQ(p.ePlayMode, SPlayParam::ePM_PINGPONG);
    EXPECT_EQ(p.fDir, 1.0f);
    p.fDir = -1.0f;
    // Ping-pong keeps a direction that is already set and replaces only 0 by 1, because a
    // direction of 0 would never move.
    p.SetPlayMode(SPlayParam::ePM_PINGPONG);
    EXPECT_EQ(p.fDir, -1.0f);
    p.fDir = 0.0f;
    p.SetPlayMode(SPlayParam::ePM_PINGPONG);
    EXPECT_EQ(p.fDir, 1.0f);
    p.SetPlayMode(SPlayParam::ePM_NONE);
    EXPECT_EQ(p.fDir, 0.0f);
    EXPECT_FALSE(p.IsDefault());
    p.SetDefault();
    EXPECT_TRUE(p.IsDefault());
    // Names are matched case-sensitively, and unknown text or an unknown mode number falls back to
    // ePM_NONE.
    EXPECT_EQ(SPlayParam::FromString("epm_forward"), SPlayParam::ePM_NONE);
    EXPECT_EQ(SPlayParam::FromString("ePM_FORWARD"), SPlayParam::ePM_FORWARD);
    EXPECT_EQ(SPlayParam::FromString(""), SPlayParam::ePM_NONE);
    EXPECT_EQ(SPlayParam::ToString(7), "ePM_NONE");
}

TEST(PlayParam, PlayStepsWrapOrTurn)
{
    struct Case {
        int mode;
        float dir, pos, dt;
        float expectPos, expectDir;
    };
    // speed 1, factor 0.001: dt 100 moves by 0.1
    const Case cases[] = {{SPlayParam::ePM_FORWARD, 1.0f, 0.95f, 100.0f, 0.0f, 1.0f},
                          {SPlayParam::ePM_BACKWARD, -1.0f, 0.05f, 100.0f, 1.0f, -1.0f},
                          {SPlayParam::ePM_PINGPONG, 1.0f, 0.95f, 100.0f, 1.0f, -1.0f},
                          {SPlayParam::ePM_PINGPONG, -1.0f, 0.05f, 100.0f, 0.0f, 1.0f},
                          {SPlayParam::ePM_NONE, -1.0f, 0.05f, 100.0f, 1.0f, -1.0f},
                          {SPlayParam::ePM_FORWARD, 1.0f, 0.5f, 100.0f, 0.6f, 1.0f}};
    for (const Case& c : cases) {
        SPlayParam p;
        // Mode and direction are set directly because SetPlayMode would zero the direction for
        // ePM_NONE.
        p.ePlayMode = c.mode;
        p.fDir = c.dir;
        p.fSpeed = 1.0f;
        p.fSequencePosRel = c.pos;
        p.Advance(0.001f, c.dt);
        EXPECT_NEAR(p.fSequencePosRel, c.expectPos, 1e-6f) << c.mode << " " << c.pos;
        EXPECT_EQ(p.fDir, c.expectDir) << c.mode << " " << c.pos;
    }
}

TEST(PlayParam, ProjectKeysMissingOrNotANumberGiveTheResetState)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("p.hdrQuorbel");
    QDir().mkpath(dir.filePath("p.data"));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        QVariant value;
    };
    const Case cases[] = {{"missing", QVariant()}, {"nan", QVariant(nan)}, {"inf", QVariant(inf)},
                          {"text", QVariant("fast")}};
    for (const Case& c : cases) {
        // Without the removal, the "missing" state could not be relied on, as QSettings merges new
        // keys into an existing file.
        QFile::remove(project);
        {
            // The inner scope ends the QSettings object, which writes the file before CheckProject
            // opens it.
            QSettings s(project, QSettings::IniFormat);
            s.setValue("Version", 300);
            // An invalid QVariant stands for the missing case, so no player key is written at all.
            if (c.value.isValid())
                for (const char* k : {"fSpeed", "fDir", "fSequencePosRel", "fWeightBlendRel"})
                    s.setValue(QString("SequencePlayer/") + k, c.value);
        }
        ProjectFile::SOpenInfo info;
        ASSERT_EQ(ProjectFile::CheckProject(project, &info), ProjectFile::EOpenCheck::Ok) << c.name;
        const SPlayParam reset;
        // NaN is unequal to everything, itself included, so a NaN that slipped through would fail
        // these comparisons.
        EXPECT_EQ(info.player.fSpeed, reset.fSpeed) << c.name;
        EXPECT_EQ(info.player.fDir, reset.fDir) << c.name;
        EXPECT_EQ(info.player.fSequencePosRel, reset.fSequencePosRel) << c.name;
        EXPECT_EQ(info.player.fWeightBlendRel, reset.fWeightBlendRel) << c.name;
        EXPECT_EQ(info.player.ePlayMode, reset.ePlayMode) << c.name;
        EXPECT_TRUE(info.player.IsDefault()) << c.name;
    }
}
