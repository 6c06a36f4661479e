/*
 * Tries to make a group contain itself, directly and through other groups, by way of add, insert
 * and replace. Each refused call leaves the members as they were and writes one trace line, which
 * the fixture collects in place of the normal trace output. The final update shows that the
 * remaining tree has no cycle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxTypedGroup.h"

using vx::VxGroup;

namespace {

class SelfContainmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        // The hook captures this, so it must not outlive the fixture. TearDown puts the standard
        // trace back for that reason.
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    void TearDown() override {
        vx::traceFunction() = vx::standardTrace;
        vx::VxG::resetForTests();
    }
    std::vector<std::string> traces;
};

// A group holding itself would update and draw itself forever: every way in is refused.
TEST_F(SelfContainmentTest, AGroupNeverHoldsItself) {
    auto outer = std::make_shared<VxGroup>(), middle = std::make_shared<VxGroup>(), inner = std::make_shared<VxGroup>();
    outer->add(middle);
    middle->add(inner);
    auto other = std::make_shared<vx::VxBasic>();
    middle->add(other);

    // add and insert return their argument even when they refuse it, so the return value doesn't
    // reveal the refusal. The lengths and traces below do. replace, in contrast, returns null.
    EXPECT_EQ(outer->add(outer), outer);
    EXPECT_EQ(inner->add(outer), outer) << "outer holds inner through middle";
    EXPECT_EQ(inner->insert(0, middle), middle);
    EXPECT_EQ(middle->replace(other, outer), nullptr);
    EXPECT_EQ(outer->length, 1);
    EXPECT_EQ(inner->length, 0);
    // The refused replace must not have emptied the slot first: the old member is still in place.
    EXPECT_EQ(middle->members->at(1), other);
    // One line for each of the four refused calls.
    EXPECT_EQ(traces.size(), 4u);

    // Siblings and unrelated groups are fine.
    auto sibling = std::make_shared<VxGroup>();
    EXPECT_EQ(inner->add(sibling), sibling);
    EXPECT_EQ(inner->length, 1);
    // Coming back from this call is the check. A cycle would recurse without end.
    outer->update(0.016);  // ends
}

}  // namespace
