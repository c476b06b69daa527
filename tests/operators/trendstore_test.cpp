#include "trendstore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <climits>
#include <cmath>

namespace {

struct TrendFile {
    QTemporaryDir dir;
    QString path = dir.path() + "/optimizer.ini";
    void Write(const QByteArray& text) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

constexpr int kGamma = 1;

std::array<std::optional<int>, TrendStore::kGroupCount> GammaOnly(int trend)
{
    std::array<std::optional<int>, TrendStore::kGroupCount> t;
    t[kGamma] = trend;
    return t;
}

}  // namespace

// Entry numbers and amounts at the ends of their types: read without
// overflow (the sanitizer build stops on one), nothing outside 0 .. amount - 1
// is taken.
TEST(TrendStore, ExtremeKeysAndAmountsReadSafely)
{
    const struct {
        const char* what;
        QByteArray file;
        int amount;
        float learned;
    } cases[] = {
        {"smallest entry number", "[Gamma]\namount=1\n-9223372036854775808\\trend=50\n-9223372036854775808\\timestamp=9\n"
                                  "0\\trend=20\n0\\timestamp=9\n",
         1, 0.2f},
        {"largest entry number", "[Gamma]\namount=2147483647\n9223372036854775807\\trend=50\n"
                                 "9223372036854775807\\timestamp=9\n2147483646\\trend=30\n2147483646\\timestamp=9\n",
         INT_MAX, 0.3f},
        {"entry number past long long", "[Gamma]\namount=1\n99999999999999999999\\trend=50\n0\\trend=10\n0\\timestamp=3\n",
         1, 0.1f},
        {"negative amount", "[Gamma]\namount=-2147483648\n0\\trend=50\n0\\timestamp=3\n", 0, 0.0f},
        {"amount past int", "[Gamma]\namount=2147483648\n0\\trend=50\n0\\timestamp=3\n", 0, 0.0f},
        {"entry at the amount", "[Gamma]\namount=1\n1\\trend=50\n1\\timestamp=3\n", 1, 0.0f},
        {"trend past int", "[Gamma]\namount=1\n0\\trend=99999999999\n0\\timestamp=3\n", 1, 0.0f},
    };
    for (const auto& c : cases) {
        TrendFile f;
        f.Write(c.file);
        const TrendStore::Groups g = TrendStore::Read(f.path);
        EXPECT_EQ(g[kGamma].amount, c.amount) << c.what;
        EXPECT_NEAR(TrendStore::Learned(g[kGamma]), c.learned, 1e-6f) << c.what;
    }
}

// The writer keeps counting where the file stands, and a group whose count
// cannot grow starts its numbers again with its newest entries kept.
TEST(TrendStore, AppendCountsOnAndRenumbersAFullGroup)
{
    const struct {
        const char* what;
        QByteArray file;
        int amountAfter;
        float learnedAfter;  // the old newest entry (30, time 100) and the new one (60, time 100)
    } cases[] = {
        {"no file", QByteArray(), 1, 0.6f},
        {"damaged amount counts as 0", "[Gamma]\namount=many\n", 1, 0.6f},
        {"one entry", "[Gamma]\namount=1\n0\\trend=30\n0\\timestamp=100\n", 2, 0.45f},
        {"full count", "[Gamma]\namount=2147483647\n2147483646\\trend=30\n2147483646\\timestamp=100\n", 30, 0.45f},
    };
    for (const auto& c : cases) {
        TrendFile f;
        if (!c.file.isNull()) f.Write(c.file);
        ASSERT_TRUE(TrendStore::Append(f.path, GammaOnly(60), 100)) << c.what;
        const TrendStore::Groups g = TrendStore::Read(f.path);
        EXPECT_EQ(g[kGamma].amount, c.amountAfter) << c.what;
        EXPECT_NEAR(TrendStore::Learned(g[kGamma]), c.learnedAfter, 1e-6f) << c.what;
        EXPECT_EQ(g[0].amount, 0) << c.what;
        // QSettings reads what the store writes under the same keys.
        QSettings s(f.path, QSettings::IniFormat);
        EXPECT_EQ(s.value("Gamma/amount").toInt(), c.amountAfter) << c.what;
        EXPECT_EQ(s.value(QString("Gamma/%1/trend").arg(c.amountAfter - 1)).toInt(), 60) << c.what;
        EXPECT_FALSE(s.contains("DeNoise/amount")) << c.what;
    }
}

// However often results are saved, the file holds only the window each
// trend uses, and the trend is the one of all entries written.
TEST(TrendStore, FileStaysBoundedAndTheTrendUnchanged)
{
    TrendFile all, store;
    QByteArray text = "[Gamma]\n";
    for (int n = 0; n < 500; ++n) {
        const int trend = (n * 37) % 201 - 100;
        const uint32_t stamp = 1000 + 60 * uint32_t(n);
        text += QByteArray::number(n) + "\\trend=" + QByteArray::number(trend) + "\n" + QByteArray::number(n) +
                "\\timestamp=" + QByteArray::number(stamp) + "\n";
        ASSERT_TRUE(TrendStore::Append(store.path, GammaOnly(trend), stamp));
    }
    all.Write(text + "amount=500\n");
    const TrendStore::Groups whole = TrendStore::Read(all.path);
    const TrendStore::Groups kept = TrendStore::Read(store.path);
    EXPECT_EQ(kept[kGamma].amount, 500);
    EXPECT_EQ(TrendStore::Learned(kept[kGamma]), TrendStore::Learned(whole[kGamma]));
    EXPECT_LT(QFileInfo(store.path).size(), 2000);
}
