#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Dynamic.h"

namespace game {

// The song's script host. No script runs yet: the host answers every call as a song
// without a script would (no result, no variable) and changes nothing.
class ModchartState {
public:
    using Ptr = std::shared_ptr<ModchartState>;

    static Ptr createModchartState();

    // Closes the song's script.
    void die();
    // Calls the script's global function `name`; its result as text.
    std::string executeState(const std::string& name, const std::vector<platform::Dynamic>& args);
    // A script global as "float", "int", "bool" or a string; null when the script has none.
    platform::Dynamic getVar(const std::string& name, const std::string& type) const;
    void setVar(const std::string& name, const platform::Dynamic& value);
};

}  // namespace game
