#include "widgets/uDateField.h"

bool TDateField::focusNextPrevChild(bool next) {
    // The date editor's own version walks through its sections first.
    return QWidget::focusNextPrevChild(next);
}
