// The reset between tests with only the core linked: the core's own steps, and the steps
// libraries add, run in the step order whatever order they were added in.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/VxBasic.h"
#include "engine/core/VxG.h"
#include "engine/core/VxResetSteps.h"

namespace {

using vx::VxResetStep;
using vx::VxResetSteps;

// Steps that no library of this program adds.
constexpr VxResetStep freeSteps[] = {VxResetStep::DestroyPlugins, VxResetStep::DetachGame,
                                     VxResetStep::TimerManager,   VxResetStep::SplashScreen,
                                     VxResetStep::MakeSave,       VxResetStep::RegisterPostProcess};

class ResetSteps : public testing::Test {
protected:
    void TearDown() override {
        for (VxResetStep step : freeSteps) VxResetSteps::add(step, nullptr);
        vx::VxG::resetForTests();
    }
};

TEST_F(ResetSteps, RunInStepOrderAfterTheCoresOwn) {
    std::vector<VxResetStep> ran;
    for (auto it = std::rbegin(freeSteps); it != std::rend(freeSteps); ++it)
        VxResetSteps::add(*it, [&ran, step = *it] { ran.push_back(step); });
    // A making step added once the services exist runs at once.
    ASSERT_EQ(ran, (std::vector{VxResetStep::RegisterPostProcess, VxResetStep::MakeSave}));
    ran.clear();

    vx::VxG::resetForTests();
    EXPECT_EQ(ran, std::vector(std::begin(freeSteps), std::end(freeSteps)));
}

TEST_F(ResetSteps, TheCoresStaticsAndServicesComeBackFresh) {
    vx::VxG::timeScale = 3;
    vx::VxG::worldDivisions = 2;
    vx::VxBasic made;
    const auto bitmap = vx::VxG::bitmap;
    const auto signals = vx::VxG::signals;
    ASSERT_TRUE(bitmap && signals && vx::VxG::inputs && vx::VxG::scaleMode);

    vx::VxG::resetForTests();
    EXPECT_EQ(vx::VxG::timeScale, 1);
    EXPECT_EQ(vx::VxG::worldDivisions, 6);
    EXPECT_EQ(vx::VxBasic::idEnumerator, 0);
    EXPECT_TRUE(vx::VxG::bitmap && vx::VxG::bitmap != bitmap);
    EXPECT_TRUE(vx::VxG::signals && vx::VxG::signals != signals);
    // Nothing above the core is linked: its services stay absent.
    EXPECT_FALSE(vx::VxG::save);
    EXPECT_FALSE(vx::VxG::cameras);
}

}  // namespace
