/*
 * Implements the find service with two dialogs that attach() creates and the other calls show,
 * raise or restack.
 */
#pragma once

#include "platform/services/find_dialog_service.h"

#include <QPointer>

class FindDialog;
class QDialog;
class ReplaceDialog;

// Our Find and Replace dialogs, made once for their owner.
class ModelessFindDialogService : public FindDialogService
{
public:
    ~ModelessFindDialogService() override;

    void attach(QWidget *owner, QObject *receiver, Requests requests) override;
    void open(Dialog which) override;
    void bringBack(Dialog which) override;
    void setStacking(Stacking stacking) override;

    FindDialog *findDialog() const;
    ReplaceDialog *replaceDialog() const;

private:
    QDialog *dialog(Dialog which) const;

    Requests m_requests;
    // QPointer turns null when a parent deletes its dialog first, so the destructor cannot delete
    // it a second time.
    QPointer<FindDialog> m_find;
    QPointer<ReplaceDialog> m_replace;
};
