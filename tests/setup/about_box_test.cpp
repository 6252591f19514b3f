/*
 * Checks the about box in its two uses: as a modal dialog that a key or its button closes, and as
 * the flash screen that QtAboutScreen shows and takes down. The layout is compared in exact
 * pixels. The modal tests go through runModally(), which acts on the box from inside its own event
 * loop.
 */
#include "setup/about_box.h"
#include "setup/qt_about_screen.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString title = QStringLiteral("Harlix Notes 95");

QLabel *label(const QWidget &box, const char *name)
{
    return box.findChild<QLabel *>(QLatin1String(name));
}

TEST(AboutBoxTest, isBuiltAtItsSizesWithTheTitleLineAndTheContactColumns)
{
    AboutBox box(title);
    EXPECT_EQ(box.size(), QSize(380, 247));
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(label(box, "lblTitle")->text(), QStringLiteral("Harlix Notes 95 - Version 2.16"));
    EXPECT_EQ(label(box, "lblTitle")->geometry(), QRect(-1, 69, 381, 72));
    EXPECT_EQ(label(box, "lblContactCaptions")->text(),
              QStringLiteral("E-Mail :\nWorld Wide Web :\nPhone :"));
    EXPECT_EQ(label(box, "lblContactCaptions")->geometry(), QRect(0, 126, 154, 71));
    // Two line breaks make three lines, one beside each of the three captions.
    EXPECT_EQ(label(box, "lblContactValues")->text().count(QLatin1Char('\n')), 2);
    EXPECT_EQ(label(box, "lblContactValues")->geometry(), QRect(159, 126, 221, 71));
    EXPECT_EQ(label(box, "imgHarlix")->geometry(), QRect(17, 15, 185, 52));
    EXPECT_EQ(label(box, "imgHarlix")->pixmap().size(), QSize(185, 52));
    // Both bevels stay in sight after the cut: the white area ends inside them.
    EXPECT_EQ(label(box, "lblWhite")->geometry(), QRect(8, 8, 364, 231));
    EXPECT_EQ(box.btnClose()->geometry(), QRect(312, 16, 48, 25));
    EXPECT_EQ(box.btnClose()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(box.btnClose()->isDefault());
}

// The box runs modally; the person acts on it once it is up.
void runModally(AboutBox &box, const std::function<void()> &act)
{
    bool acted = false;
    // The timer cannot fire before exec() below runs the event loop, so act() meets a box that is
    // already modal.
    QTimer::singleShot(0, &box, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        act();
        acted = true;
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If act() does not close the box, it is rejected after 10 seconds; exec() then does not
    // return Accepted, and the test fails instead of hanging.
    QObject::connect(&watchdog, &QTimer::timeout, &box, &QDialog::reject);
    watchdog.start(10000);
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    EXPECT_TRUE(acted);
}

TEST(AboutBoxTest, closesWithEnterAndWithItsOkButton)
{
    {
        AboutBox box(title);
        runModally(box, [&] { QTest::keyClick(&box, Qt::Key_Return); });
    }
    {
        AboutBox box(title);
        runModally(box, [&] { QTest::mouseClick(box.btnClose(), Qt::LeftButton); });
    }
}

TEST(AboutBoxTest, theFlashScreenIsTheSameWindowWithoutItsButtonUntilItIsClosed)
{
    QtAboutScreen screen(title);
    screen.showFlash();
    // A QPointer turns null when its object is destroyed, so the check after closeFlash() shows
    // that the box is deleted at once and not merely hidden.
    QPointer<AboutBox> flash = screen.flash();
    ASSERT_TRUE(flash);
    EXPECT_TRUE(flash->isVisible());
    EXPECT_TRUE(flash->windowHandle()->isExposed());
    EXPECT_FALSE(flash->btnClose()->isVisible());
    EXPECT_TRUE(flash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(label(*flash, "lblTitle")->text(), QStringLiteral("Harlix Notes 95 - Version 2.16"));
    screen.closeFlash();
    EXPECT_FALSE(flash);
    screen.closeFlash(); // closing twice does nothing
}

} // namespace
