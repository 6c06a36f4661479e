/*
 * Checks which folder is chosen as the storage root: an override first, then VEXO_SAVE_DIR, then
 * XDG_DATA_HOME, then HOME. Each case sets all three variables through EnvVar objects, which put
 * the old values back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/StorageRoot.h"

namespace {

// Sets (or unsets, with no value) an environment variable for one scope.
class EnvVar {
public:
    // The old value is copied because setenv may invalidate the pointer from getenv. The name is
    // kept as a bare pointer, so it must outlive the object; literals do.
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(StorageRoot, ChosenByOverrideThenEnvironment) {
    struct Case {
        const char* overrideFolder;
        std::optional<std::string> saveDir, dataHome, home;
        const char* expected;
    };
    // A relative XDG_DATA_HOME is passed over in favour of HOME. The override and VEXO_SAVE_DIR
    // are used as they are, without subfolders.
    const Case cases[] = {
        {"", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/bramblecat42/Vexo Engine"},
        {"", std::nullopt, "/data", "/home/p", "/data/bramblecat42/Vexo Engine"},
        {"", std::nullopt, "relative", "/home/p", "/home/p/.local/share/bramblecat42/Vexo Engine"},
        {"", "/tmp/saves", "/data", "/home/p", "/tmp/saves"},
        {"/given", "/tmp/saves", "/data", "/home/p", "/given"},
    };
    for (const auto& c : cases) {
        EnvVar save("VEXO_SAVE_DIR", c.saveDir);
        EnvVar data("XDG_DATA_HOME", c.dataHome);
        EnvVar home("HOME", c.home);
        platform::setStorageRoot(c.overrideFolder);
        EXPECT_EQ(platform::storageRoot().string(), c.expected);
    }
    platform::setStorageRoot({});
}
