#include "blocks/MP_calc_compress.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/MP_calc.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kInvSqrt2 = 0.70710677f;

// Cosine tables indexed by k = frequency x (2 x position + 1), k <= 7 x 15.
struct DctTables {
    int T[106];    // forward and inverse integer stage: (int)(2048 cos(k pi / 16))
    float F[106];  // forward float stage: cos(k pi / 16) / 4 / 2^6 / 2^11
    float G[106];  // inverse float stage: cos(k pi / 16) / 2^11 / 4 x 64
    // The integer stage as matrices, so that its eight sums run side by side:
    // M[f][p] = T[f (2p + 1)] for frequency f and position p, MT its transpose.
    int M[8][8];
    int MT[8][8];
    DctTables()
    {
        for (int k = 0; k < 106; ++k) {
            const float c = std::cos((float)k * kPi * 0.0625f);
            T[k] = (int)(2048.0f * c);
            F[k] = c * 0.25f * (1.0f / 64.0f) * (1.0f / 2048.0f);
            G[k] = c * (1.0f / 2048.0f) * 0.25f * 64.0f;
        }
        G[0] = kInvSqrt2 * 1.0f * (1.0f / 2048.0f) * 0.25f * 64.0f;
        for (int f = 0; f < 8; ++f)
            for (int p = 0; p < 8; ++p) {
                M[f][p] = T[f * (2 * p + 1)];
                MT[p][f] = M[f][p];
            }
    }
};

const DctTables& tables()
{
    static const DctTables t;
    return t;
}

// JPEG zig-zag order: position k -> (v, u) packed as v * 8 + u.
constexpr int kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

void forwardBlock(const uint16_t* src, uint16_t* dst, int w)
{
    const DctTables& t = tables();
    // Kept by row so that the eight sums of a row below run side by side;
    // each sum still adds its terms in y order.
    float Sf[8][8];  // Sf[y][u]
    for (int y = 0; y < 8; ++y) {
        int s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (int x = 0; x < 8; ++x) {
            const int a = (int)src[y * w + x];
            for (int u = 0; u < 8; ++u)
                s[u] += a * t.MT[x][u];
        }
        for (int u = 0; u < 8; ++u)
            Sf[y][u] = (float)s[u];
    }
    for (int v = 0; v < 8; ++v) {
        float sums[8] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        for (int y = 0; y < 8; ++y) {
            const float f = t.F[v * (2 * y + 1)];
            for (int u = 0; u < 8; ++u)
                sums[u] += Sf[y][u] * f;
        }
        for (int u = 0; u < 8; ++u) {
            const float sum = sums[u];
            const float cv = v == 0 ? kInvSqrt2 : 1.0f;
            const float cu = u == 0 ? kInvSqrt2 : 1.0f;
            const float X = cv * cu * sum;
            uint16_t code;
            if (X < -32767.0f)
                code = 0;
            else if (X > 32767.0f)
                code = 65534;
            else
                code = (uint16_t)(int)(X + 32767.5f);
            dst[v * w + u] = code;
        }
    }
}

