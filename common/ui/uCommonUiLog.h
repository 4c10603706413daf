// The logging category of the windows and widgets both programs share
// ("tomewright.common.ui"): failures caught there, and anything the event guard caught,
// are written here with their cause.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCommonUi)
