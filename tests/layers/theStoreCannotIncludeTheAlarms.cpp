// Must not build: the store does not link the alarms.
#include "alarm/alarm_host.h"
