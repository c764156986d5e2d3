/*
 * Checks readable type names and which types count as numeric.
 */
#include "foundation/reflection/TypeExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Zentor::Commons {
namespace {

enum class Small : std::uint8_t { A };

TEST(TypeExtensions, NamesAndNumericKinds) {
    EXPECT_EQ(GetSafeName<std::string>().find("basic_string") != std::string::npos, true);
    EXPECT_EQ(GetSafeName<Small>(), "Zentor::Commons::(anonymous namespace)::Small");
    // Enums count as numeric, while bool and char do not, although C++ calls them arithmetic.
    // std::int8_t passes because signed char is a type distinct from char.
    static_assert(IsNumeric<Small>());
    static_assert(IsNumeric<double>() && IsNumeric<std::uint64_t>() && IsNumeric<std::int8_t>());
    static_assert(!IsNumeric<bool>() && !IsNumeric<char>() && !IsNumeric<std::string>());
}

}  // namespace
}  // namespace Zentor::Commons
