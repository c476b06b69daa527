// The OpenCL entry points the kernel launcher uses, as one table of function
// pointers. By default the table holds the ICD loader's functions; tests
// install their own table to stand in for a device (an old OpenCL version, no
// compiler, failing calls) or to count what the launcher creates and releases.
//
// Built without OpenCL (HDRQ_OPENCL off), the default table finds no platform:
// every device preparation fails and every kernel runs on the CPU.
#pragma once

#ifndef CL_TARGET_OPENCL_VERSION
#define CL_TARGET_OPENCL_VERSION 120
#endif
#ifndef CL_USE_DEPRECATED_OPENCL_1_2_APIS
#define CL_USE_DEPRECATED_OPENCL_1_2_APIS
#endif
#include <CL/cl.h>

struct SOpenCLApi {
    decltype(&::clGetPlatformIDs) GetPlatformIDs = nullptr;
    decltype(&::clGetPlatformInfo) GetPlatformInfo = nullptr;
    decltype(&::clGetDeviceIDs) GetDeviceIDs = nullptr;
    decltype(&::clGetDeviceInfo) GetDeviceInfo = nullptr;
    decltype(&::clCreateContext) CreateContext = nullptr;
    decltype(&::clCreateCommandQueue) CreateCommandQueue = nullptr;
    decltype(&::clCreateProgramWithSource) CreateProgramWithSource = nullptr;
    decltype(&::clBuildProgram) BuildProgram = nullptr;
    decltype(&::clGetProgramBuildInfo) GetProgramBuildInfo = nullptr;
    decltype(&::clCreateBuffer) CreateBuffer = nullptr;
    decltype(&::clEnqueueWriteBuffer) EnqueueWriteBuffer = nullptr;
    decltype(&::clEnqueueReadBuffer) EnqueueReadBuffer = nullptr;
    decltype(&::clCreateKernel) CreateKernel = nullptr;
    decltype(&::clSetKernelArg) SetKernelArg = nullptr;
    decltype(&::clEnqueueNDRangeKernel) EnqueueNDRangeKernel = nullptr;
    decltype(&::clFlush) Flush = nullptr;
    decltype(&::clFinish) Finish = nullptr;
    decltype(&::clReleaseKernel) ReleaseKernel = nullptr;
    decltype(&::clReleaseMemObject) ReleaseMemObject = nullptr;
    decltype(&::clReleaseProgram) ReleaseProgram = nullptr;
    decltype(&::clReleaseCommandQueue) ReleaseCommandQueue = nullptr;
    decltype(&::clReleaseContext) ReleaseContext = nullptr;
};

namespace OpenCLApi {
// The table in use.
const SOpenCLApi& Get();
// Installs a table (null: back to the default); returns the one before. The
// caller keeps the table alive while it is installed.
const SOpenCLApi* Set(const SOpenCLApi* api);
// The default table: the ICD loader's functions, or a table without any
// platform when built without OpenCL.
const SOpenCLApi& Default();
// Whether the program was built with the ICD loader.
bool Linked();
}  // namespace OpenCLApi
