// Must not build: the store knows no widget.
#include <QtWidgets/QWidget>
