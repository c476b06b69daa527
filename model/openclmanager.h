// The one entry through which every class runs an effect kernel of the engine
// by name: it completes the kernel parameter block with everything that comes
// from the engine's global state and from the kernel itself, chooses the
// calculation mode, runs the kernel and prints a timing line.
//
// Mode 1 runs the kernel's C driver on the CPU thread pool through the engine
// dispatcher. The OpenCL modes 2 (CPU device) and 3 (GPU device) are entered
// only when the engine holds an allocation limit above 0 for them, which only
// setMaxMemAllocSize registers; start-up registers none and forces the CPU.
// Every device failure runs the same kernel on the CPU in the same call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/MP_params.h"

// The OpenCL handle types, declared exactly as the OpenCL headers declare
// them, so that the launcher does not depend on those headers.
typedef struct _cl_context* cl_context;
typedef struct _cl_command_queue* cl_command_queue;
typedef struct _cl_program* cl_program;
typedef struct _cl_mem* cl_mem;
typedef struct _cl_event* cl_event;
typedef struct _cl_kernel* cl_kernel;
typedef struct _cl_device_id* cl_device_id;

// Calculation modes.
#define MP_CALCMODE_NONE 0
#define MP_CALCMODE_CPU 1
#define MP_CALCMODE_OCL_CPU 2
#define MP_CALCMODE_OCL_GPU 3

class OpenCLManager {
public:
    // A kernel name is at most this many characters; a longer one is an
    // unknown name.
    static constexpr std::size_t kMaxKernelName = 255;
    // Images of more pixels than this never go to a device.
    static constexpr double kMaxDevicePixels = 715827882.0;

    // The instance, created on first use.
    static OpenCLManager* getInstance();
    // The instance, or null before the first getInstance().
    static OpenCLManager* getInstancePtr();
    // Destroys the instance (if any).
    static void destroy();

    // Runs one kernel. Returns 0 when it ran (or was skipped: cancel pending,
    // neutral sliders, unknown name), the driver's -1 when it could not
    // allocate, -2 when source or destination is null. The buffers are the
    // engine's 16-bit pictures, passed on unchanged (source and destination
    // may be the same buffer). progressCategory -1 reports nothing.
    int executeKernel(const char* kernelName, unsigned int width, unsigned int height, float* source,
                      float* destination, unsigned int sourceBytesPerPixel, unsigned int destinationBytesPerPixel,
                      MP_Params* params, int progressCategory, float progressStart, float progressRange,
                      bool uploadSource = true, bool downloadResult = true);
    // The same for callers that hold the pictures as 16-bit values.
    int executeKernel(const char* kernelName, unsigned int width, unsigned int height, unsigned short* source,
                      unsigned short* destination, unsigned int sourceBytesPerPixel,
                      unsigned int destinationBytesPerPixel, MP_Params* params, int progressCategory,
                      float progressStart, float progressRange, bool uploadSource = true,
                      bool downloadResult = true)
    {
        return executeKernel(kernelName, width, height, reinterpret_cast<float*>(source),
                             reinterpret_cast<float*>(destination), sourceBytesPerPixel, destinationBytesPerPixel,
                             params, progressCategory, progressStart, progressRange, uploadSource, downloadResult);
    }
    // The whole-image run that executeKernel delegates to.
    int executeKernelFull(const char* kernelName, unsigned int width, unsigned int height, float* source,
                          float* destination, unsigned int sourceBytesPerPixel, unsigned int destinationBytesPerPixel,
                          MP_Params* params, int progressCategory, float progressStart, float progressRange,
                          bool uploadSource = true, bool downloadResult = true);

    // Writes the eight values into p[row][8 * slot] .. p[row][8 * slot + 7];
    // a row or slot outside the block writes nothing.
    static void SetGeometryToParams(MP_Params* params, int row, int slot, float kind, float halfWidth,
                                    float halfHeight, float edge, float shape, float opacity, float centreX,
                                    float centreY);
    // Fills lx and lx_max with the superquadric neighbourhood of the radius.
    static void setKernelSuperquadricTable(int radius, MP_Params* params);
    // The engine's calculation quality, for every kernel.
    static float getKernelMultiplier(const char* kernelName);

    // The launcher keeps no OpenCL events.
    cl_event* getWriteEventList() { return nullptr; }
    int getWriteEventListSize() { return 0; }
    cl_event* getKernelEventList() { return nullptr; }
    int getKernelEventListSize() { return 0; }

    // Label of a calculation mode in the timing line ("none", "CPU",
    // "OCL_CPU", "OCL_GPU"; "none" for any other value).
    static const char* CalcModeLabel(int mode);

