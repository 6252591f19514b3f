/*
 * Paints a note's line from two sources: the caption comes from the model, the pictures from the
 * note table, read at each paint through look(). Row 0 stands for note 1, so the model must keep
 * its rows in table order. The delegate stores no row state, so a change in the table shows once
 * the view repaints the line.
 */
#include "shell/note_list_delegate.h"

#include "shell/list_pictures.h"
#include "store/note.h"
#include "store/note_table.h"

#include <QApplication>
#include <QPainter>

NoteListDelegate::NoteListDelegate(const NoteTable &table, QObject *parent)
    : QStyledItemDelegate(parent), m_table(table)
{
}

NoteListDelegate::RowLook NoteListDelegate::look(const NoteTable &table, int n)
{
    RowLook look;
    // A number without a live note gets the defaults: no alarm and a closed folder.
    if (!table.isLive(n))
        return look;
    const Note &note = table.note(n);
    look.alarm = NoteTable::hasAlarm(note.alarm);
    look.openFolder =
        note.visible && note.windowState != Note::Minimized && note.windowState != Note::Maximized;
    return look;
}

void NoteListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    painter->save();
    const QRect row = option.rect;
    // The system colours, whether or not the list has the focus.
    const QPalette &palette = option.palette;
    bool selected = option.state & QStyle::State_Selected;
    QColor brush = palette.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base);
    QColor text =
        palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
    painter->fillRect(row, brush);

    // Centres the picture and moves it one pixel down; one as tall as the row would start at
    // row.top() + 1.
    int top = row.top() + 1 + (row.height() - ListPictures::size) / 2;
    RowLook l = look(m_table, index.row() + 1);
    // The boxes are measured from the list's left edge, not from the row.
    if (l.alarm)
        painter->drawPixmap(alarmLeft, top, ListPictures::alarmClock());
    painter->drawPixmap(folderLeft, top,
                        l.openFolder ? ListPictures::openFolder() : ListPictures::closedFolder());

    // QRect::right() is the last column inside, hence the + 1: a row from 0 to 99 gives 99 - 39 +
    // 1 = 61 columns of text.
    QRect textRect(row.left() + textLeft, row.top(), row.right() - (row.left() + textLeft) + 1,
                   row.height());
    painter->setClipRect(textRect);
    painter->setPen(text);
    painter->setFont(option.font);
    // No mnemonic processing, no ellipsis: what does not fit is clipped.
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    // The focus frame goes round the whole row, so the text's clip must be off by then.
    painter->setClipping(false);

    if (selected && (option.state & QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.initFrom(option.widget);
        focus.rect = row;
        // Some styles leave the frame out without this flag. It is added after initFrom(), which
        // sets the state anew.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = brush;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QSize NoteListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The height is fixed, whatever the font or caption.
    return {option.rect.width(), rowHeight};
}
