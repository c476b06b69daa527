#include "texturecodec.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextureCodec {

namespace {

constexpr unsigned char kMagic[4] = {'Q', 'T', 'X', '1'};
constexpr size_t kHeader = 20;
// Values per piece when both planes are unpacked side by side: 64 KB of
// each, so both pieces and their output stay in the cache.
constexpr size_t kPiece = size_t(1) << 16;
// Values per pixel: the difference is taken to the same channel one pixel back.
constexpr size_t kStride = 3;

struct SDCtxFree {
    void operator()(ZSTD_DCtx* c) const { ZSTD_freeDCtx(c); }
};
using DCtx = std::unique_ptr<ZSTD_DCtx, SDCtxFree>;

uint64_t ReadU64(const unsigned char* p)
{
    uint64_t n = 0;
    for (int b = 0; b < 8; ++b) n |= uint64_t(p[b]) << (8 * b);
    return n;
}

void WriteU64(unsigned char* p, uint64_t n)
{
    for (int b = 0; b < 8; ++b) p[b] = static_cast<unsigned char>(n >> (8 * b));
}

// One byte plane: each byte minus the byte of the same channel one pixel
// back (modulo 256).
void Differences(const unsigned char* raw, size_t values, int which, unsigned char* plane)
{
    unsigned char prev[kStride] = {0, 0, 0};
    for (size_t i = 0; i < values; ++i) {
        const unsigned char b = raw[2 * i + size_t(which)];
        plane[i] = static_cast<unsigned char>(b - prev[i % kStride]);
        prev[i % kStride] = b;
    }
}

// Turns `m` differences back into bytes in place, carrying the last pixel's
// bytes in `prev` (indexed by channel; `phase` is the channel of the first byte).
void Restore(unsigned char* p, size_t m, unsigned char prev[kStride], size_t& phase)
{
    size_t k = 0;
#if defined(__SSE2__)
    if (m >= 16) {
        // Sixteen bytes at a time: a running sum over every third lane, then
        // the last pixel of the previous sixteen added to each lane of its channel.
        const unsigned char a = prev[phase], b = prev[(phase + 1) % 3], c = prev[(phase + 2) % 3];
        __m128i carry = _mm_setr_epi8(char(a), char(b), char(c), char(a), char(b), char(c), char(a), char(b), char(c),
                                      char(a), char(b), char(c), char(a), char(b), char(c), char(a));
        for (; k + 16 <= m; k += 16) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
            d = _mm_add_epi8(d, _mm_slli_si128(d, 3));
            d = _mm_add_epi8(d, _mm_slli_si128(d, 6));
            d = _mm_add_epi8(d, _mm_slli_si128(d, 12));
            const __m128i v = _mm_add_epi8(d, carry);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k), v);
            const __m128i t = _mm_srli_si128(v, 13);  // lanes 13, 14, 15
            const __m128i t6 = _mm_or_si128(t, _mm_slli_si128(t, 3));
            const __m128i t12 = _mm_or_si128(t6, _mm_slli_si128(t6, 6));
            carry = _mm_or_si128(t12, _mm_slli_si128(t6, 12));
        }
        // 16 = 1 modulo 3: each sixteen move the phase on by one.
        phase = (phase + k) % kStride;
        alignas(16) unsigned char last[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(last), carry);
        prev[phase] = last[0];
        prev[(phase + 1) % 3] = last[1];
        prev[(phase + 2) % 3] = last[2];
    }
#endif
    for (; k < m; ++k) {
        prev[phase] = static_cast<unsigned char>(prev[phase] + p[k]);
        p[k] = prev[phase];
        phase = phase + 1 == kStride ? 0 : phase + 1;
    }
}

// Unpacks the next `n` bytes of one frame into `dst`; false when the frame
// ends or is damaged first.
bool Fill(ZSTD_DCtx* ctx, ZSTD_inBuffer& in, unsigned char* dst, size_t n)
{
    ZSTD_outBuffer o{dst, n, 0};
    while (o.pos < n) {
        const size_t before = o.pos, inBefore = in.pos;
        if (ZSTD_isError(ZSTD_decompressStream(ctx, &o, &in))) return false;
        if (o.pos == before && in.pos == inBefore) return false;
    }
    return true;
}

// Writes `n` values as the file stores them: low byte, then high byte.
void Interleave(const unsigned char* lo, const unsigned char* hi, size_t n, unsigned char* dst)
{
    size_t k = 0;
#if defined(__SSE2__)
    for (; k + 16 <= n; k += 16) {
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo + k));
        const __m128i h = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * k), _mm_unpacklo_epi8(l, h));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * k + 16), _mm_unpackhi_epi8(l, h));
    }
