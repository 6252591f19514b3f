#pragma once

#include <QStyledItemDelegate>

class NoteTable;

// Paints one line of the note list: the row in the highlight or window colour, the alarm clock
// when the note has an alarm, the open folder when its window is shown in the normal state (the
// closed one otherwise), then the caption as it is, "&" included.
class NoteListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 14;
    static constexpr int alarmLeft = 3;
    static constexpr int folderLeft = 20;
    static constexpr int textLeft = 39;

    struct RowLook
    {
        bool alarm = false;
        bool openFolder = false;
    };
    // What line n shows, from the note table and the note's window.
    static RowLook look(const NoteTable &table, int n);

    explicit NoteListDelegate(const NoteTable &table, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const NoteTable &m_table;
};
