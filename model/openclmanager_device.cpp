// The device half of the kernel launcher: preparing an OpenCL CPU device
// (mode 2) or GPU device (mode 3), and running a kernel's device twin on the
// whole image or in bands of 500 rows. Each run is cut into NDRange launches
// of at most the kernel's pixel budget; any failure returns -1 or -6 and the
// caller runs the kernel's C driver instead.
#include "openclmanager.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/MP_calc.h"
#include "core/MP_catalogue.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "hdrprogress.h"
#include "openclapi.h"

namespace {

constexpr const char* kSeparator = "_____________________________________________________________";
// Bytes held back from the allocation limit that a device reports. A device reporting 134217728
// bytes is therefore recorded with 134086656.
constexpr double kAllocReserve = 131072.0;
// Size of the device buffer that receives the parameter block. The runs copy sizeof(MP_Params)
// bytes into it, so the struct must not grow past this number, or the write goes beyond the end of
// the buffer and is rejected.
constexpr size_t kParamsBufferBytes = 12744;
// Upper bound for the group width in PlanLineLaunches, applied even when the device allows larger
// groups.
constexpr size_t kMaxGroupSize = 256;
constexpr double kProgressInterval = 100.0;  // ms between progress messages

const SOpenCLApi& api() { return OpenCLApi::Get(); }

// Mode 3 selects the GPU; any other value, not just 2, falls through to the CPU type.
cl_device_type deviceType(unsigned int mode) { return mode == 3 ? CL_DEVICE_TYPE_GPU : CL_DEVICE_TYPE_CPU; }

// The flush pushes the text out before the following driver call starts, so the last line stays
// visible if that call hangs or crashes.
void line(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void trace(const char* call) { line(call); }

// Prints the bare return code under the call announced by trace.
void status(int s)
{
    std::printf("%d\n", s);
    std::fflush(stdout);
}

// The fixed feature groups of the program; the focus-stacking group stays out.
constexpr const char* kProgramDefines[] = {
    "#define FEATURE_FILTERLIST_LAYEREFFECT \r\n", "#define FEATURE_FILTERLIST_LAYEREFFECT_EXT \r\n",
    "#define FEATURE_FILTERLIST_GEOMETRY \r\n",    "#define CL_COMPILE_ALG_HDR \r\n",
    "#define CL_COMPILE_ALG_TONEMAPPING \r\n"};

// Guards the run methods: the C calculation modes have no context, queue or program to pick, so
// they must be turned away first.
bool isDeviceMode(int mode) { return mode == MP_CALCMODE_OCL_CPU || mode == MP_CALCMODE_OCL_GPU; }

}  // namespace

// ---- releases ------------------------------------------------------------------------------

OpenCLManager::~OpenCLManager()
{
    // Children go before parents: the kept buffers first, then for each device the program and
    // queue, and the context last. Null handles are skipped, so a mode that was not initialised
    // costs nothing here.
    releaseDeviceBuffers();
    const SOpenCLApi& cl = api();
    if (m_pCpuProgram)
        checkErr(cl.ReleaseProgram(m_pCpuProgram), "clReleaseProgram");
    if (m_pCpuQueue)
        checkErr(cl.ReleaseCommandQueue(m_pCpuQueue), "clReleaseCommandQueue");
    if (m_pCpuContext)
        checkErr(cl.ReleaseContext(m_pCpuContext), "clReleaseContext");
    if (m_pGpuProgram)
        checkErr(cl.ReleaseProgram(m_pGpuProgram), "clReleaseProgram");
    if (m_pGpuQueue)
        checkErr(cl.ReleaseCommandQueue(m_pGpuQueue), "clReleaseCommandQueue");
    if (m_pGpuContext)
        checkErr(cl.ReleaseContext(m_pGpuContext), "clReleaseContext2");
}

// Empties both slots and forgets their shapes. The next executeKernelDeviceFull then finds no
// input buffer and uploads the source again, whatever the caller asked for. The input and output
// indices stay as they are, since with both slots empty either assignment works.
void OpenCLManager::releaseDeviceBuffers()
{
    for (int i = 0; i < 2; ++i) {
        if (m_pDeviceBuffer[i])
            checkErr(api().ReleaseMemObject(m_pDeviceBuffer[i]), "clReleaseMemObject");
        // Cleared even if the release reported an error, so the same handle cannot be released a
        // second time by the destructor or a later run.
        m_pDeviceBuffer[i] = nullptr;
        m_uiDeviceBufferShape[i][0] = m_uiDeviceBufferShape[i][1] = m_uiDeviceBufferShape[i][2] = 0;
    }
}

// ---- reports ---------------------------------------------------------------------------------

bool OpenCLManager::checkErr(int s, const char* label)
{
    // The result tells the caller whether to go on; nothing is thrown and m_iLastError is not
    // touched. Callers that want the code kept store it before they call this.
    if (s == CL_SUCCESS)
        return true;
    std::printf("ERROR checkErr: %s (%d)\n", label ? label : "", s);
    std::fflush(stdout);
    return false;
}

// Like checkErr, but a failure also prints the compiler's log. The log is fetched in two steps,
// first its size and then its text, and the method returns false whether or not the log could be
// read.
bool OpenCLManager::checkBuildErr(int s, const char* label, cl_device_id device, cl_program program)
{
    if (s == CL_SUCCESS)
        return true;
    std::printf("ERROR checkBuildErr: %s (%d)\n", label ? label : "", s);
    size_t size = 0;
    const SOpenCLApi& cl = api();
    // The order of the tests matters: the size is compared only after the query that fills it has
    // succeeded. Logs of 64 MiB (67108864 bytes) or more are not fetched, which bounds the string
    // allocated below.
    if (cl.GetProgramBuildInfo && program &&
        cl.GetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size) == CL_SUCCESS &&
        size < (size_t)64 << 20) {
        // One byte more than the reported size, all zero, so the text ends in a terminator even if
        // the driver does not write one.
        std::string log(size + 1, '\0');
        if (cl.GetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, size + 1, log.data(), nullptr) ==
            CL_SUCCESS)
            std::printf("%s\n", log.c_str());
    }
    std::fflush(stdout);
    return false;
}

// Prints both outcomes, so the output also lists the entry points that were found. The return
// value is true for a non-null pointer.
bool OpenCLManager::checkFuncPtr(const void* pointer, const char* label)
{
    std::printf("%scheckFuncPtr: %s %p\n", pointer ? "SUCCESS " : "ERROR ", label ? label : "", pointer);
    std::fflush(stdout);
    return pointer != nullptr;
}

