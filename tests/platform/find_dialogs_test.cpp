/*
 * Drives the find and replace dialogs through ModelessFindDialogService and checks which requests
 * come back. SetUp registers callbacks that append each request to a list or raise a counter; the
 * tests open dialogs and click buttons, then read those records. The checks follow each click
 * directly, so a request has to arrive before click() returns. The callbacks are tied to a
 * receiver object apart from the owner window, so a test can end the one while the other stays.
 */
#include "platform/dialogs/find_dialog.h"
#include "platform/dialogs/modeless_find_dialog_service.h"
#include "platform/dialogs/replace_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Dialog = FindDialogService::Dialog;

// The real dialogs on an owner window, with every request written down.
class FindDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FindDialogService::Requests requests;
        requests.findNext = [this](Dialog from, const SearchOptions &options) {
            found.push_back({from, options});
        };
        requests.replace = [this](const QString &text) { replaced << text; };
        requests.replaceAll = [this](const SearchOptions &options, const QString &text) {
            replacedAll.push_back({options, text});
        };
        requests.closed = [this] { ++closed; };
        // Moving hands the callbacks over, so requests must not be used after this call.
        dialogs.attach(&owner, receiver.get(), std::move(requests));
    }

    // One find-next request, with a copy of the options as they were at the click; later edits in
    // the dialog do not alter the record.
    struct Found
    {
        Dialog from;
        SearchOptions options;
    };
    struct ReplacedAll
    {
        SearchOptions options;
        QString text;
    };

    QWidget owner;
    // Held by pointer so that a test can destroy it early with reset(). The owner is declared
    // before it and before the service, so it is destroyed after both.
    std::unique_ptr<QObject> receiver = std::make_unique<QObject>();
    ModelessFindDialogService dialogs;
    std::vector<Found> found;
    QStringList replaced;
    std::vector<ReplacedAll> replacedAll;
    int closed = 0;
};

TEST_F(FindDialogsTest, theyBelongToTheOwnerAndOnlyOneIsOnTheScreen)
{
    FindDialog *find = dialogs.findDialog();
    ReplaceDialog *replace = dialogs.replaceDialog();
    // A QObject deletes its children, so the dialogs end with the owner at the latest.
    EXPECT_EQ(find->parent(), &owner);
    EXPECT_EQ(replace->parent(), &owner);
    dialogs.open(Dialog::Find);
    EXPECT_TRUE(find->isVisible());
    EXPECT_FALSE(find->isModal());
    EXPECT_FALSE(replace->isVisible());
    dialogs.open(Dialog::Replace);
    EXPECT_TRUE(replace->isVisible());
    EXPECT_FALSE(find->isVisible());
    // Hidden by the other, not closed by the person.
    EXPECT_EQ(closed, 0);
}

TEST_F(FindDialogsTest, aboveTheyStayOnTopAndTheOneOnTheScreenStaysWhereItIs)
{
    FindDialog *find = dialogs.findDialog();
    ReplaceDialog *replace = dialogs.replaceDialog();
    dialogs.open(Dialog::Find);
    find->move(120, 90);
    // Read back after move() instead of assuming 120, 90, since a window system may place the
    // window elsewhere.
    const QPoint at = find->pos();
    // Qt hides a visible widget when its window flags change. Being visible afterwards shows that
    // the dialog was shown again, and the same position that it did not jump.
    dialogs.setStacking(FindDialogService::Stacking::Above);
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(find->pos(), at);
    EXPECT_TRUE(find->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Replace was hidden when the stacking was set, so the setting has to reach a dialog that is
    // opened later as well.
    dialogs.open(Dialog::Replace);
    EXPECT_TRUE(replace->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    dialogs.setStacking(FindDialogService::Stacking::Ordinary);
    EXPECT_TRUE(replace->isVisible());
    EXPECT_FALSE(replace->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(find->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Hidden for the flag, not closed by the person.
    EXPECT_EQ(closed, 0);
}

TEST_F(FindDialogsTest, openingAgainSelectsTheTextToFindForTypingOver)
{
    dialogs.open(Dialog::Find);
    QLineEdit *edit = dialogs.findDialog()->findEdit();
    edit->setText(QStringLiteral("earlier"));
    // Without this, a selection left from before could satisfy the check below even if the second
    // open() selected nothing.
    edit->deselect();
    dialogs.open(Dialog::Find);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("earlier"));
}

TEST_F(FindDialogsTest, theButtonsAskWithWhatTheDialogHoldsAndItStaysOpen)
{
    dialogs.open(Dialog::Find);
    FindDialog *find = dialogs.findDialog();
    QTest::keyClicks(find->findEdit(), QStringLiteral("gamma"));
    find->matchCaseBox()->setChecked(true);
    find->upButton()->setChecked(true);
    find->findNextButton()->click();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].from, Dialog::Find);
    EXPECT_EQ(found[0].options.findText, QStringLiteral("gamma"));
    EXPECT_EQ(found[0].options.direction, SearchOptions::Direction::Up);
    EXPECT_EQ(found[0].options.matchCase, SearchOptions::Case::Match);
    EXPECT_TRUE(find->isVisible());

    dialogs.open(Dialog::Replace);
    ReplaceDialog *replace = dialogs.replaceDialog();
    replace->findEdit()->setText(QStringLiteral("red"));
    replace->replaceEdit()->setText(QStringLiteral("green"));
    replace->findNextButton()->click();
    replace->replaceButton()->click();
    replace->replaceAllButton()->click();
    // The first entry came from the Find dialog earlier in this test, so the new request is at
    // index 1.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].from, Dialog::Replace);
    EXPECT_EQ(replaced, QStringList{QStringLiteral("green")});
    ASSERT_EQ(replacedAll.size(), 1u);
    EXPECT_EQ(replacedAll[0].options.findText, QStringLiteral("red"));
    EXPECT_EQ(replacedAll[0].text, QStringLiteral("green"));
    EXPECT_TRUE(replace->isVisible());
}

TEST_F(FindDialogsTest, requestsStopWithTheirReceiver)
{
    dialogs.open(Dialog::Find);
    FindDialog *find = dialogs.findDialog();
    find->findEdit()->setText(QStringLiteral("gone"));
    // As the commands go before the window that owns the dialogs.
    receiver.reset();
    // With the receiver alive, these two clicks would add one entry to found and raise closed to
    // 1.
    find->findNextButton()->click();
    find->cancelButton()->click();
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(closed, 0);
}

TEST_F(FindDialogsTest, cancelClosesTheDialogAndSaysSo)
{
    for (Dialog which : {Dialog::Find, Dialog::Replace}) {
        dialogs.open(which);
        QPushButton *cancel = which == Dialog::Find ? dialogs.findDialog()->cancelButton()
                                                    : dialogs.replaceDialog()->cancelButton();
        cancel->click();
        // window() leads from the button to the dialog it sits in, so one check serves both
        // dialogs.
        EXPECT_FALSE(cancel->window()->isVisible());
    }
    // One report for each dialog. Find is already closed when Replace opens, so the switch adds
    // none.
    EXPECT_EQ(closed, 2);
}

} // namespace
