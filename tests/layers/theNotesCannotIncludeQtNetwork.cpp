// Must not build: the notes do not link Qt Network.
#include <QtNetwork/QTcpSocket>