#endif
    for (; k < n; ++k) {
        dst[2 * k] = lo[k];
        dst[2 * k + 1] = hi[k];
    }
}

}  // namespace

std::vector<unsigned char> Pack(const unsigned char* raw, size_t bytes, int level)
{
    const size_t values = bytes / 2;
    // The high plane; the low plane with the odd last byte of an odd size.
    std::vector<unsigned char> hi(values), lo(values + bytes % 2);
    Differences(raw, values, 1, hi.data());
    Differences(raw, values, 0, lo.data());
    if (bytes % 2) lo[values] = raw[bytes - 1];

    std::vector<unsigned char> out(kHeader + ZSTD_compressBound(hi.size()) + ZSTD_compressBound(lo.size()));
    std::memcpy(out.data(), kMagic, 4);
    WriteU64(out.data() + 4, bytes);
    const size_t hiSize = ZSTD_compress(out.data() + kHeader, out.size() - kHeader, hi.data(), hi.size(), level);
    if (ZSTD_isError(hiSize)) return {};
    WriteU64(out.data() + 12, hiSize);
    const size_t loSize = ZSTD_compress(out.data() + kHeader + hiSize, out.size() - kHeader - hiSize, lo.data(),
                                        lo.size(), level);
    if (ZSTD_isError(loSize)) return {};
    out.resize(kHeader + hiSize + loSize);
    return out;
}

int64_t UnpackedSize(const unsigned char* packed, size_t size)
{
    if (size < kHeader || std::memcmp(packed, kMagic, 4) != 0) return -1;
    const uint64_t n = ReadU64(packed + 4);
    return n > uint64_t(INT64_MAX) ? -1 : int64_t(n);
}

int64_t Unpack(const unsigned char* packed, size_t size, unsigned char* out, int64_t outBytes, bool upper)
{
    const int64_t total = UnpackedSize(packed, size);
    if (total < 0) return -1;
    // A cut-off file gives what its frames still hold.
    const size_t hiSize = size_t(std::min<uint64_t>(ReadU64(packed + 12), size - kHeader));
    const int64_t values = total / 2;
    DCtx hiCtx(ZSTD_createDCtx());
    if (!hiCtx) return 0;
    ZSTD_inBuffer hiIn{packed + kHeader, hiSize, 0};
    unsigned char hiPrev[kStride] = {0, 0, 0};
    size_t hiPhase = 0;

    if (upper) {
        // The 8-bit form needs the high plane only: unpacked straight into
        // place, a piece at a time while it is in the cache.
        const int64_t want = std::min(outBytes, values);
        int64_t written = 0;
        while (written < want) {
            const size_t n = size_t(std::min<int64_t>(int64_t(kPiece), want - written));
            if (!Fill(hiCtx.get(), hiIn, out + written, n)) break;
            Restore(out + written, n, hiPrev, hiPhase);
            written += int64_t(n);
        }
        return written;
    }

    DCtx loCtx(ZSTD_createDCtx());
    if (!loCtx) return 0;
    ZSTD_inBuffer loIn{packed + kHeader + hiSize, size - kHeader - hiSize, 0};
    unsigned char loPrev[kStride] = {0, 0, 0};
    size_t loPhase = 0;
    std::vector<unsigned char> hi(kPiece), lo(kPiece);
    const int64_t wantValues = std::min((outBytes + 1) / 2, values);
    int64_t written = 0;
    for (int64_t start = 0; start < wantValues; start += int64_t(kPiece)) {
        const size_t n = size_t(std::min<int64_t>(int64_t(kPiece), wantValues - start));
        if (!Fill(hiCtx.get(), hiIn, hi.data(), n) || !Fill(loCtx.get(), loIn, lo.data(), n)) return written;
        Restore(hi.data(), n, hiPrev, hiPhase);
        Restore(lo.data(), n, loPrev, loPhase);
        if (2 * (start + int64_t(n)) <= outBytes) {
            Interleave(lo.data(), hi.data(), n, out + 2 * start);
            written = 2 * (start + int64_t(n));
        } else {
            // An odd byte count ends in the low byte of a value.
            Interleave(lo.data(), hi.data(), n - 1, out + 2 * start);
            out[outBytes - 1] = lo[n - 1];
            written = outBytes;
        }
    }
    // The odd last byte of a file with an odd size ends the low plane.
    if (total % 2 && written == 2 * values && outBytes > written) {
        if (!Fill(loCtx.get(), loIn, lo.data(), 1)) return written;
        out[written++] = lo[0];
    }
    return written;
}

}  // namespace TextureCodec
