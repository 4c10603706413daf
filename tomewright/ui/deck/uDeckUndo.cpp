#include "deck/uDeckUndo.h"

TDeckEditCommand::TDeckEditCommand(TApply apply, TDeckSnapshot before, TDeckSnapshot after,
                                   int mergeId)
    : m_apply(std::move(apply)), m_before(std::move(before)), m_after(std::move(after)),
      m_mergeId(mergeId) {}

void TDeckEditCommand::undo() {
    m_apply(m_before);
}

void TDeckEditCommand::redo() {
    // The editor made the change before pushing the command.
    if (m_done) {
        m_done = false;
        return;
    }
    m_apply(m_after);
}

bool TDeckEditCommand::mergeWith(const QUndoCommand *other) {
    if (other->id() != m_mergeId || m_mergeId == NoMerge)
        return false;
    m_after = static_cast<const TDeckEditCommand *>(other)->m_after;
    // Typing back to where the field was leaves nothing to undo.
    setObsolete(m_before == m_after);
    return true;
}
