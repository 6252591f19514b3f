#pragma once

#include <QtGlobal>

class MainWindow;

// The main window's commands that make and remove notes: New Note, Open a File, Delete, Delete
// All and Exit.
class NoteCommands
{
public:
    static constexpr qint64 maximumFileSize = 65000;
    static constexpr int confirmationLength = 255;

    // Whether a new note takes the keyboard, as it does when the person asks for it.
    enum class Activation
    {
        Take,
        Leave
    };

    explicit NoteCommands(MainWindow &main);

    void newNote(Activation activation = Activation::Take);
    void openFile();
    void deleteNote();
    void deleteAll();
    void exit();

private:
    void loadFile(const QString &path);

    MainWindow &m_main;
};
