/*
 * Keeps one cached row per note and turns the note table's signals into model signals. Insertions,
 * removals and picture changes are passed on at once; a text edit only marks the title stale and
 * starts a timer, whose updateTitles works out the new titles. The pictures given to a view are
 * read from the table, while the cached flags serve to tell whether anything changed. Notes count
 * from 1 and rows from 0, so the methods convert between them.
 */
#include "shell/list/note_list_model.h"

#include "note/note_caption.h"
#include "shell/list/list_pictures.h"
#include "store/note.h"
#include "store/note_table.h"

#include <QTextDocument>
#include <algorithm>

NoteListModel::NoteListModel(const NoteTable &table, QObject *parent)
    : QAbstractListModel(parent), m_table(table)
{
    m_titleUpdate.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, so a run of edits handled
    // before that ends in one updateTitles.
    m_titleUpdate.setInterval(0);
    connect(&m_titleUpdate, &QTimer::timeout, this, &NoteListModel::updateTitles);
    connect(&table, &NoteTable::notesInserted, this, &NoteListModel::notesInserted);
    connect(&table, &NoteTable::notesRemoved, this, &NoteListModel::notesRemoved);
    connect(&table, &NoteTable::noteChanged, this, &NoteListModel::noteChanged);
    // Notes the table held before the model was made.
    if (table.noteCount() > 0)
        notesInserted(1, table.noteCount());
}

// A flat list has no children, so a valid parent has no rows.
int NoteListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NoteListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= int(m_rows.size()))
        return {};
    // The pictures are read as they are now, so a line painted shows the table as it stands.
    const int n = row + 1;
    switch (role) {
    case Qt::DisplayRole:
        return rowTitle(row);
    case Qt::AccessibleTextRole:
        return spokenLine(n);
    case AlarmPictureRole:
        return hasAlarm(n) ? QVariant(ListPictures::alarmClock()) : QVariant();
    case FolderPictureRole:
        return isShown(n) ? ListPictures::openFolder() : ListPictures::closedFolder();
    default:
        return {};
    }
}

QString NoteListModel::lineText(int line) const
{
    return line >= 1 && line <= int(m_rows.size()) ? rowTitle(line - 1) : QString();
}

// Takes an inclusive range of note numbers: notes 3 to 4 become rows 2 to 3. The table must
// already hold them, because each row is filled from it. m_rows may change only between the begin
// and end calls, which keep the views in step.
void NoteListModel::notesInserted(int first, int last)
{
    beginInsertRows(QModelIndex(), first - 1, last - 1);
    std::vector<Row> rows;
    for (int n = first; n <= last; ++n)
        rows.push_back(Row{title(n), false, alarmDate(n), hasAlarm(n), isShown(n)});
    m_rows.insert(m_rows.begin() + (first - 1), rows.begin(), rows.end());
    endInsertRows();
}

void NoteListModel::notesRemoved(int first, int last)
{
    beginRemoveRows(QModelIndex(), first - 1, last - 1);
    // The end of erase is exclusive, so last needs no - 1: notes 2 to 3 remove rows 1 and 2.
    m_rows.erase(m_rows.begin() + (first - 1), m_rows.begin() + last);
    endRemoveRows();
}

// One call can carry both text and picture changes, so the two tests are independent.
void NoteListModel::noteChanged(int n, NoteChanges what)
{
    const int row = n - 1;
    if (what & NoteChange::Text) {
        m_rows[std::size_t(row)].titleStale = true;
        if (!m_titleUpdate.isActive())
            m_titleUpdate.start();
    }
    if (what & (NoteChange::Alarm | NoteChange::State | NoteChange::Visibility))
        followPictures(row);
}

// Signals only what differs from the cached row, so a change that leaves pictures and alarm date
// alone causes no repaint.
void NoteListModel::followPictures(int row)
{
    Row &r = m_rows[std::size_t(row)];
    const int n = row + 1;
    const bool alarm = hasAlarm(n);
    const bool shown = isShown(n);
    // Must be compared before the cached date is overwritten. A cleared alarm does not count as
    // moved; the changed alarm flag reports it below.
    const bool moved = alarmDate(n) != r.alarmDate && alarm;
    r.alarmDate = alarmDate(n);
    if (alarm != r.alarm || shown != r.shown) {
        r.alarm = alarm;
        r.shown = shown;
        emit dataChanged(index(row), index(row),
                         {AlarmPictureRole, FolderPictureRole, Qt::AccessibleTextRole});
    } else if (moved) {
        // A new date leaves the clock picture as it is, so only the spoken text changes.
        emit dataChanged(index(row), index(row), {Qt::AccessibleTextRole});
    }
}

const QTextDocument &NoteListModel::noteDocument(int n) const
{
    return m_table.note(n).document();
}

DateTime NoteListModel::alarmDate(int n) const
{
    return m_table.note(n).alarm;
}

bool NoteListModel::hasAlarm(int n) const
{
    return NoteTable::hasAlarm(m_table.note(n).alarm);
}

// Tells which folder is drawn: a visible note that is minimized or maximized still counts as not
// shown.
bool NoteListModel::isShown(int n) const
{
    const Note &note = m_table.note(n);
    return note.visible && note.windowState != Note::Minimized &&
           note.windowState != Note::Maximized;
}

QString NoteListModel::title(int n) const
{
    const QTextDocument &doc = noteDocument(n);
    // A document that an editor on the screen wraps has its width; a hidden note's text has
    // none to go by, so its lines are its paragraphs.
    const bool wrapped = m_table.note(n).visible && doc.pageSize().width() > 0;
    return NoteCaption::of(doc,
                           wrapped ? NoteCaption::Lines::LaidOut : NoteCaption::Lines::Paragraphs);
}

QString NoteListModel::spokenLine(int n) const
{
    // What the pictures show, in words, after the caption.
    QString line =
        rowTitle(n - 1) + (isShown(n) ? QStringLiteral(", shown") : QStringLiteral(", hidden"));
    const DateTime alarm = alarmDate(n);
    if (NoteTable::hasAlarm(alarm))
        line +=
            QStringLiteral(", alarm ") + alarm.shortDate() + QLatin1Char(' ') + alarm.shortTime();
    return line;
}

void NoteListModel::updateTitles()
{
    m_titleUpdate.stop();
    for (int row = 0; row < int(m_rows.size()); ++row) {
        Row &r = m_rows[row];
        if (!r.titleStale)
            continue;
        r.titleStale = false;
        QString now = title(row + 1);
        // An edit that leaves the caption the same sends no signal.
        if (now != r.title) {
            r.title = std::move(now);
            emit dataChanged(index(row), index(row), {Qt::DisplayRole, Qt::AccessibleTextRole});
        }
    }
}

QString NoteListModel::rowTitle(int row) const
{
    // Asked between an edit and the update it starts, the title is worked out afresh; the update
    // still tells every view that it changed.
    const Row &r = m_rows[row];
    // The fresh title is returned but not stored. Were it stored, updateTitles would find no
    // difference and the views would not be told.
    if (r.titleStale)
        return title(row + 1);
    return r.title;
}
