/*
 * Remembers the last cursor request in one process-wide state, then either hands it to the current
 * application's window or adds it to a list.
 */
#include "platform/app/SystemCursor.h"

#include "platform/app/Application.h"

namespace platform {

namespace {

struct CursorState {
    bool visible = true;
    std::vector<bool> recorded;
};

CursorState& state() {
    static CursorState cursor;
    return cursor;
}

void set(bool visible) {
    // Stored before the request is routed, so visible() gives the same answer with or without a
    // window.
    state().visible = visible;
    auto app = Application::current();
    if (app && app->hasWindow() && app->mode() == Application::Mode::Windowed)
        app->setCursorVisible(visible);
    else
        state().recorded.push_back(visible);
}

}  // namespace

void SystemCursor::show() { set(true); }
void SystemCursor::hide() { set(false); }
bool SystemCursor::visible() { return state().visible; }
const std::vector<bool>& SystemCursor::recorded() { return state().recorded; }

void SystemCursor::reset() {
    // Changes only the remembered state; the window's real cursor is not touched.
    state().visible = true;
    state().recorded.clear();
}

}  // namespace platform
