#pragma once

#include "note/note_host.h"

#include <QMainWindow>
#include <vector>

class AppContext;
class QLabel;
class QListWidget;
class TfrmNote;

// The main window: the note list, the toolbar, the menus and the status bar. It runs the
// start-up sequence when it is created and saves everything when it closes.
class TfrmMain : public QMainWindow, public NoteHost
{
    Q_OBJECT
public:
    enum class StartResult { Running, Quit };

    explicit TfrmMain(AppContext &context);
    ~TfrmMain() override;

    // The start-up sequence: settings, the write-protect question, loading the notes, the first
    // empty note. Quit means the person chose not to go on.
    StartResult FormCreate();

    AppContext &context() { return m_ctx; }
    QListWidget *lstOnFile() const { return m_lstOnFile; }
    QString statusPanel(int index) const;
    TfrmNote *noteWindow(int n) const;
    bool settingsReadFailed() const { return m_settingsReadFailed; }

    // Commands
    void btnNewClick();
    void mnuSaveAllClick();

    void refreshMainState() override;
    void applyViewSettings(int first, int last);

    // NoteHost
    int listLineCount() const override;
    void appendListLine(const QString &text) override;
    void setListLine(int line, const QString &text) override;
    void selectListLine(int line) override;
    void repaintList() override;
    bool hintsEnabled() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createWidgets();
    bool loadNotes();
    void checkAlarmSound();
    bool FormCloseQuery();
    void FormActivate();
    void saveNotesAtShutdown();
    TfrmNote *createNoteWindow();
    int computeCascadeStep() const;

    AppContext &m_ctx;
    QListWidget *m_lstOnFile = nullptr;
    QLabel *m_statusPanels[3] = {nullptr, nullptr, nullptr};
    // Every note window ever made; a deleted note's window stays, hidden, until the end.
    std::vector<TfrmNote *> m_allNoteWindows;
    bool m_settingsReadFailed = false;
    bool m_closed = false;
};
