#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/IVxInputManager.h"
#include "engine/core/VxInput.h"
#include "engine/core/VxInputState.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/InputEvents.h"

namespace vx {

// Keys by code, driven by the stage's "keyDown" / "keyUp" events and updated once per step.
class VxKeyManagerBase : public IVxInputManager {
public:
    // Listens to the key events of the game's stage, when there is one.
    VxKeyManagerBase();

    // False: key events change no key (preventDefaultKeys still applies).
    bool enabled = true;
    // Keys whose events are stopped from reaching further listeners.
    std::vector<int32_t> preventDefaultKeys;

    // Emptied by destroy(); events and queries then find no key.
    std::vector<std::shared_ptr<VxInput>> _keyListArray;
    std::unordered_map<int32_t, std::shared_ptr<VxInput>> _keyListMap;

    // keyCode may be ANY or NONE.
    bool checkStatus(int32_t keyCode, int32_t status) const;
    bool checkKeyArrayState(const std::vector<int32_t>& keys, int32_t state) const;
    bool anyPressed(const std::vector<int32_t>& keys) const { return checkKeyArrayState(keys, VxInputState::PRESSED); }
    bool anyJustPressed(const std::vector<int32_t>& keys) const {
        return checkKeyArrayState(keys, VxInputState::JUST_PRESSED);
    }
    bool anyJustReleased(const std::vector<int32_t>& keys) const {
        return checkKeyArrayState(keys, VxInputState::JUST_RELEASED);
    }
    // -1 when no key qualifies.
    int32_t firstPressed() const;
    int32_t firstJustPressed() const;
    int32_t firstJustReleased() const;
    std::vector<std::shared_ptr<VxInput>> getIsDown() const;
    std::shared_ptr<VxInput> getKey(int32_t keyCode) const;
    bool inKeyArray(const std::vector<int32_t>& keys, const platform::KeyboardEvent& event) const;
    void updateKeyStates(int32_t keyCode, bool down);
    void handlePreventDefaultKeys(int32_t keyCode, platform::Event& event) const;
    // Whether at least one key is in `status` (one of the four states).
    bool anyKeyHas(int32_t status) const;

    virtual void onKeyUp(platform::KeyboardEvent& event);
    virtual void onKeyDown(platform::KeyboardEvent& event);
    virtual int32_t resolveKeyCode(const platform::KeyboardEvent& event) const { return event.keyCode; }

    void destroy() override;
    // Releases every key: held keys read just released in the next step.
    void reset() override;
    void update() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }

protected:
    void addKey(int32_t code);

private:
    int32_t firstWith(bool (VxInput::*test)() const) const;
    void onKeyEvent(platform::KeyboardEvent& event, bool down);

    std::vector<platform::ListenerToken> stageListeners_;
};

// A key manager with one typed key list per state.
template <class KeyList>
class VxKeyManager : public VxKeyManagerBase {
public:
    KeyList pressed{VxInputState::PRESSED, *this};
    KeyList released{VxInputState::RELEASED, *this};
    KeyList justPressed{VxInputState::JUST_PRESSED, *this};
    KeyList justReleased{VxInputState::JUST_RELEASED, *this};
};

}  // namespace vx
