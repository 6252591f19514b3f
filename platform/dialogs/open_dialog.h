#pragma once

#include <QString>
#include <QStringList>

// The program's one open dialog. Its texts and options stay as the last command left them, since
// the commands that share it set only what they need.
class OpenDialog
{
public:
    struct Options
    {
        bool hideReadOnly = false;
        bool pathMustExist = false;
        bool fileMustExist = false;
    };

    virtual ~OpenDialog() = default;

    // Shows the dialog; true when the person chose a file, whose full path is then fileName.
    virtual bool execute() = 0;

    QString title;
    // Pairs of description and patterns, all joined by "|": "Text Files|*.TXT;*.ASC|All Files|*.*".
    QString filter;
    int filterIndex = 1; // 1-based, as the filter lists them
    QString defaultExtension;
    Options options;
    QString fileName;
};

// QFileDialog, Qt's own rather than the desktop's, so that the patterns match names of any case.
class QtOpenDialog : public OpenDialog
{
public:
    bool execute() override;

    // "Text Files|*.TXT;*.ASC" becomes "Text Files (*.TXT *.ASC)"; "Wave Sound (*.WAV)|*.WAV"
    // stays "Wave Sound (*.WAV)".
    static QStringList nameFilters(const QString &filter);
};
