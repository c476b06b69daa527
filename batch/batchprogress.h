#pragma once
// Progress figures of the batch window: the bar during the previews, the
// fraction after each series of a run and the count line with the remaining
// time that a run posts after every active series.
#include <QString>

namespace BatchProgress {

// The bar after preview request i of n: max x 0.8 + max x d x (i + 1) / n,
// d = 1 - 0.8 in single precision, truncated. With 100 and three series:
// 86, 93, 100.
int PreviewProgressValue(int maximum, int index, int count);

// The run's progress after slot i of n (slots run from n-1 down to 0):
// 1 - i / n in single precision.
float ProcessProgress(int index, int count);

// The remaining time of a run in milliseconds: (active - done) x total /
// done; 0 before the first series is done.
double RemainingMilliseconds(int done, int active, double totalMilliseconds);

// "3/10 abgeschlossen - geschätze Restzeit: 3 Minuten 30 Sekunden": the
// count, then, when at least a second remains, the estimate in minutes and
// seconds (no hours). Words are translated in the process thread's context.
QString CountLine(int done, int active, double totalMilliseconds);

}  // namespace BatchProgress
