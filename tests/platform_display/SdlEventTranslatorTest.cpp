/*
 * Feeds hand-made SDL events to an SdlEventTranslator and checks what the Stage sends to its
 * listeners. The translator keeps state between calls, such as held modifiers, the last mouse
 * position, the fingers that are down and a key press still waiting to go out. The order of the
 * dispatch calls in a test is therefore part of its input. Listeners write to a list that is
 * compared at the end, so events that should be ignored show up as extra entries.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SdlEventSupport.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

SDL_Event wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not as pixels. A finger is
// known by its device and finger id together.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// data1 and data2 depend on the kind of window event; for a size change they are the width and
// height.
SDL_Event windowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

}  // namespace

TEST(SdlEvents, WheelGivesNotchesPositiveUpward) {
    Stage stage(100, 100);
    std::vector<int> deltas;
    std::vector<bool> shift;
    stage.addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) {
        deltas.push_back(e.as<MouseEvent>()->delta);
        shift.push_back(e.as<MouseEvent>()->shiftKey);
    });
    SdlEventTranslator t;
    t.dispatch(wheel(1), stage);
    t.dispatch(wheel(-1), stage);
    // A flipped wheel reports the opposite sign, so 1 becomes -1 and upward stays positive for
    // listeners.
    t.dispatch(wheel(1, SDL_MOUSEWHEEL_FLIPPED), stage);
    t.dispatch(wheel(0), stage);  // horizontal only: nothing
    // A wheel event carries no modifier state, so the translator has to remember shift from this
    // key press. Both wheel events after it report shiftKey as true.
    t.dispatch(sdlTest::keyEvent(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), stage);
    t.dispatch(wheel(2), stage);
    // Negating INT32_MIN does not fit in 32 bits, so the result is held at INT32_MAX.
    t.dispatch(wheel(INT32_MIN, SDL_MOUSEWHEEL_FLIPPED), stage);  // no overflow on the flip
    EXPECT_EQ(deltas, (std::vector<int>{1, -1, -1, 2, INT32_MAX}));
    EXPECT_EQ(shift, (std::vector<bool>{false, false, false, true, true}));
}

TEST(SdlEvents, MouseButtonsAndMotion) {
    Stage stage(100, 100);
    std::vector<std::string> log;
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::MIDDLE_MOUSE_DOWN,
                             MouseEvent::MIDDLE_MOUSE_UP, MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_UP,
                             MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_LEAVE})
        stage.addEventListener(type, [&log](Event& e) {
            auto* m = e.as<MouseEvent>();
            log.push_back(m->type() + " " + std::to_string(int(m->stageX)) + "," + std::to_string(int(m->stageY)));
        });
    SdlEventTranslator t;
    t.dispatch(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), stage);
    t.dispatch(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21), stage);
    t.dispatch(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2), stage);
    t.dispatch(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 2), stage);
    t.dispatch(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4), stage);
    t.dispatch(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 4), stage);
    t.dispatch(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 3, 4), stage);  // not a stage button
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 50;
    motion.motion.y = 60;
    t.dispatch(motion, stage);
    // A leave event has no position of its own. The stage event repeats the last one known, 50,60
    // from the motion just before.
    t.dispatch(windowEvent(SDL_WINDOWEVENT_LEAVE), stage);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown 10,20", "mouseUp 11,21", "middleMouseDown 1,2",
                                             "middleMouseUp 1,2", "rightMouseDown 3,4", "rightMouseUp 3,4",
                                             "mouseMove 50,60", "mouseLeave 50,60"}));
}

TEST(SdlEvents, TouchIdsStayWithTheirFingerAndArePixels) {
    Stage stage(200, 100);
    struct Seen {
        std::string type;
        int id;
        double x, y;
        bool primary;
    };
    std::vector<Seen> seen;
    for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END})
        stage.addEventListener(type, [&](Event& e) {
            auto* t = e.as<TouchEvent>();
            seen.push_back({t->type(), t->touchPointID, t->stageX, t->stageY, t->isPrimaryTouchPoint});
        });
    SdlEventTranslator t;
    // Too large for a 32-bit int, so it cannot serve as a touchPointID directly. The translator
    // hands out small numbers instead, and this finger gets 0.
    const SDL_FingerID big = 0x7FFFFFFF12345678LL;
    t.dispatch(finger(SDL_FINGERDOWN, big, 0.5f, 0.5f), stage);
    t.dispatch(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), stage);
    // Gets id 2 while finger 7 of device 1 keeps id 1, so the two are tracked apart.
    t.dispatch(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f, 2), stage);  // same id, other device
    t.dispatch(finger(SDL_FINGERMOTION, big, 1.0f, 0.0f), stage);
    t.dispatch(finger(SDL_FINGERUP, big, 1.0f, 0.0f), stage);
    t.dispatch(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), stage);
    // Id 0 is free again after the first finger went up, and the lowest free id is reused. The
    // touch is still not primary, because other fingers are down; id 0 alone does not make a touch
    // primary.
    t.dispatch(finger(SDL_FINGERDOWN, 99, 0.0f, 0.0f), stage);  // takes the freed id
    t.dispatch(finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f), stage);  // never pressed: ignored
    t.dispatch(finger(SDL_FINGERUP, 12345, 0.1f, 0.1f), stage);

    // Must be an ASSERT: the loop below indexes want by the size of seen, and a longer list would
    // read past its end. Nine dispatches give seven entries because the two for finger 12345 are
    // dropped.
    ASSERT_EQ(seen.size(), 7u);
    struct Want {
        const char* type;
        int id;
        double x, y;
        bool primary;
    } want[] = {{"touchBegin", 0, 100, 50, true}, {"touchBegin", 1, 50, 75, false}, {"touchBegin", 2, 50, 75, false},
                {"touchMove", 0, 200, 0, true},   {"touchEnd", 0, 200, 0, true},    {"touchMove", 1, 100, 50, false},
                {"touchBegin", 0, 0, 0, false}};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].type, want[i].type);
        EXPECT_EQ(seen[i].id, want[i].id);
        // The inputs that reach this check, such as 0.25 and 0.75, are exact in a float, so 0.25 *
        // 200 = 50 can be compared without a tolerance.
        EXPECT_DOUBLE_EQ(seen[i].x, want[i].x);
        EXPECT_DOUBLE_EQ(seen[i].y, want[i].y);
        EXPECT_EQ(seen[i].primary, want[i].primary);
    }
}

TEST(SdlEvents, WindowFocusAndSize) {
    Stage stage(1280, 720);
    std::vector<std::string> log;
    // Never added to the stage, yet it must hear ACTIVATE and DEACTIVATE. These events therefore
    // reach display objects wherever they are and do not travel through the tree.
    auto listener = std::make_shared<Sprite>();
    listener->addEventListener(Event::ACTIVATE, [&](Event&) { log.push_back("activate"); });
    listener->addEventListener(Event::DEACTIVATE, [&](Event&) { log.push_back("deactivate"); });
    stage.addEventListener(Event::RESIZE, [&](Event&) {
        // Reads the size from the stage itself, so the new size has to be stored before RESIZE is
        // sent.
        log.push_back("resize " + std::to_string(stage.stageWidth()) + "x" + std::to_string(stage.stageHeight()));
    });
    SdlEventTranslator t;
    t.dispatch(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), stage);
    t.dispatch(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), stage);
    t.dispatch(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480), stage);
    // The same size again must not send a second RESIZE, and the window move after it sends
    // nothing.
    t.dispatch(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480), stage);
    t.dispatch(windowEvent(SDL_WINDOWEVENT_MOVED, 5, 5), stage);
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate", "resize 640x480"}));
}

TEST(SdlEvents, PendingKeyGoesOutBeforeTheNextEvent) {
    Stage stage(100, 100);
    std::vector<std::string> log;
    stage.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { log.push_back("keyDown"); });
    stage.addEventListener(Event::DEACTIVATE, [&](Event&) { log.push_back("deactivate"); });
    SdlEventTranslator t;
    t.dispatch(sdlTest::keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL), stage);
    // A key press is held back at first, so nothing has been sent yet.
    EXPECT_TRUE(log.empty());
    // The next event pushes the waiting key out ahead of itself, which keeps the original order.
    // The flush that follows finds nothing waiting and adds no second keyDown.
    t.dispatch(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), stage);
    t.flush(stage);
    EXPECT_EQ(log, (std::vector<std::string>{"keyDown", "deactivate"}));
}
