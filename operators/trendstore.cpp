#include "trendstore.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cmath>

namespace TrendStore {

const char* const kGroupNames[kGroupCount] = {"DeNoise", "Gamma", "Contrast", "Color", "Sharpen"};

namespace {

// A line longer than this is damage and is skipped.
constexpr qint64 kMaxLine = 256;

// Splits "n/field" (QSettings writes "0/trend" inside "[DeNoise]" as
// "0\trend") into the entry number and whether it is the trend.
bool ParseEntryKey(const QByteArray& key, long long* index, bool* isTrend)
{
    const qsizetype slash = std::max(key.indexOf('\\'), key.indexOf('/'));
    if (slash < 1) return false;
    bool ok = false;
    *index = key.left(slash).toLongLong(&ok);
    if (!ok) return false;
    const QByteArray field = key.mid(slash + 1);
    if (field == "trend") {
        *isTrend = true;
        return true;
    }
    if (field == "timestamp") {
        *isTrend = false;
        return true;
    }
    return false;
}

QByteArray Unquoted(QByteArray v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.mid(1, v.size() - 2);
    return v;
}

}  // namespace

Groups Read(const QString& path)
{
    Groups groups{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return groups;
    // The first pass finds each group's "amount" (QSettings writes it after
    // the entries), the second keeps the entries of the newest window.
    for (int pass = 0; pass < 2; ++pass) {
        file.seek(0);
        int group = -1;
        while (!file.atEnd() && file.pos() < kMaxFileBytes) {
            QByteArray line = file.readLine(kMaxLine);
            if (!line.endsWith('\n') && !file.atEnd()) {
                // The rest of an overlong line is not a line of its own.
                while (!file.atEnd() && !line.endsWith('\n') && file.pos() < kMaxFileBytes)
                    line = file.readLine(kMaxLine);
                continue;
            }
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(';')) continue;
            if (line.startsWith('[')) {
                group = -1;
                for (int g = 0; g < kGroupCount; ++g)
                    if (line == QByteArray("[") + kGroupNames[g] + "]") group = g;
                continue;
            }
            if (group < 0) continue;
            const qsizetype eq = line.indexOf('=');
            if (eq < 1) continue;
            const QByteArray key = line.left(eq).trimmed();
            const QByteArray value = Unquoted(line.mid(eq + 1));
            SGroup& g = groups[size_t(group)];
            if (pass == 0) {
                if (key == "amount") {
                    bool ok = false;
                    const int n = value.toInt(&ok);
                    g.amount = ok && n > 0 ? n : 0;
                }
                continue;
            }
            long long index = 0;
            bool isTrend = false;
            if (!ParseEntryKey(key, &index, &isTrend)) continue;
            // Only entry numbers 0 .. amount - 1 exist; checked before the
            // subtraction, so no number from the file can overflow it.
            if (index < 0 || index >= g.amount) continue;
            const long long k = g.amount - 1 - index;  // 0: the newest entry
            if (k >= kWindow) continue;
            bool ok = false;
            g.present[size_t(k)] = true;
            if (isTrend) {
                const int v = value.toInt(&ok);
                g.trend[size_t(k)] = ok ? v : 0;
            } else {
                // Seconds since 1970 as an unsigned 32-bit number, so that
                // stamps from 2038 on still count.
                const long long v = value.toLongLong(&ok);
                g.stamp[size_t(k)] = ok ? uint32_t(uint64_t(v) & 0xffffffffu) : 0u;
            }
        }
    }
    return groups;
}

// The newest weighs 1, the oldest of the window e^-1. A negative age (a
// hand-edited file whose newest entry is older than others) counts as 0, so
// the result stays finite.
float Learned(const SGroup& g)
{
    if (g.amount <= 0) return 0.0f;
    const int K = std::min(g.amount, kWindow);
    const double tRef = double(g.stamp[0]);
    const double span = std::max(1.0, tRef - double(g.stamp[size_t(K - 1)]));
    double S = 0.0, W = 0.0;
    for (int k = 0; k < K; ++k) {
        if (g.stamp[size_t(k)] == 0) continue;
        const double age = std::max(0.0, tRef - double(g.stamp[size_t(k)]));
        const double w = std::exp(-age / span);
        S += double(float(g.trend[size_t(k)]) * 0.01f) * w;
        W += w;
    }
    return float(W > 0.0 ? S / W : S);
}

bool Append(const QString& path, const std::array<std::optional<int>, kGroupCount>& trends, uint32_t stamp)
{
    Groups groups = Read(path);
    for (int gi = 0; gi < kGroupCount; ++gi) {
        if (!trends[size_t(gi)]) continue;
        SGroup& g = groups[size_t(gi)];
        // The entry numbers have run out: the window keeps its order under
        // the numbers 0 .. kWindow - 2 and the new entry follows.
        if (g.amount == INT_MAX) {
            g.amount = kWindow - 1;
            g.present[kWindow - 1] = false;
        }
        std::copy_backward(g.trend.begin(), g.trend.end() - 1, g.trend.end());
        std::copy_backward(g.stamp.begin(), g.stamp.end() - 1, g.stamp.end());
        std::copy_backward(g.present.begin(), g.present.end() - 1, g.present.end());
        g.trend[0] = *trends[size_t(gi)];
        g.stamp[0] = stamp;
        g.present[0] = true;
        ++g.amount;
    }

    // The layout QSettings writes, so that it reads the file as well.
    QByteArray text;
    for (int gi = 0; gi < kGroupCount; ++gi) {
        const SGroup& g = groups[size_t(gi)];
        if (g.amount <= 0) continue;
        if (!text.isEmpty()) text += '\n';
        text += QByteArray("[") + kGroupNames[gi] + "]\n";
        for (int k = std::min(g.amount, kWindow) - 1; k >= 0; --k) {
            if (!g.present[size_t(k)]) continue;
            const QByteArray n = QByteArray::number(g.amount - 1 - k);
            text += n + "\\timestamp=" + QByteArray::number(g.stamp[size_t(k)]) + "\n";
            text += n + "\\trend=" + QByteArray::number(g.trend[size_t(k)]) + "\n";
        }
        text += "amount=" + QByteArray::number(g.amount) + "\n";
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(text);
    return out.commit();
}

}  // namespace TrendStore
