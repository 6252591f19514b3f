#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

class QAbstractTextDocumentLayout;

// Qt lays a long text out lazily: as far as it shows at once, the rest in steps from a timer of
// each document's layout, every step twice the one before. With many texts shown at the same
// moment those timers fall due together and run back to back, and keys typed meanwhile wait for
// all of them. This takes the steps over for every text of the application: one document at a
// time, in the order their first steps fell due, as many steps as fit in a few milliseconds
// before the event loop gets its turn again. What a text needs at once (painting, the cursor, an
// edit) is still laid out on demand, as before.
//
// A text nobody can see waits: one whose scroll bar other windows cover is laid out to the end
// only once it shows again, since the bar tells nobody anything meanwhile. Who sees what is asked
// of the reviewer set with setReview(), again after windows showed more of themselves, moved,
// came, went or took the focus, and after a scroll bar came; never on a timer, and the waiting
// texts' own timers are put off, so that an idle program with covered notes stays asleep.
class BackgroundLayout : public QObject
{
    Q_OBJECT
public:
    // Whether the text of a layout is out of everyone's sight; made once per review, so that
    // it can look at the screen once for all the texts.
    using Hidden = std::function<bool(const QAbstractTextDocumentLayout *)>;
    using Review = std::function<Hidden()>;

    // Once per application, from its thread; later calls do nothing.
    static void install();
    // True while some text waits for the rest of its layout.
    static bool pending();
    // True while some text that is not out of sight waits for the rest of its layout.
    static bool busy();
    // Without a reviewer every text is laid out to the end.
    static void setReview(Review review);

    static constexpr int sliceMs = 4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit BackgroundLayout(QObject *parent);
    static bool isLazyStep(QObject *layout, int timerId);
    void runSlice();
    void review();
    void reviewSoon();

    struct Text
    {
        QPointer<QAbstractTextDocumentLayout> layout;
        int timerId = 0;
        bool hidden = false;
    };
    std::deque<Text> m_queue;
    QTimer m_slice;
    // Windows that move, come or go let a review follow soon, once for all of them.
    QTimer m_reviewSoon;
    Review m_review;
    bool m_reviewDue = false;
    bool m_stepping = false;
};
