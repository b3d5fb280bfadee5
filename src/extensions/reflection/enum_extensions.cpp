/*
 * Looks up an enumeration member by its text, converted to UTF-8; a null registration gives
 * nullptr.
 */
#include "extensions/reflection/enum_extensions.h"

#include "engine/runtime/text_encoding.h"

namespace Extensions::EnumExtensions::Detail {

const engine::EnumMember* MemberNamed(const engine::EnumInfo* info, const std::u16string& text) {
    if (!info) return nullptr;
    return info->FindByName(engine::ToUtf8(text));
}

}  // namespace Extensions::EnumExtensions::Detail
