#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Dynamic.h"

namespace game {

// The game's settings store: the data object of the bound save store and the flush
// that writes it. Settings are read from it by name at the moment of use.
// Until a store is bound, an empty record that is never written.
class GameSave {
public:
    using FlushFunction = std::function<bool()>;

    // `data` must have members (a record or map); anything else binds a fresh record.
    // `file` is the store's file, as messages name it.
    static void bind(platform::Dynamic data, FlushFunction flush, std::string file = {});
    // Binds to the store VxG::save holds now: the title screen calls it right after
    // binding the game's store there.
    static void bindEngineSave();
    static platform::Dynamic data();
    // "the save store <file>" (or "the save store" without a file), for messages.
    static std::string source();
    // Runs the bound flush; false when it failed or nothing is bound.
    static bool flush();

    // A member of the data object, or its in-memory override; null when absent.
    static platform::Dynamic get(std::string_view key);
    // Makes `key` read as `value` without changing the stored data (a replay playback).
    static void setOverride(const std::string& key, platform::Dynamic value);
    static void clearOverride(const std::string& key);
    static bool has(std::string_view key) { return !get(key).isNull(); }
    static void set(const std::string& key, platform::Dynamic value);
    // Flag reader: only true is true.
    static bool flag(std::string_view key) { return get(key).asBool(); }

    // An empty unbound record (tests).
    static void reset();
};

}  // namespace game
