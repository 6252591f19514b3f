#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Results must not depend on the machine: a fixed locale and the offscreen platform.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    qputenv("LC_ALL", QByteArrayLiteral("C.UTF-8"));
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
