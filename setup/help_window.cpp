/*
 * Joins the help engine's contents, index and search widgets to one browser. The constructor
 * builds and connects the widgets; open must then succeed before there are topics to show. Links
 * from all three tabs meet in showTopic, and the browser's sourceChanged signal leads back to the
 * contents tree, so that the tree follows the Back and Forward buttons too. Searches pass through
 * runSearch, which holds them back while m_indexing is set.
 */
#include "setup/help_window.h"

#include "platform/widgets/accessible_role.h"
#include "setup/help_browser.h"

#include <QAction>
#include <QGuiApplication>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

HelpWindow::HelpWindow(const QString &collectionFile, const QString &documentationFile)
    : QWidget(nullptr, Qt::Window), m_documentationFile(documentationFile),
      m_engine(new QHelpEngine(collectionFile, this))
{
    // A plain window of Qt's would be read as a mere filler.
    AccessibleRole::give(this, QAccessible::Window);
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(caption);
    // Registering and unregistering help files in open writes to the collection, which a read-only
    // engine would refuse.
    m_engine->setReadOnly(false);
    createWidgets();
    createCloseKeys();
    resize(720, 500);
    // The size must be set before this, since rect() gives half of it. On a screen of 1920 by 1080
    // the centre 959,539 less 359,249 puts the corner at 600,290. Without a screen the window
    // system chooses the place.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

HelpWindow::~HelpWindow()
{
    // The index is built on a thread of the search engine; it must not outlive the window.
    m_engine->searchEngine()->cancelIndexing();
}

void HelpWindow::createWidgets()
{
    m_browser = new HelpBrowser(*m_engine);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabHelp"));
    QHelpContentWidget *contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("treContents"));
    contents->setHeaderHidden(true);
    // The order of the tabs fixes their numbers: showContext chooses 0 and search chooses 2. They
    // are added before currentChanged is connected, because the first one added becomes current
    // and would take the focus at once.
    m_tabs->addTab(contents, tr("&Contents"));
    m_tabs->addTab(createIndexTab(), tr("&Index"));
    m_tabs->addTab(createSearchTab(), tr("&Search"));
    // Each tab is ready for typing as soon as it is chosen.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this] { m_tabs->currentWidget()->setFocus(); });
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showTopic);
    // The contents are built in the background, so a topic may be on show before the tree has an
    // entry for it. Its selection is therefore made again here, once the entries exist.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, contents, [this] {
        m_engine->contentWidget()->expandAll();
        selectInContents(currentTopic());
    });

    auto *tools = new QToolBar;
    QAction *back = tools->addAction(tr("&Back"), m_browser, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    // Off until the browser reports that there is a page to go back to; Forward is handled in the
    // same way.
    back->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction *forward = tools->addAction(tr("&Forward"), m_browser, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Selecting an entry only makes it current and does not activate its link, so this does not
    // start another page change.
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::selectInContents);

    auto *splitter = new QSplitter;
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    // Extra width goes to the topic; the tabs start at 220 of the window's 720.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 500});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(splitter);
}

void HelpWindow::createCloseKeys()
{
    // Escape closes a help window, as every viewer's does; so does the desktop's Close key.
    auto *close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)});
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // No menu or tool bar shows this action, so the window itself must hold it for its shortcuts
    // to work.
    addAction(close);
}

QWidget *HelpWindow::createIndexTab()
{
    auto *tab = new QWidget;
    m_indexFilter = new QLineEdit;
    m_indexFilter->setObjectName(QStringLiteral("txtIndex"));
    m_indexFilter->setPlaceholderText(tr("Type a word to look for"));
    QHelpIndexWidget *index = m_engine->indexWidget();
    index->setObjectName(QStringLiteral("lstIndex"));
    // Typing narrows the list and Enter opens its current entry, so the focus can stay in the
    // filter field.
    connect(m_indexFilter, &QLineEdit::textChanged, index,
            [index](const QString &text) { index->filterIndices(text); });
    connect(m_indexFilter, &QLineEdit::returnPressed, index,
            &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &link) { showTopic(link.url); });
    // A keyword with several topics opens the first of them without asking.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink> &links) {
                if (!links.isEmpty())
                    showTopic(links.first().url);
            });
    // The tab's page passes its focus on to the field, which is what lets the currentChanged
    // handler simply focus the page.
    tab->setFocusProxy(m_indexFilter);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(m_indexFilter);
    layout->addWidget(index);
    return tab;
}

