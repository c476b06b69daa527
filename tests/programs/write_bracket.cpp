// Writes a generated bracket of three 16-bit TIFF files into a folder and
// prints their paths, one a line (used by the program's display test):
//   hdrq_write_bracket <folder>
#include <cstdio>

#include "BracketFiles.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QStringList paths = fixtures::writeBracketFiles(QString::fromLocal8Bit(argv[1]));
    for (const QString& p : paths) std::printf("%s\n", qPrintable(p));
    return paths.isEmpty() ? 1 : 0;
}
