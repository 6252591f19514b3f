/*
 * Feeds descriptions of a desktop session to SessionPlatform::choose and checks the platform it
 * picks and whether it gives a reason. The sessions are plain values in a table, so the result
 * doesn't depend on the desktop the tests run under.
 */
#include "platform/desktop/session_platform.h"

#include <gtest/gtest.h>

namespace {

struct SessionRow
{
    // GoogleTest finds this by argument lookup and prints the row's name on failure instead of its
    // raw bytes.
    friend void PrintTo(const SessionRow &row, std::ostream *os) { *os << row.name; }
    const char *name;
    SessionPlatform::Session session;
    QByteArray platform;
    // Whether a reason is expected; in the rows below that goes with a platform being named.
    bool explains;
};

class SessionPlatformTest : public ::testing::TestWithParam<SessionRow>
{
};

TEST_P(SessionPlatformTest, aWaylandSessionRunsThroughXwaylandWhenItCanAndSaysWhy)
{
    const SessionRow &row = GetParam();
    const SessionPlatform::Choice choice = SessionPlatform::choose(row.session);
    EXPECT_EQ(choice.platform, row.platform);
    // Checked both ways: a reason that is missing fails, and so does one given where nothing was
    // chosen.
    EXPECT_EQ(!choice.why.isEmpty(), row.explains);
    if (row.explains) {
        EXPECT_FALSE(choice.why.contains(QLatin1Char('\n')));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionPlatformTest,
    ::testing::Values(
        SessionRow{"x11", {"x11", "", ":0", ""}, "", false},
        SessionRow{"waylandWithXwayland", {"wayland", "wayland-0", ":0", ""}, "xcb", true},
        // A compositor started by hand names no session type.
        SessionRow{"waylandDisplayOnly", {"", "wayland-1", ":1", ""}, "xcb", true},
        SessionRow{"waylandWithoutX", {"wayland", "wayland-0", "", ""}, "wayland", true},
        SessionRow{"theirOwnChoice", {"wayland", "wayland-0", ":0", "wayland"}, "", false},
        SessionRow{"noDesktop", {"tty", "", "", ""}, "", false}),
    [](const ::testing::TestParamInfo<SessionRow> &p) { return p.param.name; });

} // namespace
