// The engine's one entry for running an effect kernel by its name on the CPU.
#pragma once

#include "core/MP_calc.h"

// Stores category, progressStart and progressDelta into _category,
// _progressstart and _progressdelta (always, first), then runs the driver of
// the kernel table entry whose name equals the whole given name with the
// other arguments unchanged. Returns -2 when source, destination or params is
// null (no driver runs), the driver's result (0, or -1 when it could not
// allocate), or 0 when no entry has a driver of that name - an unknown, empty,
// truncated or null name, or a kernel whose driver is not built in; the
// destination is then left as it was.
int MP_UI_executeKernel(const char* name, unsigned int width, unsigned int height, unsigned short* source,
                        unsigned short* destination, unsigned int sourceBytesPerPixel,
                        unsigned int destinationBytesPerPixel, MP_Params* params, int category,
                        float progressStart, float progressDelta);

// How many times a kernel that is not re-entrant started while a kernel ran
// on another thread (debug builds stop at the first).
long MP_KernelRunOverlaps();

// ---- the kernel table ---------------------------------------------------------------
// Number of kernel names the dispatcher knows (with or without a driver).
int MP_KernelTableSize();
// Name of entry index in table order, or null when out of range.
const char* MP_KernelTableName(int index);
// Index of the entry whose name equals the whole given name, or -1.
int MP_KernelTableIndex(const char* name);
// The driver that runs for the name (null: unknown name or no driver yet).
MP_KernelDriver MP_KernelTableDriver(const char* name);

// Tests only: makes `driver` run for the table entry `name` in place of the
// built-in one (null restores the built-in one). Returns the previous
// override, or null. Unknown names are ignored. Not thread-safe.
MP_KernelDriver MP_OverrideKernelDriverForTest(const char* name, MP_KernelDriver driver);
