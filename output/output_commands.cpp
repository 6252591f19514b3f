/*
 * Prints one note or the list of notes, and hands a note as an RTF file to the word processor.
 * Both print commands set the stay-on-top notes aside and move the focus to the note list before
 * anything else. A single note then goes through the print dialog or through the external program,
 * as the host's setting says. The external route and plain opening share one function, which
 * writes the file before it starts a program.
 */
#include "output/output_commands.h"

#include "note/note_editor.h"
#include "output/note_list_printout.h"
#include "output/output_host.h"
#include "platform/desktop/word_processor.h"
#include "platform/files/app_error.h"
#include "platform/files/folder_files.h"
#include "platform/services/services.h"

#include <QPainter>
#include <QPrinter>

namespace {

QString printerName(const QPrinter &printer)
{
    // PDF output goes to a file, so the error text names that file instead of a printer.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName();
    return printer.printerName();
}

AppError printerError(const QPrinter &printer)
{
    return AppError(QStringLiteral("Printing on ") + printerName(printer) +
                    QStringLiteral(" failed."));
}

// The stay-on-top notes come back however the command ends.
class TopmostNotesAside
{
public:
    explicit TopmostNotesAside(OutputHost &host) : m_host(host) { m_host.hideTopmostNotes(); }
    ~TopmostNotesAside() { m_host.showTopmostNotes(); }
    // A copy would show the notes again on its own destruction, while the command may still be
    // running.
    TopmostNotesAside(const TopmostNotesAside &) = delete;
    TopmostNotesAside &operator=(const TopmostNotesAside &) = delete;

private:
    OutputHost &m_host;
};

} // namespace

OutputCommands::OutputCommands(OutputHost &host, Services &services, FolderFiles &files,
                               const WordProcessor &wordProcessor)
    : m_host(host), m_services(services), m_files(files), m_wordProcessor(wordProcessor)
{
}

QString OutputCommands::exportFileName(int note) const
{
    return QString::number(note) + QStringLiteral(".rtf");
}

void OutputCommands::printNote()
{
    // Lives until the function returns, so the print dialog and any error message also appear
    // while the notes are aside.
    TopmostNotesAside aside(m_host);
    // Without a selected line this is 0, for which there is no editor, and both routes then end
    // without a message.
    const int note = m_host.focusNoteList();
    m_host.setCurrentNote(note);
    if (m_host.printExternally())
        handOver(note, Launch::Print);
    else
        printInternally(note);
}

void OutputCommands::printInternally(int note)
{
    NoteEditor *editor = m_host.editor(note);
    if (!editor)
        return;
    std::unique_ptr<QPrinter> printer = m_services.printDialog->execute(m_host.dialogParent());
    if (!printer)
        return;
    printer->setDocName(printJobTitle);
    // A print that reports failure is turned into an exception, so it reaches the user through the
    // same message as anything thrown while printing.
    try {
        if (!editor->print(*printer))
            throw printerError(*printer);
    } catch (const std::exception &e) {
        m_services.messages->error(errorText(e));
    }
}

void OutputCommands::printListOfNotes()
{
    TopmostNotesAside aside(m_host);
    m_host.focusNoteList();
    std::unique_ptr<QPrinter> printer = m_services.printDialog->execute(m_host.dialogParent());
    if (!printer)
        return;
    m_services.cursor->hourglass();
    QString error;
    try {
        printList(*printer);
    } catch (const std::exception &e) {
        error = errorText(e);
    }
    // The error text is kept until here so that the message appears with the normal cursor, not
    // the hourglass.
    m_services.cursor->normal();
    if (!error.isEmpty())
        m_services.messages->error(error);
}

void OutputCommands::printList(QPrinter &printer)
{
    QStringList lines;
    // Lines count from 1, and line i is paired with the status texts of note i.
    for (int i = 1; i <= m_host.listLineCount(); ++i)
        lines << NoteListPrintout::line(m_host.listLine(i), m_host.statusText(i, 0),
                                        m_host.statusText(i, 1));
    const QString heading = QStringLiteral("List of Notes printed on ") +
                            m_services.clock->now().format(QStringLiteral("c"));
    QPainter painter;
    if (!painter.begin(&printer))
        throw printerError(printer);
    NoteListPrintout::draw(painter, heading, lines);
    // Ending the painter finishes the print job, which can still fail after all drawing went well.
    if (!painter.end())
        throw printerError(printer);
}

void OutputCommands::openInWordProcessor()
{
    handOver(m_host.currentNote(), Launch::Open);
}

void OutputCommands::handOver(int note, Launch launch)
{
    NoteEditor *editor = m_host.editor(note);
    if (!editor)
        return;
    const QString name = exportFileName(note);
    const bool written = m_files.write(name, editor->saveToRtf());
    const QString path = m_files.path(name);
    if (!written) {
        m_services.messages->error(QStringLiteral("Cannot write to file ") + path);
        return;
    }
    // The file is already written here, so without a word processor the command still leaves a
    // fresh export.
    if (m_wordProcessor.isEmpty())
        return;
    // Nothing is said when it does not start, as when there is none.
    m_services.launcher->start(m_wordProcessor.program, launch == Launch::Print
                                                            ? m_wordProcessor.printCommand(path)
                                                            : m_wordProcessor.openCommand(path));
}
