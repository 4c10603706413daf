// The program's name and version as the windows show them.
#pragma once

#include <QString>

// The version shown in captions: major.minor.release of the build, "N/A" when unknown.
QString ProgramVersion();
// "Merrask Deck Builder", the application title.
QString ApplicationTitle();
