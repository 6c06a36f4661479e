/*
 * Lets code call the debugger's console, watch, tracker and bitmap log without a debugger present.
 * Most calls discard their arguments, while the settings are stored and can be read back.
 */
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/VxKey.h"
#include "engine/signal/VxSignal.h"
#include "engine/util/VxStringUtil.h"

namespace vx {

// Front ends of the absent debugger: they accept their calls and do nothing.

class ConsoleFrontEnd {
public:
    bool autoPause = true;
    bool stepAfterCommand = true;
    // The variadic templates here and below accept arguments of any type and number, so callers
    // compile unchanged. The arguments are still evaluated at the call, including their side
    // effects.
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
    // Writes the value shared through VxStringUtil instead of a member, so a change reaches
    // everything that reads it there.
    int set_precision(int value) { return VxStringUtil::debuggerPrecision = value; }
    std::array<int32_t, 3> toggleKeys{VxKey::F2, VxKey::GRAVEACCENT, VxKey::BACKSLASH};
    VxSignal0 drawDebugChanged;
    VxSignal0 visibilityChanged;

    bool get_drawDebug() const { return drawDebug; }
    bool set_drawDebug(bool value) { return drawDebug = value; }
    bool get_visible() const { return visible; }
    bool set_visible(bool value) { return visible = value; }
    template <class... A>
    void setLayout(A&&...) {}
    void resetLayout() {}
    template <class... A>
    std::nullptr_t addButton(A&&...) {
        return nullptr;
    }
    template <class... A>
    void addTrackerProfile(A&&...) {}
    template <class... A>
    void removeButton(A&&...) {}
    template <class... A>
    std::nullptr_t track(A&&...) {
        return nullptr;
    }

private:
    bool drawDebug = false;
    bool visible = false;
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