// Despite its name this measures nothing: it stores the fixed value 8192. The number printed is
// read back through the getter and so shows what the settings really hold.
void OpenCLManager::calcPixelPerKernelPack()
{
    line(kSeparator);
    line("Calculating PixelPerKernelPack");
    MP_UI_SetPixelPerKernelPack(8192);
    std::printf("MaxPixelPerKernelPack: %d\n", MP_UI_GetPixelPerKernelPack());
    line(kSeparator);
}

// ---- preparation -------------------------------------------------------------------------------

int OpenCLManager::setMaxMemAllocSize(unsigned int mode)
{
    const SOpenCLApi& cl = api();
    line(kSeparator);
    line("OpenCLManager::setMaxMemAllocSize");
    // The limit starts at 0 so that each early return below leaves the mode disabled: init refuses
    // a mode whose limit is not above 0. This method therefore has to run before init for the same
    // mode.
    MP_UI_SetMaxMemAllocSize((int)mode, 0.0);
    const cl_device_type type = deviceType(mode);
    std::printf("Device Type: %d\n", (int)type);

    // The first query asks for the count alone. A system with an OpenCL loader but no platform can
    // succeed here with a count of 0, and that is treated as a failure too.
    cl_uint numPlatforms = 0;
    trace("call clGetPlatformIDs(0, NULL, &num_platforms)");
    m_iLastError = cl.GetPlatformIDs(0, nullptr, &numPlatforms);
    std::printf("%d - num_platforms:%u\n", m_iLastError, numPlatforms);
    std::fflush(stdout);
    if (!checkErr(m_iLastError, "clGetPlatformIDs") || numPlatforms == 0)
        return -1;

    // There is room for two platforms but the first is the one used. The count returned is the
    // number available and may exceed 2, so it must not serve as a bound for this array.
    cl_platform_id platforms[2] = {nullptr, nullptr};
    trace("call clGetPlatformIDs(num_entries, platforms, &num_platforms)");
    m_iLastError = cl.GetPlatformIDs(2, platforms, &numPlatforms);
    status(m_iLastError);
    if (!checkErr(m_iLastError, "clGetPlatformIDs"))
        return -1;

    // With no device of the wanted type clGetDeviceIDs returns an error, not an empty success, so
    // past the check devices[0] is a real handle.
    cl_device_id devices[2] = {nullptr, nullptr};
    cl_uint numDevices = 0;
    trace("call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)");
    m_iLastError = cl.GetDeviceIDs(platforms[0], type, 2, devices, &numDevices);
    status(m_iLastError);
    if (!checkErr(m_iLastError, "clGetDeviceIDs"))
        return -1;

    cl_bool available = CL_FALSE, compilerAvailable = CL_FALSE;
    trace("call clGetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE , sizeof(available), &available, NULL)");
    m_iLastError = cl.GetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE, sizeof(available), &available, nullptr);
    status(m_iLastError);
    if (!checkErr(m_iLastError, "clGetDeviceInfo:CL_DEVICE_AVAILABLE"))
        return -1;
    trace("call clGetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE  , sizeof(compileravailable), "
          "&compileravailable, NULL)");
    m_iLastError = cl.GetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE, sizeof(compilerAvailable),
                                    &compilerAvailable, nullptr);
    status(m_iLastError);
    if (!checkErr(m_iLastError, "clGetDeviceInfo:CL_DEVICE_COMPILER_AVAILABLE "))
        return -1;
    // A device that is switched off or has no compiler is not reported as an error: the result is
    // 0 while the limit stays 0. Callers have to look at the recorded limit, not just at the
    // return value, to know whether the mode can be used.
    if (!available || !compilerAvailable)
        return 0;

    cl_ulong maxAlloc = 0;
    trace("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(max_mem_alloc_size), "
          "&max_mem_alloc_size, NULL)");
    m_iLastError = cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(maxAlloc), &maxAlloc, nullptr);
    status(m_iLastError);
    if (!checkErr(m_iLastError, "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE"))
        return -1;
    // The query is given 512 of the 513 bytes, which keeps the last one free for the terminator
    // that strncmp relies on.
    char version[513] = {};
    size_t versionSize = 0;
    trace("call clGetDeviceInfo(devices[0], CL_DEVICE_VERSION, sizeof(device_version), device_version, "
          "&device_version_size_ret)");
    m_iLastError = cl.GetDeviceInfo(devices[0], CL_DEVICE_VERSION, 512, version, &versionSize);
    status(m_iLastError);
    if (!checkErr(m_iLastError, "clGetDeviceInfo:CL_DEVICE_VERSION"))
        return -1;
    version[512] = '\0';
    // Compares the first ten characters, so "OpenCL 1.2" passes and "OpenCL 1.0" is refused.
    // OpenCL 1.0 demands a null global work offset, while the launches in this code pass row and
    // column offsets; such a device could not run them.
    if (std::strncmp(version, "OpenCL 1.0", 10) == 0) {
        MP_UI_SetMaxMemAllocSize((int)mode, 0.0);
        return -1;
    }
    // A device reporting less than the reserve has nothing to offer.
    MP_UI_SetMaxMemAllocSize((int)mode, std::max(0.0, (double)maxAlloc - kAllocReserve));
    return 0;
}

// Builds the complete source: the feature defines followed by the kernel text from the Qt
// resource. If the resource cannot be opened, the result holds the defines alone and *ok is false;
// ok may be null.
QByteArray OpenCLManager::ProgramText(bool* ok)
{
    QFile file(QStringLiteral(":/kernels/MP_calc.cl"));
    QByteArray text;
    const bool opened = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (opened) {
        text = file.readAll();
        file.close();
    }
    // Prepending one by one reverses the list, so its last entry ends up as the first line. The
    // defines do not depend on each other, so this order has no effect, but an entry that relied
    // on an earlier one would break.
    for (const char* define : kProgramDefines)
        text.prepend(define);
    if (ok)
        *ok = opened;
    return text;
}

