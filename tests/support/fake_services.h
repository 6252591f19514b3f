#pragma once

#include "platform/services/services.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// Scripted services: answers are queued by the test, messages are recorded.
// The next scripted answer of a dialog; none left is Cancel.
template <class T> std::optional<T> nextAnswer(std::deque<std::optional<T>> &answers)
{
    if (answers.empty())
        return std::nullopt;
    std::optional<T> a = answers.front();
    answers.pop_front();
    return a;
}

class FakeClock : public Clock
{
public:
    DateTime now() const override { return m_now; }
    void set(DateTime t) { m_now = t; }

private:
    DateTime m_now = DateTime::encode(2026, 12, 20, 10, 30, 0, 0);
};

class FakeMessageBoxes : public MessageBoxes
{
public:
    struct Shown
    {
        Kind kind;
        QString text;
        Buttons buttons;
    };
    Answer show(Kind kind, const QString &text, Buttons buttons) override;
    void standardError(const QString &text) override { standardErrors << text; }

    std::deque<Answer> answers; // taken in order; when empty, Yes/OK
    std::vector<Shown> shown;
    QStringList standardErrors;
    std::function<void()> whileShown; // runs while a box is up, to look at the program then
};

class FakeCursor : public BusyCursor
{
public:
    void hourglass() override { busy = true; }
    void normal() override { busy = false; }
    bool busy = false;
};

class FakeScreen : public Screen
{
public:
    QSize size() const override { return screenSize; }
    QSize screenSize{1024, 768};
};

class FakeSound : public Sound
{
public:
    void beep() override { ++beeps; }
    QString openDevice() override { return deviceError; }
    QString open(const QString &path) override;
    QString play() override;
    int beeps = 0;
    QString opened;
    QStringList played;
    QString refuseWith;  // non-empty: open fails with this text
    QString deviceError; // non-empty: there is no audio output, and this is why
};

// Picks are taken in order; an empty pick, or none left, cancels the dialog.
class FakeOpenDialog : public OpenDialog
{
public:
    struct Seen
    {
        QString title;
        QString filter;
        QString defaultExtension;
    };
    bool execute() override;
    std::deque<QString> picks;
    std::vector<Seen> seen;
    std::function<void()> whileShown;
};

// Answers are taken in order; nothing (std::nullopt), or none left, is Cancel.
class FakeInputBox : public InputBox
{
public:
    struct Asked
    {
        QString caption;
        QString prompt;
        QString value;
    };
    std::optional<QString> ask(const QString &caption, const QString &prompt,
                               const QString &value) override;
    std::deque<std::optional<QString>> answers;
    std::vector<Asked> asked;
    std::function<void()> whileShown;
};

class FakeFontDialogService : public FontDialogService
{
public:
    std::optional<FontChoice> choose(const FontChoice &initial) override
    {
        shown.push_back(initial);
        if (whileShown)
            whileShown();
        return nextAnswer(answers);
    }
    std::deque<std::optional<FontChoice>> answers; // empty: Cancel
    std::vector<FontChoice> shown;
    std::function<void()> whileShown;
};

class FakeHelpViewer : public HelpViewer
{
public:
    struct Shown
    {
        QString helpFile;
        int context;
    };
    QString showContents(const QString &helpFile, int context) override
    {
        shown.push_back({helpFile, context});
        open = refuseWith.isEmpty();
        return refuseWith;
    }
    void quit() override
    {
        ++quits;
        open = false;
    }
    std::vector<Shown> shown;
    int quits = 0;
    bool open = false;
    QString refuseWith; // non-empty: the help cannot be shown, with this text
};

// Records every command; answers are taken in order, and when none is left it accepts.
class FakeProgramManager : public ProgramManager
{
public:
    bool execute(const QString &command, QString *error) override;
    QStringList commands;
    std::deque<bool> answers;
};

// Answers are taken in order; an empty answer, or none left, cancels the dialog.
class FakeAlarmDialogService : public AlarmDialogService
{
public:
    std::optional<Choice> setAlarm(const Request &request) override;
    std::deque<std::optional<Choice>> answers;
    std::vector<Request> shown;
    std::function<void()> whileShown;
};

