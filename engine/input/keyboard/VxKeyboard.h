#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/VxKeyManager.h"
#include "engine/input/keyboard/VxKeyList.h"
#include "engine/input/replay/CodeValuePair.h"

namespace vx {

// The engine's keyboard (VxG::keys): one input per named key, with the correction of
// platform codes that arrive in another form.
class VxKeyboard : public VxKeyManager<VxKeyList> {
public:
    VxKeyboard();
    std::string className() const override { return "VxKeyboard"; }

    // Keyed by "charCode_keyCode".
    std::unordered_map<std::string, int32_t> _nativeCorrection;

    int32_t resolveKeyCode(const platform::KeyboardEvent& event) const override;

    // The held keys (pressed or just pressed); empty when none is.
    std::vector<CodeValuePair> record() const;
    // Writes each pair's state into its key; other keys keep theirs.
    void playback(const std::vector<CodeValuePair>& record);
};

}  // namespace vx
