#include "shell/settings/note_defaults.h"

#include "note/note_editor.h"
#include "platform/text/rich_text_properties.h"
#include "shell/settings/settings.h"

#include <QTextDocument>

std::unique_ptr<QTextDocument> NoteDefaults::document(const Settings &settings)
{
    // The editor derives the defaults from its own font and palette as well as the settings, so
    // one is asked rather than the rules repeated here.
    NoteEditor editor;
    editor.setDefAttributes(settings.defaultFont());
    auto doc = std::make_unique<QTextDocument>();
    RichText::copyDefaults(*editor.document(), *doc);
    return doc;
}
