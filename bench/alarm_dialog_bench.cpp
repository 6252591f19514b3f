// Ctrl+A in a note until the alarm dialog has painted, with 99 notes, one of them kept on top:
// the time of the command (hiding the notes kept on top, building the dialog, showing it) and of
// the dialog's first complete paint. The first opening in the process is timed on its own; it
// loads what the calendar needs.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise; on a real X display:
//   QT_QPA_PLATFORM=xcb DISPLAY=:N build/bench/bench/alarm_dialog_bench
#include "alarm/alarm_dialog.h"
#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/files/settings_store.h"
#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"
#include "shell/startup/real_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Notes the end of the dialog's first paint, once the paint of all its controls is done, and
// cancels it.
class PaintWatch : public QObject
{
public:
    Clock::time_point painted;

    void arm() { m_armed = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_armed && event->type() == QEvent::Paint) {
            if (auto *dialog = qobject_cast<AlarmDialog *>(watched)) {
                m_armed = false;
                QTimer::singleShot(0, dialog, [this, dialog] {
                    painted = Clock::now();
                    dialog->reject();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_armed = false;
};

class Program
{
public:
    Program()
        : m_context(m_dir.path(), realServices(),
                    std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("Notes.conf")))),
          m_main(m_context)
    {
        m_main.start();
        while (m_context.table.noteCount() < 99)
            m_main.newQuickNote();
        for (int n = 1; n <= 99; ++n)
            m_main.noteWindow(n)->txtNote()->setPlainText(
                QStringLiteral("Note %1\nwith a second line of text").arg(n));
        m_main.noteWindow(1)->setKeepOnTop(true);
        m_main.noteWindow(50)->activateWindow();
        // A window manager frames and places 99 new windows for a while; the key comes later.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        qApp->installEventFilter(&m_watch);
    }

    // Ctrl+A in note 50; the time until the dialog had painted.
    double openAlarmDialogSeconds()
    {
        m_watch.arm();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
        const Clock::time_point start = Clock::now();
        QApplication::sendEvent(m_main.noteWindow(50)->txtNote(), &press);
        const double seconds = std::chrono::duration<double>(m_watch.painted - start).count();
        QApplication::processEvents();
        return seconds;
    }

private:
    QTemporaryDir m_dir;
    AppContext m_context;
    MainWindow m_main;
    PaintWatch m_watch;
};

Program &program()
{
    static Program *p = new Program; // lives to the end, with the application
    return *p;
}

void BM_FirstAlarmDialog(benchmark::State &state)
{
    Program &p = program();
    for (auto _ : state)
        state.SetIterationTime(p.openAlarmDialogSeconds());
}
BENCHMARK(BM_FirstAlarmDialog)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AlarmDialog(benchmark::State &state)
{
    Program &p = program();
    for (auto _ : state)
        state.SetIterationTime(p.openAlarmDialogSeconds());
}
BENCHMARK(BM_AlarmDialog)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
