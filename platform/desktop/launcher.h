#pragma once

#include <QString>
#include <QStringList>

// Starts another program and lets it run on its own. The arguments reach it as they are, never
// through a shell, so blanks and quotes in a file name need no quoting.
class Launcher
{
public:
    virtual ~Launcher() = default;
    // False when the program could not be started.
    virtual bool start(const QString &program, const QStringList &arguments) = 0;
};

class ProcessLauncher : public Launcher
{
public:
    bool start(const QString &program, const QStringList &arguments) override;
};
