#include "app/uUiLog.h"

Q_LOGGING_CATEGORY(lcUi, "tomewright.ui")
