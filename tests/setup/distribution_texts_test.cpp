/*
 * Holds the shipped texts against the program: the contacts in VENDINFO.DIZ against those of the
 * about box, and the removal section of READ_ME.1ST against a list of places. Both tests read
 * through distributionText(), which records a failure and gives an empty text if the file cannot
 * be opened.
 */
#include "setup/about_box.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString distributionText(const char *name)
{
    QFile f(QStringLiteral(HN_SOURCE_DIR "/dist/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

// Every address, web site and telephone number a text gives.
QStringList contactsIn(const QString &text)
{
    // The closing \w and \d keep a full stop or blank after an address or number out of the match;
    // a web site runs to the next white space.
    static const QRegularExpression contact(
        QStringLiteral(R"([\w.+-]+@[\w.-]+\w|https?://\S+|\+[\d ]*\d)"));
    QStringList found;
    for (auto it = contact.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

TEST(DistributionTextsTest, theVendorInformationGivesTheAboutBoxsContacts)
{
    const QStringList about = AboutBox::contactValues.split(u'\n');
    ASSERT_EQ(about.size(), 3);
    EXPECT_EQ(contactsIn(distributionText("VENDINFO.DIZ")).join(u'\n').toStdString(),
              about.join(u'\n').toStdString());
}

// A person who removes the program by the text leaves nothing of it behind.
TEST(DistributionTextsTest, removingTheProgramNamesEveryPlaceItWritesTo)
{
    const QString text = distributionText("READ_ME.1ST");
    const qsizetype from = text.indexOf(QLatin1String("Removing the program\n"));
    ASSERT_GE(from, 0);
    // A place named only before this heading does not count.
    const QString removing = text.mid(from);
    for (const char *place :
         {"~/.local/share/applications/harlix-harlix-notes-95-*.desktop",
          "~/.local/share/desktop-directories/harlix-harlix-notes-95.directory",
          "~/.config/menus/*applications-merged/harlix-harlix-notes-95.menu",
          "~/.config/Harlix/Notes.conf", "~/.local/state/Harlix/Notes/recovery/"})
        EXPECT_TRUE(removing.contains(QLatin1String(place))) << place;
}

} // namespace
