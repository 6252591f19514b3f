#pragma once

#include <memory>

class QPrinter;
class QWidget;

// The print dialog, made anew for each print command. It offers every installed printer and
// printing to a PDF file; there is no page range, no selection and no help button, collating is
// off and all pages are printed.
class PrintDialog
{
public:
    virtual ~PrintDialog() = default;

    // The printer the person chose, set up as the dialog left it; null when the dialog was
    // cancelled.
    virtual std::unique_ptr<QPrinter> execute(QWidget *parent) = 0;
};

class QtPrintDialog : public PrintDialog
{
public:
    std::unique_ptr<QPrinter> execute(QWidget *parent) override;
};
