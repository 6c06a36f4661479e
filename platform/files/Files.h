#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whole-file operations on the local file system. None of them throws: failures
// come back as false or no value, with the reason in *error when one is given.
namespace platform::files {

using Path = std::filesystem::path;

struct Entry {
    std::string name;
    bool isFolder = false;
};

// Entries of a folder sorted by name, without "." and "..". Empty when the
// folder is missing or unreadable.
std::vector<Entry> list(const Path& folder);

bool exists(const Path& p);
bool isFile(const Path& p);
// Why what is at `p` cannot be read as a file, links followed ("Is a FIFO, not a regular
// file", "Too many levels of symbolic links", a link to nothing); empty when it is a regular
// file or nothing is there.
std::string notAFile(const Path& p);
bool isFolder(const Path& p);

// What a read does with a symbolic link at the file's own name (links among the folders
// above it are always followed).
enum class Links { follow, refuse };

// No bound on a read's size.
inline constexpr std::uint64_t kNoLimit = UINT64_MAX;

// Only regular files are read: a folder, a FIFO, a device, a socket (or, when refused, a
// symbolic link) fails with a reason that names what it is, without being read. A file
// larger than `maxBytes` fails with "too large" and the limit, before anything is read
// (and a file growing past it while read fails the same way).
std::optional<std::string> readText(const Path& file, std::string* error = nullptr, Links links = Links::follow,
                                    std::uint64_t maxBytes = kNoLimit);
std::optional<std::vector<std::uint8_t>> readBytes(const Path& file, std::string* error = nullptr,
                                                   std::uint64_t maxBytes = kNoLimit);

// A byte count for messages: "8 MiB" or "64 KiB" when a whole number of those, else "8388609 bytes".
std::string sizeText(std::uint64_t bytes);
// A byte count for messages about large amounts: whole MiB (rounded down) from 1 MiB up, else sizeText.
std::string roughSizeText(std::uint64_t bytes);
// The reason given for content past a limit: "too large (9 MiB; the limit is 8 MiB)".
std::string tooLargeText(std::uint64_t size, std::uint64_t limit);

// Who may read a written file: everyone (0644), or its owner alone (0600).
enum class Access { Shared, OwnerOnly };

// Replaces the file as a whole: the content goes to a temporary file in the same
// folder, is flushed to disk, then renamed over the old file. On failure the old
// file is untouched and no temporary file is left behind.
bool writeText(const Path& file, std::string_view text, std::string* error = nullptr, Access access = Access::Shared);
bool writeBytes(const Path& file, std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// Deletes the temporary files that writes of `file` cut short (a kill, a power
// loss) left beside it.
void removeLeftTemporaries(const Path& file);
// Deletes the temporary files left in `folder` by cut-short writes of the files whose
// names `ofFile` accepts, once untouched for `age` (a younger one may be a write under way).
void removeLeftTemporaries(const Path& folder, const std::function<bool(std::string_view name)>& ofFile,
                           std::chrono::seconds age);

bool rename(const Path& from, const Path& to, std::string* error = nullptr);
// Deletes a file or an empty folder.
bool remove(const Path& p, std::string* error = nullptr);
// Creates one folder level (the parent must exist). True when the folder is there afterwards.
bool makeFolder(const Path& folder, std::string* error = nullptr);
// Creates the folder and any missing parents. True when the folder is there afterwards.
bool makeFolders(const Path& folder, std::string* error = nullptr);

}  // namespace platform::files
