// Cards dragged between grids: where they come from and which cards they are, carried in a
// QMimeData under a type of our own (the cards' identifiers, so that a drop from another
// run of the program names cards, never memory), with their titles as plain text for other
// programs.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QMimeData;
class TCardInfoItem;
class TCardDatabase;

enum class TCardDragOrigin { Browser, DrawDeck, Stories, ScratchPad };

struct TCardDrag {
    TCardDragOrigin Origin = TCardDragOrigin::Browser;
    std::vector<TCardInfoItem *> Cards;
};

inline constexpr char CardDragMimeType[] = "application/x-tomewright-cards";

QMimeData *CardDragMime(TCardDragOrigin origin, const std::vector<const TCardInfoItem *> &cards);
// The dragged cards found in the database (identifiers it does not know are left out); none
// when the data holds no cards of ours.
std::optional<TCardDrag> CardDragFromMime(const QMimeData *mime, TCardDatabase &cards);
