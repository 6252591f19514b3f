#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>

class QAbstractTextDocumentLayout;

// Qt lays a long text out lazily: as far as it shows at once, the rest in steps from a timer of
// each document's layout, every step twice the one before. With many texts shown at the same
// moment those timers fall due together and run back to back, and keys typed meanwhile wait for
// all of them. This takes the steps over for every text of the application: one document at a
// time, in the order their first steps fell due, as many steps as fit in a few milliseconds
// before the event loop gets its turn again. What a text needs at once (painting, the cursor, an
// edit) is still laid out on demand, as before.
class BackgroundLayout : public QObject
{
    Q_OBJECT
public:
    // Once per application, from its thread; later calls do nothing.
    static void install();
    // True while some text waits for the rest of its layout.
    static bool pending();

    static constexpr int sliceMs = 4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit BackgroundLayout(QObject *parent);
    static bool isLazyStep(QObject *layout, int timerId);
    void runSlice();

    struct Text
    {
        QPointer<QAbstractTextDocumentLayout> layout;
        int timerId = 0;
    };
    std::deque<Text> m_queue;
    QTimer m_slice;
    bool m_stepping = false;
};
