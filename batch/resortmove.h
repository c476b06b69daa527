#pragma once
// The re-sort run's move of one image file into its series folder: a copy,
// then the source's removal once the copy is complete. Never over another
// file; a finished identical copy (left when a run stopped between the copy
// and the removal) completes the move.
#include <QString>

namespace ResortMove {

enum class EResult {
    Moved,      // copied and the source removed
    Completed,  // an identical copy was there: only the source was removed
    Kept,       // nothing moved: another file holds the name, or the copy failed
};

// Moves `source` to `destination` (a path in the series folder).
EResult MoveFile(const QString& source, const QString& destination);

// True when both are regular files (not links) of equal size and content.
bool SameContent(const QString& a, const QString& b);

}  // namespace ResortMove
