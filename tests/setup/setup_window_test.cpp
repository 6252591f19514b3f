#include "setup/setup_window.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The picture as painted at a size of the screen's: the colours at points where the design puts
// them, so that a shift or a lost layer shows.
TEST(SetupWindowTest, paintsTheTitlePictureAndKeepsTheVersionLineAtTheBottomRight)
{
    SetupWindow w(QStringLiteral("Harlix Notes 95"), QStringLiteral("2.16"));
    w.resize(800, 600);
    const QImage picture = w.grab().toImage();

    QLabel *version = w.versionLine();
    EXPECT_EQ(version->text(), QStringLiteral("Harlix Notes 95 - Version 2.16"));
    EXPECT_TRUE(version->isVisibleTo(&w));
    EXPECT_EQ(version->geometry().right() + 1, 800 - 20);
    EXPECT_EQ(version->geometry().bottom() + 1, 600 - 7);

    const int top = version->y();
    EXPECT_EQ(picture.pixelColor(400, top - 5), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(400, top - 2), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(400, top - 8), QColor(128, 128, 128));
    // The rules stop short of the right edge: the white one a pixel before the black one.
    EXPECT_EQ(picture.pixelColor(800 - 19, top - 2), QColor(128, 128, 128));

    if (!SetupWindow::arialInstalled()) {
        for (QLabel *l : w.titleLabels())
            EXPECT_FALSE(l->isVisibleTo(&w));
        EXPECT_EQ(picture.pixelColor(50, 150), QColor(128, 128, 128));
        GTEST_SKIP() << "no font with Arial's measures: the title lines are hidden";
    }
    EXPECT_EQ(w.titleLabels()[0]->text(), QStringLiteral("H "));
    EXPECT_EQ(w.titleLabels()[2]->text(), QStringLiteral("Harlix Notes 95 "));
    // The stem of the red letter, and its black shadow showing below it.
    EXPECT_EQ(picture.pixelColor(50, 150), QColor(Qt::red));
    const QRect red = w.titleLabels()[1]->geometry();
    EXPECT_EQ(w.titleLabels()[0]->geometry(), red.translated(3, 4));
    EXPECT_EQ(red.topLeft(), QPoint(15, -32));
    EXPECT_NEAR(QFontMetrics(w.titleLabels()[1]->font()).height(), 325, 2);
    EXPECT_NEAR(QFontMetrics(w.titleLabels()[2]->font()).height(), 41, 1);
    EXPECT_EQ(w.titleLabels()[9]->palette().color(QPalette::WindowText), QColor(0, 128, 128));
}

} // namespace
