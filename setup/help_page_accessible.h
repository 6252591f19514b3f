#pragma once

#include <QAccessibleWidget>

class QTextBrowser;

// The topic of the help window as assistive technology sees it: a document, read with its caret
// as any page is, named by the topic's title. Qt would call a read-only browser a label.
class HelpPageAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit HelpPageAccessible(QTextBrowser *browser);

    // For QAccessible::installFactory: the interface of the help window's topic browsers.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QTextBrowser *browser() const;
    // The document's text with its paragraphs ending in line breaks, as the offsets count it.
    QString plainText() const;
};
