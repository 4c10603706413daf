/*
 * Gives the build version cut to three dot-separated parts, and the application title.
 */
#include "app/uProgramInfo.h"

#include <QStringList>

#ifndef TW_VERSION
#define TW_VERSION ""
#endif

QString ProgramVersion() {
    const QString v = QStringLiteral(TW_VERSION);
    const QStringList parts = v.split('.');
    if (v.isEmpty() || parts.size() < 3)
        return QStringLiteral("N/A");
    return parts[0] + '.' + parts[1] + '.' + parts[2];
}

QString ApplicationTitle() {
    return QStringLiteral("Merrask Deck Builder");
}
