// Screenshot scenes of the card text and picture windows and of the story browser.
#pragma once

#include <QString>

class TTomewrightApp;

// Plays a scene of these windows; false when the scene is not one of theirs.
bool PlayDisplayScene(TTomewrightApp &app, const QString &scene, const QString &path);
