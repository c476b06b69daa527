// Writes a generated bracket into a folder and prints the paths of its files,
// one a line (used by the program's display test and by scripts):
//   hdrq_write_bracket <folder>         three 16-bit TIFF files
//   hdrq_write_bracket --dng <folder>   three camera-like DNG files
// Options before the folder: --prefix NAME (file names "<NAME>_<i>", default
// "bracket"), --seed N (another scene of the same kind, default 1) and, for
// the TIFF files, --captured "YYYY:MM:DD hh:mm:ss" (a camera's EXIF data:
// exposure i taken i seconds after that time, with its exposure time).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QDateTime>
#include <QDir>

#include "BracketFiles.h"

int main(int argc, char** argv)
{
    bool dng = false;
    QString prefix = "bracket";
    unsigned long seed = 1;
    QDateTime captured;
    QString folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dng") == 0) {
            dng = true;
        } else if (std::strcmp(argv[i], "--prefix") == 0 && i + 1 < argc) {
            prefix = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoul(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--captured") == 0 && i + 1 < argc) {
            captured = QDateTime::fromString(QString::fromLocal8Bit(argv[++i]), "yyyy:MM:dd hh:mm:ss");
            if (!captured.isValid()) {
                folder.clear();
                break;
            }
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: %s [--dng] [--prefix NAME] [--seed N] [--captured \"YYYY:MM:DD hh:mm:ss\"] <folder>\n", argv[0]);
            return 0;
        } else if (folder.isEmpty() && argv[i][0] != '-') {
            folder = QString::fromLocal8Bit(argv[i]);
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.isEmpty() || prefix.isEmpty() || prefix.contains('/') || (dng && captured.isValid())) {
        std::fprintf(stderr, "usage: %s [--dng] [--prefix NAME] [--seed N] [--captured \"YYYY:MM:DD hh:mm:ss\"] <folder>\n", argv[0]);
        return 2;
    }
    // The TIFF writer saves into the folder as it is; make it first so a new
    // folder name works for both kinds.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create folder %s\n", qPrintable(folder));
        return 1;
    }
    QStringList paths;
    if (dng) {
        paths = fixtures::writeDNGBracketFiles(folder, 640, 512, prefix);
    } else {
        fixtures::BracketOptions options;
        options.width = 640;
        options.height = 512;
        options.seed = uint32_t(seed);
        paths = fixtures::writeBracketFiles(folder, options, prefix, captured);
    }
    for (const QString& p : paths) std::printf("%s\n", qPrintable(p));
    if (paths.isEmpty()) std::fprintf(stderr, "could not write the bracket into %s\n", qPrintable(folder));
    return paths.isEmpty() ? 1 : 0;
}
