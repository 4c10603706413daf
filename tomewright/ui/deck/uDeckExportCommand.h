// The deck export command: the export options window, then the lines of the chosen format
// put on the clipboard or written to a file chosen in the save dialog of that format.
#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;
class TUiContext;
class TDeckList;

// What the command asks of the desktop: a save dialog and the clipboard. The program uses
// the system's; tests give their own, so that nothing waits for a person.
struct TDeckExportDesktop {
    // Asks for the file to write. filter is a Qt file filter ("Name (*.htm);;..."),
    // proposedPath the file name proposed (possibly in a folder; empty when there is none),
    // suffix the extension given to a name typed without one. Returns the chosen path,
    // empty when cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &filter,
                          const QString &proposedPath, const QString &suffix)>
        ChooseSaveFile;
    // Puts a text on the clipboard.
    std::function<void(const QString &text)> SetClipboardText;
};

// The system's save dialog and clipboard.
TDeckExportDesktop SystemDeckExportDesktop();

// A filter of the program's form ("Name|*.ext|All files (*.*)|*.*") as a Qt file filter: one
// entry per pair, its shown name; "All files" matches every file name, with or without a dot.
QString QtFileFilter(const QString &filter);

// Runs the command for deck (the deck editor copies its information fields into the deck
// first).
void RunDeckExport(TUiContext &context, const TDeckList &deck, QWidget *parent);
void RunDeckExport(TUiContext &context, const TDeckList &deck, QWidget *parent,
                   const TDeckExportDesktop &desktop);
