// The one parameter block of every effect kernel and the record every band
// task receives. The layout mirrors the `Params` structure at the top of the
// kernel source resource (resources/kernels/MP_calc.cl) field by field, so the
// OpenCL path can copy the block byte for byte into a device buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#define MP_MAX_PARAMETER 10
#define MP_MAX_PARAMETERSETS 256
#define MP_MAX_GEOMETRYSETS 32
#define MP_MAX_KERNEL_HEIGHT 500
#define MP_KERNELSTRIPE_HEIGHT 500

#define MP_MAX_HDR_KERNELSIZE 50
#define MP_MAX_TM_KERNELSIZE 500
#define MP_MAX_EH_KERNELSIZE 500
#define MP_MAX_BL_KERNELSIZE 500
#define MP_MAX_WH_KERNELSIZE 500
#define MP_MAX_WARP_KERNELSIZE 500
#define MP_MAX_LT_KERNELSIZE 50
#define MP_MAX_PA_KERNELSIZE 50
#define MP_MAX_DN_KERNELSIZE 50
#define MP_MAX_CA_KERNELSIZE 30
#define MP_MAX_RB_KERNELSIZE 200

#define MP_HDR_MUL 65534.0f
#define MP_HDR_ADD 1.0f
#define MP_EPSILON 0.001f
#define MP_GEOMETRY_SHARPNESS_EXP 0.08f
#define MP_GEOMETRY_LOW_CLIPPING 0.0025f
#define MP_TM_MAKRO_MUL 1.3f
#define MP_TM_MIKRO_MUL 5.0f
#define MP_TM_DAMPBRIGHTNESS 0.7f
#define MP_WB_EXPONENT 2.0f

struct MP_Params {
    int32_t loopstep;
    float lumr, lumg, lumb;
    float lummin, lummax;
    float previewscalingfactor;
    float kernel_exponent;
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int32_t panoramamode;
    int32_t geometry_needed;
    int32_t geometry_addidx[MP_MAX_GEOMETRYSETS];
    int32_t geometry_addam;
    int32_t geometry_subidx[MP_MAX_GEOMETRYSETS];
    int32_t geometry_subam;
    int32_t width, height;
    int32_t y_offset;
    float a[7], b[7], c[7], d[7], xp[7];
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    int16_t lx[2 * MP_MAX_KERNEL_HEIGHT + 1];
    int16_t lx_max;
    int32_t depthmapwidth, depthmapheight;
    char depthmap[8];  // an opaque reference; no kernel reads it
};

// The kernel source declares the same fields with the same natural alignment;
// these pin the layout the OpenCL path relies on.
static_assert(offsetof(MP_Params, loopstep) == 0);
static_assert(offsetof(MP_Params, panoramamode) == 56);
static_assert(offsetof(MP_Params, geometry_addidx) == 64);
static_assert(offsetof(MP_Params, geometry_subam) == 324);
static_assert(offsetof(MP_Params, width) == 328);
static_assert(offsetof(MP_Params, a) == 340);
static_assert(offsetof(MP_Params, p) == 480);
static_assert(offsetof(MP_Params, lx) == 480 + 4 * 10 * 256);
static_assert(offsetof(MP_Params, lx_max) == 10720 + 2002);
static_assert(offsetof(MP_Params, depthmapwidth) == 12724);
static_assert(sizeof(MP_Params) == 12740);

// The by-value record of one band task: seven 8-byte words.
struct TaskFuncParams {
    int32_t xFirst, xEnd;   // column range of passes over a rectangle
    int32_t first, end;     // the band: rows (or table entries) [first, end)
    int32_t index, count;   // band number and number of bands
    void* ptr1;             // per-task buffer chosen by the driver
    void* ptr2;
    MP_Params* params;      // the running driver's parameter block
    void* vars;             // the pass-variable block of the driver's file
};
static_assert(sizeof(TaskFuncParams) == 56);

typedef void (*MP_TaskFunc)(TaskFuncParams);
