/*
 * Checks a pair of strings, name and label: what missing arguments turn into, how the pair prints,
 * that a copy is independent, and that the two static comparators answer -1, 0 or 1 by character
 * code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/widgets/StrNameLabel.h"

using namespace vx;

TEST(StrNameLabel, DefaultsCopiesAndText) {
    StrNameLabel empty(std::nullopt, std::nullopt);
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.label, "");
    EXPECT_EQ(StrNameLabel("a", "b").toString(), "(name: a | label: b)");
    // The empty name still leaves both of its spaces before the bar, but nothing follows the
    // label's colon.
    EXPECT_EQ(empty.toString(), "(name:  | label:)");
    StrNameLabel pair("id", "Shown");
    StrNameLabel copy = pair.copy();
    copy.name = "other";
    EXPECT_EQ(pair.name, "id");
    EXPECT_EQ(copy.label, "Shown");
}

TEST(StrNameLabel, SortOrders) {
    EXPECT_EQ(StrNameLabel::sortByLabel(StrNameLabel("x", "same"), StrNameLabel("y", "same")), 0);
    EXPECT_EQ(StrNameLabel::sortByLabel(StrNameLabel("", "B"), StrNameLabel("", "a")), -1);  // character codes
    EXPECT_EQ(StrNameLabel::sortByName(StrNameLabel("b"), StrNameLabel("a")), 1);
    std::vector<StrNameLabel> items{StrNameLabel("c", "1"), StrNameLabel("A", "3"), StrNameLabel("b", "2")};
    // std::sort needs a strict less-than, so the three-way result is tested for being below zero.
    std::sort(items.begin(), items.end(),
              [](const auto& a, const auto& b) { return StrNameLabel::sortByName(a, b) < 0; });
    EXPECT_EQ(items[0].name, "A");
    EXPECT_EQ(items[2].name, "c");
}
