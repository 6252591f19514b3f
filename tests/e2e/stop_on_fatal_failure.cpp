#include <gtest/gtest.h>

namespace {

// A test of the real program drives it through helpers, and an ASSERT in a helper leaves only
// the helper: the test would go on typing into whatever window has the keyboard and report what
// that did to other notes, far from the fault. So a fatal failure ends the whole test, as it
// would in the test's own body; the test's objects (the program, its desktop) still end in order.
class StopOnFatalFailure : public ::testing::EmptyTestEventListener
{
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (result.fatally_failed())
            throw ::testing::AssertionException(result);
    }
};

// Last in the list, after the printer has shown the failure.
const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StopOnFatalFailure);
    return true;
}();

} // namespace
