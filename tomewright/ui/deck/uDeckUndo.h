// The deck editor's undo history: each change to the deck is one command holding the deck as
// it was before and after (TDeckSnapshot). Undo and redo give the deck one of the two back
// through the editor, which then refreshes its pages and the browsers.
#pragma once

#include "uDeckSnapshot.h"

#include <QUndoCommand>

#include <functional>

class TDeckEditCommand : public QUndoCommand {
  public:
    // Gives a snapshot back to the deck and refreshes whatever shows it.
    using TApply = std::function<void(const TDeckSnapshot &)>;
    // Changes typed into one text field follow one another with the same merge id, so that
    // a word typed is undone at once, not letter by letter; -1 never merges.
    static constexpr int NoMerge = -1;

    // The change is already made when the command is pushed: its first redo does nothing.
    TDeckEditCommand(TApply apply, TDeckSnapshot before, TDeckSnapshot after,
                     int mergeId = NoMerge);

    void undo() override;
    void redo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand *other) override;

  private:
    TApply m_apply;
    TDeckSnapshot m_before;
    TDeckSnapshot m_after;
    int m_mergeId;
    bool m_done = true;
};
