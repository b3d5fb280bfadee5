/*
 * Defines combinable flags for the parts a number's text may have, with operators to join and
 * intersect them and a test that parsers use to ask whether a part is allowed.
 */
#pragma once
// The platform's number-style flags: which parts a number's text may have when parsed.
namespace Extensions {

enum class NumberStyles : int {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    AllowHexSpecifier = 512,
    // The named sets are unions of the single flags: Integer is 1 + 2 + 4 = 7 and Float is 7 + 32
    // + 128 = 167. Any leaves out AllowHexSpecifier.
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    HexNumber = AllowLeadingWhite | AllowTrailingWhite | AllowHexSpecifier,
    Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
    Float = Integer | AllowDecimalPoint | AllowExponent,
    Currency = Number | AllowParentheses | AllowCurrencySymbol,
    Any = Currency | AllowExponent,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr NumberStyles operator&(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
    // Every bit of flag must be present: Float has Integer, but Integer lacks Float. None is
    // contained in any styles.
    return (styles & flag) == flag;
}

}  // namespace Extensions