// An accepted dialog gives a high-resolution PDF printer writing to outputFile, with paper
// margins of marginMm on every side.
class FakePrintDialog : public PrintDialog
{
public:
    std::unique_ptr<QPrinter> execute(QWidget *parent) override;
    std::deque<bool> answers; // true: Print; false, or none left: Cancel
    QString outputFile;
    double marginMm = 10.0;
    int shown = 0;
    std::function<void()> whileShown;
};

class FakeLauncher : public Launcher
{
public:
    struct Started
    {
        QString program;
        QStringList arguments;
    };
    bool start(const QString &program, const QStringList &arguments) override
    {
        started.push_back({program, arguments});
        return true;
    }
    std::vector<Started> started;
};

class FakeAboutScreen : public AboutScreen
{
public:
    void showAbout() override
    {
        ++abouts;
        if (whileShown)
            whileShown();
    }
    void showFlash() override
    {
        ++flashes;
        flashShown = true;
    }
    void closeFlash() override { flashShown = false; }
    int abouts = 0;
    int flashes = 0;
    bool flashShown = false;
    std::function<void()> whileShown; // runs while the About box is up
};

// Answers are taken in order; an empty answer, or none left, is Cancel. whileShown may preview
// colours, as a person choosing them would.
class FakeColourDialogService : public ColourDialogService
{
public:
    std::optional<Colours> chooseColours(const Request &request, const Preview &preview) override;
    std::deque<std::optional<Colours>> answers;
    std::vector<Request> shown;
    std::function<void(const Preview &)> whileShown;
};

// Answers are taken in order; an empty answer, or none left, is Cancel. whileShown may preview
// changes, as a person making them would.
class FakeParagraphDialogService : public ParagraphDialogService
{
public:
    std::optional<ParaAttributes> formatParagraph(const Request &request,
                                                  const Preview &preview) override;
    std::deque<std::optional<ParaAttributes>> answers;
    std::vector<Request> shown;
    std::function<void(const Preview &)> whileShown;
};

// Records what the commands open; a test asks for searches through requests, as the person
// would in the dialog on the screen.
class FakeFindDialogService : public FindDialogService
{
public:
    void attach(QWidget *dialogOwner, QObject *, Requests dialogRequests) override
    {
        owner = dialogOwner;
        requests = std::move(dialogRequests);
    }
    void open(Dialog which) override
    {
        opened.push_back(which);
        shown = which;
    }
    void bringBack(Dialog which) override { broughtBack.push_back(which); }
    void setStacking(Stacking where) override { stacking = where; }
    // The person closes the dialog on the screen.
    void close()
    {
        shown.reset();
        requests.closed();
    }
    QWidget *owner = nullptr;
    Requests requests;
    std::optional<Dialog> shown;
    std::vector<Dialog> opened;
    std::vector<Dialog> broughtBack;
    Stacking stacking = Stacking::Ordinary;
};

// Tells of a change in the folder only when the test says so.
class FakeFolderWatcher : public FolderWatcher
{
public:
    void watch(const QString &watched, const QStringList &filters) override
    {
        folder = watched;
        nameFilters = filters;
    }
    // Another machine's change has reached the folder.
    void tell() { emit changed(); }

    QString folder;
    QStringList nameFilters;
};

struct FakeServices
{
    FakeClock *clock;
    FakeMessageBoxes *messages;
    FakeCursor *cursor;
    FakeScreen *screen;
    FakeSound *sound;
    FakeOpenDialog *openDialog;
    FakeInputBox *inputBox;
    FakeFontDialogService *fontDialogs;
    FakeHelpViewer *helpViewer;
    FakeProgramManager *programManager;
    FakeAlarmDialogService *alarmDialogs;
    FakePrintDialog *printDialog;
    FakeLauncher *launcher;
    FakeAboutScreen *about;
    FakeColourDialogService *colourDialogs;
    FakeParagraphDialogService *paragraphDialogs;
    FakeFindDialogService *findDialogs;
    FakeFolderWatcher *folderWatcher;
    Services services;

    FakeServices();
};
