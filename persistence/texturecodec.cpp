#include "texturecodec.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

namespace TextureCodec {

namespace {

constexpr unsigned char kMagic[4] = {'Q', 'T', 'X', '1'};
constexpr size_t kHeader = kHeaderBytes;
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

#if defined(__SSE2__)
// A running sum over every third lane of sixteen differences.
inline __m128i LaneSums(const unsigned char* p)
{
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    d = _mm_add_epi8(d, _mm_slli_si128(d, 3));
    d = _mm_add_epi8(d, _mm_slli_si128(d, 6));
    return _mm_add_epi8(d, _mm_slli_si128(d, 12));
}

// Sums sixteen differences at a time, adding the last pixel of the sixteen
// before, held in every lane of its channel in `carry` (lanes 13, 14, 15
// repeated from lane 0 on, taken in one byte shuffle). Returns how many bytes
// it took.
__attribute__((target("ssse3"))) size_t RestoreShuffled(unsigned char* p, size_t m, __m128i& carryInOut)
{
    __m128i carry = carryInOut;
    const __m128i last = _mm_setr_epi8(13, 14, 15, 13, 14, 15, 13, 14, 15, 13, 14, 15, 13, 14, 15, 13);
    size_t k = 0;
    for (; k + 16 <= m; k += 16) {
        const __m128i v = _mm_add_epi8(LaneSums(p + k), carry);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k), v);
        carry = _mm_shuffle_epi8(v, last);
    }
    carryInOut = carry;
    return k;
}
#endif

