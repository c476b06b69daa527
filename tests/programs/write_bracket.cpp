// Writes a generated bracket into a folder and prints the paths of its files,
// one a line (used by the program's display test and by scripts):
//   hdrq_write_bracket <folder>         three 16-bit TIFF files
//   hdrq_write_bracket --dng <folder>   three camera-like DNG files
#include <cstdio>
#include <cstring>

#include <QDir>

#include "BracketFiles.h"

int main(int argc, char** argv)
{
    const bool dng = argc >= 3 && std::strcmp(argv[1], "--dng") == 0;
    const bool help = argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
    if (help || argc < 2 || (argc >= 3 && !dng)) {
        std::fprintf(stderr, "usage: %s [--dng] <folder>\n", argv[0]);
        return help ? 0 : 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[dng ? 2 : 1]);
    // The TIFF writer saves into the folder as it is; make it first so a new
    // folder name works for both kinds.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create folder %s\n", qPrintable(folder));
        return 1;
    }
    const QStringList paths = dng ? fixtures::writeDNGBracketFiles(folder) : fixtures::writeBracketFiles(folder);
    for (const QString& p : paths) std::printf("%s\n", qPrintable(p));
    if (paths.isEmpty()) std::fprintf(stderr, "could not write the bracket into %s\n", qPrintable(folder));
    return paths.isEmpty() ? 1 : 0;
}
