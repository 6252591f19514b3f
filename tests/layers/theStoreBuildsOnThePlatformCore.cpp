// Builds: the store builds on the platform core.
#include "platform/text/date_time.h"
#include "store/note.h"
