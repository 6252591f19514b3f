#include "platform/services.h"

Services Services::real(const QString &applicationTitle)
{
    Services s;
    s.clock = std::make_unique<SystemClock>();
    s.messages = std::make_unique<QtMessageBoxes>(applicationTitle);
    s.cursor = std::make_unique<QtBusyCursor>();
    s.screen = std::make_unique<QtScreen>();
    s.sound = std::make_unique<BellSound>();
    s.openDialog = std::make_unique<QtOpenDialog>();
    return s;
}
