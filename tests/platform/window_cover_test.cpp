#include "platform/x11/window_cover.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

TEST(WindowCoverTest, aPartIsCoveredOnlyWhenWindowsAboveLeaveNoPixelOfIt)
{
    const QRect part(100, 100, 200, 100);
    struct Case
    {
        std::vector<QRect> above;
        bool covered;
    } cases[] = {
        {{}, false},
        {{QRect(0, 0, 1000, 1000)}, true},
        {{QRect(100, 100, 200, 100)}, true},
        // One pixel column left at the right.
        {{QRect(100, 100, 199, 100)}, false},
        // Two windows that cover it together, and two that leave a strip between them.
        {{QRect(90, 90, 120, 120), QRect(200, 90, 120, 120)}, true},
        {{QRect(90, 90, 100, 120), QRect(200, 90, 120, 120)}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowCover::covered(part, c.above), c.covered);
}

TEST(WindowCoverTest, onlyWindowsStackedAboveAndShownHideAWidget)
{
    QWidget below, above, beside;
    below.setGeometry(100, 100, 300, 200);
    above.setGeometry(50, 50, 500, 400);
    beside.setGeometry(700, 100, 100, 100);
    for (QWidget *w : {&below, &above, &beside})
        w->show();
    QWidget *child = new QWidget(&below);
    child->setGeometry(10, 10, 50, 50);
    child->show();
    QApplication::processEvents();

    EXPECT_TRUE(WindowCover({&below, &above, &beside}).hides(&below));
    EXPECT_TRUE(WindowCover({&below, &above, &beside}).hides(child));
    EXPECT_FALSE(WindowCover({&above, &below, &beside}).hides(&below));
    EXPECT_FALSE(WindowCover({&below, &above}).hides(&beside));
    // A window the window manager does not stack is not known to be under anything.
    EXPECT_FALSE(WindowCover({&above}).hides(&below));
    above.hide();
    EXPECT_FALSE(WindowCover({&below, &above, &beside}).hides(&below));
}

} // namespace
