/*
 * Paints a list row in layers: background, the two pictures, the caption and, on a selected row
 * with the focus, a focus frame. Pictures and caption come from the model through its roles, and
 * the colours from the option's palette. The painter's state is saved first and restored last, so
 * nothing leaks into the next row.
 */
#include "shell/list/note_list_delegate.h"

#include "shell/list/list_pictures.h"
#include "shell/list/note_list_model.h"

#include <QApplication>
#include <QPainter>

NoteListDelegate::NoteListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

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

    // With a row and a picture both 14 high the centring adds 0, leaving the picture one pixel
    // below the row's top.
    int top = row.top() + 1 + (row.height() - ListPictures::size) / 2;
    // The boxes are measured from the list's left edge, not from the row.
    const QPixmap alarm = index.data(NoteListModel::AlarmPictureRole).value<QPixmap>();
    // A note without an alarm gives an empty variant, which converts to a null pixmap.
    if (!alarm.isNull())
        painter->drawPixmap(alarmLeft, top, alarm);
    const QPixmap folder = index.data(NoteListModel::FolderPictureRole).value<QPixmap>();
    if (!folder.isNull())
        painter->drawPixmap(folderLeft, top, folder);

    // QRect::right() is left + width - 1, hence the + 1: a row 200 wide from 0 gives 199 - 39 + 1
    // = 161 pixels.
    QRect textRect(row.left() + textLeft, row.top(), row.right() - (row.left() + textLeft) + 1,
                   row.height());
    painter->setClipRect(textRect);
    painter->setPen(text);
    painter->setFont(option.font);
    // No mnemonic processing, no ellipsis: what does not fit is clipped.
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    // The focus frame goes round the whole row, so the caption's clip must be gone by then.
    painter->setClipping(false);

    if (selected && (option.state & QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.initFrom(option.widget);
        focus.rect = row;
        // Some styles draw the frame only when this flag is set.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = brush;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

// The fixed height suits the list, which is told that its items have uniform sizes.
QSize NoteListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight};
}
