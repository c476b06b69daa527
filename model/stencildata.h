// Clone stencils as the rest of the program exchanges them: one stencil's
// parameters, the block of all stencils the engine applies, and the store
// the stencil painter keeps them in. Positions are fractions of the image
// width and height, the radius a fraction of its shorter side, so the same
// stencils fit the preview-size and the full-size result.
#pragma once

#include <cstdint>

struct SStencilData {
    static constexpr float fRADIUS_REL_MIN = 0.009f;
    static constexpr float fRADIUS_REL_MAX = 0.05f;
    static constexpr float fRADIUS_REL_SPAN = 0.041f;

    bool findbestmatch = true;
    float radius = 0.025f;
    float opacity = 1.0f;
    double dstx = 0.0;
    double dsty = 0.0;
    double srcx = 0.0;
    double srcy = 0.0;

    SStencilData() { Reset(); }
    void Reset();
    bool operator==(const SStencilData&) const = default;

    // The radius as the 0..1 position of a size slider, and back.
    static float RadiusRelToPercent(float radius);
    static float PercentToRadiusRel(float percent);
};

// The engine hand-over: the stencils in use, in slot order, as five arrays.
struct SStencilRawData {
    static constexpr unsigned kMaxStencils = 200;
    uint32_t count = 0;
    float dstX[kMaxStencils];
    float dstY[kMaxStencils];
    float srcX[kMaxStencils];
    float srcY[kMaxStencils];
    float radius[kMaxStencils];

    SStencilRawData() { Reset(); }
    void Reset();
};

// The stencil painter's table as the project file and the post-processing
// run reach it.
class IStencilStore {
public:
    virtual ~IStencilStore() = default;
    virtual unsigned GetNumStencils() const = 0;
    // The slot's record; the defaults for a slot not in use.
    virtual const SStencilData& GetStencilData(unsigned idx) = 0;
    // Slots from 200 on are ignored; nothing is clamped or searched.
    virtual void SetStencilData(unsigned idx, const SStencilData& data) = 0;
    // Empties the table.
    virtual void Clear() = 0;
    // The stencils packed for the engine; valid until the next call.
    virtual SStencilRawData* GetStencilRawData() = 0;
};
