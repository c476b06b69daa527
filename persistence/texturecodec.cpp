#include "texturecodec.h"

#include <zstd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Turns `m` differences (low bytes, then high bytes) back into the values
// `vals`, carrying the last pixel's values in `prev` (indexed by channel,
// `phase` the channel of the first value).
void Restore(const unsigned char* lo, const unsigned char* hi, size_t m, uint16_t prev[kStride], size_t& phase,
             uint16_t* vals)
{
    size_t k = 0;
#if defined(__SSE2__)
    if (m >= 8) {
        // Eight values at a time: a running sum over every third lane, then
        // the last pixel of the previous eight added to each lane of its channel.
        __m128i carry = _mm_setr_epi16(short(prev[phase]), short(prev[(phase + 1) % 3]), short(prev[(phase + 2) % 3]),
                                       short(prev[phase]), short(prev[(phase + 1) % 3]), short(prev[(phase + 2) % 3]),
                                       short(prev[phase]), short(prev[(phase + 1) % 3]));
        for (; k + 8 <= m; k += 8) {
            __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lo + k)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(hi + k)));
            d = _mm_add_epi16(d, _mm_slli_si128(d, 6));
            d = _mm_add_epi16(d, _mm_slli_si128(d, 12));
            const __m128i v = _mm_add_epi16(d, carry);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(vals + k), v);
            const __m128i tail = _mm_srli_si128(v, 10);  // lanes 5, 6, 7
            carry = _mm_or_si128(_mm_or_si128(tail, _mm_slli_si128(tail, 6)), _mm_slli_si128(tail, 12));
        }
        phase = (phase + k) % kStride;
        prev[phase] = uint16_t(_mm_extract_epi16(carry, 0));
        prev[(phase + 1) % 3] = uint16_t(_mm_extract_epi16(carry, 1));
        prev[(phase + 2) % 3] = uint16_t(_mm_extract_epi16(carry, 2));
    }
#endif
    for (; k < m; ++k) {
        prev[phase] = uint16_t(prev[phase] + uint16_t(lo[k] | (hi[k] << 8)));
        vals[k] = prev[phase];
        phase = phase + 1 == kStride ? 0 : phase + 1;
    }
}

// The values as the file stores them: two bytes each, least significant first.
void PutRaw(const uint16_t* vals, size_t n, unsigned char* dst)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(dst, vals, 2 * n);
    } else {
        for (size_t k = 0; k < n; ++k) {
            dst[2 * k] = static_cast<unsigned char>(vals[k] & 0xFF);
            dst[2 * k + 1] = static_cast<unsigned char>(vals[k] >> 8);
        }
    }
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
    std::vector<uint16_t> vals(kBlockValues);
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
        Restore(block.data(), block.data() + m, use, prev, phase, vals.data());
        if (upper) {
            unsigned char* dst = out + start;
            for (size_t k = 0; k < use; ++k) dst[k] = static_cast<unsigned char>(vals[k] >> 8);
            written = start + int64_t(use);
        } else {
            const int64_t room = outBytes - 2 * start;
            if (int64_t(2 * use) <= room) {
                PutRaw(vals.data(), use, out + 2 * start);
                written = 2 * (start + int64_t(use));
            } else {
                // An odd byte count ends in the low byte of a value.
                unsigned char pair[2];
                PutRaw(vals.data(), use - 1, out + 2 * start);
                PutRaw(vals.data() + use - 1, 1, pair);
                out[outBytes - 1] = pair[0];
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
