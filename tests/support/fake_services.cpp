/*
 * Answers for dialogs, sound and other services in tests, without opening a window or playing
 * anything. The dialog fakes note that they were called, run the whileShown callback if there is
 * one, and only then look for an answer, so a test can act while the dialog would be open and even
 * queue the answer from there. FakeServices makes the fakes, hands them to the services the
 * program code uses, and keeps plain pointers through which a test scripts and inspects them.
 */
#include "tests/support/fake_services.h"

#include <QPageLayout>
#include <QPrinter>

MessageBoxes::Answer FakeMessageBoxes::show(Kind kind, const QString &text, Buttons buttons)
{
    shown.push_back({kind, text, buttons});
    if (whileShown)
        whileShown();
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With no answer queued the box agrees: Ok where that button is offered alone or with Cancel,
    // otherwise Yes.
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

QString FakeSound::open(const QString &path)
{
    // Cleared first, so after any refusal nothing is open and play fails too.
    opened.clear();
    // The order decides which message wins: a device error comes before a missing path, and that
    // before refuseWith. An empty result means success.
    if (!deviceError.isEmpty())
        return deviceError;
    if (path.isEmpty())
        return QStringLiteral("No sound file was chosen.");
    if (!refuseWith.isEmpty())
        return refuseWith;
    opened = path;
    return {};
}

QString FakeSound::play()
{
    if (opened.isEmpty())
        return QStringLiteral("No sound file is open.");
    // Only records the path. The file stays open, so a second call adds it again.
    played << opened;
    return {};
}

bool FakeOpenDialog::execute()
{
    seen.push_back({title, filter, defaultExtension});
    if (whileShown)
        whileShown();
    // An empty queue and an empty pick both mean Cancel, and both leave fileName as it was; an
    // empty pick lets a test cancel between two real choices.
    if (picks.empty())
        return false;
    QString pick = picks.front();
    picks.pop_front();
    if (pick.isEmpty())
        return false;
    fileName = pick;
    return true;
}

std::optional<QString> FakeInputBox::ask(const QString &caption, const QString &prompt,
                                         const QString &value)
{
    asked.push_back({caption, prompt, value});
    if (whileShown)
        whileShown();
    return nextAnswer(answers);
}

bool FakeProgramManager::execute(const QString &command, QString *error)
{
    commands << command;
    // Without queued answers each command is accepted. The error is written only on a refusal, and
    // only if the caller passed a place for it.
    if (answers.empty())
        return true;
    const bool accepted = answers.front();
    answers.pop_front();
    if (!accepted && error)
        *error = QStringLiteral("Refused by the test");
    return accepted;
}

std::optional<AlarmDialogService::Choice> FakeAlarmDialogService::setAlarm(const Request &request)
{
    shown.push_back(request);
    if (whileShown)
        whileShown();
    return nextAnswer(answers);
}

std::unique_ptr<QPrinter> FakePrintDialog::execute(QWidget *)
{
    ++shown;
    if (whileShown)
        whileShown();
    // Unlike the message box, this dialog is cancelled when nothing is queued. The queue is
    // checked first because front on an empty one is undefined.
    bool accept = !answers.empty() && answers.front();
    if (!answers.empty())
        answers.pop_front();
    if (!accept)
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Printing goes to a PDF file, so the printing code runs on a real QPrinter with no device
    // attached.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(outputFile);
    // Fixed paper and margins keep the page layout from depending on the machine's default
    // printer.
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm),
                            QPageLayout::Millimeter);
    return printer;
}

std::optional<ColourDialogService::Colours>
FakeColourDialogService::chooseColours(const Request &request, const Preview &preview)
{
    shown.push_back(request);
    if (whileShown)
        whileShown(preview);
    return nextAnswer(answers);
}

std::optional<ParaAttributes> FakeParagraphDialogService::formatParagraph(const Request &request,
                                                                          const Preview &preview)
{
    shown.push_back(request);
    if (whileShown)
        whileShown(preview);
    return nextAnswer(answers);
}

FakeServices::FakeServices()
{
    auto c = std::make_unique<FakeClock>();
    auto m = std::make_unique<FakeMessageBoxes>();
    auto cu = std::make_unique<FakeCursor>();
    auto s = std::make_unique<FakeScreen>();
    auto so = std::make_unique<FakeSound>();
    auto od = std::make_unique<FakeOpenDialog>();
    // The pointers are taken before the moves at the end, which leave these locals empty. They own
    // nothing and are good only while services keeps the same objects.
    clock = c.get();
    messages = m.get();
    cursor = cu.get();
    screen = s.get();
    sound = so.get();
    openDialog = od.get();
    auto ib = std::make_unique<FakeInputBox>();
    inputBox = ib.get();
    services.inputBox = std::move(ib);
    auto fd = std::make_unique<FakeFontDialogService>();
    fontDialogs = fd.get();
    services.fontDialogs = std::move(fd);
    auto hv = std::make_unique<FakeHelpViewer>();
    helpViewer = hv.get();
    services.helpViewer = std::move(hv);
    auto pm = std::make_unique<FakeProgramManager>();
    programManager = pm.get();
    services.programManager = std::move(pm);
    auto ad = std::make_unique<FakeAlarmDialogService>();
    alarmDialogs = ad.get();
    services.alarmDialogs = std::move(ad);
    auto pd = std::make_unique<FakePrintDialog>();
    printDialog = pd.get();
    services.printDialog = std::move(pd);
    auto la = std::make_unique<FakeLauncher>();
    launcher = la.get();
    services.launcher = std::move(la);
    auto ab = std::make_unique<FakeAboutScreen>();
    about = ab.get();
    services.about = std::move(ab);
    auto cd = std::make_unique<FakeColourDialogService>();
    colourDialogs = cd.get();
    services.colourDialogs = std::move(cd);
    auto pad = std::make_unique<FakeParagraphDialogService>();
    paragraphDialogs = pad.get();
    services.paragraphDialogs = std::move(pad);
    auto fi = std::make_unique<FakeFindDialogService>();
    findDialogs = fi.get();
    services.findDialogs = std::move(fi);
    auto fw = std::make_unique<FakeFolderWatcher>();
    folderWatcher = fw.get();
    services.folderWatcher = std::move(fw);
    services.clock = std::move(c);
    services.messages = std::move(m);
    services.cursor = std::move(cu);
    services.screen = std::move(s);
    services.sound = std::move(so);
    services.openDialog = std::move(od);
}
