// A test process whose every test was skipped (no test server on the machine, a check that cannot
// run as root) exits 77, which CTest shows as skipped: a suite runs as one process, and a plain
// success would report tests that never ran as passed. A failure, or one test that passed, keeps
// GoogleTest's own exit code.
//
// Built into each test program itself, as ProcessHome.cpp is: nothing refers to it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{

class AllSkippedExit : public testing::EmptyTestEventListener
{
    void OnTestProgramEnd(const testing::UnitTest& run) override
    {
        // Skipped tests do not count as successful ones.
        if (run.skipped_test_count() > 0 && run.successful_test_count() == 0 && run.failed_test_count() == 0)
        {
            std::fflush(nullptr);
            // exit, not _Exit: the process's own folders (ProcessHome.cpp) are still removed.
            std::exit(77);
        }
    }
};

const bool installed = []
{
    testing::UnitTest::GetInstance()->listeners().Append(new AllSkippedExit);
    return true;
}();

} // namespace
