// Checks of what a process holds when the program has just loaded. A test
// binary runs many tests in one process, and an earlier test may already have
// built a table or started a subsystem; these checks run in a fresh start of
// the binary instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Runs check in a fresh start of this test binary that runs only the current
// test up to this point (its fixture's SetUp included), so it sees the state
// at program load. The check returns what is wrong, empty when nothing is;
// the text appears in the failure message.
template <class Check>
void expectAtProgramLoad(Check check)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string wrong = check();
            std::fputs(wrong.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(wrong.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
