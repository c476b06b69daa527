// What the exports share: where their progress reports go, and a target file
// that is written under a temporary name beside it and renamed into place
// only when complete.
#pragma once

#include <QString>

#include <functional>

namespace ExportSupport {

// Category, text and level of one report; the progress service unless a
// test listens itself. Null restores the progress service.
using ReportSink = std::function<void(unsigned int, const QString&, unsigned int)>;
void SetReportSink(ReportSink sink);
void Report(unsigned int category, const QString& text, unsigned int level);
// Progress 0..1 of a category (the sink hears it as an empty text at level 0).
void ReportProgress(unsigned int category, float progress);

// A temporary file beside the target; Commit renames it over the target.
// Without a commit the temporary is removed and the target stays as it was.
class CTemporaryTarget {
public:
    explicit CTemporaryTarget(const QString& target);
    ~CTemporaryTarget();
    CTemporaryTarget(const CTemporaryTarget&) = delete;
    CTemporaryTarget& operator=(const CTemporaryTarget&) = delete;

    bool IsValid() const { return !m_temp.isEmpty(); }
    const QString& Path() const { return m_temp; }
    bool Commit();

private:
    QString m_target;
    QString m_temp;
};

}  // namespace ExportSupport
