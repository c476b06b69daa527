#include "core/MP_kernelinfo.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/MP_kernelinfo_table.h"

namespace {

using namespace MP_KernelTable;

#define L(name) MP_KernelInfo::of(#name, nullptr, MP_KernelOrigin::Listed)

// Catalogue names without a driver whose properties the lookups still
// answer: the hidden 3D operators and the detail-removal kernels. They come
// after the dispatcher's kernels, in this order.
constexpr MP_KernelInfo kListed[] = {
    L(MP_calcPixel3dshowz).geometry(2),
    L(MP_calcPixel3dsmooth).geometry(3),
    L(MP_calcPixel3dstereo).geometry(3),
    L(MP_calcPixel3dfocallength).geometry(4),
    L(MP_calcPixel3ddepthfog).geometry(4),
    L(MP_calcPixel3dlight).geometry(6),
    L(MP_calcPixel3dsnowcover).geometry(6),
    L(MP_calcPixel3dstructure).geometry(7),
    L(MP_calcPixel3draytrace).geometry(9),
    L(MP_calcPixel3ddof).geometry(9),
    L(MP_calcPixel3drotation).geometry(9),
    L(MP_calcPixelDetailMedian).flag(F::DetailRemove),
    L(MP_calcPixelDetailRGBMedian).flag(F::DetailRemove),
    L(MP_calcPixelDetailMultiMedian).flag(F::DetailRemove),
    L(MP_calcPixelDetailCreateLUM).flag(F::DetailRemove),
};
#undef L

std::span<const MP_KernelInfo> listedInfos() { return kListed; }

constexpr std::span<const MP_KernelInfo> (*kTables[])() = {
    MP_ToneKernelInfos,    MP_GeometryKernelInfos, MP_SharpenKernelInfos, MP_PaintKernelInfos,
    MP_TonemapKernelInfos, MP_DenoiseKernelInfos,  MP_FilmKernelInfos,    MP_ColourKernelInfos,
    MP_StylesKernelInfos,  MP_LightKernelInfos,    MP_SmoothKernelInfos,  MP_PositionKernelInfos,
    MP_TextureKernelInfos, MP_SoftKernelInfos,     MP_HdrKernelInfos,     listedInfos,
};

struct List {
    std::vector<const MP_KernelInfo*> records;
    int dispatched = 0;
    std::unordered_map<std::string_view, int> index;
};

// The families' records in table order: the dispatcher's kernels by their
// place (one without a place after the placed ones), then the listed-only
// names. A place used twice keeps the families' order; the kernel record test
// checks that every place is used once.
const List& list()
{
    static const List l = [] {
        List r;
        for (const auto table : kTables)
            for (const MP_KernelInfo& k : table())
                r.records.push_back(&k);
        const auto key = [](const MP_KernelInfo* k) {
            const bool listed = k->origin == MP_KernelOrigin::Listed;
            return std::tuple(listed, !listed && k->tablePlace < 0, listed ? 0 : (int)k->tablePlace);
        };
        std::stable_sort(r.records.begin(), r.records.end(),
                         [&](const MP_KernelInfo* a, const MP_KernelInfo* b) { return key(a) < key(b); });
        for (const MP_KernelInfo* k : r.records)
            r.dispatched += k->origin != MP_KernelOrigin::Listed ? 1 : 0;
        r.index.reserve(r.records.size());
        for (size_t i = 0; i < r.records.size(); ++i)
            r.index.emplace(r.records[i]->name, (int)i);
        return r;
    }();
    return l;
}

}  // namespace

int MP_KernelInfoCount() { return (int)list().records.size(); }

int MP_KernelInfoDispatchedCount() { return list().dispatched; }

const MP_KernelInfo* MP_KernelInfoAt(int index)
{
    const auto& records = list().records;
    return index >= 0 && (size_t)index < records.size() ? records[(size_t)index] : nullptr;
}

int MP_KernelInfoIndex(const char* name)
{
    if (!name)
        return -1;
    const auto& index = list().index;
    const auto it = index.find(std::string_view(name));
    return it == index.end() ? -1 : it->second;
}

const MP_KernelInfo* MP_FindKernelInfo(const char* name) { return MP_KernelInfoAt(MP_KernelInfoIndex(name)); }
