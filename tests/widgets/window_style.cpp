// The widget tests start as the window does (src/app/main.cpp): numbers for reading in the window's style.
#include <QCoreApplication>

#include "platform/NumberText.h"

namespace {
void UseWindowStyle() { SetNumberStyle(NumberStyle::Window); }
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(UseWindowStyle)