void inverseBlock(const uint16_t* src, uint16_t* dst, int w)
{
    const DctTables& t = tables();
    // The first-stage products carry the double-precision factor 1/sqrt(2):
    // a constant block of 30000 comes back as 29999, as stored projects expect.
    double R[8][8];  // R[v][x]
    for (int v = 0; v < 8; ++v) {
        int d[8];
        for (int u = 0; u < 8; ++u)
            d[u] = (int)src[v * w + u] - 32767;
        int s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (int u = 1; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                s[x] += d[u] * t.M[u][x];
        const double dc = (double)(float)(d[0] * t.T[0]) * 0.70710677;
        for (int x = 0; x < 8; ++x)
            R[v][x] = dc + (double)(float)s[x];
    }
    // The eight sums of a row run side by side; each adds its terms in v order.
    for (int y = 0; y < 8; ++y) {
        double p[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        for (int v = 0; v < 8; ++v) {
            const double g = (double)t.G[v * (2 * y + 1)];
            for (int x = 0; x < 8; ++x)
                p[x] += R[v][x] * g;
        }
        for (int x = 0; x < 8; ++x)
            dst[y * w + x] = p[x] < 0.0 ? 0 : (p[x] > 65535.0 ? 65535 : (uint16_t)(int)p[x]);
    }
}

// Gathers the three channels of an interleaved picture into three planes.
void toPlanes(const uint16_t* rgb, uint16_t* planes, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            planes[c * n + i] = rgb[i * 3 + c];
}

void toInterleaved(const uint16_t* planes, uint16_t* rgb, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = planes[c * n + i];
}

// Writes (or, with read = true, reads back) one plane in the zig-zag-major
// order: codes of every block per zig-zag position, then the right edge of the
// block rows, then the rows below the last complete block row.
void zigzagPlane(uint16_t* packed, uint16_t* plane, int w, int h, bool read)
{
    const int W8 = w / 8 * 8, H8 = h / 8 * 8;
    // The code of zig-zag position k of block (bx, by) lies at
    // k x blocks + by x blocksPerRow + bx. Walked one block row at a time, so
    // that the eight picture rows being moved stay in the cache while every
    // position's run of codes is read or written in one sweep; walking the
    // whole plane once per position would stream it through memory 64 times.
    const size_t blocksPerRow = (size_t)(W8 / 8);
    const size_t blocks = blocksPerRow * (size_t)(H8 / 8);
    for (int by = 0; by < H8; by += 8) {
        const size_t rowStart = (size_t)(by / 8) * blocksPerRow;
        for (int k = 0; k < 64; ++k) {
            const int v = kZigZag[k] / 8, u = kZigZag[k] % 8;
            uint16_t* codes = packed + (size_t)k * blocks + rowStart;
            uint16_t* pixels = plane + (size_t)(by + v) * w + u;
            if (read) {
                for (size_t b = 0; b < blocksPerRow; ++b)
                    pixels[b * 8] = codes[b];
            } else {
                for (size_t b = 0; b < blocksPerRow; ++b)
                    codes[b] = pixels[b * 8];
            }
        }
    }
    size_t o = 64 * blocks;
    auto move = [&](size_t pos) {
        if (read)
            plane[pos] = packed[o++];
        else
            packed[o++] = plane[pos];
    };
    for (int y = 0; y < H8; ++y)
        for (int x = W8; x < w; ++x)
            move((size_t)y * w + x);
    for (int y = H8; y < h; ++y)
        for (int x = 0; x < w; ++x)
            move((size_t)y * w + x);
}

// The one working block every stage needs, allocated before anything changes
// so that a failure leaves the buffer untouched.
uint16_t* allocWork(int w, int h, size_t* n)
{
    uint64_t bytes = 0;
    if (w <= 0 || h <= 0 || !MP_CheckedSize(w, h, 6, &bytes))
        return nullptr;
    *n = (size_t)w * (size_t)h;
    return static_cast<uint16_t*>(std::malloc((size_t)bytes));
}

}  // namespace

void Dct(const uint16_t* src, uint16_t* dst, int w, int h)
{
    for (int by = 0; by + 8 <= h; by += 8)
        for (int bx = 0; bx + 8 <= w; bx += 8)
            forwardBlock(src + (size_t)by * w + bx, dst + (size_t)by * w + bx, w);
}

void IDct(const uint16_t* src, uint16_t* dst, int w, int h)
{
    for (int by = 0; by + 8 <= h; by += 8)
        for (int bx = 0; bx + 8 <= w; bx += 8)
            inverseBlock(src + (size_t)by * w + bx, dst + (size_t)by * w + bx, w);
}

int MP_UI_ConvertToCompress(uint16_t* buffer, int w, int h, int flags)
{
    if (!buffer)
        return -1;
    if ((flags & 15) == 0)
        return 0;
    size_t n = 0;
    uint16_t* T = allocWork(w, h, &n);
    if (!T)
        return -1;

    if (flags & MP_COMPRESS_ROWDELTA) {
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < h; ++y) {
                uint16_t* row = buffer + (size_t)y * w * 3;
                int prev = row[c] >> 1;
                for (int x = 1; x < w; ++x) {
                    const int a = row[x * 3 + c] >> 1;
                    row[x * 3 + c] = (uint16_t)((a - prev - 32768) & 0xFFFF);
                    prev = a;
                }
            }
    }
    if (flags & MP_COMPRESS_BYTEPLANES) {
        uint8_t* planes = reinterpret_cast<uint8_t*>(T);
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c) {
                planes[c * n + i] = (uint8_t)(buffer[i * 3 + c] & 0xFF);
                planes[(3 + c) * n + i] = (uint8_t)(buffer[i * 3 + c] >> 8);
            }
        std::memcpy(buffer, T, n * 6);
    }
    if (flags & MP_COMPRESS_DCT) {
        toPlanes(buffer, T, n);
        std::memcpy(buffer, T, n * 6);
        for (int c = 0; c < 3; ++c)
            Dct(T + c * n, buffer + c * n, w, h);
    }
    if (flags & MP_COMPRESS_DCT_ZIGZAG) {
        toPlanes(buffer, T, n);
        std::memcpy(buffer, T, n * 6);
        for (int c = 0; c < 3; ++c)
            Dct(T + c * n, buffer + c * n, w, h);
        std::memcpy(T, buffer, n * 6);
        for (int c = 0; c < 3; ++c)
            zigzagPlane(buffer + c * n, T + c * n, w, h, false);
    }
    std::free(T);
    return 0;
}

int MP_UI_ConvertFromCompress(uint16_t* buffer, int w, int h, int flags)
{
    if (!buffer)
        return -1;
    if ((flags & 15) == 0)
        return 0;
    size_t n = 0;
    uint16_t* T = allocWork(w, h, &n);
    if (!T)
        return -1;

    if (flags & MP_COMPRESS_DCT_ZIGZAG) {
        for (int c = 0; c < 3; ++c)
            zigzagPlane(buffer + c * n, T + c * n, w, h, true);
        std::memcpy(buffer, T, n * 6);
        for (int c = 0; c < 3; ++c)
            IDct(buffer + c * n, T + c * n, w, h);
        toInterleaved(T, buffer, n);
    }
    if (flags & MP_COMPRESS_DCT) {
        std::memcpy(T, buffer, n * 6);
        for (int c = 0; c < 3; ++c)
            IDct(buffer + c * n, T + c * n, w, h);
        toInterleaved(T, buffer, n);
    }
    if (flags & MP_COMPRESS_BYTEPLANES) {
        const uint8_t* planes = reinterpret_cast<const uint8_t*>(buffer);
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c)
                T[i * 3 + c] = (uint16_t)(planes[c * n + i] | (planes[(3 + c) * n + i] << 8));
        std::memcpy(buffer, T, n * 6);
    }
    if (flags & MP_COMPRESS_ROWDELTA) {
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < h; ++y) {
                uint16_t* row = buffer + (size_t)y * w * 3;
                int r = row[c];
                for (int x = 1; x < w; ++x) {
                    r = (r + 2 * (int)row[x * 3 + c] - 65536) & 0xFFFF;
                    row[x * 3 + c] = (uint16_t)r;
                }
            }
    }
    std::free(T);
    return 0;
}
