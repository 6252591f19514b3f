/*
 * Presents a browser's page to assistive technology as a read-only document with a caret and at
 * most one selection. Nothing is cached: the methods ask the browser for its current document and
 * cursor. Offsets are cursor positions throughout, so plainText and characterCount must agree on
 * the length. The methods that move the caret or selection change a copy of the cursor and hand it
 * back with setTextCursor.
 */
#include "setup/help_page_accessible.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

HelpPageAccessible::HelpPageAccessible(QTextBrowser *browser)
    : QAccessibleWidget(browser, QAccessible::Document)
{
}

// Qt offers an object's class name and then those of its base classes, so an exact match is
// enough. Null leaves the object to other factories.
QAccessibleInterface *HelpPageAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("HelpBrowser") && object && object->isWidgetType())
        return new HelpPageAccessible(static_cast<QTextBrowser *>(object));
    return nullptr;
}

QTextBrowser *HelpPageAccessible::browser() const
{
    return static_cast<QTextBrowser *>(widget());
}

QString HelpPageAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return browser()->documentTitle();
    if (t == QAccessible::Value)
        return {};
    return QAccessibleWidget::text(t);
}

QAccessible::State HelpPageAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

// The text interface is a second base class at its own address within the object. The cast must
// come before the pointer turns into void, which no longer knows its type.
void *HelpPageAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString HelpPageAccessible::plainText() const
{
    // QTextDocument::toPlainText would turn the separators into line breaks as well, but the
    // offsets are cursor positions, one for each character and one for each block's end.
    QString all = browser()->document()->toRawText();
    // Both replacements are one character for one, so the offsets still hold.
    all.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    all.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return all;
}

void HelpPageAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor c = browser()->textCursor();
    if (selectionIndex == 0 && c.hasSelection()) {
        *startOffset = c.selectionStart();
        *endOffset = c.selectionEnd();
    }
}

int HelpPageAccessible::selectionCount() const
{
    return browser()->textCursor().hasSelection() ? 1 : 0;
}

void HelpPageAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void HelpPageAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor c = browser()->textCursor();
    c.clearSelection();
    browser()->setTextCursor(c);
}

void HelpPageAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // An out-of-range position would be refused by the cursor, hence the clamping. With 10
    // characters, -3 to 50 selects 0 to 10. The first call sets the anchor, the second drags the
    // caret to the end offset.
    const int last = characterCount();
    QTextCursor c = browser()->textCursor();
    c.setPosition(std::clamp(startOffset, 0, last));
    c.setPosition(std::clamp(endOffset, 0, last), QTextCursor::KeepAnchor);
    browser()->setTextCursor(c);
}

int HelpPageAccessible::cursorPosition() const
{
    return browser()->textCursor().position();
}

void HelpPageAccessible::setCursorPosition(int position)
{
    QTextCursor c = browser()->textCursor();
    c.setPosition(std::clamp(position, 0, characterCount()));
    browser()->setTextCursor(c);
}

// A negative end means the end of the text: for "Hello\nYou", 4 and -1 give "o\nYou". An end
// before the start gives an empty string.
QString HelpPageAccessible::text(int startOffset, int endOffset) const
{
    const QString all = plainText();
    const int start = std::clamp(startOffset, 0, int(all.size()));
    const int end = std::clamp(endOffset < 0 ? int(all.size()) : endOffset, start, int(all.size()));
    return all.mid(start, end - start);
}

// Qt also counts the last block's end, which is no readable character: "ab" counts as 3 there and
// 2 here, an empty page as 1 and 0.
int HelpPageAccessible::characterCount() const
{
    return browser()->document()->characterCount() - 1;
}

// A caret's rectangle is only a thin line, so it is widened to an average character. Viewport
// coordinates become screen coordinates, the reverse of offsetAtPoint.
QRect HelpPageAccessible::characterRect(int offset) const
{
    QTextCursor c(browser()->document());
    c.setPosition(std::clamp(offset, 0, characterCount()));
    QRect r = browser()->cursorRect(c);
    r.setWidth(std::max(1, browser()->fontMetrics().averageCharWidth()));
    return QRect(browser()->viewport()->mapToGlobal(r.topLeft()), r.size());
}

int HelpPageAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = browser()->viewport()->mapFromGlobal(point);
    return browser()->cursorForPosition(local).position();
}

// The caret ends up at endIndex, so that is the end scrolled into view, and the person's selection
// is replaced.
void HelpPageAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    setSelection(0, startIndex, endIndex);
    browser()->ensureCursorVisible();
}

QString HelpPageAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = std::clamp(offset, 0, characterCount());
    return {};
}
