/*
 * Points libcanberra at a driver that does not exist and checks that both beeps then reach the
 * fallback callback.
 */
#include "platform/sound/system_sound.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

TEST(SystemSoundTest, withoutASoundServerEveryBeepIsTheBell)
{
    qputenv("CANBERRA_DRIVER", "no-such-server");
    int bells = 0;
    {
        SystemSound sound([&] { ++bells; });
        sound.beep();
        sound.beep();
    }
    qunsetenv("CANBERRA_DRIVER");
    EXPECT_EQ(bells, 2);
}

} // namespace
