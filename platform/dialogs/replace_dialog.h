#pragma once

#include "platform/text/search_options.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The modeless replace dialog: find text, replace text, match case, Find Next, Replace, Replace
// All and Cancel. Its searches run downward. It stays open after a search; the person closes it.
class ReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget *parent = nullptr);

    SearchOptions options() const;
    QString replaceText() const;

    QLineEdit *findEdit() const { return m_findText; }
    QLineEdit *replaceEdit() const { return m_replaceText; }
    QCheckBox *matchCaseBox() const { return m_matchCase; }
    QPushButton *findNextButton() const { return m_findNext; }
    QPushButton *replaceButton() const { return m_replace; }
    QPushButton *replaceAllButton() const { return m_replaceAll; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void findNext(const SearchOptions &options);
    void replace(const QString &replaceText);
    void replaceAll(const SearchOptions &options, const QString &replaceText);

private:
    QLineEdit *m_findText = nullptr;
    QLineEdit *m_replaceText = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QPushButton *m_findNext = nullptr;
    QPushButton *m_replace = nullptr;
    QPushButton *m_replaceAll = nullptr;
    QPushButton *m_cancel = nullptr;
};
