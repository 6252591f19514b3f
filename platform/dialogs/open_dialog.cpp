/*
 * Runs a QFileDialog set up from the fields inherited from OpenDialog. On acceptance the chosen
 * path and filter go back into those fields, so the next execute() starts in that folder; on
 * cancel they stay unchanged.
 */
#include "platform/dialogs/open_dialog.h"

#include "platform/dialogs/modal_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

QStringList QtOpenDialog::nameFilters(const QString &filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Takes the parts two at a time. A last description without patterns is dropped, and an empty
    // filter, which splits into one empty part, gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        const QString shown =
            QStringLiteral("(") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        // A description that names its patterns already is not given them twice.
        result << (parts[i].endsWith(shown) ? parts[i] : parts[i] + QLatin1Char(' ') + shown);
    }
    return result;
}

bool QtOpenDialog::execute()
{
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(options.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters = nameFilters(filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1 and the list from 0: 2 selects filters[1]. An index out of range
    // leaves Qt's own selection.
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    dialog.setDefaultSuffix(defaultExtension);
    if (!fileName.isEmpty())
        dialog.setDirectory(QFileInfo(fileName).absolutePath());
    if (ModalDialog::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().first();
    int chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        filterIndex = chosen + 1;
    return true;
}
