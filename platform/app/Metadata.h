#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Application metadata: string keys to string values, in the order they were set.
// "company" and "file" name the per-user storage folder.
class AppMetadata {
public:
    // Replaces the value of an existing key in place, else appends.
    void set(const std::string& key, std::string value);
    // "" when the key is absent.
    const std::string& get(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// The game's six entries: build, company, file, name, packageName, version.
AppMetadata gameMetadata();

}  // namespace platform
