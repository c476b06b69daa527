/*
 * Sends export reports to an installed sink, or to the progress thread when none is set, and gives
 * an export a temporary file to write before its target is touched. The caller checks IsValid(),
 * writes to Path() and then calls Commit(). Until a commit succeeds, the destructor removes the
 * temporary.
 */
#include "exportsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

#include "hdrprogress.h"

namespace ExportSupport {

namespace {
ReportSink& Sink()
{
    static ReportSink sink;
    return sink;
}
}  // namespace

void SetReportSink(ReportSink sink) { Sink() = std::move(sink); }

void Report(unsigned int category, const QString& text, unsigned int level)
{
    if (Sink())
        Sink()(category, text, level);
    else
        HDRProgressThread::AddMessage(category, text, level);
}

void ReportProgress(unsigned int category, float progress)
{
    if (Sink())
        Sink()(category, QString(), 0);
    else
        HDRProgressThread::AddMessage(category, progress);
}

CTemporaryTarget::CTemporaryTarget(const QString& target) : m_target(target)
{
    const QFileInfo info(target);
    // Same folder as the target, so the later rename stays within one file system.
    QTemporaryFile file(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    // Otherwise the file would vanish with this local object when the constructor returns.
    file.setAutoRemove(false);
    if (file.open()) {
        m_temp = file.fileName();
        file.close();
    }
}

CTemporaryTarget::~CTemporaryTarget()
{
    if (!m_temp.isEmpty()) QFile::remove(m_temp);
}

bool CTemporaryTarget::Commit()
{
    if (m_temp.isEmpty()) return false;
    // The permissions an ordinary new file gets (the temporary is 0600).
    QFile::setPermissions(m_temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0)
        return false;
    // An empty name stops the destructor from removing anything and makes a second Commit return
    // false.
    m_temp.clear();
    return true;
}

}  // namespace ExportSupport
