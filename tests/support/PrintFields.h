// Readable parameters of parameterised tests: a case prints its fields (each
// as the test framework prints it) instead of its bytes, so that a failing
// case names itself.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

template <class... T>
void printFields(std::ostream* os, const T&... fields)
{
    const char* separator = "";
    *os << "{";
    ((*os << separator << ::testing::PrintToString(fields), separator = ", "), ...);
    *os << "}";
}
