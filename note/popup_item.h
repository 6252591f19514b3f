#pragma once

// Every item of a note's popup menu popMain, in the menu's order, top to bottom. The submenus are
// items too: their entries are what they offer. note/note_popup_menu.cpp gives each item its
// object name ("popFontBold"), caption and shortcut, and the main-window command it repeats.
enum class PopupItem
{
    None = -1,
    MainWindow,
    Font,
    FontDialog,
    FontBold,
    FontItalic,
    FontUnderline,
    FontStrikeOut,
    Paragraph,
    ParagraphDialog,
    LeftBound,
    Centered,
    RightBound,
    BulletParagraph,
    Edit,
    EditUndo,
    EditCut,
    EditCopy,
    EditPaste,
    EditSelectAll,
    InsertDateTime,
    EditFind,
    EditReplace,
    KeepOnTop,
    NewQuickNote,
    OpenQuickNote,
    DelQuickNote,
    PrintQuickNote,
    SetAlarm,
    OpenInExternalEditor,
    SaveAll,
    HideAll,
    ShowAll,
    CascadeAll,
    DeleteAll,
    Exit,
};

inline constexpr int popupItemCount = static_cast<int>(PopupItem::Exit) + 1;
