// The logging category of Folioforge's window ("folioforge.ui"): failures caught in window
// code are written here with their cause.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFolioUi)
