#pragma once

class QDialog;
class QWidget;

// A modal dialog belongs to the window that was active when it opened, and that window gets the
// keyboard back when it closes. Left to itself, a window manager hands the focus to whichever
// window of the program it likes once the dialog is gone, and keys typed next go astray.
class ModalDialog
{
public:
    static int exec(QDialog &dialog);
    // Raises and activates the window, if it is still on the screen.
    static void giveKeyboardBack(QWidget *window);
};
