#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/runtime/Dynamic.h"

namespace platform {

// Raised by SharedObject::getLocal for a name it refuses.
class SharedObjectError : public std::runtime_error {
public:
    SharedObjectError() : std::runtime_error("Error #2134: Cannot create SharedObject.") {}
};

enum class SharedObjectFlushStatus { FLUSHED = 0, PENDING = 1 };

// A named store of values kept in "<storage>/<folder>/<name>.sol" (or
// "<storage>/<name>.sol" without a folder; see StorageRoot.h and SolCodec.h).
// Main thread only.
class SharedObject {
public:
    // Bytes of a store file, far above any store in use.
    static constexpr std::uint64_t kMaxFileBytes = 16u << 20;

    // The store of this (name, folder) pair, the same object on every call. Its data
    // is what the file last held; an empty record when there is no file. A file that
    // cannot be decoded or is larger than kMaxFileBytes is logged, moved aside as "<name>.sol.corrupt" (".corrupt.2" and on
    // when that is taken), and the store starts empty; temporary files of a write cut
    // short are deleted. Refused names (empty, ".", "..", separators, ":", NUL) and folders
    // that leave the storage folder raise SharedObjectError. The first call arranges
    // that flushAll runs when the process exits.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name, const std::string& folder = "");

    // Writes every store opened in this process (also those no one holds any more).
    static void flushAll();
    // Drops every opened store without writing; the next getLocal reads its file again.
    static void forgetAll();

    // The data record; the same record for the object's whole life.
    Dynamic data() const { return data_; }

    // Writes the data to the file, replacing it as a whole. Data without members is
    // not written (an existing file stays) and gives FLUSHED; a failed write is
    // logged and gives PENDING, keeping the old file and the data in memory.
    SharedObjectFlushStatus flush();
    // Why the last failed write failed (it names the file); empty before any.
    const std::string& lastError() const { return lastError_; }

    // Empties the data and deletes the file; errors are ignored.
    void clear();

    const std::filesystem::path& file() const { return file_; }

    class Token {
        Token() = default;
        friend class SharedObject;
    };
    // Only getLocal creates stores.
    SharedObject(Token, std::filesystem::path file, Dynamic data) : file_(std::move(file)), data_(std::move(data)) {}

private:
    std::filesystem::path file_;
    Dynamic data_;
    std::string lastError_;
};

}  // namespace platform
