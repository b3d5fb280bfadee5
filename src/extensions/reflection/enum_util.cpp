/*
 * Turns enumeration values into text. An exact member match wins, then a flags enumeration is
 * split into members, and the decimal number is the fallback.
 */
#include "extensions/reflection/enum_util.h"

#include <algorithm>

namespace Extensions::EnumUtil::Detail {
namespace {

std::u16string Number(std::int64_t value, bool isUnsigned) {
    // An unsigned 64-bit value above the signed range arrives negative; the cast back prints it
    // without a minus sign.
    return engine::ToUtf16(isUnsigned ? std::to_string(static_cast<std::uint64_t>(value))
                                      : std::to_string(value));
}

}  // namespace

const engine::EnumInfo& Registration(const engine::EnumInfo* info) {
    if (!info) throw engine::InvalidOperationException("The enumeration type is not registered.");
    return *info;
}

std::u16string Text(const engine::EnumInfo* info, std::int64_t value, bool isUnsigned) {
    if (!info) return Number(value, isUnsigned);
    if (const engine::EnumMember* m = info->FindByValue(value)) return engine::ToUtf16(m->name);
    // An unnamed 0 must stop here, since the split below would leave nothing over and return empty
    // text.
    if (!info->isFlags || value == 0) return Number(value, isUnsigned);
    // Take the largest members first; what is left unnamed means there is no flag text.
    std::vector<const engine::EnumMember*> members;
    for (const auto& m : info->members) {
        if (m.value != 0) members.push_back(&m);
    }
    // The unsigned comparison puts negative members first, as their top bit is set.
    std::stable_sort(members.begin(), members.end(), [](const auto* a, const auto* b) {
        return static_cast<std::uint64_t>(a->value) > static_cast<std::uint64_t>(b->value);
    });
    auto rest = static_cast<std::uint64_t>(value);
    std::vector<const engine::EnumMember*> used;
    for (const auto* m : members) {
        const auto bits = static_cast<std::uint64_t>(m->value);
        // With A=1, B=2, AB=3 and C=4, the value 7 takes C, then AB; nothing is left for B or A,
        // giving "AB, C".
        if ((rest & bits) == bits && (rest & bits) != 0) {
            rest &= ~bits;
            used.push_back(m);
        }
    }
    if (rest != 0) return Number(value, isUnsigned);
    std::u16string out;
    for (auto it = used.rbegin(); it != used.rend(); ++it) {
        if (!out.empty()) out += u", ";
        out += engine::ToUtf16((*it)->name);
    }
    return out;
}

}  // namespace Extensions::EnumUtil::Detail
