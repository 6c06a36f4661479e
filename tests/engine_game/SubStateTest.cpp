/*
 * Pins the order in which a parent screen opens, updates, draws, closes and destroys a sub-screen.
 * openSubState() and closeSubState() only leave a request, which the parent's tryUpdate() carries
 * out, so the tests queue a request, call step() and compare the log. Parent and sub-screens write
 * to one shared list of strings, in which "--" marks the start of a step. A counting input manager
 * shows when opening a sub-screen resets the inputs.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/game/VxSubState.h"

using namespace vx;
using namespace vxtest;

namespace {

// Writes "name.event" to the shared log and then runs the base behaviour, except in create(),
// which only logs. The log is a shared pointer, so entries from several screens interleave in call
// order.
class LoggingSubState : public VxSubState {
public:
    LoggingSubState(Log log, std::string name) : log(std::move(log)), name(std::move(name)) {
        // this-> is required: the bare names mean the constructor's parameters, which the lambda
        // does not capture and which have been moved from.
        openCallback = [this] { this->log->push_back(this->name + ".open"); };
        closeCallback = [this] { this->log->push_back(this->name + ".close"); };
    }
    void create() override { log->push_back(name + ".create"); }
    void update(double elapsed) override {
        log->push_back(name + ".update");
        // The hook runs before the base update, so a test can call close() from within the
        // sub-screen's own update.
        if (onUpdate) onUpdate();
        VxSubState::update(elapsed);
    }
    void draw() override {
        log->push_back(name + ".draw");
        VxSubState::draw();
    }
    void destroy() override {
        // Once exists is cleared, a repeated destroy() adds no second entry.
        if (exists) log->push_back(name + ".destroy");
        VxSubState::destroy();
    }
    Log log;
    std::string name;
    std::function<void()> onUpdate;
};

class CountingInput : public InputManagerStub {
public:
    std::string className() const override { return "CountingInput"; }
    void reset() override { ++resets; }
    int resets = 0;
};

class VxSubStateTest : public ::testing::Test {
protected:
    // The log and input members are initialised before SetUp() runs, so both are ready to be
    // handed on here.
    void SetUp() override {
        VxG::resetForTests();
        VxG::inputs->add(input);
        parent = std::make_shared<LoggingState>(log, "P");
    }
    void TearDown() override { VxG::resetForTests(); }

    std::shared_ptr<LoggingSubState> makeSub(const std::string& name) {
        return std::make_shared<LoggingSubState>(log, name);
    }
    void step() {
        log->push_back("--");
        parent->tryUpdate(0.016);
    }

    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<CountingInput> input = std::make_shared<CountingInput>();
    std::shared_ptr<LoggingState> parent;
};

TEST_F(VxSubStateTest, OpenedDuringUpdateIsCreatedAndUpdatedInTheSameStep) {
    auto sub = makeSub("S");
    parent->onUpdate = [&] {
        // The guard keeps later updates of the parent from asking for the same sub-screen again.
        if (parent->updates == 1) parent->openSubState(sub);
    };
    step();
    // The parent updates first, the request is applied next, and the new sub-screen then gets its
    // first update without waiting a step.
    EXPECT_EQ(*log, (std::vector<std::string>{"--", "P.update", "S.create", "S.open", "S.update"}));
    EXPECT_EQ(input->resets, 1) << "inputs reset when a sub-screen opens over a non-persistent screen";
    EXPECT_EQ(sub->parentState(), parent);
    log->clear();
    parent->draw();
    EXPECT_EQ(*log, (std::vector<std::string>{"P.draw", "S.draw"}));
}

TEST_F(VxSubStateTest, OnlyTheLastOfTwoRequestsOpens) {
    auto first = makeSub("S1"), second = makeSub("S2");
    parent->openSubState(first);
    // There is room for one request only: the second replaces the first, so S1 is never created.
    parent->openSubState(second);
    step();
    EXPECT_EQ(parent->subState, second);
    EXPECT_EQ(std::count(log->begin(), log->end(), "S1.create"), 0);
}

TEST_F(VxSubStateTest, OpenThenCloseInOneStepStillOpens) {
    auto sub = makeSub("S");
    parent->openSubState(sub);
    // No sub-screen is current yet, so the close has nothing to act on and leaves the waiting
    // request alone.
    parent->closeSubState();
    step();
    EXPECT_EQ(parent->subState, sub);
}

TEST_F(VxSubStateTest, CloseFromTheSubScreenAppliesNextStepAfterPersistentParentUpdate) {
    // Keeps the parent updating beneath an open sub-screen.
    parent->persistentUpdate = true;
    auto sub = makeSub("S");
    int subUpdates = 0;
    sub->onUpdate = [&] {
        if (++subUpdates == 1) sub->close();
    };
    parent->openSubState(sub);
    step();
    EXPECT_EQ(input->resets, 0) << "persistent update: inputs untouched";
    log->clear();
    step();
    // The close was requested during S.update of the step before. It is applied after the parent's
    // update and before the sub-screen's turn, so no further S.update appears.
    EXPECT_EQ(*log, (std::vector<std::string>{"--", "P.update", "S.close", "S.destroy"}));
    EXPECT_EQ(parent->subState, nullptr);
}

TEST_F(VxSubStateTest, NonPersistentParentStopsUpdatingAndDrawingOnlyWhenAsked) {
    struct Member : VxBasic {
        Log log;
        void update(double) override { log->push_back("member.update"); }
        void draw() override { log->push_back("member.draw"); }
    };
    auto member = std::make_shared<Member>();
    member->log = log;
    parent->add(member);
    auto sub = makeSub("S");
    parent->openSubState(sub);
    step();
    log->clear();
    step();
    // Neither the parent nor its member updates while the sub-screen is open, because
    // persistentUpdate is off by default.
    EXPECT_EQ(*log, (std::vector<std::string>{"--", "S.update"}));
    log->clear();
    parent->draw();
    // Drawing goes on by default, with the parent's members placed beneath the sub-screen.
    EXPECT_EQ(*log, (std::vector<std::string>{"P.draw", "member.draw", "S.draw"}));
    log->clear();
    parent->persistentDraw = false;
    parent->draw();
    // P.draw is still logged because the parent's draw() is still called; it skips its members and
    // passes on to the sub-screen.
    EXPECT_EQ(*log, (std::vector<std::string>{"P.draw", "S.draw"}));
}

TEST_F(VxSubStateTest, ReopenKeptSubScreenRunsOpenCallbackButNotCreate) {
    // Closing then leaves the sub-screen intact, which is what allows the same object to be opened
    // again.
    parent->destroySubStates = false;
    auto sub = makeSub("S");
    parent->openSubState(sub);
    step();
    parent->closeSubState();
    step();
    EXPECT_TRUE(sub->exists);
    parent->openSubState(sub);
    step();
    EXPECT_EQ(std::count(log->begin(), log->end(), "S.create"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "S.open"), 2);
    EXPECT_EQ(std::count(log->begin(), log->end(), "S.close"), 1);
}

TEST_F(VxSubStateTest, ReplacingClosesTheOldOneFirstAndSignalsBoth) {
    auto a = makeSub("A"), b = makeSub("B");
    parent->get_subStateOpened().add([this](std::shared_ptr<VxSubState> s) {
        log->push_back("opened");
        (void)s;
    });
    parent->get_subStateClosed().add([this](std::shared_ptr<VxSubState> s) {
        log->push_back("closed");
        (void)s;
    });
    parent->openSubState(a);
    step();
    log->clear();
    parent->openSubState(b);
    step();
    // The old sub-screen is finished before the new one is created. The closed signal goes out
    // before A.destroy, so its listeners still get an intact object, and the opened signal follows
    // B's own open callback.
    EXPECT_EQ(*log, (std::vector<std::string>{"--", "A.close", "closed", "A.destroy", "B.create", "B.open", "opened",
                                              "B.update"}));
}

TEST_F(VxSubStateTest, NullRequestClosesWithoutInputReset) {
    auto sub = makeSub("S");
    parent->openSubState(sub);
    step();
    // Taken after the first step, since opening the sub-screen has already reset the inputs once.
    int resets = input->resets;
    parent->openSubState(nullptr);
    step();
    EXPECT_EQ(parent->subState, nullptr);
    EXPECT_EQ(input->resets, resets);
}

TEST_F(VxSubStateTest, CloseOfASubScreenNotCurrentDoesNothing) {
    auto sub = makeSub("S");
    // A sub-screen that was never opened has no parent to tell, and this early close must not
    // cancel the opening that follows.
    sub->close();
    parent->openSubState(sub);
    step();
    auto other = makeSub("O");
    // The parent has a current sub-screen, but it is not this one, so it must stay open.
    other->close();
    step();
    EXPECT_EQ(parent->subState, sub);
}

TEST_F(VxSubStateTest, DestroyReleasesTheChainAndIsSafeTwice) {
    auto sub = makeSub("S");
    parent->openSubState(sub);
    step();
    parent->destroy();
    EXPECT_EQ(parent->subState, nullptr);
    // Destroying the parent reaches the open sub-screen too. The test's own reference keeps the
    // object alive, so its cleared parent link and callbacks can be inspected.
    EXPECT_FALSE(sub->exists);
    EXPECT_EQ(sub->parentState(), nullptr);
    EXPECT_FALSE(sub->openCallback);
    parent->destroy();
    EXPECT_EQ(parent->members, nullptr);
}

TEST_F(VxSubStateTest, BackgroundColours) {
    VxG::cameras->reset(VxCamera::create(0, 0, 100, 100));
    VxG::cameras->add(VxCamera::create(0, 0, 100, 100));
    parent->set_bgColor(0xFF336699);
    // A plain screen keeps no colour of its own: the setter writes to every camera in the list,
    // while a sub-screen holds its own value.
    for (auto& c : VxG::cameras->list) EXPECT_EQ(c->bgColor, 0xFF336699u);
    auto sub = std::make_shared<VxSubState>(0x80000000);
    EXPECT_EQ(sub->get_bgColor(), 0x80000000u);
    EXPECT_EQ(VxSubState().get_bgColor(), 0u);
    while (!VxG::cameras->list.empty()) VxG::cameras->remove(VxG::cameras->list.front());
    // With no camera left to read from, the getter has to fall back to opaque black.
    VxG::camera = nullptr;
    EXPECT_EQ(parent->get_bgColor(), 0xFF000000u);
}

}  // namespace
