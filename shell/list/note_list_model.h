#pragma once

#include "store/note.h"

#include <QAbstractListModel>
#include <QTimer>
#include <vector>

class NoteTable;

// The rows of the main window's note list: row i is note i + 1. Each row gives the note's
// caption (DisplayRole), the same with the pictures in words for a screen reader
// (AccessibleTextRole: "Shopping, hidden, alarm ..."), its alarm picture (none without an alarm)
// and its folder picture, open while the note's window is shown in the normal state.
//
// The model follows what the table tells: notes in and out become row insertions and removals,
// an alarm set or a window shown, hidden or minimized the row's pictures, and text edits its
// title, gathered into one update per pass of the event loop so that typing costs next to
// nothing.
class NoteListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        AlarmPictureRole = Qt::UserRole + 1,
        FolderPictureRole
    };

    explicit NoteListModel(const NoteTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The caption of line n (1-based), as the list shows it; empty past the last line.
    QString lineText(int line) const;

private:
    struct Row
    {
        QString title;
        bool titleStale = true;
        DateTime alarmDate; // a line read aloud says when the alarm is
        bool alarm = false;
        bool shown = false;
    };

    // What the model reads of note n; the rest of the model does not know how the table keeps it.
    const QTextDocument &noteDocument(int n) const;
    DateTime alarmDate(int n) const;
    bool hasAlarm(int n) const;
    bool isShown(int n) const;
    QString title(int n) const;
    QString spokenLine(int n) const;

    void notesInserted(int first, int last);
    void notesRemoved(int first, int last);
    void noteChanged(int n, NoteChanges what);
    void followPictures(int row);
    void updateTitles();
    QString rowTitle(int row) const;

    const NoteTable &m_table;
    std::vector<Row> m_rows;
    QTimer m_titleUpdate;
};