// Creates the context, queue and program for one mode and hands them to the manager's members,
// from which the run methods pick them. It needs the limit recorded by setMaxMemAllocSize and
// returns -1 without creating anything if that is missing or no device is found.
int OpenCLManager::init(unsigned int mode)
{
    const SOpenCLApi& cl = api();
    const double start = MP_UI_GetActualTime();
    line(kSeparator);
    line("OpenCLManager::init");
    line(mode == 3 ? "Initializing OpenCL: GPU" : "Initializing OpenCL: CPU");

    int result = 0;
    cl_platform_id platforms[2] = {nullptr, nullptr};
    cl_uint numPlatforms = 0;
    trace("call clGetPlatformIDs(num_entries, platforms, &num_platforms)");
    m_iLastError = cl.GetPlatformIDs(2, platforms, &numPlatforms);
    checkErr(m_iLastError, "clGetPlatformIDs");
    bool found = m_iLastError == CL_SUCCESS && numPlatforms > 0;
    if (found && cl.GetPlatformInfo) {
        char value[512];
        // These queries leave nothing but call traces and errors in the output: the value is not
        // read. A failure, for example a string too long for the 512 bytes, is printed and does
        // not clear found.
        for (cl_uint i = 0; i < 5; ++i) {
            size_t size = 0;
            trace("call clGetPlatformInfo(platforms[0], 0x0900+i, sizeof(param_value), param_value, "
                  "&param_value_size_ret)");
            m_iLastError = cl.GetPlatformInfo(platforms[0], 0x0900 + i, sizeof(value), value, &size);
            checkErr(m_iLastError, "clGetPlatformInfo");
        }
    }
    cl_device_id devices[2] = {nullptr, nullptr};
    cl_uint numDevices = 0;
    if (found) {
        trace("call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)");
        m_iLastError = cl.GetDeviceIDs(platforms[0], deviceType(mode), 2, devices, &numDevices);
        found = checkErr(m_iLastError, "clGetDeviceIDs") && numDevices > 0;
    }

    // Written as a negated comparison so that a NaN limit is refused as well as 0 or a negative
    // one.
    if (!found || !(MP_UI_GetMaxMemAllocSize((int)mode) > 0.0)) {
        result = -1;
    } else {
        // The queries from here to the device name feed the printed report alone. They go through
        // checkErr without acting on its result: a failed one leaves its zero in the report and
        // does not stop the initialisation.
        cl_uint computeUnits = 0, dimensions = 0;
        size_t itemSizes[3] = {0, 0, 0}, groupSize = 0;
        cl_ulong maxAlloc = 0, globalMem = 0, constantMem = 0, localMem = 0;
        char name[513] = {};
        trace("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_COMPUTE_UNITS, sizeof(max_compute_units), "
              "&max_compute_units, NULL)");
        checkErr(cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_COMPUTE_UNITS, sizeof(computeUnits), &computeUnits,
                                  nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_COMPUTE_UNITS");
        std::printf("Compute units: %u\n", computeUnits);
        trace("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, "
              "sizeof(max_work_item_dimensions), &max_work_item_dimensions, NULL)");
        checkErr(cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof(dimensions), &dimensions,
                                  nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS");
        std::printf("Max. workitem dimensions: %u\n", dimensions);
        trace("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_SIZES, "
              "max_work_item_dimensions*sizeof(size_t), max_work_item_sizes, NULL)");
        // itemSizes has three entries, so the count is clamped before it becomes a byte size and a
        // loop bound.
        const cl_uint d = std::min<cl_uint>(dimensions, 3);
        checkErr(cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_SIZES, d * sizeof(size_t), itemSizes, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_SIZES");
        std::printf("Max. workitem sizes: ");
        for (cl_uint i = 0; i < d; ++i)
            std::printf(i ? "/%zu" : "%zu", itemSizes[i]);
        std::printf("\n");
        trace("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(max_work_group_size), "
              "&max_work_group_size, NULL)");
        checkErr(cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(groupSize), &groupSize, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_WORK_GROUP_SIZE");
        std::printf("Max. workgroup size: %zu\n", groupSize);
        trace("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(max_mem_alloc_size), "
              "&max_mem_alloc_size, NULL)");
        checkErr(cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(maxAlloc), &maxAlloc, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE");
        // Converted from bytes with 1048576 per MB: 134217728 prints as 128 MB.
        std::printf("Max. memory allocsize: %g MB\n", (double)maxAlloc / 1048576.0);
        trace("call clGetDeviceInfo(devices[0], CL_DEVICE_GLOBAL_MEM_SIZE, sizeof(global_mem_size), "
              "&global_mem_size, NULL)");
        checkErr(cl.GetDeviceInfo(devices[0], CL_DEVICE_GLOBAL_MEM_SIZE, sizeof(globalMem), &globalMem, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_GLOBAL_MEM_SIZE");
        trace("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE, "
              "sizeof(max_constant_buffer_size), &max_constant_buffer_size, NULL)");
        checkErr(cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE, sizeof(constantMem), &constantMem,
                                  nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE");
        trace("call clGetDeviceInfo(devices[0], CL_DEVICE_LOCAL_MEM_SIZE, sizeof(local_mem_size), "
              "&local_mem_size, NULL)");
        checkErr(cl.GetDeviceInfo(devices[0], CL_DEVICE_LOCAL_MEM_SIZE, sizeof(localMem), &localMem, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_LOCAL_MEM_SIZE");
        trace("call clGetDeviceInfo(devices[0], CL_DEVICE_NAME, sizeof(device_name), device_name, "
              "&device_name_size_ret)");
        checkErr(cl.GetDeviceInfo(devices[0], CL_DEVICE_NAME, 512, name, nullptr), "clGetDeviceInfo:CL_DEVICE_NAME");
        name[512] = '\0';
        std::printf("Device: %s\n", name);
        std::fflush(stdout);

        // A key and value list that ends with 0. It ties the context to the platform the device
        // came from; without the closing 0 the driver would read past the array.
        cl_context_properties properties[3] = {CL_CONTEXT_PLATFORM, (cl_context_properties)platforms[0], 0};
        cl_int err = CL_SUCCESS;
        cl_context context = nullptr;
        cl_command_queue queue = nullptr;
        cl_program program = nullptr;
        if (mode == 2 || mode == 3) {
            trace("call clCreateContext(context_properties, 1, devices, NULL, NULL, &err)");
            context = cl.CreateContext(properties, 1, devices, nullptr, nullptr, &err);
            m_iLastError = err;
            checkErr(err, "clCreateContext");
            if (context) {
                trace(mode == 3 ? "call clCreateCommandQueue(gpu_context, devices[0], command_queue_properties, &err)"
                                : "call clCreateCommandQueue(cpu_context, devices[0], command_queue_properties, &err)");
                // Properties of 0 give an in-order queue. The runs depend on this: they queue
                // writes, launches and reads without events, and the order of the calls is what
                // makes a kernel see its data.
                queue = cl.CreateCommandQueue(context, devices[0], 0, &err);
                m_iLastError = err;
                checkErr(err, "clCreateCommandQueue");
            }
            bool sourceOk = false;
            const QByteArray text = ProgramText(&sourceOk);
            if (!sourceOk)
                checkErr(-1, "MP_calc.cl");
            line("Creating program from source");
            if (context) {
                trace("call clCreateProgramWithSource(cpu_context, 1, strings, lengths, &err)");
                const char* strings[1] = {text.constData()};
                const size_t lengths[1] = {(size_t)text.size() + 1};
                program = cl.CreateProgramWithSource(context, 1, strings, lengths, &err);
                m_iLastError = err;
                checkErr(err, "clCreateProgramWithSource");
            }
            std::printf("%d ms - clCreateProgramWithSource\n", (int)MP_UI_CalcTimeDifference(start));
            std::fflush(stdout);
            // A missing or unbuilt program makes init fail for the GPU, while for the CPU it is
            // printed and init still returns 0. In the CPU case the failure surfaces later: the
            // run finds a null program, or clCreateKernel fails on the unbuilt one, and returns
            // -6.
            if (program) {
                if (mode == 3)
                    trace("call clBuildProgram(gpu_program, 1, devices, -cl-mad-enable, NULL, NULL )");
                // Without a callback the call returns when the build is over, so the log can be
                // read straight afterwards. The option lets a * b + c be computed with reduced
                // accuracy, so device pixels need not match the C driver bit for bit.
                m_iLastError = cl.BuildProgram(program, 1, devices, "-cl-mad-enable", nullptr, nullptr);
                if (!checkBuildErr(m_iLastError, "clBuildProgram", devices[0], program) && mode == 3)
                    result = -1;
            } else if (mode == 3) {
                result = -1;
            }
            // Handles are stored even when a step above failed. The members own them from here on:
            // the destructor releases those that exist, and the run methods turn away when one of
            // the three is null.
            if (mode == 2) {
                m_pCpuContext = context;
                m_pCpuQueue = queue;
                m_pCpuProgram = program;
            } else {
                m_pGpuContext = context;
                m_pGpuQueue = queue;
                m_pGpuProgram = program;
            }
        }
    }
    std::printf("%d ms - OpenCL Init\n", (int)MP_UI_CalcTimeDifference(start));
    std::fflush(stdout);
    return result;
}

// Repeats the choice made by init, the first device of the first platform, so the limits read from
// it belong to the device behind the mode's queue. Nothing is cached: each call asks the driver
// again. Returns null if there is no platform or device.
cl_device_id OpenCLManager::modeDevice(unsigned int mode)
{
    const SOpenCLApi& cl = api();
    cl_platform_id platforms[2] = {nullptr, nullptr};
    cl_uint n = 0;
    if (!checkErr(cl.GetPlatformIDs(2, platforms, &n), "clGetPlatformIDs, num_entries") || n == 0)
        return nullptr;
    cl_device_id devices[2] = {nullptr, nullptr};
    if (!checkErr(cl.GetDeviceIDs(platforms[0], deviceType(mode), 2, devices, &n), "clGetDeviceIDs, platforms") ||
        n == 0)
        return nullptr;
    return devices[0];
}

// ---- plans ----------------------------------------------------------------------------------------

std::vector<OpenCLManager::SDeviceBand> OpenCLManager::PlanBands(unsigned int height, unsigned int e)
{
    // Cuts the image into bands that are computed separately, with e rows of surroundings uploaded
    // on both sides where the image has them. With height 1200 and e = 10, the second band starts
    // at row 500, uploads 520 rows from row 490 and computes 500 of them, beginning at stripe row
    // 10. The third starts at 1000, uploads the 210 rows from 990 and computes 200. A height of 0
    // yields no bands.
    std::vector<SDeviceBand> bands;
    // Counted in 64 bits, because adding the band height to a 32-bit row number close to its
    // maximum would wrap around and the loop would not end.
    const uint64_t H = height;
    for (uint64_t B = 0; B < H; B += MP_KERNELSTRIPE_HEIGHT) {
        SDeviceBand band;
        band.bandStart = (unsigned)B;
        // Clamped at row 0 for a margin larger than the rows above. With B = 500 and e = 600 the
        // stripe starts at row 0 and the band's own rows start at stripe row 500.
        const uint64_t first = B > e ? B - e : 0;
        band.stripeFirstRow = (unsigned)first;
        band.ownRowInStripe = (unsigned)(B - first);
        // The first band has nothing above it, so the upper margin is left out. For later bands
        // this is 2 * e plus the band height, exactly the rows that executeKernelDeviceBands
        // allocates; a larger upload would overrun its buffers.
        const uint64_t wanted = (B == 0 ? 0 : (uint64_t)e) + MP_KERNELSTRIPE_HEIGHT + e;
        band.rowsUploaded = (unsigned)std::min<uint64_t>(wanted, H - first);
        band.rowsComputed = (unsigned)std::min<uint64_t>(MP_KERNELSTRIPE_HEIGHT, H - B);
        bands.push_back(band);
    }
    return bands;
}

// Covers the rows with a main block, whose width is a multiple of the group width, and a strip for
// the columns left over, because a global size must be divisible by its local size. With width
// 1000, 300 rows, a group width of 256 and 100000 pixels, the main block is 768 wide and launched
// as 130, 130 and 40 rows; the strip of 232 columns fits in one launch of 300 rows.
OpenCLManager::SLaunchPlan OpenCLManager::PlanLineLaunches(unsigned int firstRow, unsigned int width,
                                                           unsigned int rows, unsigned int maxPixels,
                                                           size_t firstItemSize, size_t workGroupSize)
{
    SLaunchPlan plan;
    const size_t group = std::min(workGroupSize, kMaxGroupSize);
    // Including the width keeps narrow images in one piece: at width 100 the group is 100 wide and
    // there is no strip. A zero from the device limits or the width makes L zero, which the next
    // test catches before it is used as a divisor.
    const size_t L = std::min({firstItemSize, group, (size_t)width});
    if (L == 0 || rows == 0) {
        plan.status = -6;
        return plan;
    }
    const size_t M = (width / L) * L;
    plan.localWidth = (unsigned)L;
    plan.mainWidth = (unsigned)M;
    plan.stripWidth = (unsigned)(width - M);

    // Blocks of the given width at a column offset, `chunk` rows a launch,
    // then the remaining rows; a chunk of 0 rows launches nothing and fails.
    auto block = [&](size_t xOffset, size_t blockWidth, size_t localWidth) {
        // Whole rows that fit the budget: 100000 / 768 gives 130. A budget smaller than one row of
        // the block, such as 500 / 768, gives 0.
        const size_t chunk = std::min<size_t>(rows, maxPixels / blockWidth);
        if (chunk == 0) {
            plan.status = -6;
            return;
        }
        size_t done = 0;
        while (done + chunk <= rows) {
            plan.launches.push_back(SLaunch{xOffset, firstRow + done, blockWidth, chunk, localWidth});
            done += chunk;
        }
        if (done < rows)
            plan.launches.push_back(SLaunch{xOffset, firstRow + done, blockWidth, rows - done, localWidth});
    };
    // M is at least L and therefore at least 1, so the division by the block width is defined.
    block(0, M, L);
    // The strip is a single group wide. It is narrower than L, so it respects the same device
    // limits, and narrower than the main block, so its chunk cannot be 0 when the main block's was
    // not. Testing M < width keeps a zero width out of the division.
    if (plan.status == 0 && M < width)
        block(M, width - M, width - M);
    return plan;
}

// ---- partitions -------------------------------------------------------------------------------------

int OpenCLManager::partitionLineKernel(cl_kernel kernel, unsigned int firstRow, unsigned int width,
                                       unsigned int rows, unsigned int maxPixels, cl_command_queue queue,
                                       int progressCategory, float progressStart, float progressRange)
{
    // A cancel yields 0, the same value as success. Callers must test the cancel request
    // themselves before they use the output buffer, which may then be partly computed.
    if (MP_UI_GetIsCalculatingCancelRequest() == 1)
        return 0;
    const SOpenCLApi& cl = api();
    double lastReport = MP_UI_GetActualTime();

    // The device follows from the current calculation mode, not from the queue passed in, so the
    // queue has to belong to that mode.
    const cl_device_id device = modeDevice((unsigned)MP_UI_GetCalcMode());
    if (!device)
        return -6;
    cl_uint dimensions = 0;
    size_t itemSizes[3] = {0, 0, 0}, groupSize = 0;
    if (!checkErr(cl.GetDeviceInfo(device, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof(dimensions), &dimensions,
                                   nullptr),
                  "max_work_item_dimensions") ||
        dimensions == 0)
        return -6;
    if (!checkErr(cl.GetDeviceInfo(device, CL_DEVICE_MAX_WORK_ITEM_SIZES, std::min<cl_uint>(dimensions, 3) *
                                                                          sizeof(size_t),
                                   itemSizes, nullptr),
                  "max_work_item_sizes"))
        return -6;
    if (!checkErr(cl.GetDeviceInfo(device, CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(groupSize), &groupSize, nullptr),
                  "max_work_group_size"))
        return -6;

    // A failed plan comes without launches. The loop is then skipped, the division by total is not
    // reached, and the plan's status is returned at the end.
    const SLaunchPlan plan = PlanLineLaunches(firstRow, width, rows, maxPixels, itemSizes[0], groupSize);
    const double total = (double)width * (double)rows;
    double processed = 0.0;
    for (const SLaunch& launch : plan.launches) {
        if (MP_UI_GetIsCalculatingCancelRequest() == 1)
            return 0;
        const size_t offset[2] = {launch.xOffset, launch.yOffset};
        const size_t global[2] = {launch.globalWidth, launch.rows};
        // Groups are one row high, so the number of rows in a launch needs no divisibility; only
        // the width has to fit.
        const size_t local[2] = {launch.localWidth, 1};
        m_iLastError = cl.EnqueueNDRangeKernel(queue, kernel, 2, offset, global, local, 0, nullptr, nullptr);
        if (!checkErr(m_iLastError, "clEnqueueNDRangeKernel"))
            return -6;
        // The launch is counted when queued, before it has finished. With width 1000, 300 rows,
        // start 0.25 and range 0.5, a first launch of 768 by 130 pixels reports 0.25 + 99840 * 0.5
        // / 300000, about 0.416.
        processed += (double)launch.globalWidth * (double)launch.rows;
        const float p = (float)(processed * progressRange / total) + progressStart;
        // Messages to the progress thread are spaced by at least the interval, and a negative
        // category sends none. The global progress value below is set for each launch regardless.
        if (progressCategory >= 0 && MP_UI_CalcTimeDifference(lastReport) >= kProgressInterval) {
            HDRProgressThread::AddMessage((unsigned)progressCategory, p);
            lastReport = MP_UI_GetActualTime();
        }
        MP_UI_SetGlobalCalculationProgress(p);
        // Waiting after each launch keeps a single launch in flight, so the cancel test at the top
        // of the loop takes effect before further work is queued. It also completes the buffer
        // writes the caller queued earlier.
        m_iLastError = cl.Finish(queue);
        if (!checkErr(m_iLastError, "clFinish"))
            return -6;
    }
    return plan.status;
}

// Tries the pairs of divisors of X and Y within the device limits and keeps the one with the
// largest area. For X = 12, Y = 10 and a group limit of 16, with item sizes that do not restrict
// it, the result is 3 by 5.
void OpenCLManager::generateKernelLocalSize(unsigned int X, unsigned int Y, size_t* localWidth, size_t* localHeight)
{
    const SOpenCLApi& cl = api();
    const unsigned int mode = (unsigned)MP_UI_GetCalcMode();
    size_t itemSizes[3] = {0, 0, 0}, groupSize = 0;
    const cl_device_id device = modeDevice(mode);
    if (device) {
        cl.GetDeviceInfo(device, CL_DEVICE_MAX_WORK_ITEM_SIZES, 2 * sizeof(size_t), itemSizes, nullptr);
        if (cl.GetDeviceInfo(device, CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(groupSize), &groupSize, nullptr) !=
            CL_SUCCESS)
            groupSize = mode == 3 ? 256 : 1;
    } else {
        groupSize = mode == 3 ? 256 : 1;
    }
    // The start value of 1 by 1 divides any global size, so it stays valid when the loops find
    // nothing or do not run.
    size_t bestX = 1, bestY = 1, best = 0;
    if (X > 0 && Y > 0 && groupSize > 0)
        for (size_t ly = 1; ly <= Y && ly <= itemSizes[1]; ++ly) {
            // The global size must be divisible by the local size in both directions; other
            // candidates would make the launch fail.
            if (Y % ly)
                continue;
            for (size_t lx = 1; lx <= X && lx <= itemSizes[0] && lx * ly <= groupSize; ++lx) {
                if (X % lx)
                    continue;
                // The strict comparison keeps the first of equal areas, which is the flatter one,
                // since ly grows in the outer loop: 12 by 1 wins over 6 by 2.
                if (lx * ly > best) {
                    best = lx * ly;
                    bestX = lx;
                    bestY = ly;
                }
            }
        }
    // Either output may be null if the caller does not need it.
    if (localWidth)
        *localWidth = bestX;
    if (localHeight)
        *localHeight = bestY;
}

// Runs the whole range as a single launch, with no pixel budget and no cancel test. It queues the
// work without waiting, so the caller has to finish the queue before using the result, and a
// failure is visible only in the printed message and m_iLastError.
void OpenCLManager::partitionNoneKernel(cl_kernel kernel, unsigned int firstRow, unsigned int width,
                                        unsigned int rows, cl_command_queue queue)
{
    size_t lx = 1, ly = 1;
    generateKernelLocalSize(width, rows, &lx, &ly);
    const size_t offset[2] = {0, firstRow};
    const size_t global[2] = {width, rows};
    const size_t local[2] = {lx, ly};
    m_iLastError = api().EnqueueNDRangeKernel(queue, kernel, 2, offset, global, local, 0, nullptr, nullptr);
    checkErr(m_iLastError, "clEnqueueNDRangeKernel");
}

void OpenCLManager::partitionTileKernel(cl_kernel kernel, unsigned int width, unsigned int height,
                                        unsigned int maxPixels, cl_command_queue queue)
{
    size_t lx = 1, ly = 1;
    generateKernelLocalSize(width, height, &lx, &ly);
    // Number of full rows that fit the budget. A width of 0 gives 0 and avoids the division.
    const size_t limit = width ? maxPixels / width : 0;
    size_t T = ly;
    // Looks for the tallest tile that is a multiple of the group height, divides the image height
    // and stays below the limit. With ly = 1, width 1000, height 600 and 200000 pixels the limit
    // is 200, which is itself excluded, so T becomes 150 and four launches follow. If nothing
    // qualifies, T stays at one group height even when that exceeds the budget.
    for (size_t t = ly; t < limit && t <= height; t += ly)
        if (height % t == 0)
            T = t;
    // T is at least 1, so the loop advances, and launches are queued without waiting. The first
    // failure ends it and leaves the earlier launches in the queue; the caller learns of it
    // through m_iLastError.
    for (size_t y = 0; y < height; y += T) {
        const size_t offset[2] = {0, y};
        const size_t global[2] = {width, std::min<size_t>(T, height - y)};
        const size_t local[2] = {lx, ly};
        m_iLastError = api().EnqueueNDRangeKernel(queue, kernel, 2, offset, global, local, 0, nullptr, nullptr);
        if (!checkErr(m_iLastError, "clEnqueueNDRangeKernel"))
            return;
    }
}

// ---- runs ---------------------------------------------------------------------------------------------

int OpenCLManager::executeKernelDeviceBands(const char* name, unsigned int width, unsigned int height,
                                            float* source, float* destination, unsigned int bpsrc,
                                            unsigned int bpdst, MP_Params* params, int e, float progressStart,
                                            float progressRange, int progressCategory)
{
    const SOpenCLApi& cl = api();
    const int mode = MP_UI_GetCalcMode();
    cl_context context = mode == MP_CALCMODE_OCL_GPU ? m_pGpuContext : m_pCpuContext;
    cl_command_queue queue = mode == MP_CALCMODE_OCL_GPU ? m_pGpuQueue : m_pCpuQueue;
    cl_program program = mode == MP_CALCMODE_OCL_GPU ? m_pGpuProgram : m_pCpuProgram;
    // Checked before anything is allocated, so this return has nothing to release. Source and
    // destination are required because this method transfers both.
    if (!isDeviceMode(mode) || !context || !queue || !program || !source || !destination)
        return -6;
    // A band carries at least one row of surroundings on each inner side, even for a kernel that
    // asks for none.
    if (e < 1)
        e = 1;

    int result = 0;
    const uint64_t W = width;
    // Results are collected here, not in the destination. That may be the same memory as the
    // source, and later bands still have to upload unmodified source rows for their margins.
    const uint64_t resultBytes = (uint64_t)height * W * bpdst;
    auto* scratch = static_cast<unsigned char*>(MP_UpdateBuffer((size_t)resultBytes));
    if (!scratch)
        result = -1;

    // Sized for the largest band, with both margins, so the same two buffers serve all bands,
    // including the shorter first and last ones.
    const uint64_t stripeRows = 2 * (uint64_t)e + MP_KERNELSTRIPE_HEIGHT;
    cl_mem input = nullptr, output = nullptr, block = nullptr;
    cl_kernel kernel = nullptr;
    cl_int err = CL_SUCCESS;
    if (result == 0) {
        // An allocation failure on the device becomes -1 and any other error -6; the buffers below
        // follow the same rule. Once result is nonzero the remaining steps are skipped and control
        // falls through to the releases.
        input = cl.CreateBuffer(context, CL_MEM_READ_ONLY, (size_t)(bpsrc * W * stripeRows), nullptr, &err);
        if (!checkErr(err, "clCreateBuffer"))
            result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? -1 : -6;
    }
    if (result == 0) {
        // The output needs the margin rows as well, because the launches keep the stripe's row
        // numbers and the results begin at ownRowInStripe, not at row 0.
        output = cl.CreateBuffer(context, CL_MEM_WRITE_ONLY, (size_t)(bpdst * W * stripeRows), nullptr, &err);
        if (!checkErr(err, "clCreateBuffer"))
            result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? -1 : -6;
    }
    if (result == 0) {
        block = cl.CreateBuffer(context, CL_MEM_READ_ONLY, kParamsBufferBytes, nullptr, &err);
        if (!checkErr(err, "clCreateBuffer"))
            result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? -1 : -6;
    }
    if (result == 0) {
        kernel = cl.CreateKernel(program, name, &err);
        m_iLastError = err;
        if (!checkErr(err, "clCreateKernel"))
            result = -6;
    }

    if (result == 0) {
        // Each band sees its stripe's first image row through its own copy of
        // the block; the caller's block is left as it was.
        MP_Params local = *params;
        const unsigned int budget = (unsigned)MP_UI_getMaxPixelPerKernel(name, params);
        bool complete = true;
        for (const SDeviceBand& band : PlanBands(height, (unsigned)e)) {
            // Replaces whatever offset the caller's block carried. For the band at row 500 with e
            // = 10 the value is 490, so stripe row 10 stands for image row 500.
            local.y_offset = (int32_t)band.stripeFirstRow;
            const cl_uint argWidth = width, argRows = band.rowsUploaded;
            const auto* stripe = reinterpret_cast<const unsigned char*>(source) + band.stripeFirstRow * W * bpsrc;
            // The write does not block, so the driver may read the source rows and the local block
            // until the queue is finished. Neither may change before the clFinish at the end of
            // this pass.
            m_iLastError = cl.EnqueueWriteBuffer(queue, input, CL_FALSE, 0, (size_t)(band.rowsUploaded * W * bpsrc),
                                                 stripe, 0, nullptr, nullptr);
            if (!checkErr(m_iLastError, "clEnqueueWriteBuffer"))
                result = -6;
            if (result == 0) {
                m_iLastError = cl.EnqueueWriteBuffer(queue, block, CL_FALSE, 0, sizeof(MP_Params), &local, 0, nullptr,
                                                     nullptr);
                if (!checkErr(m_iLastError, "clEnqueueWriteBuffer"))
                    result = -6;
            }
            if (result == 0) {
                // The argument order 0 to 4 is the contract with the kernels: width, rows, input,
                // output, parameter block. The row count is that of the uploaded stripe, not of
                // the rows computed. Codes are combined with OR, so one failure is enough to be
                // noticed, but the number printed may mix several.
                cl_int a = cl.SetKernelArg(kernel, 0, sizeof(cl_uint), &argWidth);
                a |= cl.SetKernelArg(kernel, 1, sizeof(cl_uint), &argRows);
                a |= cl.SetKernelArg(kernel, 2, sizeof(cl_mem), &input);
                a |= cl.SetKernelArg(kernel, 3, sizeof(cl_mem), &output);
                a |= cl.SetKernelArg(kernel, 4, sizeof(cl_mem), &block);
                if (!checkErr(a, "clSetKernelArg"))
                    result = -6;
            }
            // Launches the band's own rows alone; the margins are there to be read. The -1 keeps
            // partitionLineKernel from sending messages, since progress is reported per band
            // below.
            if (result == 0 && partitionLineKernel(kernel, band.ownRowInStripe, width, band.rowsComputed, budget,
                                                   queue, -1, 0.0f, 0.0f) != 0)
                result = -6;
            // A cancelled partition also returns 0, so the request is tested again before the
            // output is fetched.
            if (result == 0 && MP_UI_GetIsCalculatingCancelRequest() != 1) {
                // Takes just the band's own rows and places them by image row: the band at 500
                // with e = 10 is read from stripe row 10 into scratch row 500. Margin rows are
                // left out, so neighbouring bands do not overwrite each other.
                m_iLastError = cl.EnqueueReadBuffer(queue, output, CL_FALSE, (size_t)(band.ownRowInStripe * W * bpdst),
                                                    (size_t)(band.rowsComputed * W * bpdst),
                                                    scratch + band.bandStart * W * bpdst, 0, nullptr, nullptr);
                if (!checkErr(m_iLastError, "clEnqueueReadBuffer"))
                    result = -6;
            }
            // Reached after errors too, because queued writes may still be reading from local and
            // source. This wait is also what allows local and the input buffer to be reused in the
            // next pass and scratch to be read after the loop.
            if (!checkErr(cl.Flush(queue), "clFlush") || !checkErr(cl.Finish(queue), "clFinish"))
                result = -6;
            const float p = (float)(band.bandStart + MP_KERNELSTRIPE_HEIGHT) * progressRange / (float)height +
                            progressStart;
            if (progressCategory >= 0)
                HDRProgressThread::AddMessage((unsigned)progressCategory, p);
            MP_UI_SetGlobalCalculationProgress(p);
            if (result != 0)
                break;
            // The run still returns 0 after a cancel; clearing complete is what holds back the
            // copy to the destination.
            if (MP_UI_GetIsCalculatingCancelRequest() == 1) {
                complete = false;
                break;
            }
        }
        // A cancelled run leaves the scratch buffer partly stale: the
        // destination (often the source itself) keeps what it held.
        if (result == 0 && complete)
            std::memcpy(destination, scratch, (size_t)resultBytes);
    }

    // Shared exit for success, failure and cancel. Handles that were not created are null and
    // skipped; the scratch buffer is not released here.
    if (kernel)
        checkErr(cl.ReleaseKernel(kernel), "clReleaseKernel");
    for (cl_mem m : {input, output, block})
        if (m)
            checkErr(cl.ReleaseMemObject(m), "clReleaseMemObject");
    return result;
}

// Runs a kernel on the whole image using two buffers that can outlive the call. With
// downloadResult false the result stays on the device and the slots swap roles, so a following
// call with uploadSource false continues from it without a transfer. A call that downloads ends
// such a chain.
int OpenCLManager::executeKernelDeviceFull(const char* name, unsigned int width, unsigned int height,
                                           float* source, float* destination, unsigned int bpsrc,
                                           unsigned int bpdst, MP_Params* params, int progressCategory,
                                           float progressStart, float progressRange, bool uploadSource,
                                           bool downloadResult)
{
    const SOpenCLApi& cl = api();
    const int mode = MP_UI_GetCalcMode();
    cl_context context = mode == MP_CALCMODE_OCL_GPU ? m_pGpuContext : m_pCpuContext;
    cl_command_queue queue = mode == MP_CALCMODE_OCL_GPU ? m_pGpuQueue : m_pCpuQueue;
    cl_program program = mode == MP_CALCMODE_OCL_GPU ? m_pGpuProgram : m_pCpuProgram;
    if (!isDeviceMode(mode) || !context || !queue || !program || !source || !destination)
        return -6;

    int result = 0;
    const uint64_t pixels = (uint64_t)width * height;
    unsigned int shape[2][3];
    // Shapes are filed by slot, not by role, to match m_uiDeviceBufferShape. The two indices must
    // be 0 and 1 in some order, or one row of this table would stay unset.
    shape[m_uiInputIndex][0] = shape[m_uiOutputIndex][0] = width;
    shape[m_uiInputIndex][1] = shape[m_uiOutputIndex][1] = height;
    shape[m_uiInputIndex][2] = bpsrc;
    shape[m_uiOutputIndex][2] = bpdst;
    // Kept buffers serve only a picture of the same width, height and pixel
    // bytes; a recreated input has to be filled from the source.
    for (int i = 0; i < 2; ++i)
        if (m_pDeviceBuffer[i] && std::memcmp(m_uiDeviceBufferShape[i], shape[i], sizeof shape[i]) != 0) {
            checkErr(cl.ReleaseMemObject(m_pDeviceBuffer[i]), "clReleaseMemObject");
            m_pDeviceBuffer[i] = nullptr;
            std::memset(m_uiDeviceBufferShape[i], 0, sizeof m_uiDeviceBufferShape[i]);
        }
    cl_int err = CL_SUCCESS;
    const unsigned in = m_uiInputIndex, out = m_uiOutputIndex;
    // With no buffer there is nothing to continue from, so the caller's choice is overridden. The
    // source must therefore be readable for width * height * bpsrc bytes even if uploadSource is
    // passed as false.
    if (!m_pDeviceBuffer[in]) {
        uploadSource = true;
        // Read and write access, because this slot may serve as the output of the next call.
        m_pDeviceBuffer[in] = cl.CreateBuffer(context, CL_MEM_READ_WRITE, (size_t)(pixels * bpsrc), nullptr, &err);
        if (!checkErr(err, "clCreateBuffer"))
            result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? -1 : -6;
        // The shape is recorded only for a buffer that exists, so an empty slot keeps a zero
        // shape.
        if (m_pDeviceBuffer[in])
            std::memcpy(m_uiDeviceBufferShape[in], shape[in], sizeof shape[in]);
    }
    if (result == 0 && !m_pDeviceBuffer[out]) {
        m_pDeviceBuffer[out] = cl.CreateBuffer(context, CL_MEM_READ_WRITE, (size_t)(pixels * bpdst), nullptr, &err);
        if (!checkErr(err, "clCreateBuffer"))
            result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? -1 : -6;
        if (m_pDeviceBuffer[out])
            std::memcpy(m_uiDeviceBufferShape[out], shape[out], sizeof shape[out]);
    }
    cl_mem block = nullptr;
    if (result == 0) {
        block = cl.CreateBuffer(context, CL_MEM_READ_ONLY, kParamsBufferBytes, nullptr, &err);
        if (!checkErr(err, "clCreateBuffer"))
            result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? -1 : -6;
    }

    cl_kernel kernel = nullptr;
    if (result == 0) {
        if (uploadSource) {
            // Does not block: source and the caller's parameter block must stay unchanged until
            // the clFinish below. The block is sent as it is here, with its y_offset untouched, as
            // the whole image is on the device.
            m_iLastError = cl.EnqueueWriteBuffer(queue, m_pDeviceBuffer[in], CL_FALSE, 0, (size_t)(pixels * bpsrc),
                                                 source, 0, nullptr, nullptr);
            if (!checkErr(m_iLastError, "clEnqueueWriteBuffer"))
                result = -6;
        }
        if (result == 0) {
            m_iLastError =
                cl.EnqueueWriteBuffer(queue, block, CL_FALSE, 0, sizeof(MP_Params), params, 0, nullptr, nullptr);
            if (!checkErr(m_iLastError, "clEnqueueWriteBuffer"))
                result = -6;
        }
        if (result == 0) {
            kernel = cl.CreateKernel(program, name, &err);
            m_iLastError = err;
            if (!checkErr(err, "clCreateKernel"))
                result = -6;
        }
        if (result == 0) {
            const cl_uint argWidth = width, argHeight = height;
            cl_int a = cl.SetKernelArg(kernel, 0, sizeof(cl_uint), &argWidth);
            a |= cl.SetKernelArg(kernel, 1, sizeof(cl_uint), &argHeight);
            a |= cl.SetKernelArg(kernel, 2, sizeof(cl_mem), &m_pDeviceBuffer[in]);
            a |= cl.SetKernelArg(kernel, 3, sizeof(cl_mem), &m_pDeviceBuffer[out]);
            a |= cl.SetKernelArg(kernel, 4, sizeof(cl_mem), &block);
            if (!checkErr(a, "clSetKernelArg"))
                result = -6;
        }
        // One partition covers all rows, so the caller's category and progress range are passed
        // straight through and advance with the launches.
        if (result == 0 &&
            partitionLineKernel(kernel, 0, width, height, (unsigned)MP_UI_getMaxPixelPerKernel(name, params), queue,
                                progressCategory, progressStart, progressRange) != 0)
            result = -6;
        // After a cancel the destination is left as it was and the method returns 0.
        if (result == 0 && MP_UI_GetIsCalculatingCancelRequest() != 1 && downloadResult) {
            m_iLastError = cl.EnqueueReadBuffer(queue, m_pDeviceBuffer[out], CL_FALSE, 0, (size_t)(pixels * bpdst),
                                                destination, 0, nullptr, nullptr);
            if (!checkErr(m_iLastError, "clEnqueueReadBuffer"))
                result = -6;
        }
        // Runs even if a step above failed, so no transfer still uses host memory when the method
        // returns and the kernel and buffers can be released.
        if (!checkErr(cl.Flush(queue), "clFlush") || !checkErr(cl.Finish(queue), "clFinish"))
            result = -6;
        if (kernel)
            checkErr(cl.ReleaseKernel(kernel), "clReleaseKernel");
    }

    // A failed run keeps nothing on the device: the CPU recomputes from the
    // host pictures.
    if (downloadResult || result != 0) {
        releaseDeviceBuffers();
    } else {
        // With input 0 and output 1, the next call reads slot 1 and writes slot 0. That works
        // without a new upload if its width, height and bpsrc equal this call's width, height and
        // bpdst; otherwise the shape test discards the buffer.
        m_uiInputIndex = 1 - m_uiInputIndex;
        m_uiOutputIndex = 1 - m_uiOutputIndex;
    }
    // The parameter block belongs to this one call and is released on both paths, whether or not
    // the picture buffers are kept.
    if (block)
        checkErr(cl.ReleaseMemObject(block), "clReleaseMemObject");
    return result;
}
