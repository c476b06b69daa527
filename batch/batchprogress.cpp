/*
 * Computes the bar value, the run fraction and the status text of a batch run from counts and
 * elapsed milliseconds, keeping no state. The status line builds on the linear estimate of the
 * remaining time, which assumes that each open series takes the average time of the finished ones.
 */
#include "batchprogress.h"

#include <QCoreApplication>

namespace BatchProgress {

int PreviewProgressValue(int maximum, int index, int count)
{
    if (count <= 0)
        return maximum;
    const float max = float(maximum);
    const float rest = 1.0f - 0.8f;
    const float value = max * 0.8f + max * rest * float(index + 1) / float(count);
    return int(value);
}

float ProcessProgress(int index, int count)
{
    if (count <= 0)
        return 1.0f;
    // Slots run downwards, so with 4 slots index 3 gives 0.25 and index 0 gives 1.
    return 1.0f - float(index) / float(count);
}

double RemainingMilliseconds(int done, int active, double totalMilliseconds)
{
    if (done <= 0)
        return 0.0;
    return double(active - done) * totalMilliseconds / double(done);
}

QString CountLine(int done, int active, double totalMilliseconds)
{
    // The texts carry their context for the extraction: this helper is no class's tr().
    const auto tr = [](const char* text) { return QCoreApplication::translate("HDRBatchProcessThread", text); };
    // 3 of 10 done after 90000 ms leave 7 x 90000 / 3 = 210000 ms, which is 3 minutes and 210 % 60
    // = 30 seconds.
    const double remaining = RemainingMilliseconds(done, active, totalMilliseconds);
    const qint64 minutes = qint64(remaining / 60000.0);
    const qint64 seconds = qint64(remaining / 1000.0) % 60;

    QString text =
        QString("%1/%2 ").arg(done).arg(active) + tr(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "abgeschlossen"));
    // Both are 0 before the first series is done and after the last, so the line then ends with
    // the count.
    if (minutes > 0 || seconds > 0) {
        text += " - " + tr(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "geschätze Restzeit")) + ": ";
        if (minutes > 1)
            text += QString::number(minutes) + " " + tr(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Minuten")) + " ";
        else if (minutes == 1)
            text += "1 " + tr(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Minute")) + " ";
        if (seconds > 1)
            text += QString::number(seconds) + " " + tr(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Sekunden"));
        else if (seconds == 1)
            text += "1 " + tr(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Sekunde"));
    }
    return text;
}

}  // namespace BatchProgress
