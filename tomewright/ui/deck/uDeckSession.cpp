#include "deck/uDeckSession.h"

#include "app/uUiLog.h"
#include "deck/uDeckUndo.h"
#include "uAppClasses.h"
#include "uDeckClasses.h"
#include "uDeckSnapshot.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

#include <QUndoStack>

TDeckSession::TDeckSession(TdmConfiguration &config, QObject *parent)
    : QObject(parent), m_config(config), m_undo(new QUndoStack(this)) {
    connect(m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

TDeckSession::~TDeckSession() {
    // The history reports its clean state while it is destroyed, to listeners already gone.
    disconnect(m_undo, nullptr, this, nullptr);
}

const TDeckList &TDeckSession::Deck() const {
    return MutableDeck();
}

TDeckList &TDeckSession::MutableDeck() const {
    return *m_config.CurrentDeck;
}

bool TDeckSession::Modified() const {
    return !m_undo->isClean();
}

const std::string &TDeckSession::FilePath() const {
    return Deck().FileName;
}

// ---------------------------------------------------------------------------------------
// Changes and history

bool TDeckSession::Edit(const QString &reason, const std::function<void(TDeckList &)> &change,
                        TDeckChange what, int mergeId) {
    TDeckSnapshot before = TakeDeckSnapshot(Deck());
    change(MutableDeck());
    TDeckSnapshot after = TakeDeckSnapshot(Deck());
    if (before == after)
        return false;
    auto *command = new TDeckEditCommand([this](const TDeckSnapshot &s) { ApplySnapshot(s); },
                                         std::move(before), std::move(after), mergeId);
    command->setText(reason);
    qCDebug(lcUi) << "deck edit:" << reason;
    m_undo->push(command);
    emit DeckChanged(what);
    return true;
}

void TDeckSession::ApplySnapshot(const TDeckSnapshot &snapshot) {
    // Undo and redo give back a whole deck: every part may differ.
    RestoreDeckSnapshot(MutableDeck(), snapshot);
    emit DeckChanged(TDeckChange{});
}

void TDeckSession::StartHistory(bool modified) {
    m_undo->clear();
    m_undo->setClean();
    // A deck no file holds is modified from the start: the history's clean state is one
    // that can no longer be reached.
    if (modified)
        m_undo->resetClean();
    emit ModifiedChanged(modified);
}

void TDeckSession::SetFilePath(const std::string &before) {
    if (FilePath() != before)
        emit FileChanged(FileNameToQ(FilePath()));
}

// ---------------------------------------------------------------------------------------
// The browsers' operations

void TDeckSession::SetDeckQuantity(TCardInfoItem *card, int quantity) {
    if (card)
        Edit(QStringLiteral("set quantity"), [&](TDeckList &d) { d.SetDeckQty(card, quantity); },
             {TDeckChange::DrawDeck | TDeckChange::ScratchPad, card});
}

void TDeckSession::RemoveFromDeck(TCardInfoItem *card) {
    // The scratch pad shows the draw deck's counts: it is refreshed too.
    if (card)
        Edit(QStringLiteral("remove from deck"), [&](TDeckList &d) { d.RemoveFromDeck(card); },
             {TDeckChange::DrawDeck | TDeckChange::ScratchPad, nullptr, true});
}

void TDeckSession::AddStory(TCardInfoItem *card) {
    if (card)
        Edit(QStringLiteral("add story"), [&](TDeckList &d) { d.AddStory(card); },
             {TDeckChange::Stories, card});
}

void TDeckSession::RemoveStory(TCardInfoItem *card) {
    if (card)
        Edit(QStringLiteral("remove story"), [&](TDeckList &d) { d.RemoveStory(card); },
             {TDeckChange::Stories, nullptr, true});
}

void TDeckSession::AddToScratchPad(TCardInfoItem *card) {
    if (!card)
        return;
    // A card already there changes nothing, yet its row is selected on the page.
    if (!Edit(QStringLiteral("add to scratch pad"), [&](TDeckList &d) { d.AddToScratchPad(card); },
              {TDeckChange::ScratchPad, card}))
        emit DeckChanged({TDeckChange::ScratchPad, card});
}

void TDeckSession::RemoveFromScratchPad(TCardInfoItem *card) {
    if (card)
        Edit(QStringLiteral("remove from scratch pad"),
             [&](TDeckList &d) { d.RemoveFromScratchPad(card); },
             {TDeckChange::ScratchPad, nullptr, true});
}

// ---------------------------------------------------------------------------------------
// Replacing and saving the deck

void TDeckSession::StartNewDeck() {
    TDeckList &deck = MutableDeck();
    deck.Clear();
    deck.EventName = m_config.Event;
    deck.EventDate = m_config.Date;
    deck.PlayerName = m_config.PlayerName;
    deck.DeckTitle = m_config.DeckTitle;
    deck.Team = m_config.Team;
    deck.Author = m_config.Author;
    deck.Email = m_config.Email;
    deck.WebSite = m_config.WebSite;
    deck.DeckFormat = m_config.DeckFormat;
    deck.PlayerID = m_config.PlayerID;
    deck.ApplyStoryPreset(DefaultStoryPreset, *m_config.CardDatabase);
}

void TDeckSession::NewDeck() {
    const std::string before = FilePath();
    StartNewDeck();
    StartHistory(false);
    SetFilePath(before);
    emit DeckChanged({TDeckChange::Everything, nullptr, false, true});
}

bool TDeckSession::OpenDeck(const std::string &path, std::string &error) {
    const std::string before = FilePath();
    try {
        // The reader says what keeps a file from being a deck (missing, empty, no deck...).
        MutableDeck().LoadFromFile(path, *m_config.CardDatabase, m_config.Language);
    } catch (const std::exception &e) {
        qCWarning(lcUi) << "deck not opened:" << FileNameToQ(path) << e.what();
        error = e.what();
        // The partly read deck is never offered for saving.
        NewDeck();
        return false;
    }
    if (m_config.RecentFiles)
        m_config.RecentFiles->Add(path);
    StartHistory(false);
    SetFilePath(before);
    emit DeckChanged({TDeckChange::Everything, nullptr, false, true});
    return true;
}

void TDeckSession::ReplaceDeck(const std::function<void(TDeckList &)> &fill) {
    const std::string before = FilePath();
    StartNewDeck();
    fill(MutableDeck());
    // The deck never takes a file name from what filled it: a save asks for one.
    MutableDeck().FileName.clear();
    StartHistory(true);
    SetFilePath(before);
    emit DeckChanged({TDeckChange::Everything, nullptr, false, true});
}

bool TDeckSession::SaveDeck(const std::string &path, std::string &error) {
    const std::string before = FilePath();
    try {
        MutableDeck().SaveToFile(path);
    } catch (const std::exception &e) {
        // The previous file stays whole and the deck stays modified.
        qCWarning(lcUi) << "deck not saved:" << FileNameToQ(path) << e.what();
        error = e.what();
        return false;
    }
    if (m_config.RecentFiles)
        m_config.RecentFiles->Add(path);
    m_undo->setClean();
    SetFilePath(before);
    return true;
}
