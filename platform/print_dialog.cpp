#include "platform/print_dialog.h"

#include "platform/modal_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

std::unique_ptr<QPrinter> QtPrintDialog::execute(QWidget *parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setCollateCopies(false);
    printer->setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(printer.get(), parent);
    // Printing to a file is how a PDF is made here, so the dialog offers it as one printer more;
    // with no printer installed it is still there, and no warning is needed.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return nullptr;
    return printer;
}
