/*
 * Builds the compare report by loading the deck's saved file into a second TDeckList and diffing
 * it against the deck in memory with DiffDecks, the file first. Each difference becomes one line
 * of text, and TCardListReport shows all the lines in one modal window. Message dialogs end the
 * command instead in four cases: the deck has no file name, the file no longer exists, loading
 * throws EAppError, or the diff is empty. A card that the card list no longer holds is shown by
 * its bare id.
 */
#include "deck/uSavedFileDifferences.h"

#include "app/uUiContext.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uCardConstants.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uDeckImport.h"
#include "uIniFiles.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uCardListReport.h"
#include "widgets/ufmMessageDlg.h"

using namespace TMsg;

namespace {

// A card of a difference, by its id; the id alone when the card list no longer has it.
QString DifferenceCard(const TCardDatabase &cards, const std::string &id) {
    // A negative index means the id is not in AllCards, so the raw id stands in for the card line.
    const int32_t index = cards.AllCards.IndexOfID(id);
    if (index < 0)
        return ToQ(id);
    return CardLine(*cards.AllCards.Vector()[static_cast<size_t>(index)]);
}

QString DomainKindName(int kind, int language) {
    // Kind 0, any kind at or past DomainKindCount, and a table entry with an empty name all give
    // the no-domain-kind message, so table entry 0 is never shown by name here.
    if (kind <= 0 || kind >= DomainKindCount || !*DomainKindTable[kind].Name)
        return ToQ(Msg(msgCompareNoDomainKind, language));
    return ToQ(DomainKindTable[kind].Name);
}

// The file is side A and the deck is side B. An added card shows its deck count QtyB, and a
// removed one shows its file count QtyA; for example, 2 copies in the file and none in the deck
// read as the removed text, then "2 x" and the card.
QString DifferenceText(const TCardDatabase &cards, const TDeckDifference &d, int language) {
    QString line;
    switch (d.Kind) {
    case TDiffKind::dkAdded:
        line = ToQ(Msg(msgReadBackAdded, language)) + QString::number(d.QtyB) +
               QStringLiteral(" x ") + DifferenceCard(cards, d.ID);
        break;
    case TDiffKind::dkRemoved:
        line = ToQ(Msg(msgCompareRemoved, language)) + QString::number(d.QtyA) +
               QStringLiteral(" x ") + DifferenceCard(cards, d.ID);
        break;
    case TDiffKind::dkChanged:
        line = ToQ(Msg(msgReadBackChanged, language)) + DifferenceCard(cards, d.ID) +
               ToQ(MsgFmt(msgCompareQuantities, language, {d.QtyA, d.QtyB}));
        break;
    // Any other kind is the domain-kind difference. Here QtyA and QtyB hold the file's and the
    // deck's domain kinds, not quantities, and the line returns early, without the story suffix.
    default:
        return ToQ(Msg(msgCompareDomainKind, language)) + DomainKindName(d.QtyA, language) +
               ToQ(Msg(msgCompareInFile, language)) + DomainKindName(d.QtyB, language) +
               ToQ(Msg(msgCompareInDeck, language));
    }
    // Card lines of the stories part get the story suffix after them.
    if (d.Story)
        line += ToQ(Msg(msgReadBackStory, language));
    return line;
}

} // namespace

void ShowSavedFileDifferences(TUiContext &context, const TDeckList &deck, QWidget *parent) {
    const int language = context.Language();
    const std::string title = Msg(msgCompareCommand, language);
    const auto say = [&](const std::string &text, TMsgDlgType kind) {
        MessageDialog(title, text, MsgButtons({TMsgDlgBtn::mbOK}), kind, language);
    };
    if (deck.FileName.empty()) {
        say(Msg(msgCompareNoFile, language), TMsgDlgType::mtInformation);
        return;
    }
    if (!FileExists(deck.FileName)) {
        say(Msg(msgDeckFileMissing, language), TMsgDlgType::mtError);
        return;
    }
    TCardDatabase &cards = *context.Config().CardDatabase;
    TDeckList saved(false);
    try {
        saved.LoadFromFile(deck.FileName, cards, language);
    } catch (const EAppError &e) {
        say(e.what(), TMsgDlgType::mtError);
        return;
    }
    // From the file to the deck: what was added is in the deck and not in the file.
    const std::vector<TDeckDifference> differences = DiffDecks(saved, deck, false);
    if (differences.empty()) {
        say(Msg(msgCompareSame, language), TMsgDlgType::mtInformation);
        return;
    }
    QStringList lines;
    for (const TDeckDifference &d : differences)
        lines << DifferenceText(cards, d, language);
    TCardListReport report(context, ToQ(title), context.QMsg(msgCompareText), lines, QString(),
                           parent);
    report.exec();
}
