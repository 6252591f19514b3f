#include "shell/note_list_model.h"

#include "note/note_caption.h"
#include "shell/list_pictures.h"
#include "store/note.h"
#include "store/note_table.h"

#include <QTextDocument>
#include <algorithm>

NoteListModel::NoteListModel(const NoteTable &table, QObject *parent)
    : QAbstractListModel(parent), m_table(table)
{
    m_titleUpdate.setSingleShot(true);
    m_titleUpdate.setInterval(0);
    connect(&m_titleUpdate, &QTimer::timeout, this, &NoteListModel::updateTitles);
}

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

void NoteListModel::followTable()
{
    const int count = noteCount();
    if (count == 0 && !m_rows.empty()) {
        beginRemoveRows(QModelIndex(), 0, int(m_rows.size()) - 1);
        for (Row &r : m_rows)
            disconnect(r.edits);
        m_rows.clear();
        endRemoveRows();
    }
    auto laterInTable = [&](const void *note, int from) {
        for (int n = from; n <= count; ++n)
            if (noteKey(n) == note)
                return true;
        return false;
    };
    // Notes come and go one at a time or all at once; each row that lost its note goes, and
    // each note without a row gets one where it stands.
    for (int n = 1; n <= count; ++n) {
        const int row = n - 1;
        const void *note = noteKey(n);
        while (row < int(m_rows.size()) && m_rows[row].note != note &&
               !laterInTable(m_rows[row].note, n + 1))
            removeRow(row);
        if (row >= int(m_rows.size()) || m_rows[row].note != note)
            insertRow(row);
    }
    while (int(m_rows.size()) > count)
        removeRow(int(m_rows.size()) - 1);

    for (int row = 0; row < int(m_rows.size()); ++row) {
        Row &r = m_rows[row];
        if (r.document != noteDocument(row + 1)) {
            watchDocument(r, row + 1);
            m_titleUpdate.start();
        }
    }
    followPictures();
}

void NoteListModel::followPictures()
{
    // The rows stay as they are: this can run while a note is on its way out of the table.
    const int rows = std::min(int(m_rows.size()), noteCount());
    for (int row = 0; row < rows; ++row) {
        Row &r = m_rows[row];
        const int n = row + 1;
        // This runs on every key typed; only an alarm that changed is looked at again.
        bool alarm = r.alarm;
        bool moved = false; // a line read aloud says when the alarm is
        if (alarmDate(n) != r.alarmDate) {
            r.alarmDate = alarmDate(n);
            alarm = hasAlarm(n);
            moved = alarm;
        }
        const bool shown = isShown(n);
        if (alarm != r.alarm || shown != r.shown) {
            r.alarm = alarm;
            r.shown = shown;
            emit dataChanged(index(row), index(row),
                             {AlarmPictureRole, FolderPictureRole, Qt::AccessibleTextRole});
        } else if (moved) {
            emit dataChanged(index(row), index(row), {Qt::AccessibleTextRole});
        }
    }
}

int NoteListModel::noteCount() const
{
    return m_table.noteCount();
}

const void *NoteListModel::noteKey(int n) const
{
    return &m_table.note(n);
}

QTextDocument *NoteListModel::noteDocument(int n) const
{
    return &m_table.note(n).document();
}

DateTime NoteListModel::alarmDate(int n) const
{
    return m_table.note(n).alarm;
}

bool NoteListModel::hasAlarm(int n) const
{
    return NoteTable::hasAlarm(m_table.note(n).alarm);
}

bool NoteListModel::isShown(int n) const
{
    const Note &note = m_table.note(n);
    return note.visible && note.windowState != Note::Minimized &&
           note.windowState != Note::Maximized;
}

QString NoteListModel::title(int n) const
{
    const QTextDocument *doc = noteDocument(n);
    if (!doc)
        return {};
    // A document that an editor on the screen wraps has its width; a hidden note's text has
    // none to go by, so its lines are its paragraphs.
    const bool wrapped = m_table.note(n).visible && doc->pageSize().width() > 0;
    return NoteCaption::of(*doc,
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

void NoteListModel::insertRow(int row)
{
    beginInsertRows(QModelIndex(), row, row);
    const int n = row + 1;
    Row r;
    r.note = noteKey(n);
    r.alarmDate = alarmDate(n);
    r.alarm = hasAlarm(n);
    r.shown = isShown(n);
    watchDocument(r, n);
    r.title = title(n);
    r.titleStale = false;
    m_rows.insert(m_rows.begin() + row, std::move(r));
    endInsertRows();
}

void NoteListModel::removeRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    disconnect(m_rows[row].edits);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void NoteListModel::watchDocument(Row &row, int n)
{
    disconnect(row.edits);
    row.document = noteDocument(n);
    row.titleStale = true;
    if (row.document) {
        const QTextDocument *doc = row.document;
        row.edits =
            connect(doc, &QTextDocument::contentsChanged, this, [this, doc] { textEdited(doc); });
    }
}

void NoteListModel::textEdited(const QTextDocument *doc)
{
    for (Row &r : m_rows) {
        if (r.document == doc) {
            r.titleStale = true;
            if (!m_titleUpdate.isActive())
                m_titleUpdate.start();
            return;
        }
    }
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
    if (r.titleStale || r.document != noteDocument(row + 1))
        return title(row + 1);
    return r.title;
}
