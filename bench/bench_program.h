#pragma once

// The real program as the benchmarks start it: on a folder of its own, with real services.

#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"
#include "shell/startup/real_services.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <vector>

struct BenchProgram
{
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MainWindow> main;

    // Note n of the folder is notes[n - 1]; the settings are a file beside them.
    explicit BenchProgram(const std::vector<QByteArray> &notes)
    {
        for (size_t n = 1; n <= notes.size(); ++n) {
            QFile f(dir.filePath(QString::number(n) + QStringLiteral(".HQN")));
            if (!f.open(QIODevice::WriteOnly) || f.write(notes[n - 1]) != notes[n - 1].size())
                std::abort();
        }
        auto store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("Notes.conf")));
        context = std::make_unique<AppContext>(dir.path(), realServices(), std::move(store));
    }

    // The main window started, and the turn of the event loop after it.
    void start()
    {
        main = std::make_unique<MainWindow>(*context);
        main->start();
        QApplication::processEvents();
    }
};
