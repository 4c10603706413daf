/*
 * Defines the "folioforge.ui" logging category that its header declares; window code logs caught
 * failures under it with qCWarning.
 */
#include "uFolioUiLog.h"

Q_LOGGING_CATEGORY(lcFolioUi, "folioforge.ui")
