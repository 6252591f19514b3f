#pragma once

#include <QListView>

class NoteListModel;

// lstOnFile, the note list: one 14-pixel line per note, in note-number order. A mouse button
// selects a line only when it is released, and the release is handed on as a key code (1 left,
// 2 any other button) for the main window's key handling. It shows the lines of its model and
// keeps only the selection of its own.
class NoteListBox : public QListView
{
    Q_OBJECT
public:
    explicit NoteListBox(NoteListModel *model, QWidget *parent = nullptr);

    NoteListModel *lines() const { return m_lines; }
    int count() const;
    int selectedLine() const; // 1-based; 0 when no line is selected
    void selectLine(int line);
    // The line under a point of the list's viewport; 0 below the last line.
    int lineAt(const QPoint &pos) const;

signals:
    void mouseUp(int keyCode, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    NoteListModel *m_lines;
};
