// The installation's packed form of a texture file: the same bytes as the
// ".dat" file, stored in a fraction of the space and unpacked on load.
//
// Layout: "QTX1", the unpacked size (8 bytes, least significant first), then
// one zstd frame. The frame holds the 16-bit values in blocks; each value is
// replaced by its difference to the same channel of the previous pixel, and a
// block stores the low bytes of its values before their high bytes. Smooth
// and flat pictures then leave long runs the compressor takes in a few bytes,
// and a block at a time unpacks in the cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TextureCodec {

// The extension of a packed file; it replaces the ".dat" of the file name.
inline constexpr const char* kExtension = ".qtx";

// Packs `bytes` bytes of a texture file at the compressor `level`.
std::vector<unsigned char> Pack(const unsigned char* raw, size_t bytes, int level = 6);

// Unpacks the first bytes of a packed file. With `upper` false it writes the
// first `outBytes` bytes of the texture file to `out`; with `upper` true it
// writes the upper byte of each of the first `outBytes` 16-bit values (the
// 8-bit form of the slot). Returns how many bytes it wrote: fewer when the
// file holds less or is damaged, -1 when it is not a packed texture at all.
int64_t Unpack(const unsigned char* packed, size_t size, unsigned char* out, int64_t outBytes, bool upper);

// The unpacked size a packed file announces, -1 when it is not one.
int64_t UnpackedSize(const unsigned char* packed, size_t size);

}  // namespace TextureCodec
