/*
 * Checks that getEnumName gives an enum's dotted path or just its last part, from a value or from
 * the type alone.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/VxEnumName.h"

namespace {
enum class Fruit { APPLE, PEAR };
}  // namespace

template <>
struct vx::VxEnumNames<Fruit> {
    // Written with C++ scopes; the lookup returns dots instead.
    static constexpr const char* type = "vx::food::Fruit";
    static constexpr std::array<const char*, 2> names = {"APPLE", "PEAR"};
};

TEST(EnumName, NamesTheEnumerationOfAValueOrItself) {
    EXPECT_EQ(vx::getEnumName(Fruit::PEAR), "vx.food.Fruit");
    EXPECT_EQ(vx::getEnumName(Fruit::APPLE, true), "Fruit");
    EXPECT_EQ(vx::getEnumName<Fruit>(), "vx.food.Fruit");
    EXPECT_EQ(vx::getEnumName<Fruit>(true), "Fruit");
}
