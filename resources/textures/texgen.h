// Our own effect textures: every file of the texture slot table drawn from a
// seed of its own (procedural reliefs, apertures, light shapes, banners and
// silhouettes), so that the installation needs no picture from elsewhere.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "textureslots.h"

namespace TexGen {

// The seed of a file: a hash of its name.
uint32_t SeedOf(const std::string& fileName);

// Draws one table entry as 16-bit RGB (width x height x 3 values, rows top
// to bottom), with the channel meanings the reading effect expects.
std::vector<uint16_t> Render(const TextureSlots::SEntry& entry);

// The file bytes: 6 per pixel, each value least significant byte first.
std::vector<unsigned char> FileBytes(const std::vector<uint16_t>& pixels);

// Writes the entries (indices into TextureSlots::kEntries; all when empty)
// into `folder` (created when missing) and the manifest "textures.sha256"
// (one "<sha256>  <file name>" line per written file, sorted by name). `threads` files are drawn at once. Returns 0, or -1
// when a file cannot be written (its name goes to `error`).
int Generate(const QString& folder, const std::vector<int>& entries, int threads, QString* error = nullptr);

}  // namespace TexGen
