#pragma once

#include <QUrl>
#include <QWidget>

class HelpBrowser;
class QHelpEngine;
class QLineEdit;
class QTabWidget;

// The help window: contents, index and full-text search on the left, the topic on the right.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    static inline const QString caption = QStringLiteral("Harlix Notes 95 Help");

    // collectionFile: a help collection the window may write to; the search index is kept
    // beside it. documentationFile: the compressed help it is to show.
    HelpWindow(const QString &collectionFile, const QString &documentationFile);
    ~HelpWindow() override;

    // Reads the help; false, with the help engine's error text, when it cannot.
    bool open(QString *error);

    // The contents tab and the topic that carries the context number.
    void showContext(int context);
    void showTopic(const QUrl &url);
    // Runs a full-text search on the search tab; it waits for the index when that is still
    // being built.
    void search(const QString &words);

    QUrl currentTopic() const;
    QTabWidget *tabs() const { return m_tabs; }
    QHelpEngine &engine() const { return *m_engine; }

signals:
    // A search has ended with this many topics found.
    void searchFinished(int hits);

private:
    void createWidgets();
    void createCloseKeys();
    QWidget *createIndexTab();
    QWidget *createSearchTab();
    void selectInContents(const QUrl &url);
    void runSearch(const QString &words);

    QString m_documentationFile;
    QHelpEngine *m_engine;
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_indexFilter = nullptr;
    HelpBrowser *m_browser = nullptr;
    bool m_indexing = false;
    QString m_pendingSearch; // asked for while the index was being built
};
