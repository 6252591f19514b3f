#include "desktop_fixture.h"

#include <QFile>

// Notes on desktops other than one plain monitor: two monitors side by side, a monitor that is
// gone since the notes were put on it, and a scale factor.
namespace {

const QString mainTitle = QStringLiteral("^Harlix Notes 95$");

QByteArray field(int v)
{
    return QString::number(v).rightJustified(4).toLatin1();
}

QByteArray noteAt(const QString &text, const QRect &r)
{
    return text.toUtf8() + "\n{*" + field(r.x()) + field(r.y()) + field(r.width()) +
           field(r.height()) + "0199703051407190001010101000000001*}\n";
}

QRect storedBounds(const QByteArray &file)
{
    const qsizetype t = file.lastIndexOf("{*");
    if (t < 0)
        return {};
    auto number = [&](int i) { return file.mid(t + 2 + 4 * i, 4).trimmed().toInt(); };
    return {number(0), number(1), number(2), number(3)};
}

class Monitors : public DesktopFixture
{
protected:
    void writeNotes(const QList<QRect> &places)
    {
        writeSettings({"HideFlashScreen=1"});
        for (int n = 1; n <= places.size(); ++n) {
            QFile f(programDir + QStringLiteral("/%1.HQN").arg(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(noteAt(QStringLiteral("Note %1").arg(n), places[n - 1]));
        }
    }

    QString framedNote(int n)
    {
        const QString id = waitForWindow(QStringLiteral("^Note %1$").arg(n));
        if (!id.isEmpty())
            waitFor([&] { return !frameExtents(id).isNull(); });
        return id;
    }

    void exitProgram()
    {
        activate(window(mainTitle));
        key("alt+f");
        key("x");
        ASSERT_TRUE(waitForExit());
    }
};

class OneMonitorLeft : public Monitors
{
protected:
    void SetUp() override
    {
        desktopSetup.monitors = {{1280, 1024}};
        Monitors::SetUp();
    }
};

TEST_F(OneMonitorLeft, aNoteWhoseMonitorIsGoneComesUpWholeAndKeepsItsPlaceUntilItIsMoved)
{
    const QRect gone(1700, 300, 300, 200);
    writeNotes({gone});
    startProgram();
    const QString id = framedNote(1);
    ASSERT_FALSE(id.isEmpty());
    const QRect screen(0, 0, 1280, 1024);
    EXPECT_TRUE(waitFor([&] { return screen.contains(outerRect(id)); }))
        << outerRect(id).x() << "," << outerRect(id).y();
    EXPECT_EQ(outerRect(id).size(), gone.size());
    screenshot("monitor_gone");
    // Looked at and typed in, but not moved.
    activate(id);
    key("ctrl+End");
    type("!");
    ASSERT_TRUE(waitFor([&] { return shown("^Note 1!$"); }));
    exitProgram();
    EXPECT_EQ(storedBounds(noteFile("1.HQN")), gone);
}

class TwoMonitors : public Monitors
{
protected:
    void SetUp() override
    {
        desktopSetup.monitors = {{1280, 1024}, {1280, 1024}};
        Monitors::SetUp();
    }

    void fromMainWindow(const char *letter)
    {
        activate(window(mainTitle));
        key("alt+f");
        key(letter);
    }
};

TEST_F(TwoMonitors, aNoteOnTheSecondMonitorComesUpThereWholeAndStaysThroughHideAndShow)
{
    // The second on the second monitor, the third across the edge between the two.
    const QList<QRect> places = {
        {100, 100, 300, 200}, {1700, 300, 300, 200}, {1100, 600, 400, 200}};
    writeNotes(places);
    startProgram();
    for (int round = 0; round < 2; ++round) {
        for (int n = 1; n <= places.size(); ++n) {
            const QString id = framedNote(n);
            ASSERT_FALSE(id.isEmpty()) << n;
            EXPECT_TRUE(waitFor([&] { return outerRect(id) == places[n - 1]; }))
                << round << " " << n << ": " << outerRect(id).x() << "," << outerRect(id).y() << " "
                << outerRect(id).width() << "x" << outerRect(id).height();
        }
        if (round == 0) {
            screenshot("two_monitors");
            fromMainWindow("h");
            ASSERT_TRUE(waitFor([&] { return !shown("^Note 2$"); }));
            fromMainWindow("s");
        }
    }
    exitProgram();
    for (int n = 1; n <= places.size(); ++n)
        EXPECT_EQ(storedBounds(noteFile(QStringLiteral("%1.HQN").arg(n))), places[n - 1]) << n;
}

// Twice the pixels, as a person asks for them: a scale factor for the program, or the desktop's
// dpi, which Qt takes for the screen's scale.
class ScaledBy2 : public Monitors, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        desktopSetup.monitors = {{1280, 1024}};
        if (GetParam() == std::string("QT_SCALE_FACTOR"))
            desktopSetup.scaleFactor = QStringLiteral("2");
        else
            desktopSetup.resources = QStringLiteral("Xft.dpi: 192\n");
        Monitors::SetUp();
    }
};

INSTANTIATE_TEST_SUITE_P(Ways, ScaledBy2, ::testing::Values("QT_SCALE_FACTOR", "Xft_dpi"),
                         [](const ::testing::TestParamInfo<const char *> &param) {
                             return std::string(param.param);
                         });

// The places in a note's trailer are the program's own pixels, which a scale factor or a higher dpi
// makes larger on the screen: one file shows the same on every screen.
TEST_P(ScaledBy2, notesAreWhereTheyWerePutInTheProgramsPixelsAndWhollyOnTheScreen)
{
    // The last two lie beyond a screen of 640 x 512 such pixels.
    const QList<QRect> places = {{100, 80, 200, 150}, {700, 500, 300, 200}, {950, 780, 250, 200}};
    writeNotes(places);
    startProgram();
    const QRect screen(0, 0, 1280, 1024);
    for (int n = 1; n <= places.size(); ++n) {
        const QString id = framedNote(n);
        ASSERT_FALSE(id.isEmpty()) << n;
        EXPECT_TRUE(waitFor([&] { return screen.contains(outerRect(id)); }))
            << n << ": " << outerRect(id).x() << "," << outerRect(id).y() << " "
            << outerRect(id).width() << "x" << outerRect(id).height();
    }
    // The frame is the window manager's, in the screen's pixels: the inside takes up the rest,
    // so each edge is off by at most half a pixel of the frame.
    const QRect first = outerRect(framedNote(1));
    const QRect wanted(200, 160, 400, 300);
    for (int d : {first.left() - wanted.left(), first.top() - wanted.top(),
                  first.right() - wanted.right(), first.bottom() - wanted.bottom()})
        EXPECT_LE(std::abs(d), 1) << first.x() << "," << first.y() << " " << first.width() << "x"
                                  << first.height();
    screenshot(QStringLiteral("scaled_by_2_") + QLatin1String(GetParam()));
    exitProgram();
    for (int n = 1; n <= places.size(); ++n)
        EXPECT_EQ(storedBounds(noteFile(QStringLiteral("%1.HQN").arg(n))), places[n - 1]) << n;
}

} // namespace
