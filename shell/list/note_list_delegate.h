#pragma once

#include <QStyledItemDelegate>

// Paints one line of the note list as its model gives it: the row in the highlight or window
// colour, the alarm picture and the folder picture in their boxes, then the caption as it is,
// "&" included.
class NoteListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 14;
    static constexpr int alarmLeft = 3;
    static constexpr int folderLeft = 20;
    static constexpr int textLeft = 39;

    explicit NoteListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
