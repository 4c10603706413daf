// The collection: owned and wanted quantities of every card, the collection file
// "Collection.txt" (TCardDatabase::LoadCollection / SaveCollection) and the trade list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uCardClasses.h"

// The 74 comment lines at the head of a written collection file.
constexpr int CollectionHeaderLineCount = 74;
extern const char *const CollectionHeaderLines[CollectionHeaderLineCount];

// The bytes SaveCollection writes: the header, then one line per card in card list order:
// CollectorCode TAB Owned TAB Target, each line ended by CR LF.
std::string CollectionFileText(const TCardDatabase &database);

// The largest collection file read: one line of some twenty bytes per card, so a few
// megabytes for any real card list; a larger file is refused unread.
constexpr uint64_t MaxCollectionFileSize = uint64_t{64} << 20;

// Reads collection file bytes into the records (the file rules of LoadCollection). A count
// may also be written "0x..." or "1e5"; a count beyond the largest 32-bit value is that
// value. Throws EAppError, changing no record, when the text is not a collection file: a
// UTF-16 byte-order mark, a NUL byte, or lines of content (neither empty nor comments) of
// which none is a collection line of a card of the card list.
void ReadCollectionText(std::string_view text, TCardDatabase &database);

// The trade list: message 335, then "Surplus x CollectorCode Title" for every card with a
// surplus, in card list order; an empty line; message 336, then the same lines for the
// cards with missing copies. Messages in language (0 French, 1 English).
std::vector<std::string> TradeListLines(const TCardDatabase &database, int language);
// The same lines, each ended by CR LF (the text put on the clipboard).
std::string TradeListText(const TCardDatabase &database, int language);
