#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

// Tells that what is in a folder may have changed: a file made, removed or renamed into place
// there, or one of its files written in place. Changes close together may come as one.
class FolderWatcher : public QObject
{
    Q_OBJECT
public:
    // Watches `folder` and its files whose names match `nameFilters` ("*.HQN"), also those made
    // later.
    virtual void watch(const QString &folder, const QStringList &nameFilters) = 0;

signals:
    void changed();
};

class QtFolderWatcher : public FolderWatcher
{
    Q_OBJECT
public:
    QtFolderWatcher();
    void watch(const QString &folder, const QStringList &nameFilters) override;

private:
    void watchFiles();

    QFileSystemWatcher m_watcher;
    QString m_folder;
    QStringList m_nameFilters;
};
