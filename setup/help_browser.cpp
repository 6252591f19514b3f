/*
 * Shows help pages by reading qthelp addresses through the help engine, and makes them accessible
 * from the first browser on.
 */
#include "setup/help_browser.h"

#include "setup/help_page_accessible.h"

#include <QHelpEngineCore>

HelpBrowser::HelpBrowser(QHelpEngineCore &engine, QWidget *parent)
    : QTextBrowser(parent), m_engine(engine)
{
    // Factories serve the whole process, so the first browser installs this one and later browsers
    // skip it.
    static const bool accessible = [] {
        QAccessible::installFactory(&HelpPageAccessible::create);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("txtTopic"));
    setOpenExternalLinks(true);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    if (name.scheme() == QLatin1String("qthelp"))
        return m_engine.fileData(name);
    return QTextBrowser::loadResource(type, name);
}
