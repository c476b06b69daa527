// The one entry through which every class runs an effect kernel of the engine
// by name: it completes the kernel parameter block with everything that comes
// from the engine's global state and from the kernel itself, chooses the
// calculation mode, runs the kernel and prints a timing line.
//
// Mode 1 runs the kernel's C driver on the CPU thread pool through the engine
// dispatcher. The OpenCL modes 2 and 3 are entered only when the engine holds
// an allocation limit above 0 for them; start-up registers none and forces the
// CPU, so every kernel takes the CPU path. Where a device mode is requested
// but no device run is available, the same call runs on the CPU.
#pragma once

#include <cstddef>

#include "core/MP_params.h"

// The OpenCL handle types, declared exactly as the OpenCL headers declare
// them, so that the launcher does not depend on those headers.
typedef struct _cl_context* cl_context;
typedef struct _cl_command_queue* cl_command_queue;
typedef struct _cl_program* cl_program;
typedef struct _cl_mem* cl_mem;
typedef struct _cl_event* cl_event;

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

private:
    OpenCLManager();
    ~OpenCLManager();
    OpenCLManager(const OpenCLManager&) = delete;
    OpenCLManager& operator=(const OpenCLManager&) = delete;

    // The device runs. No OpenCL device is ever set up here: they report
    // that nothing ran (-1), and the caller runs the kernel on the CPU.
    int executeKernelDeviceFull(const char* kernelName, unsigned int width, unsigned int height, float* source,
                                float* destination, unsigned int sourceBytesPerPixel,
                                unsigned int destinationBytesPerPixel, MP_Params* params, bool uploadSource,
                                bool downloadResult);
    int executeKernelDeviceBands(const char* kernelName, unsigned int width, unsigned int height, float* source,
                                 float* destination, unsigned int sourceBytesPerPixel,
                                 unsigned int destinationBytesPerPixel, MP_Params* params);
};
