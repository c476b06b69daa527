/*
 * Moves a file by copying it, checking the copy's size and only then removing the source, so a
 * failed step leaves the source in place. SameContent decides whether an occupied destination
 * counts as an earlier copy.
 */
#include "resortmove.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace ResortMove {

namespace {
// isFile() follows links and is true for a link to a file, hence the second test.
bool IsRegularFile(const QFileInfo& info) { return info.isFile() && !info.isSymLink(); }
}  // namespace

bool SameContent(const QString& a, const QString& b)
{
    const QFileInfo infoA(a), infoB(b);
    if (!IsRegularFile(infoA) || !IsRegularFile(infoB) || infoA.size() != infoB.size()) return false;
    // One file reached by two paths is not a copy; calling it one would let MoveFile remove the
    // only file.
    if (infoA.canonicalFilePath() == infoB.canonicalFilePath()) return false;
    QFile fileA(a), fileB(b);
    if (!fileA.open(QIODevice::ReadOnly) || !fileB.open(QIODevice::ReadOnly)) return false;
    constexpr qint64 kChunk = qint64(1) << 20;
    std::vector<char> bufferA(static_cast<size_t>(kChunk)), bufferB(static_cast<size_t>(kChunk));
    for (;;) {
        const qint64 readA = fileA.read(bufferA.data(), kChunk);
        const qint64 readB = fileB.read(bufferB.data(), kChunk);
        if (readA < 0 || readA != readB) return false;
        if (readA == 0) return fileA.atEnd() && fileB.atEnd();
        if (std::memcmp(bufferA.data(), bufferB.data(), size_t(readA)) != 0) return false;
    }
}

EResult MoveFile(const QString& source, const QString& destination)
{
    const QFileInfo from(source), to(destination);
    if (!IsRegularFile(from)) return EResult::Kept;
    // exists() is false for a link whose target is gone; isSymLink() still finds the name taken.
    if (to.exists() || to.isSymLink()) {
        // A run stopped after its copy: the copy is finished (the copy
        // appears under its name only when whole), so the move completes.
        if (SameContent(source, destination) && QFile::remove(source)) return EResult::Completed;
        return EResult::Kept;
    }
    if (!QFile::copy(source, destination)) return EResult::Kept;
    // A new QFileInfo, since `to` may hold cached answers from before the copy.
    if (QFileInfo(destination).size() != from.size()) {
        // Our own copy, incomplete: it goes, the source stays.
        QFile::remove(destination);
        return EResult::Kept;
    }
    // If the removal fails, both files remain, and a later call can end as Completed.
    return QFile::remove(source) ? EResult::Moved : EResult::Kept;
}

}  // namespace ResortMove
