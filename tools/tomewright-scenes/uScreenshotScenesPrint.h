// Screenshot scenes of the sample draw window and the print preview.
#pragma once

#include <QString>

class TTomewrightApp;

// Plays a "drawer..." or "preview..." scene (see the source); false for any other scene.
bool PlayPrintScene(TTomewrightApp &app, const QString &scene, const QString &path);
