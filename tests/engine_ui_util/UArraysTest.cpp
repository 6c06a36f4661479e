/*
 * Checks the list helpers: clearing with and without destroying the elements, and copying optional
 * lists. Destroy calls are counted on shared objects that the test still holds after the lists are
 * emptied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/util/UArrays.h"
#include "engine/util/IVxDestroyable.h"

using namespace vx;

namespace {

// Counts calls instead of setting a flag, so an element destroyed twice would show up as 2.
struct Counted : IVxDestroyable {
    int destroyed = 0;
    void destroy() override { ++destroyed; }
};

}  // namespace

TEST(UArrays, ClearDestroysNestedListsAndSoftClearKeepsElements) {
    auto a = std::make_shared<Counted>(), b = std::make_shared<Counted>(), c = std::make_shared<Counted>();
    // The null in the middle must be skipped without stopping the walk, or c would never be
    // destroyed.
    std::vector<std::shared_ptr<Counted>> inner{b, nullptr, c};
    std::vector<std::vector<std::shared_ptr<Counted>>> outer{{a}, inner};
    U::clearArray(outer);
    EXPECT_TRUE(outer.empty());
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(b->destroyed, 1);
    EXPECT_EQ(c->destroyed, 1);

    std::vector<std::shared_ptr<IVxDestroyable>> soft{a, b};
    U::clearArraySoft(soft);
    EXPECT_TRUE(soft.empty());
    // Still 1 from the clear above: the soft clear drops its pointers without calling destroy.
    EXPECT_EQ(a->destroyed, 1);

    struct Plain {};
    std::vector<std::shared_ptr<Plain>> plain{std::make_shared<Plain>()};
    U::clearArray(plain);  // nothing to destroy: just emptied
    EXPECT_TRUE(plain.empty());
}

TEST(UArrays, CopiesAreNewListsWithTheSameElements) {
    auto shared = std::make_shared<int>(4);
    std::optional<std::vector<std::shared_ptr<int>>> refs = std::vector<std::shared_ptr<int>>{shared};
    auto copy = U::copy_shallow_arr(refs);
    EXPECT_EQ((*copy)[0], shared);
    copy->push_back(nullptr);
    EXPECT_EQ(refs->size(), 1u);
    EXPECT_EQ(U::copy_shallow_arr_i(std::nullopt), std::nullopt);
    EXPECT_EQ(U::copy_shallow_arr_str(std::vector<std::string>{"a"}), (std::vector<std::string>{"a"}));
    std::optional<std::vector<std::vector<int>>> nested = std::vector<std::vector<int>>{{1, 2}, {3}};
    // The inner lists are copied too, so writing 9 into the copy leaves the original 1 in place.
    auto deep = U::copy_arr_arr_i(nested);
    (*deep)[0][0] = 9;
    EXPECT_EQ((*nested)[0][0], 1);
}
