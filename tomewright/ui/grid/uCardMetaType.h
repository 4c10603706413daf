// A card travels through signals and item data as a pointer to its record; every header whose
// signals carry one includes this, so that the type is declared before any use.
#pragma once

#include "uCardClasses.h"

#include <QMetaType>

Q_DECLARE_METATYPE(const TCardInfoItem *)
