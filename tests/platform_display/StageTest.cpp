/*
 * Checks how a Stage sends out frame, activation, resize, key, mouse and touch events. Most tests
 * build a small tree of sprites, attach listeners that write to a log, call the stage's send
 * methods as a window would, and compare the log. Positioned input goes to the object under the
 * pointer and keys go to the focus, with the stage as the fallback for both. The logs are captured
 * by reference and their order is part of what is checked.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/InputEvents.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

using Names = std::vector<std::string>;

// The rectangle starts at the sprite's own origin and the position is set on the sprite, so local
// coordinates are stage coordinates minus x and y. The name is what appears after "@" in the logs.
std::shared_ptr<Sprite> button(double x, double y, double w, double h, const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0xFFFFFF);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

// Records "type@target" of every listed event type reaching `at`.
void recordOn(DisplayObject& at, std::initializer_list<const char*> types, Names& log) {
    // The listener logs the event's target, not the object it is attached to, so a press that
    // bubbles from a button to the stage reads "mouseDown@button". The log is held by reference
    // and must outlive any dispatch.
    for (const char* type : types)
        at.addEventListener(type, [&log, type](Event& e) {
            auto* target = dynamic_cast<DisplayObject*>(e.target());
            log.push_back(std::string(type) + "@" + (target ? target->name() : "?"));
        });
}

}  // namespace

// Listeners are added in the order off, dropped, stage, on, and are called in that order whether
// or not their object is on the stage. Dropping an object during the broadcast must skip its
// listener without disturbing those after it.
TEST(StageEvents, EnterFrameReachesEveryListenerInListeningOrder) {
    Stage stage(10, 10);
    stage.setName("stage");
    auto onStage = std::make_shared<Sprite>();
    onStage->setName("on");
    stage.addChild(onStage);
    auto offStage = std::make_shared<Sprite>();
    offStage->setName("off");
    auto dropped = std::make_shared<Sprite>();

    Names log;
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("off");
        dropped.reset();  // destroyed before its turn
    });
    dropped->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("dropped"); });
    stage.addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("stage"); });
    ListenerToken late = onStage->listen(Event::ENTER_FRAME, [&](Event&) { log.push_back("on"); });

    stage.broadcastEnterFrame();
    EXPECT_EQ(log, (Names{"off", "stage", "on"}));

    log.clear();
    // Resetting the token ends that one listener; the sprite itself stays on the stage.
    late.reset();
    stage.broadcastEnterFrame();
    EXPECT_EQ(log, (Names{"off", "stage"}));
}

// The first call sends nothing, which shows that a new stage already counts as active. The
// listener is not on the stage, so these events do not travel through the tree.
TEST(StageEvents, ActivateAndDeactivateOnlyOnChange) {
    Stage stage(10, 10);
    Names log;
    auto listener = std::make_shared<Sprite>();
    listener->addEventListener(Event::ACTIVATE, [&](Event&) { log.push_back("activate"); });
    listener->addEventListener(Event::DEACTIVATE, [&](Event&) { log.push_back("deactivate"); });
    stage.setActive(true);
    stage.setActive(false);
    stage.setActive(false);
    stage.setActive(true);
    EXPECT_EQ(log, (Names{"deactivate", "activate"}));
}

TEST(StageEvents, ResizeSendsAnEventForARealChange) {
    Stage stage(1280, 720);
    int events = 0;
    stage.addEventListener(Event::RESIZE, [&](Event&) { ++events; });
    stage.resize(1280, 720);
    EXPECT_EQ(events, 0);
    stage.resize(800, 600);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(stage.stageWidth(), 800);
    // Sizes below 1 are raised to 1, so neither dimension can become zero or negative.
    stage.resize(0, -5);
    EXPECT_EQ(stage.stageWidth(), 1);
    EXPECT_EQ(stage.stageHeight(), 1);
}

// Rates are held between 0.01 and 1000, so the time per frame stays finite.
TEST(StageEvents, FrameRateIsKeptWithinLimits) {
    Stage stage(10, 10);
    struct Case {
        double in, out;
    } cases[] = {{120, 120}, {10, 10}, {0, 0.01}, {-5, 0.01}, {1e9, 1000}};
    for (const auto& c : cases) {
        stage.setFrameRate(c.in);
        EXPECT_DOUBLE_EQ(stage.frameRate(), c.out) << c.in;
    }
    // NaN leaves the rate as it was. The expected 1000 is left over from the last row above, so
    // reordering the rows would change it.
    stage.setFrameRate(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(stage.frameRate(), 1000);
}

// The same call lands in three places: on the stage while nothing has focus, on the field while it
// has focus, and on the stage again once the field is removed.
TEST(StageEvents, KeysGoToTheFocusAndBubbleToTheStage) {
    Stage stage(10, 10);
    stage.setName("stage");
    auto field = std::make_shared<Sprite>();
    field->setName("field");
    stage.addChild(field);
    std::vector<std::pair<int, int>> codes;
    stage.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto* key = e.as<KeyboardEvent>();
        // An ASSERT inside a lambda leaves only the lambda, so the test itself goes on; it guards
        // the reads below.
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(key->shiftKey);
        EXPECT_TRUE(key->repeat);
        codes.emplace_back(key->keyCode, key->charCode);
    });
    Names log;
    recordOn(*field, {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP, TextEvent::TEXT_INPUT}, log);
    // KEY_DOWN is left out here because the listener above already covers it on the stage. Key-up
    // and text are logged on both objects, hence the doubled "@field" entries below.
    recordOn(stage, {KeyboardEvent::KEY_UP, TextEvent::TEXT_INPUT}, log);

    stage.sendKey(true, 65, 65, {true, false, false}, true);
    stage.setFocus(field);
    stage.sendKey(true, 66, 66, {true, false, false}, true);
    stage.sendKey(false, 66, 66);
    stage.sendText("é");
    // Focus on an object off this stage does not count.
    stage.removeChild(field.get());
    stage.sendKey(false, 67, 99);

    EXPECT_EQ(codes, (std::vector<std::pair<int, int>>{{65, 65}, {66, 66}}));
    EXPECT_EQ(log, (Names{"keyDown@field", "keyUp@field", "keyUp@field", "textInput@field", "textInput@field",
                          "keyUp@stage"}));
}

// A click needs press and release on the same object, not at the same point: (15, 20) and (16, 21)
// both lie on the button. The right button is used at (100, 100), outside it, so the stage is the
// target there.
TEST(StageEvents, MouseButtonsGoToTheObjectUnderThePointer) {
    Stage stage(200, 200);
    stage.setName("stage");
    auto b = button(10, 10, 50, 50, "button");
    stage.addChild(b);
    Names log;
    recordOn(stage, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::RIGHT_MOUSE_DOWN,
                     MouseEvent::RIGHT_MOUSE_UP, MouseEvent::MIDDLE_MOUSE_DOWN, MouseEvent::MIDDLE_MOUSE_UP},
             log);
    std::vector<MouseEvent> downs;
    // Stores copies of the events so that their fields can be checked after the dispatch is over.
    b->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) { downs.push_back(*e.as<MouseEvent>()); });

    stage.sendMouseButton(MouseButton::LEFT, true, 15, 20, {false, true, false});
    stage.sendMouseButton(MouseButton::LEFT, false, 16, 21);
    stage.sendMouseButton(MouseButton::RIGHT, true, 100, 100);
    stage.sendMouseButton(MouseButton::RIGHT, false, 100, 100);
    stage.sendMouseButton(MouseButton::MIDDLE, true, 20, 20);
    stage.sendMouseButton(MouseButton::MIDDLE, false, 20, 20);
    // Pressed on the button, released elsewhere: no click.
    stage.sendMouseButton(MouseButton::LEFT, true, 20, 20);
    stage.sendMouseButton(MouseButton::LEFT, false, 150, 150);

    ASSERT_EQ(downs.size(), 2u);
    EXPECT_DOUBLE_EQ(downs[0].localX, 5);
    EXPECT_DOUBLE_EQ(downs[0].localY, 10);
    EXPECT_DOUBLE_EQ(downs[0].stageX, 15);
    EXPECT_TRUE(downs[0].buttonDown);
    EXPECT_TRUE(downs[0].ctrlKey);
    EXPECT_FALSE(downs[1].ctrlKey);
    EXPECT_EQ(log, (Names{"mouseDown@button", "mouseUp@button", "click@button", "rightMouseDown@stage",
                          "rightMouseUp@stage", "middleMouseDown@button", "middleMouseUp@button", "mouseDown@button",
                          "mouseUp@stage"}));
    // Button events move the pointer as well: the last release at 150 sets it, and the button at x
    // 10 sees 150 - 10 = 140.
    EXPECT_DOUBLE_EQ(stage.pointerX(), 150);
    EXPECT_DOUBLE_EQ(b->mouseX(), 140);
}

// The out event for the old object comes before the over event for the new one, and a move within
// the same object sends neither. Bare stage gets no over event of its own. Leaving first ends the
// hover, then reports the leave.
TEST(StageEvents, HoverSendsOverAndOutAndLeaveEndsIt) {
    Stage stage(200, 200);
    stage.setName("stage");
    auto left = button(0, 0, 50, 50, "left");
    auto right = button(100, 0, 50, 50, "right");
    stage.addChild(left);
    stage.addChild(right);
    Names log;
    recordOn(stage, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_LEAVE}, log);
    int moves = 0;
    stage.addEventListener(MouseEvent::MOUSE_MOVE, [&](Event&) { ++moves; });

    stage.sendMouseMove(10, 10);
    stage.sendMouseMove(20, 10);
    stage.sendMouseMove(110, 10);
    stage.sendMouseMove(180, 180);
    stage.sendMouseMove(10, 10);
    stage.sendMouseLeave();
    EXPECT_EQ(log, (Names{"mouseOver@left", "mouseOut@left", "mouseOver@right", "mouseOut@right", "mouseOver@left",
                          "mouseOut@left", "mouseLeave@stage"}));
    // All five moves count, including the one that stayed on the left button; leaving is not a
    // move.
    EXPECT_EQ(moves, 5);
}

// Has no expectations of its own: the move and the leave after the button is gone must not try to
// send it an out event.
TEST(StageEvents, HoveredObjectDestroyedIsForgotten) {
    Stage stage(200, 200);
    auto b = button(0, 0, 50, 50, "b");
    stage.addChild(b);
    stage.sendMouseMove(10, 10);
    stage.removeChild(b.get());
    b.reset();
    stage.sendMouseMove(20, 20);
    stage.sendMouseLeave();
}

// The wheel call takes no position and uses that of the last move. The stage hears all three
// turns, two of them by bubbling from the button.
TEST(StageEvents, WheelCarriesItsDeltaToThePointedObject) {
    Stage stage(200, 200);
    auto b = button(0, 0, 50, 50, "b");
    stage.addChild(b);
    std::vector<int> deltas;
    stage.addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) { deltas.push_back(e.as<MouseEvent>()->delta); });
    int onButton = 0;
    b->addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event&) { ++onButton; });
    stage.sendMouseMove(10, 10);
    stage.sendMouseWheel(1);
    stage.sendMouseWheel(-1);
    stage.sendMouseMove(100, 100);
    stage.sendMouseWheel(3);
    EXPECT_EQ(deltas, (std::vector<int>{1, -1, 3}));
    EXPECT_EQ(onButton, 2);
}

TEST(StageEvents, TouchEventsCarryIdAndPositions) {
    Stage stage(200, 200);
    stage.setName("stage");
    auto b = button(50, 50, 50, 50, "b");
    stage.addChild(b);
    struct Seen {
        std::string type;
        int id;
        double localX;
        bool primary;
    };
    std::vector<Seen> seen;
    for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END})
        stage.addEventListener(type, [&](Event& e) {
            auto* t = e.as<TouchEvent>();
            seen.push_back({t->type(), t->touchPointID, t->localX, t->isPrimaryTouchPoint});
        });
    stage.sendTouch(TouchEvent::TOUCH_BEGIN, 3, 60, 60, true);
    // The end goes to whatever lies under the finger now. Still tied to the button, localX would
    // be 10 - 50 = -40 instead of 10.
    stage.sendTouch(TouchEvent::TOUCH_END, 3, 10, 10, false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, "touchBegin");
    EXPECT_EQ(seen[0].id, 3);
    EXPECT_DOUBLE_EQ(seen[0].localX, 10);  // local to the button
    EXPECT_TRUE(seen[0].primary);
    EXPECT_EQ(seen[1].type, "touchEnd");
    EXPECT_DOUBLE_EQ(seen[1].localX, 10);  // the stage itself
}

// An event built by hand and dispatched on the stage counts just like one from the send method.
// The second release has no press before it and is still delivered.
TEST(StageEvents, SyntheticMouseUpReachesStageListeners) {
    Stage stage(10, 10);
    int ups = 0;
    ListenerToken token = stage.listen(MouseEvent::MOUSE_UP, [&](Event&) { ++ups; });
    MouseEvent up(MouseEvent::MOUSE_UP, true, false, 3, 4);
    stage.dispatchEvent(up);
    stage.sendMouseButton(MouseButton::LEFT, false, 1, 1);
    EXPECT_EQ(ups, 2);
}
