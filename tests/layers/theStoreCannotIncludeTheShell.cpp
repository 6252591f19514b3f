// Must not build: the store does not link the shell.
#include "shell/settings/settings.h"
