/*
 * Holds the one installed host pointer and hands out a shared do-nothing host whenever no instance
 * is installed.
 */
#include "hdrimagepreviewhost.h"

namespace {
IImagePreviewHost* s_pHost = nullptr;
}

namespace ImagePreviewHost {

IImagePreviewHost& Get()
{
    static IImagePreviewHost neutral;
    return s_pHost ? *s_pHost : neutral;
}

IImagePreviewHost* Set(IImagePreviewHost* host)
{
    IImagePreviewHost* previous = s_pHost;
    s_pHost = host;
    return previous;
}

}  // namespace ImagePreviewHost
