/*
 * Holds the table of OpenCL functions that callers reach through Get(). An installed table takes
 * precedence over the default one, which is built once on first use. The build switch decides
 * whether the default points at the real loader or at a stub that reports no platform.
 */
#include "openclapi.h"

namespace {

#ifndef HDRQ_HAVE_OPENCL
// Without the ICD loader there is no platform; nothing else is ever reached.
cl_int CL_API_CALL NoPlatforms(cl_uint, cl_platform_id* platforms, cl_uint* count)
{
    // Either output may be null, as in the real call, so each is tested by itself.
    if (platforms)
        platforms[0] = nullptr;
    if (count)
        *count = 0;
    return CL_INVALID_VALUE;
}
#endif

// An entry that is not assigned here stays null, so a pointer added to the table needs its own
// line in this list. Without the loader only the platform query is set, and callers must stop when
// it fails.
SOpenCLApi makeDefault()
{
    SOpenCLApi api;
#ifdef HDRQ_HAVE_OPENCL
    api.GetPlatformIDs = &::clGetPlatformIDs;
    api.GetPlatformInfo = &::clGetPlatformInfo;
    api.GetDeviceIDs = &::clGetDeviceIDs;
    api.GetDeviceInfo = &::clGetDeviceInfo;
    api.CreateContext = &::clCreateContext;
    api.CreateCommandQueue = &::clCreateCommandQueue;
    api.CreateProgramWithSource = &::clCreateProgramWithSource;
    api.BuildProgram = &::clBuildProgram;
    api.GetProgramBuildInfo = &::clGetProgramBuildInfo;
    api.CreateBuffer = &::clCreateBuffer;
    api.EnqueueWriteBuffer = &::clEnqueueWriteBuffer;
    api.EnqueueReadBuffer = &::clEnqueueReadBuffer;
    api.CreateKernel = &::clCreateKernel;
    api.SetKernelArg = &::clSetKernelArg;
    api.EnqueueNDRangeKernel = &::clEnqueueNDRangeKernel;
    api.Flush = &::clFlush;
    api.Finish = &::clFinish;
    api.ReleaseKernel = &::clReleaseKernel;
    api.ReleaseMemObject = &::clReleaseMemObject;
    api.ReleaseProgram = &::clReleaseProgram;
    api.ReleaseCommandQueue = &::clReleaseCommandQueue;
    api.ReleaseContext = &::clReleaseContext;
#else
    api.GetPlatformIDs = &NoPlatforms;
#endif
    return api;
}

// Null means that no table is installed and the default applies.
const SOpenCLApi* s_installed = nullptr;

}  // namespace

namespace OpenCLApi {

const SOpenCLApi& Default()
{
    static const SOpenCLApi api = makeDefault();
    return api;
}

const SOpenCLApi& Get() { return s_installed ? *s_installed : Default(); }

// The result can be passed back to restore the earlier state, even when it is null, since null
// selects the default again.
const SOpenCLApi* Set(const SOpenCLApi* api)
{
    const SOpenCLApi* previous = s_installed;
    s_installed = api;
    return previous;
}

// Fixed at build time: it says nothing about a device being present and does not change with
// Set().
bool Linked()
{
#ifdef HDRQ_HAVE_OPENCL
    return true;
#else
    return false;
#endif
}

}  // namespace OpenCLApi
