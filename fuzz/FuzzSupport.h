// Shared set-up of the fuzz targets: one offscreen application per process,
// the engine on one band thread and one job thread (the machine is shared),
// a small allocation limit so that a hostile size is refused rather than
// taken, and a scratch folder for the files a target writes.
#pragma once

#include <FreeImage.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

// The allocation limit the targets run with (bytes).
constexpr uint64_t kAllocationLimit = 64ull * 1024 * 1024;

// Idempotent; called from LLVMFuzzerInitialize and the seed program. Uses
// the application object that exists, else makes a GUI one.
void Init();
// Init with a widget application (for targets that build windows).
void InitWidgets();
// The engine's settings back at their load values, with the fuzzing limits.
void ResetEngine();
// A folder that lives as long as the process.
QString ScratchDir();
// Writes bytes to a file; false when it could not.
bool WriteFile(const QString& path, const QByteArray& bytes);
inline bool WriteFile(const QString& path, const uint8_t* data, size_t size)
{
    return WriteFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}

// Loads a decoded bitmap into an exposure as a series would and prepares
// it (the exposure takes the bitmap; a bitmap it refuses is freed).
void LoadAsExposure(const QString& path, FIBITMAP* bitmap);

// The endings the image target picks from with its first byte.
constexpr const char* kImageEndings[] = {"hdr", "pfm", "ppm", "pgm", "pbm", "png",
                                         "jpg", "tif", "bmp", "exr", "jp2", "j2k"};
constexpr int kImageEndingCount = int(sizeof kImageEndings / sizeof kImageEndings[0]);

// The project target's input: the keys file, then side files, each after a
// line "@@NAME" (NAME one of CMapNNNN.dat, MWMapNNNN.dat). A first line
// "#deflate" turns the buffer compression on. The painter and open-project
// targets take files the same way.
constexpr const char kSectionMark[] = "\n@@";

struct Section {
    QString name;
    QByteArray bytes;
};
// The head of such an input (up to the first mark) and its sections.
QByteArray SplitSections(const QByteArray& input, std::vector<Section>* sections);
// The input the seed program writes for a head and its sections.
QByteArray JoinSections(const QByteArray& head, const std::vector<Section>& sections);
// The bytes of a file (empty when it cannot be read).
QByteArray ReadFile(const QString& path);

}  // namespace fuzz
