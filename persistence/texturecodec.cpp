#include "texturecodec.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace TextureCodec {

namespace {

constexpr unsigned char kMagic[4] = {'Q', 'T', 'X', '1'};
constexpr size_t kHeader = 12;
// Values per block: 128 KB unpacked, so a block and its output stay in the cache.
constexpr size_t kBlockValues = size_t(1) << 16;
// Values per pixel: the difference is taken to the same channel one pixel back.
constexpr size_t kStride = 3;

struct SDCtxFree {
    void operator()(ZSTD_DCtx* c) const { ZSTD_freeDCtx(c); }
};

// Turns `m` differences (low bytes, then high bytes) back into values,
// carrying the last pixel in `prev`, and hands each value to `put`.
template <class Put>
void Restore(const unsigned char* lo, const unsigned char* hi, size_t m, uint16_t prev[kStride], size_t& phase,
             Put put)
{
    size_t k = 0;
    auto one = [&] {
        prev[phase] = uint16_t(prev[phase] + uint16_t(lo[k] | (hi[k] << 8)));
        put(k, prev[phase]);
        phase = phase + 1 == kStride ? 0 : phase + 1;
        ++k;
    };
    while (k < m && phase != 0) one();
    // Whole pixels: three running sums side by side.
    uint16_t r = prev[0], g = prev[1], b = prev[2];
    for (; k + kStride <= m; k += kStride) {
        r = uint16_t(r + uint16_t(lo[k] | (hi[k] << 8)));
        g = uint16_t(g + uint16_t(lo[k + 1] | (hi[k + 1] << 8)));
        b = uint16_t(b + uint16_t(lo[k + 2] | (hi[k + 2] << 8)));
        put(k, r);
        put(k + 1, g);
        put(k + 2, b);
    }
    prev[0] = r;
    prev[1] = g;
    prev[2] = b;
    while (k < m) one();
}

}  // namespace

std::vector<unsigned char> Pack(const unsigned char* raw, size_t bytes, int level)
{
    const size_t values = bytes / 2;
    std::vector<unsigned char> filtered(bytes);
    uint16_t prev[kStride] = {0, 0, 0};
    size_t phase = 0;
    for (size_t start = 0; start < values; start += kBlockValues) {
        const size_t m = std::min(kBlockValues, values - start);
        unsigned char* lo = filtered.data() + 2 * start;
        unsigned char* hi = lo + m;
        for (size_t k = 0; k < m; ++k) {
            const size_t i = start + k;
            const uint16_t v = uint16_t(raw[2 * i] | (raw[2 * i + 1] << 8));
            const uint16_t d = uint16_t(v - prev[phase]);
            prev[phase] = v;
            phase = phase + 1 == kStride ? 0 : phase + 1;
            lo[k] = static_cast<unsigned char>(d & 0xFF);
            hi[k] = static_cast<unsigned char>(d >> 8);
        }
    }
    if (bytes % 2) filtered[bytes - 1] = raw[bytes - 1];

    std::vector<unsigned char> out(kHeader + ZSTD_compressBound(bytes));
    std::memcpy(out.data(), kMagic, 4);
    for (int b = 0; b < 8; ++b) out[size_t(4 + b)] = static_cast<unsigned char>(uint64_t(bytes) >> (8 * b));
    const size_t packed = ZSTD_compress(out.data() + kHeader, out.size() - kHeader, filtered.data(), bytes, level);
    if (ZSTD_isError(packed)) return {};
    out.resize(kHeader + packed);
    return out;
}

int64_t UnpackedSize(const unsigned char* packed, size_t size)
{
    if (size < kHeader || std::memcmp(packed, kMagic, 4) != 0) return -1;
    uint64_t n = 0;
    for (int b = 0; b < 8; ++b) n |= uint64_t(packed[size_t(4 + b)]) << (8 * b);
    return n > uint64_t(INT64_MAX) ? -1 : int64_t(n);
}

int64_t Unpack(const unsigned char* packed, size_t size, unsigned char* out, int64_t outBytes, bool upper)
{
    const int64_t total = UnpackedSize(packed, size);
    if (total < 0) return -1;
    std::unique_ptr<ZSTD_DCtx, SDCtxFree> ctx(ZSTD_createDCtx());
    if (!ctx) return 0;
    ZSTD_inBuffer in{packed + kHeader, size - kHeader, 0};
    const int64_t values = total / 2;
    // The values the caller asked for: in the raw form two bytes each.
    const int64_t wantValues = upper ? std::min(outBytes, values) : std::min((outBytes + 1) / 2, values);
    std::vector<unsigned char> block(2 * kBlockValues);
    uint16_t prev[kStride] = {0, 0, 0};
    size_t phase = 0;
    int64_t written = 0;
    // Fills `need` bytes of the block; false when the frame ends or is damaged first.
    auto fill = [&](size_t need) {
        ZSTD_outBuffer o{block.data(), need, 0};
        while (o.pos < need) {
            const size_t before = o.pos;
            const size_t inBefore = in.pos;
            const size_t r = ZSTD_decompressStream(ctx.get(), &o, &in);
            if (ZSTD_isError(r)) return false;
            if (o.pos == before && in.pos == inBefore) return false;
        }
        return true;
    };
    for (int64_t start = 0; start < wantValues; start += int64_t(kBlockValues)) {
        const size_t m = size_t(std::min<int64_t>(int64_t(kBlockValues), values - start));
        if (!fill(2 * m)) return written;
        const size_t use = size_t(std::min<int64_t>(int64_t(m), wantValues - start));
        const unsigned char* lo = block.data();
        const unsigned char* hi = lo + m;
        if (upper) {
            unsigned char* dst = out + start;
            Restore(lo, hi, use, prev, phase, [dst](size_t k, uint16_t v) { dst[k] = static_cast<unsigned char>(v >> 8); });
            written = start + int64_t(use);
        } else {
            unsigned char* dst = out + 2 * start;
            const int64_t room = outBytes - 2 * start;
            if (int64_t(2 * use) <= room) {
                Restore(lo, hi, use, prev, phase, [dst](size_t k, uint16_t v) {
                    dst[2 * k] = static_cast<unsigned char>(v & 0xFF);
                    dst[2 * k + 1] = static_cast<unsigned char>(v >> 8);
                });
                written = 2 * (start + int64_t(use));
            } else {
                // An odd byte count ends in the low byte of a value.
                Restore(lo, hi, use, prev, phase, [dst, room](size_t k, uint16_t v) {
                    if (int64_t(2 * k) < room) dst[2 * k] = static_cast<unsigned char>(v & 0xFF);
                    if (int64_t(2 * k + 1) < room) dst[2 * k + 1] = static_cast<unsigned char>(v >> 8);
                });
                written = outBytes;
            }
        }
    }
    // The odd last byte of a file with an odd size.
    if (!upper && total % 2 && written == 2 * values && outBytes > written) {
        if (!fill(1)) return written;
        out[written++] = block[0];
    }
    return written;
}

}  // namespace TextureCodec
