/*
 * Defines the window logging categories. The family categories start at QtInfoMsg, so their debug
 * messages stay off until logging rules enable them.
 */
#include "app/uUiLog.h"

Q_LOGGING_CATEGORY(lcUi, "tomewright.ui")
Q_LOGGING_CATEGORY(lcUiBrowse, "tomewright.ui.browse", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUiDeck, "tomewright.ui.deck", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUiDisplay, "tomewright.ui.display", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUiGrid, "tomewright.ui.grid", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUiSettings, "tomewright.ui.settings", QtInfoMsg)
