/*
 * Defines the shared UI logging category that the header declares.
 */
#include "uCommonUiLog.h"

Q_LOGGING_CATEGORY(lcCommonUi, "tomewright.common.ui")
