/*
 * Passes the find and replace dialogs' requests to the note search, through callbacks that the
 * constructor hands over in attach(). After a find or replace-all the stacking is set anew and the
 * dialog brought back.
 */
#include "output/find_replace_commands.h"

#include "output/searchable_notes.h"

FindReplaceCommands::FindReplaceCommands(SearchableNotes &notes, FindDialogService &dialogs,
                                         QWidget *dialogParent)
    : m_notes(notes), m_search(notes), m_dialogs(dialogs)
{
    FindDialogService::Requests requests;
    // The callbacks capture this, so they may be called only while this object lives.
    requests.findNext = [this](Dialog from, const SearchOptions &options) {
        m_search.dlgFindFind(options);
        followKeptOnTop();
        m_dialogs.bringBack(from);
    };
    requests.replace = [this](const QString &text) { m_search.replace(text); };
    requests.replaceAll = [this](const SearchOptions &options, const QString &text) {
        m_search.replaceAll(options, text);
        followKeptOnTop();
        m_dialogs.bringBack(Dialog::Replace);
    };
    requests.closed = [this] { dialogClosed(); };
    m_dialogs.attach(dialogParent, this, std::move(requests));
}

void FindReplaceCommands::openFindDialog(Dialog which)
{
    if (m_notes.noteCount() < 1)
        return;
    followKeptOnTop();
    m_dialogs.open(which);
}

void FindReplaceCommands::followKeptOnTop()
{
    m_dialogs.setStacking(m_notes.anyKeptOnTop() ? FindDialogService::Stacking::Above
                                                 : FindDialogService::Stacking::Ordinary);
}

void FindReplaceCommands::dialogClosed()
{
    const int n = m_notes.currentNote();
    // Notes count from 1. With no notes left noteCount() is 0, so no n passes and nothing is
    // brought forward.
    if (n >= 1 && n <= m_notes.noteCount())
        m_notes.bringToFront(n);
}
