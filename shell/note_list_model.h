#pragma once

#include "platform/date_time.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QTimer>
#include <vector>

class NoteTable;
class QTextDocument;

// The rows of the main window's note list: row i is note i + 1. Each row gives the note's
// caption (DisplayRole), the same with the pictures in words for a screen reader
// (AccessibleTextRole: "Shopping, hidden, alarm ..."), its alarm picture (none without an alarm)
// and its folder picture, open while the note's window is shown in the normal state.
//
// The table has no signals of its own. Text edits reach the model through each note's document,
// gathered into one update per pass of the event loop so that typing costs next to nothing;
// everything else (notes added, removed or cleared, an alarm set, a window shown, hidden,
// minimized) is picked up by followTable, which turns what changed since into row insertions,
// removals and dataChanged, or by followPictures for the pictures alone.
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

    // Brings the rows in step with the table; for when the table is whole, between commands.
    void followTable();
    // Only the alarm and folder pictures of the rows there are; safe while the table changes.
    void followPictures();

private:
    struct Row
    {
        const void *note = nullptr; // what stays the same while the note is renumbered
        QPointer<QTextDocument> document;
        QMetaObject::Connection edits;
        QString title;
        bool titleStale = true;
        DateTime alarmDate;
        bool alarm = false;
        bool shown = false;
    };

    // What the model reads of note n; the rest of the model does not know how the table keeps it.
    int noteCount() const;
    const void *noteKey(int n) const;
    QTextDocument *noteDocument(int n) const;
    DateTime alarmDate(int n) const;
    bool hasAlarm(int n) const;
    bool isShown(int n) const;
    QString title(int n) const;
    QString spokenLine(int n) const;

    void insertRow(int row);
    void removeRow(int row);
    void watchDocument(Row &row, int n);
    void textEdited(const QTextDocument *doc);
    void updateTitles();
    QString rowTitle(int row) const;

    const NoteTable &m_table;
    std::vector<Row> m_rows;
    QTimer m_titleUpdate;
};
