/*
 * Packs dragged cards into a QMimeData and reads them back. The payload under the program's own
 * type is the origin word, then one card identifier per line; the plain text is the titles, one
 * per line. CardDragFromMime turns the first line back into an origin and looks each identifier up
 * in the database's deck and story lists.
 */
#include "grid/uCardDrag.h"

#include "uCardClasses.h"
#include "uCardMethods.h"
#include "uTextBridge.h"

#include <QMimeData>

#include <array>

namespace {

// Indexed by the value of TCardDragOrigin, so the words must keep the enum's order: Browser,
// DrawDeck, Stories, ScratchPad.
constexpr std::array<const char *, 4> kOriginWords = {"browser", "drawdeck", "stories",
                                                      "scratchpad"};

} // namespace

QMimeData *CardDragMime(TCardDragOrigin origin, const std::vector<const TCardInfoItem *> &cards) {
    // One line per card after the origin: its identifier (ASCII).
    QByteArray payload = kOriginWords[size_t(origin)];
    QStringList titles;
    for (const TCardInfoItem *card : cards) {
        payload += '\n';
        payload += std::string_view(card->ID);
        titles << ToQ(TitleText(*card, false));
    }
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(CardDragMimeType), payload);
    mime->setText(titles.join(QLatin1Char('\n')));
    return mime;
}

std::optional<TCardDrag> CardDragFromMime(const QMimeData *mime, TCardDatabase &cards) {
    const QString type = QString::fromLatin1(CardDragMimeType);
    if (!mime || !mime->hasFormat(type))
        return std::nullopt;
    // split always yields at least one element, so front() exists even for an empty payload. For
    // example "stories\nA\nB" gives the origin line and two identifiers.
    const QList<QByteArray> lines = mime->data(type).split('\n');
    TCardDrag drag;
    bool known = false;
    for (size_t o = 0; o < kOriginWords.size(); ++o) {
        if (lines.front() == kOriginWords[o]) {
            drag.Origin = TCardDragOrigin(o);
            known = true;
        }
    }
    if (!known)
        return std::nullopt;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const std::string_view id(lines[i].constData(), size_t(lines[i].size()));
        for (TCardList *list : {&cards.DeckCards, &cards.StoryCards}) {
            const int32_t index = list->IndexOfID(id);
            if (index >= 0) {
                drag.Cards.push_back((*list)[index]);
                break;
            }
        }
    }
    if (drag.Cards.empty())
        return std::nullopt;
    return drag;
}
