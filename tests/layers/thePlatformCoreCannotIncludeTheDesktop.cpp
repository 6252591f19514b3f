// Must not build: the platform core does not link the desktop platform.
#include "platform/dialogs/font_chooser.h"
