// Screenshot scenes of the deck editor's modal windows: "deck-sorting", "deck-export" and
// "deck-check", each over a sample deck of the installation loaded as the current deck.
#pragma once

#include <QString>

class TTomewrightApp;

// Plays the scene when it is one of these; false for any other scene.
bool PlayDeckWindowsScene(TTomewrightApp &app, const QString &scene, const QString &path);
