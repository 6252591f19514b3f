#pragma once

#include "platform/services/services.h"

// Every service the program runs on, the desktop's own, built here and nowhere else; tests build
// scripted ones instead (tests/support/fake_services.h).
Services realServices();
