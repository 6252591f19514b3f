#include "note/note_editor.h"
#include "tests/shell/program_fixture.h"

#include <QAction>
#include <QTextCursor>

namespace {

using NoteFormatMenuTest = ProgramFixture;

TEST_F(NoteFormatMenuTest, styleShortcutsToggleTheSelectionAsTheMenuShowedIt)
{
    start();
    NoteEditor *editor = note(1)->txtNote();
    editor->setPlainText(QStringLiteral("some text"));
    editor->setSelection(0, 4);
    struct Row
    {
        Qt::Key key;
        bool RichEdit::CharAttributes::*style;
    } rows[] = {{Qt::Key_B, &RichEdit::CharAttributes::bold},
                {Qt::Key_I, &RichEdit::CharAttributes::italic},
                {Qt::Key_U, &RichEdit::CharAttributes::underline},
                {Qt::Key_S, &RichEdit::CharAttributes::strikeOut}};
    for (const Row &r : rows) {
        note(1)->handleKeyPress(r.key, Qt::ControlModifier);
        EXPECT_TRUE(editor->selAttributes().*r.style) << r.key;
        note(1)->handleKeyPress(r.key, Qt::ControlModifier);
        EXPECT_FALSE(editor->selAttributes().*r.style) << r.key;
    }
    // Ctrl+S formats; it saves nothing.
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).isEmpty());
}

TEST_F(NoteFormatMenuTest, theParagraphItemsSetAlignmentAndBullet)
{
    start();
    NoteEditor *editor = note(1)->txtNote();
    editor->setPlainText(QStringLiteral("a paragraph"));
    popItem(1, "popCentered")->trigger();
    EXPECT_EQ(editor->paraAttributes().alignment, RichEdit::Alignment::Center);
    popItem(1, "popBulletParagraph")->trigger();
    EXPECT_EQ(editor->paraAttributes().numbering, RichEdit::Numbering::Bullet);
    EXPECT_EQ(editor->paraAttributes().leftIndent, 10);
    popItem(1, "popBulletParagraph")->trigger();
    EXPECT_EQ(editor->paraAttributes().numbering, RichEdit::Numbering::None);
    EXPECT_EQ(editor->paraAttributes().leftIndent, 0);
}

TEST_F(NoteFormatMenuTest, theDefaultFontReachesTextWithoutAFormatOfItsOwn)
{
    start();
    NoteEditor *editor = note(1)->txtNote();
    editor->setPlainText(QStringLiteral("plain"));
    FontChoice chosen;
    chosen.name = QStringLiteral("Courier New");
    chosen.size = 14;
    chosen.color = QColor(0, 0, 128);
    chosen.bold = true;
    fakes->fontDialogs->answers.push_back(chosen);
    main->runCommand(Command::Font);
    EXPECT_EQ(context->settings.fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(context->settings.foreIndex, 4); // navy
    editor->setSelection(0, 1);
    RichEdit::CharAttributes a = editor->selAttributes();
    EXPECT_EQ(a.size, 14);
    EXPECT_TRUE(a.bold);
}

} // namespace
