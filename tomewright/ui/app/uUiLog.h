// The logging categories of Tomewright's windows: failures caught in window code are written
// here with their cause. "tomewright.ui" is the library's own; each family of windows has a
// category below it ("tomewright.ui.browse", ...), so that QT_LOGGING_RULES can turn one
// family's levels on and off. The families' debug messages (expected misses, such as a card
// without a picture) are off unless asked for ("tomewright.ui.*.debug=true").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcUiBrowse)
Q_DECLARE_LOGGING_CATEGORY(lcUiDeck)
Q_DECLARE_LOGGING_CATEGORY(lcUiDisplay)
Q_DECLARE_LOGGING_CATEGORY(lcUiGrid)
Q_DECLARE_LOGGING_CATEGORY(lcUiSettings)
