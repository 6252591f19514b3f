#pragma once

#include "note/note_window.h"
#include "platform/settings_store.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "tests/support/fake_services.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The whole program on scripted services, a program folder and a settings file of its own.
class ProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    void TearDown() override
    {
        main.reset();
        context.reset();
    }

    QString settingsFile() const { return dir.filePath(QStringLiteral("Notes.conf")); }

    void setSetting(const QString &name, const QVariant &value)
    {
        QSettings s(settingsFile(), QSettings::IniFormat);
        s.setValue(name, value);
    }

    QString storedSetting(const QString &name) const
    {
        QSettings s(settingsFile(), QSettings::IniFormat);
        return s.value(name).toString();
    }

    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile f(QDir(dir.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Builds the program; the fake services stay reachable through `fakes`.
    MainWindow::StartResult start(const QStringList &arguments = {})
    {
        auto owned = std::make_unique<FakeServices>();
        fakes = owned.get();
        context = std::make_unique<AppContext>(
            programFolder.isEmpty() ? dir.path() : programFolder, std::move(owned->services),
            std::make_unique<SettingsStore>(settingsFile()), arguments);
        fakeHolder = std::move(owned);
        main = std::make_unique<MainWindow>(*context);
        if (beforeStart)
            beforeStart(*fakes);
        return main->start();
    }

    // Closes the main window as the person would, and forgets the program.
    void closeProgram()
    {
        main->close();
        main.reset();
        context.reset();
    }

    NoteTable &table() { return context->table; }
    NoteWindow *note(int n) { return main->noteWindow(n); }

    QTemporaryDir dir;
    QString programFolder; // empty: dir
    // Scripts the fake services once they exist, before the start-up sequence runs.
    std::function<void(FakeServices &)> beforeStart;
    FakeServices *fakes = nullptr;
    std::unique_ptr<FakeServices> fakeHolder;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MainWindow> main;
};