QWidget *HelpWindow::createSearchTab()
{
    QHelpSearchEngine *search = m_engine->searchEngine();
    auto *tab = new QWidget;
    QHelpSearchQueryWidget *query = search->queryWidget();
    query->setObjectName(QStringLiteral("txtSearch"));
    query->setCompactMode(true);
    QHelpSearchResultWidget *results = search->resultWidget();
    results->setObjectName(QStringLiteral("lstSearchResults"));
    // The signal carries no words, so they are read from the query widget when it fires.
    connect(query, &QHelpSearchQueryWidget::search, this,
            [this, query] { runSearch(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::showTopic);
    connect(search, &QHelpSearchEngine::indexingStarted, this, [this] { m_indexing = true; });
    // The flag must be cleared first, or runSearch would only store the words again. The exchange
    // empties m_pendingSearch before the search starts, so a later indexing does not repeat it.
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this] {
        m_indexing = false;
        if (!m_pendingSearch.isEmpty())
            runSearch(std::exchange(m_pendingSearch, QString()));
    });
    connect(search, &QHelpSearchEngine::searchingFinished, this, &HelpWindow::searchFinished);
    tab->setFocusProxy(query);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(query);
    layout->addWidget(results, 1);
    return tab;
}

bool HelpWindow::open(QString *error)
{
    // The collection may name the help file by a path that does not hold here; it is to show
    // the one it was given, and only that.
    bool ok = m_engine->setupData();
    // A namespace match alone is not enough. If the collection has the right namespace at another
    // path, the loop drops that entry, the check below no longer finds it, and the given file is
    // registered in its place. An entry with both the right namespace and path is kept as it is.
    if (ok) {
        const QString ns = QHelpEngineCore::namespaceName(m_documentationFile);
        for (const QString &registered : m_engine->registeredDocumentations())
            if (registered != ns ||
                m_engine->documentationFileName(registered) != m_documentationFile)
                m_engine->unregisterDocumentation(registered);
        ok = m_engine->registeredDocumentations().contains(ns) ||
             m_engine->registerDocumentation(m_documentationFile);
    }
    if (!ok) {
        if (error)
            *error = m_engine->error();
        return false;
    }
    // Set here and not left to indexingStarted, which arrives later: a search asked for right
    // after open must already wait.
    m_indexing = true;
    m_engine->searchEngine()->scheduleIndexDocumentation();
    return true;
}

// The number's decimal text is the identifier, so 120 looks up "120". An unknown number still
// brings up the contents tab but leaves the topic as it was.
void HelpWindow::showContext(int context)
{
    m_tabs->setCurrentIndex(0);
    const QList<QHelpLink> links = m_engine->documentsForIdentifier(QString::number(context));
    if (!links.isEmpty())
        showTopic(links.first().url);
}

// The topic already on show is not loaded again, and an invalid address is ignored.
void HelpWindow::showTopic(const QUrl &url)
{
    if (url.isValid() && url != m_browser->source())
        m_browser->setSource(url);
}

QUrl HelpWindow::currentTopic() const
{
    return m_browser->source();
}

// A topic without an entry in the contents leaves the selection where it was.
void HelpWindow::selectInContents(const QUrl &url)
{
    QHelpContentWidget *contents = m_engine->contentWidget();
    QModelIndex at = contents->indexOf(url);
    if (at.isValid())
        contents->setCurrentIndex(at);
}

void HelpWindow::search(const QString &words)
{
    m_tabs->setCurrentIndex(2);
    // Filling in the field only shows the words; the search itself is started by the next call.
    m_engine->searchEngine()->queryWidget()->setSearchInput(words);
    runSearch(words);
}

// Only one search can wait. If "print" and then "font" are asked for during indexing, just "font"
// runs afterwards.
void HelpWindow::runSearch(const QString &words)
{
    if (m_indexing)
        m_pendingSearch = words;
    else
        m_engine->searchEngine()->search(words);
}
