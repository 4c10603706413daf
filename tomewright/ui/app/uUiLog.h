// The logging category of Tomewright's windows: failures caught in window code are written
// here with their cause ("tomewright.ui"; QT_LOGGING_RULES turns its levels on and off).
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)
