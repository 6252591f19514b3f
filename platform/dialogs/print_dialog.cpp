#include "platform/dialogs/print_dialog.h"

#include "platform/dialogs/modal_dialog.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The page is what the printer can print on, as a printer's own drawing surface is: its margins
// are only the printer's unprintable edges. Qt's page layout keeps margins of its own otherwise,
// and the note's half-inch margins, and the list at 100 pixels in, would be measured from those.
QMarginsF printableAreaMargins(const QPrinter &printer)
{
    return printer.pageLayout().minimumMargins();
}

bool sameMargins(const QMarginsF &a, const QMarginsF &b)
{
    const QMarginsF d = a - b;
    const double tolerance = 0.01; // points
    return qAbs(d.left()) < tolerance && qAbs(d.top()) < tolerance && qAbs(d.right()) < tolerance &&
           qAbs(d.bottom()) < tolerance;
}

QMarginsF marginsInPoints(const QPrinter &printer)
{
    return printer.pageLayout().margins(QPageLayout::Point);
}

} // namespace

std::unique_ptr<QPrinter> QtPrintDialog::execute(QWidget *parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setCollateCopies(false);
    printer->setPrintRange(QPrinter::AllPages);
    printer->setPageMargins(printableAreaMargins(*printer), printer->pageLayout().units());
    const QMarginsF offered = marginsInPoints(*printer);
    QPrintDialog dialog(printer.get(), parent);
    // Printing to a file is how a PDF is made here, so the dialog offers it as one printer more;
    // with no printer installed it is still there, and no warning is needed.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return nullptr;
    // The printer chosen in the dialog has edges of its own; margins the person set in its page
    // setup are theirs and stay.
    if (sameMargins(marginsInPoints(*printer), offered))
        printer->setPageMargins(printableAreaMargins(*printer), printer->pageLayout().units());
    return printer;
}
