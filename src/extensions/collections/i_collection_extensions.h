#pragma once
// Operations on collections: anything with a count and an enumeration.
#include <ranges>
#include <string>
#include <string_view>

#include "extensions/collections/item_text.h"

namespace Extensions::ICollectionExtensions {

// count <= 0.
template <typename Collection>
bool IsEmpty(const Collection& collection) {
    return std::ranges::size(collection) == 0;
}

// The items' texts in enumeration order, each followed by separator, the last separator dropped;
// no item gives the empty text. A missing item shows as "null".
template <typename Collection>
std::u16string ItemListToString(const Collection& c, std::u16string_view separator) {
    return Detail::JoinItemTexts(c, separator, u"", u"");
}

// As above between prefix and suffix; no item gives prefix followed by suffix.
template <typename Collection>
std::u16string ItemListToString(const Collection& c, std::u16string_view separator,
                                std::u16string_view prefix, std::u16string_view suffix) {
    return Detail::JoinItemTexts(c, separator, prefix, suffix);
}

}  // namespace Extensions::ICollectionExtensions
