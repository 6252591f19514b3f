#pragma once

#include <QObject>
#include <QRect>

#include <optional>

class NoteWindows;
class QWidget;
struct AppContext;

// What the main window does as it closes: it writes the settings, with its own bounds, and then
// every note, closing each window whose note is written.
class ShutdownSave : public QObject
{
    Q_OBJECT
public:
    ShutdownSave(AppContext &context, QWidget &window, NoteWindows &windows, QObject *parent);

    // False when the person chose to keep the program running. The window's outer bounds are
    // written back only when given: only a window placed from the settings has stored ones, moved
    // by the person.
    bool saveBeforeClose(const std::optional<QRect> &outerBounds);

signals:
    // Every note is about to be written, and then was.
    void aboutToSaveNotes();
    void notesSaved();

private:
    void saveNotesAtShutdown();

    AppContext &m_ctx;
    QWidget &m_window;
    NoteWindows &m_windows;
};
