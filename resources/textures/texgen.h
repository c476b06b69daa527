// Our own effect textures: every file of the texture slot table drawn from a
// seed of its own (procedural reliefs, apertures, light shapes, banners and
// silhouettes), so that the installation needs no picture from elsewhere.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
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
// packed (TextureCodec, ".qtx" in place of ".dat") into `folder` (created when
// missing), removes a plain file of the same texture left from an earlier
// drawing, and writes the manifest "textures.sha256" (one "<sha256>  <file
// name>" line per written file, sorted by name). `threads` files are drawn at once. Returns 0, or -1 when a file
// cannot be written (its name goes to `error`).
int Generate(const QString& folder, const std::vector<int>& entries, int threads, QString* error = nullptr);

// The "base textures" add-on package: switches every texture group on, brings
// a catalogue of the texture operators (each with its "Typ" slider over the
// slot range of its files) and two presets, but no texture files: those are
// found in the installation's texture folder. An operator is offered
// (version 0) when `hasDriver` knows its kernel, else hidden (version 4).
// Writes `folder`/base_textures.qbaddon with its "xml" and "settings"
// folders; returns the package path, empty when a file cannot be written.
QString WriteBaseAddon(const QString& folder, const std::function<bool(const char*)>& hasDriver);

// The texture operators of the base add-on: kernel, name and slot range.
struct STextureOperator {
    const char* kernel;
    const char* name;
    int min;
    int max;
};
extern const STextureOperator kTextureOperators[];
extern const int kTextureOperatorCount;

}  // namespace TexGen
