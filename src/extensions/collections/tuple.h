#pragma once
// Immutable tuples of two, three and four items: Tuple<T1, T2>, Tuple<T1, T2, T3> and
// Tuple<T1, T2, T3, T4>, with value equality, a hash code, a text and unpacking. Tuple<> holds
// the static operations (Tuple<>::Create, Tuple<>::Unpack), since one name cannot be both a
// class and a family of classes here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "extensions/collections/i_tuple.h"
#include "extensions/graph/item_traits.h"

namespace Extensions {

template <typename... Ts>
class Tuple;

template <typename T1, typename T2, typename... Rest>
class Tuple<T1, T2, Rest...> final : public ITuple {
    static_assert(sizeof...(Rest) <= 2, "tuples hold two, three or four items");

  public:
    static constexpr int kSize = 2 + static_cast<int>(sizeof...(Rest));

    Tuple(T1 item1, T2 item2, Rest... rest)
        : items(std::move(item1), std::move(item2), std::move(rest)...) {}

    const T1& Item1() const { return std::get<0>(items); }
    const T2& Item2() const { return std::get<1>(items); }
    const auto& Item3() const requires(kSize >= 3) { return std::get<2>(items); }
    const auto& Item4() const requires(kSize >= 4) { return std::get<3>(items); }

    int Size() const override { return kSize; }

    // Position by position: missing equals missing, missing differs from present, and present
    // items are compared by this tuple's item's own equality test.
    bool Equals(const Tuple& other) const {
        return EqualsAt(other, std::make_index_sequence<kSize>{});
    }
    bool Equals(const ITuple& other) const override {
        const auto* same = dynamic_cast<const Tuple*>(&other);
        return same && Equals(*same);
    }
    friend bool operator==(const Tuple& a, const Tuple& b) { return a.Equals(b); }

    // 17, then for each item: times 23 plus the item's hash code (0 when missing), wrapping.
    std::int32_t GetHashCode() const override {
        std::uint32_t hash = 17;
        std::apply(
            [&hash](const auto&... item) {
                ((hash = hash * 23u + static_cast<std::uint32_t>(Detail::ItemHashCode(item))), ...);
            },
            items);
        return static_cast<std::int32_t>(hash);
    }

    // "(1, 2)": the items' texts, a missing item as "null".
    std::u16string ToString() const override {
        std::u16string text = u"(";
        std::apply(
            [&text](const auto&... item) {
                std::size_t i = 0;
                ((text += (i++ == 0 ? u"" : u", ") + Detail::DefaultText(item)), ...);
            },
            items);
        return text + u")";
    }

    // Calls the unpacker once with the items in order.
    template <typename Unpacker>
    void Unpack(Unpacker&& unpackerDelegate) const {
        std::apply(std::forward<Unpacker>(unpackerDelegate), items);
    }

  private:
    template <std::size_t... I>
    bool EqualsAt(const Tuple& other, std::index_sequence<I...>) const {
        return (Detail::ItemEquals(std::get<I>(items), std::get<I>(other.items)) && ...);
    }

    std::tuple<T1, T2, Rest...> items;
};

namespace Detail {
// A text literal becomes a text item rather than a pointer to its first character.
template <typename T>
using TupleItem = std::conditional_t<
    std::is_array_v<std::remove_reference_t<T>> &&
        std::is_same_v<std::remove_cv_t<std::remove_extent_t<std::remove_reference_t<T>>>,
                       char16_t>,
    std::u16string,
    std::conditional_t<
        std::is_array_v<std::remove_reference_t<T>> &&
            std::is_same_v<std::remove_cv_t<std::remove_extent_t<std::remove_reference_t<T>>>,
                           char>,
        std::string, std::decay_t<T>>>;
}  // namespace Detail

template <>
class Tuple<> {
  public:
    Tuple() = delete;

    template <typename T1, typename T2>
    static Tuple<Detail::TupleItem<T1>, Detail::TupleItem<T2>> Create(T1&& item1, T2&& item2) {
        return {std::forward<T1>(item1), std::forward<T2>(item2)};
    }
    template <typename T1, typename T2, typename T3>
    static Tuple<Detail::TupleItem<T1>, Detail::TupleItem<T2>, Detail::TupleItem<T3>> Create(
        T1&& item1, T2&& item2, T3&& item3) {
        return {std::forward<T1>(item1), std::forward<T2>(item2), std::forward<T3>(item3)};
    }
    template <typename T1, typename T2, typename T3, typename T4>
    static Tuple<Detail::TupleItem<T1>, Detail::TupleItem<T2>, Detail::TupleItem<T3>,
                 Detail::TupleItem<T4>>
    Create(T1&& item1, T2&& item2, T3&& item3, T4&& item4) {
        return {std::forward<T1>(item1), std::forward<T2>(item2), std::forward<T3>(item3),
                std::forward<T4>(item4)};
    }

    // Writes the items into the caller's variables, in order.
    template <typename T1, typename T2>
    static void Unpack(const Tuple<T1, T2>& tuple, T1& ref1, T2& ref2) {
        ref1 = tuple.Item1();
        ref2 = tuple.Item2();
    }
    template <typename T1, typename T2, typename T3>
    static void Unpack(const Tuple<T1, T2, T3>& tuple, T1& ref1, T2& ref2, T3& ref3) {
        ref1 = tuple.Item1();
        ref2 = tuple.Item2();
        ref3 = tuple.Item3();
    }
    template <typename T1, typename T2, typename T3, typename T4>
    static void Unpack(const Tuple<T1, T2, T3, T4>& tuple, T1& ref1, T2& ref2, T3& ref3, T4& ref4) {
        ref1 = tuple.Item1();
        ref2 = tuple.Item2();
        ref3 = tuple.Item3();
        ref4 = tuple.Item4();
    }

    // Equality of tuples that may be missing: a missing tuple equals only a missing tuple.
    static bool Equals(const ITuple* a, const ITuple* b) {
        if (!a || !b) return !a && !b;
        return a->Equals(*b);
    }
};

}  // namespace Extensions