// Turns `m` differences back into bytes in place, carrying the last pixel's
// bytes in `prev` (indexed by channel; `phase` is the channel of the first byte).
void Restore(unsigned char* p, size_t m, unsigned char prev[kStride], size_t& phase)
{
    size_t k = 0;
#if defined(__SSE2__)
    if (m >= 16) {
        const unsigned char a = prev[phase], b = prev[(phase + 1) % 3], c = prev[(phase + 2) % 3];
        __m128i carry = _mm_setr_epi8(char(a), char(b), char(c), char(a), char(b), char(c), char(a), char(b), char(c),
                                      char(a), char(b), char(c), char(a), char(b), char(c), char(a));
        // A processor without the byte shuffle sums one byte at a time below.
        static const bool shuffle = __builtin_cpu_supports("ssse3");
        if (shuffle) k = RestoreShuffled(p, m, carry);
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

size_t UpperFormBytes(const unsigned char* header)
{
    if (std::memcmp(header, kMagic, 4) != 0) return SIZE_MAX;
    const uint64_t first = ReadU64(header + 12);
    return first > SIZE_MAX - kHeader ? SIZE_MAX : kHeader + size_t(first);
}

size_t MaxPackedSize(int64_t bytes)
{
    const size_t n = size_t(std::max<int64_t>(0, bytes));
    return kHeader + ZSTD_compressBound(n / 2) + ZSTD_compressBound(n / 2 + n % 2);
}

int64_t UnpackedSize(const unsigned char* packed, size_t size)
{
    if (size < kHeader || std::memcmp(packed, kMagic, 4) != 0) return -1;
    const uint64_t n = ReadU64(packed + 4);
    return n > uint64_t(INT64_MAX) ? -1 : int64_t(n);
}

struct CUnpacker::SState {
    DCtx hiCtx{ZSTD_createDCtx()};
    DCtx loCtx{ZSTD_createDCtx()};
    // Whole planes of the 16-bit form, kept for the next file.
    CScratch hiPlane, loPlane;
};

CUnpacker::CUnpacker() : m_state(std::make_unique<SState>()) {}
CUnpacker::~CUnpacker() = default;

namespace {

// A frame unpacked in one call straight into `dst` when it holds exactly
// `n` bytes and is whole; false (nothing promised about `dst`) otherwise.
bool WholeFrame(ZSTD_DCtx* ctx, const unsigned char* src, size_t srcSize, unsigned char* dst, size_t n)
{
    if (ZSTD_getFrameContentSize(src, srcSize) != n) return false;
    const size_t got = ZSTD_decompressDCtx(ctx, dst, n, src, srcSize);
    return !ZSTD_isError(got) && got == n;
}

}  // namespace

int64_t CUnpacker::Unpack(const unsigned char* packed, size_t size, unsigned char* out, int64_t outBytes, bool upper)
{
    const int64_t total = UnpackedSize(packed, size);
    if (total < 0) return -1;
    // A cut-off file gives what its frames still hold.
    const size_t hiSize = size_t(std::min<uint64_t>(ReadU64(packed + 12), size - kHeader));
    const int64_t values = total / 2;
    ZSTD_DCtx* hiCtx = m_state->hiCtx.get();
    ZSTD_DCtx* loCtx = m_state->loCtx.get();
    if (!hiCtx || !loCtx) return 0;
    const unsigned char* hiSrc = packed + kHeader;
    const unsigned char* loSrc = hiSrc + hiSize;
    const size_t loSize = size - kHeader - hiSize;
    unsigned char hiPrev[kStride] = {0, 0, 0};
    size_t hiPhase = 0;

    if (upper) {
        const int64_t want = std::min(outBytes, values);
        // The whole high plane asked for: unpacked in one call into place
        // and its differences summed there.
        if (want == values && values > 0 && WholeFrame(hiCtx, hiSrc, hiSize, out, size_t(values))) {
            Restore(out, size_t(values), hiPrev, hiPhase);
            return values;
        }
        // Otherwise a piece at a time, as far as the frame goes.
        ZSTD_DCtx_reset(hiCtx, ZSTD_reset_session_only);
        ZSTD_inBuffer hiIn{hiSrc, hiSize, 0};
        hiPrev[0] = hiPrev[1] = hiPrev[2] = 0;
        hiPhase = 0;
        int64_t written = 0;
        while (written < want) {
            const size_t n = size_t(std::min<int64_t>(int64_t(kPiece), want - written));
            if (!Fill(hiCtx, hiIn, out + written, n)) break;
            Restore(out + written, n, hiPrev, hiPhase);
            written += int64_t(n);
        }
        return written;
    }

    unsigned char loPrev[kStride] = {0, 0, 0};
    size_t loPhase = 0;
    const int64_t wantValues = std::min((outBytes + 1) / 2, values);
    // Both whole planes in one call each when the file holds no more than is
    // asked for, then summed and interleaved a piece at a time. A damaged or
    // cut-off file, or one larger than asked for, goes the piece-wise way:
    // the scratch planes never grow past what is asked for.
    const size_t loValues = size_t(values + total % 2);
    const bool fits = values > 0 && values == wantValues;
    unsigned char* hi = m_state->hiPlane.Get(fits ? size_t(values) : kPiece);
    unsigned char* lo = m_state->loPlane.Get(fits ? loValues : kPiece);
    const bool whole = fits && WholeFrame(hiCtx, hiSrc, hiSize, hi, size_t(values)) &&
                       WholeFrame(loCtx, loSrc, loSize, lo, loValues);
    ZSTD_inBuffer hiIn{hiSrc, hiSize, 0};
    ZSTD_inBuffer loIn{loSrc, loSize, 0};
    if (!whole) {
        ZSTD_DCtx_reset(hiCtx, ZSTD_reset_session_only);
        ZSTD_DCtx_reset(loCtx, ZSTD_reset_session_only);
    }
    int64_t written = 0;
    for (int64_t start = 0; start < wantValues; start += int64_t(kPiece)) {
        const size_t n = size_t(std::min<int64_t>(int64_t(kPiece), wantValues - start));
        unsigned char* h = whole ? hi + start : hi;
        unsigned char* l = whole ? lo + start : lo;
        if (!whole && (!Fill(hiCtx, hiIn, h, n) || !Fill(loCtx, loIn, l, n))) return written;
        Restore(h, n, hiPrev, hiPhase);
        Restore(l, n, loPrev, loPhase);
        if (2 * (start + int64_t(n)) <= outBytes) {
            Interleave(l, h, n, out + 2 * start);
            written = 2 * (start + int64_t(n));
        } else {
            // An odd byte count ends in the low byte of a value.
            Interleave(l, h, n - 1, out + 2 * start);
            out[outBytes - 1] = l[n - 1];
            written = outBytes;
        }
    }
    // The odd last byte of a file with an odd size ends the low plane.
    if (total % 2 && written == 2 * values && outBytes > written) {
        if (whole) {
            out[written++] = lo[size_t(values)];
        } else {
            if (!Fill(loCtx, loIn, lo, 1)) return written;
            out[written++] = lo[0];
        }
    }
    return written;
}

int64_t Unpack(const unsigned char* packed, size_t size, unsigned char* out, int64_t outBytes, bool upper)
{
    CUnpacker unpacker;
    return unpacker.Unpack(packed, size, out, outBytes, upper);
}

}  // namespace TextureCodec
