/*
 * Checks that the icon offers its own picture, with an alpha channel, for each listed size.
 */
#include "shell/startup/desktop_identity.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

TEST(DesktopIdentityTest, theIconIsDrawnAtEveryThemeSizeWithoutScaling)
{
    const QIcon icon = DesktopIdentity::icon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        const QPixmap picture = icon.pixmap(QSize(size, size));
        EXPECT_EQ(picture.size(), QSize(size, size));
        EXPECT_TRUE(picture.hasAlphaChannel());
        // The escape ends before P, which is no hex digit, leaving the first four bytes of the PNG
        // signature.
        EXPECT_TRUE(DesktopIdentity::pictures().value(size).startsWith("\x89PNG"));
    }
}

} // namespace
