// The cards a few typed letters name, as the quick-add box lists them: the title search of the
// browsers (case and accents ignored) and the collector number ("AE F01", "F01").
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

class TCardInfoItem;
class TCardList;

// The cards of the lists whose folded title holds the folded text, or whose collector code or
// number starts with it (letters in either case), at most `limit` of them: those whose title
// or number starts with the text first, then the others, each group in list order (the lists'
// sort). Nothing for a text that folds to nothing.
std::vector<TCardInfoItem *> FindCardsByTitleOrNumber(std::string_view typed,
                                                      std::initializer_list<TCardList *> lists,
                                                      size_t limit);
