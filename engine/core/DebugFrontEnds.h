#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/signal/VxSignal.h"
#include "engine/util/VxStringUtil.h"

namespace vx {

// Front ends of the absent debugger: they accept their calls and do nothing.

class ConsoleFrontEnd {
public:
    bool autoPause = true;
    bool stepAfterCommand = true;
    template <class... A>
    void registerFunction(A&&...) {}
    template <class... A>
    void registerObject(A&&...) {}
    template <class... A>
    void registerClass(A&&...) {}
    template <class... A>
    void registerEnum(A&&...) {}
};

class WatchFrontEnd {
public:
    template <class... A>
    void add(A&&...) {}
    template <class... A>
    void addExpression(A&&...) {}
    template <class... A>
    void addQuick(A&&...) {}
    void addMouse() {}
    template <class... A>
    void remove(A&&...) {}
    template <class... A>
    void removeExpression(A&&...) {}
    template <class... A>
    void removeQuick(A&&...) {}
    void removeMouse() {}
};

class DebuggerFrontEnd {
public:
    // Decimals of numbers in debug texts.
    int get_precision() const { return VxStringUtil::debuggerPrecision; }
    int set_precision(int value) { return VxStringUtil::debuggerPrecision = value; }
    // F2, GRAVEACCENT, BACKSLASH.
    std::array<int, 3> toggleKeys{113, 192, 220};
    bool drawDebug = false;
    VxSignal0 drawDebugChanged;
    VxSignal0 visibilityChanged;
    bool visible = false;

    bool set_drawDebug(bool value) { return drawDebug = value; }
    bool set_visible(bool value) { return visible = value; }
    template <class... A>
    void setLayout(A&&...) {}
    void resetLayout() {}
    template <class... A>
    std::nullptr_t addButton(A&&...) { return nullptr; }
    template <class... A>
    void addTrackerProfile(A&&...) {}
    template <class... A>
    void removeButton(A&&...) {}
    template <class... A>
    std::nullptr_t track(A&&...) { return nullptr; }
};

class BitmapLogFrontEnd {
public:
    template <class... A>
    void add(A&&...) {}
    void clear() {}
    void clearAt(int) {}
    void viewCache() {}
};

}  // namespace vx
