#include "SePa_Exceptions.h"

const char* CSePa_ExceptionMasksNotAvailable::what() const noexcept { return "System error: Masks are not available."; }

const char* CSePa_ExceptionImagesNotAvailable::what() const noexcept
{
    return "System error: Images are not available.";
}
