// The installation's packed form of a texture file: the same bytes as the
// ".dat" file, stored in a fraction of the space and unpacked on load.
//
// Layout: "QTX1", the unpacked size and the size of the first frame (8 bytes
// each, least significant first), then two zstd frames: the high bytes of
// the 16-bit values, then their low bytes (and the odd last byte of an odd
// size). Each byte is stored as its difference to the same byte of the same
// channel one pixel back, so smooth and flat pictures leave long runs the
// compressor takes in a few bytes. The 8-bit form of a slot needs the first
// frame only, so the noisy low bytes are never unpacked for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// A block that grows to the largest size asked for. Its bytes are left as
// they are (not cleared, not kept across a growth): every user writes what it
// reads next.
class CScratch {
public:
    unsigned char* Get(size_t bytes)
    {
        if (bytes > m_size) {
            m_data = std::make_unique_for_overwrite<unsigned char[]>(bytes);
            m_size = bytes;
        }
        return m_data.get();
    }

private:
    std::unique_ptr<unsigned char[]> m_data;
    size_t m_size = 0;
};

// Unpacks file after file on one thread, keeping its decoders and scratch
// planes from one file to the next; same results as Unpack.
class CUnpacker {
public:
    CUnpacker();
    ~CUnpacker();
    CUnpacker(const CUnpacker&) = delete;
    CUnpacker& operator=(const CUnpacker&) = delete;
    int64_t Unpack(const unsigned char* packed, size_t size, unsigned char* out, int64_t outBytes, bool upper);

private:
    struct SState;
    std::unique_ptr<SState> m_state;
};

// The bytes a packed file's header takes.
inline constexpr size_t kHeaderBytes = 20;

// How much of a packed file the 8-bit form reads: the header and the first
// frame, as its header (`kHeaderBytes` bytes) says. SIZE_MAX when it is not
// a packed file's header.
size_t UpperFormBytes(const unsigned char* header);

// The largest packed file of a texture file of `bytes` bytes; a larger file
// is not a packed texture of that size, and no more of it needs reading.
size_t MaxPackedSize(int64_t bytes);

// The unpacked size a packed file announces, -1 when it is not one.
int64_t UnpackedSize(const unsigned char* packed, size_t size);

}  // namespace TextureCodec
