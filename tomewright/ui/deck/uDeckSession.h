// The current deck of the run and what follows it: its undo history, the file it came from or
// was saved to, and whether it differs from that file. Every change goes through Edit, with the
// reason the history shows; every window that shows the deck (the editor, the browsers' deck
// counts, the finder) listens to DeckChanged instead of being told by whoever made the change.
// The browsers and the finder edit through the session's IDeckEditing operations, so a run
// without the deck editor window edits the same way.
#pragma once

#include "deck/uDeckEditing.h"
#include "grid/uCardMetaType.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QUndoStack;
class TDeckList;
class TdmConfiguration;
struct TDeckSnapshot;

// What a change touched, so that each window refreshes only what it shows of it.
struct TDeckChange {
    enum TPart : unsigned {
        DrawDeck = 1,
        Stories = 2,
        ScratchPad = 4,
        Information = 8,
        Everything = DrawDeck | Stories | ScratchPad | Information
    };
    unsigned Parts = Everything;
    // The card the change was about (its row is selected where it is listed), or nullptr.
    const TCardInfoItem *Card = nullptr;
    // A card left a list: that list's current row now holds another card.
    bool Removed = false;
    // The whole deck was replaced (new, opened, imported): no row is kept.
    bool Replaced = false;

    bool Touches(TPart part) const { return (Parts & part) != 0; }
};
Q_DECLARE_METATYPE(TDeckChange)

class TDeckSession : public QObject, public IDeckEditing {
    Q_OBJECT
  public:
    // Changes typed into one text field follow one another under the same merge id, so that
    // a word typed is undone at once; NoMerge never merges.
    static constexpr int NoMerge = -1;

    explicit TDeckSession(TdmConfiguration &config, QObject *parent = nullptr);
    ~TDeckSession() override;

    // The deck, to read. It changes only through Edit and the file operations below.
    const TDeckList &Deck() const;
    QUndoStack *UndoStack() const { return m_undo; }
    bool Modified() const;
    // The deck's file; empty for a deck no file holds yet.
    const std::string &FilePath() const;

    // The one way to change the deck: runs `change` on it, and when the deck differs afterwards
    // records the change in the history under `reason` and emits DeckChanged. Returns whether
    // the deck changed.
    bool Edit(const QString &reason, const std::function<void(TDeckList &)> &change,
              TDeckChange what = {}, int mergeId = NoMerge);

    // The browsers' and the finder's operations, each one Edit.
    void SetDeckQuantity(TCardInfoItem *card, int quantity) override;
    void AddToScratchPad(TCardInfoItem *card) override;
    void RemoveFromDeck(TCardInfoItem *card) override;
    void RemoveFromScratchPad(TCardInfoItem *card) override;
    void AddStory(TCardInfoItem *card) override;
    void RemoveStory(TCardInfoItem *card) override;

    // Replacing the deck. Each starts a new history and emits DeckChanged (Replaced).
    // A new deck from the default values of the options and the default story preset.
    void NewDeck();
    // Reads a deck file; on failure leaves a new deck and returns the reader's reason.
    bool OpenDeck(const std::string &path, std::string &error);
    // A deck made by `fill` from a new deck (an import): no file holds it, so it is modified.
    void ReplaceDeck(const std::function<void(TDeckList &)> &fill);
    // Writes the deck to path (atomically); on success it is the deck's file, the deck is no
    // longer modified and the path heads the recent files. On failure returns the reason
    // and nothing changes.
    bool SaveDeck(const std::string &path, std::string &error);

  signals:
    void DeckChanged(const TDeckChange &change);
    void ModifiedChanged(bool modified);
    void FileChanged(const QString &path);

  private:
    TDeckList &MutableDeck() const;
    void ApplySnapshot(const TDeckSnapshot &snapshot);
    void StartHistory(bool modified);
    void SetFilePath(const std::string &before);
    void StartNewDeck();

    TdmConfiguration &m_config;
    QUndoStack *m_undo = nullptr;
};
