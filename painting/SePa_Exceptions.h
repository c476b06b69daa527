// The selective painter's exceptions: thrown by value inside its model and
// caught as std::exception at the window's entry points, which show what().
#pragma once

#include <exception>

#include "QZ_Global.h"  // Helper::CExceptionInvalidParameter

class CSePa_ExceptionMasksNotAvailable : public std::exception {
public:
    const char* what() const noexcept override;
};

class CSePa_ExceptionImagesNotAvailable : public std::exception {
public:
    const char* what() const noexcept override;
};