    // ---- device preparation ----------------------------------------------------------
    // Registers the largest allocation of the mode's device (2 CPU, 3 GPU)
    // with the engine, less 131,072 bytes. 0 when registered or when the
    // device is unavailable or has no compiler (limit 0); -1 on a failed query
    // or an OpenCL 1.0 device (limit 0).
    int setMaxMemAllocSize(unsigned int mode);
    // Creates the mode's context, queue and program (":/kernels/MP_calc.cl").
    // -1 when no device was found or no limit is registered (nothing is
    // created), or when the GPU program fails to build.
    int init(unsigned int mode);
    // Enqueues the rows [firstRow, firstRow + rows) of a kernel in launches of
    // at most `maxPixels` pixels: 0, or -6 when a query or launch fails.
    int partitionLineKernel(cl_kernel kernel, unsigned int firstRow, unsigned int width, unsigned int rows,
                            unsigned int maxPixels, cl_command_queue queue, int progressCategory,
                            float progressStart, float progressRange);
    // Alternatives that no run uses: the whole range in one launch, and tiles.
    void partitionNoneKernel(cl_kernel kernel, unsigned int firstRow, unsigned int width, unsigned int rows,
                             cl_command_queue queue);
    void partitionTileKernel(cl_kernel kernel, unsigned int width, unsigned int height, unsigned int maxPixels,
                             cl_command_queue queue);
    void generateKernelLocalSize(unsigned int globalWidth, unsigned int globalHeight, size_t* localWidth,
                                 size_t* localHeight);
    bool checkErr(int status, const char* label);
    bool checkBuildErr(int status, const char* label, cl_device_id device, cl_program program);
    bool checkFuncPtr(const void* pointer, const char* label);
    // OpenCL is linked: nothing to load.
    bool LoadOpenCL_DLL() { return true; }
    void calcPixelPerKernelPack();

    // ---- kernel speed comparison ("kernel.ini" in the per-user folder) ---------------
    bool kernelSpeedFromSettings();
    void kernelSpeedToSettings();
    void compareKernelSpeeds();
    bool checkKernelSpeed(const char* kernelName, int width, int height, float* source, float* destination,
                          int sourceBytesPerPixel, int destinationBytesPerPixel, MP_Params* params,
                          bool uploadSource, bool downloadResult, double copyTime);
    // Whether a device/CPU timing ratio keeps the kernel on the CPU: below the
    // single-precision 0.98, compared in double precision; NaN keeps the device.
    static bool RatioForcesCPU(double ratio);
    // Path of "kernel.ini".
    static QString KernelSpeedFile();

    // ---- plans of the device runs (pure) ----------------------------------------------
    // One band of a band run: its own rows [bandStart, bandStart + rowsComputed)
    // of the image, the stripe uploaded (rowsUploaded rows from image row
    // stripeFirstRow) and where the band's own rows begin in the stripe.
    struct SDeviceBand {
        unsigned int bandStart = 0;
        unsigned int rowsComputed = 0;
        unsigned int stripeFirstRow = 0;
        unsigned int rowsUploaded = 0;
        unsigned int ownRowInStripe = 0;
    };
    static std::vector<SDeviceBand> PlanBands(unsigned int height, unsigned int kernelSize);

    // One NDRange launch of a line partition.
    struct SLaunch {
        size_t xOffset = 0, yOffset = 0;
        size_t globalWidth = 0, rows = 0;
        size_t localWidth = 1;
    };
    struct SLaunchPlan {
        unsigned int localWidth = 0;   // items per group across
        unsigned int mainWidth = 0;    // columns of whole groups
        unsigned int stripWidth = 0;   // columns right of them (0: none)
        std::vector<SLaunch> launches;
        int status = 0;                // -6: the launches listed, then failure
    };
    // Work-group size is capped at 256; the main block is the whole groups of
    // min(first item size, group size, width) columns, the strip the rest.
    static SLaunchPlan PlanLineLaunches(unsigned int firstRow, unsigned int width, unsigned int rows,
                                        unsigned int maxPixels, size_t firstItemSize, size_t workGroupSize);

    // The program text: the five feature defines, then the resource.
    static QByteArray ProgramText(bool* ok = nullptr);

    static OpenCLManager* m_pInstance;

    int m_iLastError;
    cl_context m_pCpuContext;
    cl_command_queue m_pCpuQueue;
    cl_program m_pCpuProgram;
    cl_context m_pGpuContext;
    cl_command_queue m_pGpuQueue;
    cl_program m_pGpuProgram;
    cl_mem m_pDeviceBuffer[2];
    unsigned int m_uiInputIndex;
    unsigned int m_uiOutputIndex;
    // Width, height and bytes per pixel each kept whole-image buffer was
    // created for (all 0 while it does not exist).
    unsigned int m_uiDeviceBufferShape[2][3];

private:
    OpenCLManager();
    ~OpenCLManager();
    OpenCLManager(const OpenCLManager&) = delete;
    OpenCLManager& operator=(const OpenCLManager&) = delete;

    // The device runs: 0, -1 (an allocation failed) or -6 (an OpenCL call
    // failed); any failure sends the kernel to the CPU.
    int executeKernelDeviceFull(const char* kernelName, unsigned int width, unsigned int height, float* source,
                                float* destination, unsigned int sourceBytesPerPixel,
                                unsigned int destinationBytesPerPixel, MP_Params* params, int progressCategory,
                                float progressStart, float progressRange, bool uploadSource, bool downloadResult);
    int executeKernelDeviceBands(const char* kernelName, unsigned int width, unsigned int height, float* source,
                                 float* destination, unsigned int sourceBytesPerPixel,
                                 unsigned int destinationBytesPerPixel, MP_Params* params, int kernelSize,
                                 float progressStart, float progressRange, int progressCategory);
    // The first device of the mode's type on the first platform, or null.
    cl_device_id modeDevice(unsigned int mode);
    void releaseDeviceBuffers();
};
