// Must not build: the platform core does not link the desktop platform.
#include "platform/font_chooser.h"
