/*
 * Implements whole-file reads and replacements, folder listing and cleanup on POSIX calls and
 * std::filesystem. Reads go through readWhole, which checks kind and size before taking in data;
 * writes go through replaceFile, which fills a temporary file and renames it over the target. A
 * write cut short can leave that temporary behind, and removeLeftTemporaries finds it by the name
 * pattern that temporaryOf recognises. Errors are turned into text by the setError overloads,
 * which do nothing when the caller passed no string.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>
#include <utility>

namespace platform::files {
namespace {

void setError(std::string* error, const std::string& what, const Path& p, int err) {
    if (error) *error = what + " \"" + p.string() + "\": " + std::strerror(err);
}

void setError(std::string* error, const std::string& what, const Path& p, const std::error_code& ec) {
    if (error) *error = what + " \"" + p.string() + "\": " + ec.message();
}

void setError(std::string* error, const std::string& what, const Path& p, std::string_view why) {
    if (error) *error = what + " \"" + p.string() + "\": " + std::string(why);
}

// Why a file of this mode is not read.
std::string_view notRegular(mode_t mode) {
    // The view may point into strerror's own buffer, so callers copy the text before another
    // strerror call can overwrite it.
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISLNK(mode)) return "Is a symbolic link; only regular files are read here";
    if (S_ISFIFO(mode)) return "Is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "Is a socket, not a regular file";
    return "Is a device, not a regular file";
}

// Reads a regular file through one descriptor. The kind is checked before the open, so a
// FIFO or a device is never opened, and again on the open file, in case it was swapped.
template <class Container>
std::optional<Container> readWhole(const Path& file, Links links, std::uint64_t maxBytes, std::string* error) {
    const bool follow = links == Links::follow;
    struct stat info {};
    if ((follow ? ::stat(file.c_str(), &info) : ::lstat(file.c_str(), &info)) != 0) {
        setError(error, "Cannot read", file, errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        setError(error, "Cannot read", file, notRegular(info.st_mode));
        return std::nullopt;
    }
    // O_NONBLOCK keeps the open from hanging if a FIFO has taken the file's place since the check
    // above; the fstat below then turns it down.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        // With O_NOFOLLOW, a name that became a symbolic link after the lstat fails with ELOOP, so
        // it gets the same reason as a link found earlier.
        if (errno == ELOOP && !follow)
            setError(error, "Cannot read", file, notRegular(S_IFLNK));
        else
            setError(error, "Cannot open", file, errno);
        return std::nullopt;
    }
    Container out;
    bool ok = ::fstat(fd, &info) == 0;
    // Saved now because close may change errno before the message is built; it matters only when
    // ok is false.
    int err = errno;
    if (ok && !S_ISREG(info.st_mode)) {
        ::close(fd);
        setError(error, "Cannot read", file, notRegular(info.st_mode));
        return std::nullopt;
    }
    if (ok && static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        setError(error, "Cannot read", file, tooLargeText(static_cast<std::uint64_t>(info.st_size), maxBytes));
        return std::nullopt;
    }
    // Only a hint: the loop reads until end of file, so a file that grows or shrinks after the
    // fstat is still handled.
    if (ok) out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            err = errno;
            break;
        }
        // Tested before the insert, so out never holds more than maxBytes. With a limit of 100000,
        // a first chunk of 65536 is kept and a second of 40000 fails the read, as 105536 is past
        // the limit.
        if (out.size() + static_cast<std::uint64_t>(n) > maxBytes) {
            ::close(fd);
            setError(error, "Cannot read", file, tooLargeText(out.size() + static_cast<std::uint64_t>(n), maxBytes));
            return std::nullopt;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    if (!ok) {
        setError(error, "Cannot read", file, err);
        return std::nullopt;
    }
    return out;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take only part of the data, so the loop moves on by what was accepted. Size 0
        // succeeds without a call, which leaves an empty file.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename inside the folder durable; failure here loses nothing already written.
void syncFolder(const Path& folder) {
    // A bare file name has an empty parent path, which stands for the working folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temporary files of a replace are "<name>.tmp" and six characters from mkstemp.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryRandomChars = 6;

// The name of the file whose replace left the temporary `name`; none for other names.
std::optional<std::string_view> temporaryOf(std::string_view name) {
    const std::size_t tail = kTemporarySuffix.size() + kTemporaryRandomChars;
    // The tail is 10 characters, so "save.json.tmpAb12Cd" (19) has ".tmp" at position 9 and yields
    // "save.json". A name of 10 or fewer is refused, since nothing would be left for the file's
    // own name.
    if (name.size() <= tail || name.substr(name.size() - tail, kTemporarySuffix.size()) != kTemporarySuffix)
        return std::nullopt;
    return name.substr(0, name.size() - tail);
}

bool replaceFile(const Path& file, const char* data, std::size_t size, std::string* error,
                 Access access = Access::Shared) {
    Path folder = file.parent_path();
    // The temporary lies in the target's own folder because rename can't move a file across file
    // systems.
    std::string tmpl =
        (folder / (file.filename().string() + std::string(kTemporarySuffix) + std::string(kTemporaryRandomChars, 'X')))
            .string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        setError(error, "Cannot create a temporary file for", file, errno);
        return false;
    }
    // mkstemp creates the file as 0600, so the mode is set explicitly, whatever the umask. The
    // fsync comes before the rename so that the new name doesn't reach disk ahead of its content.
    bool ok =
        ::fchmod(fd, access == Access::OwnerOnly ? 0600 : 0644) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    int err = errno;
    // close runs even after a failure, but its error counts only if nothing failed earlier, so the
    // first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // Swaps the name in one step: readers see the old file or the new one. If the target is a
    // symbolic link, the link itself is replaced, not the file it points to.
    if (ok && ::rename(tmpl.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        setError(error, "Cannot write", file, err);
        return false;
    }
    syncFolder(folder);
    return true;
}

}  // namespace

std::vector<Entry> list(const Path& folder) {
    std::vector<Entry> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return out;
    for (const auto& e : it) {
        std::error_code typeEc;
        // If the type can't be found, the entry stays in the list as a non-folder. A link to a
        // folder counts as a folder.
        out.push_back({e.path().filename().string(), e.is_directory(typeEc)});
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

bool exists(const Path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

bool isFile(const Path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::string notAFile(const Path& p) {
    struct stat info {};
    if (::stat(p.c_str(), &info) == 0) return S_ISREG(info.st_mode) ? "" : std::string(notRegular(info.st_mode));
    const int err = errno;
    // stat follows links and lstat does not. If both fail with a missing path, nothing is there
    // and the answer is empty; if only stat does, the name is a link whose target is gone.
    if (::lstat(p.c_str(), &info) != 0) return err == ENOENT || err == ENOTDIR ? "" : std::strerror(err);
    return err == ENOENT ? "Is a symbolic link to nothing" : std::strerror(err);
}

bool isFolder(const Path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

std::optional<std::string> readText(const Path& file, std::string* error, Links links, std::uint64_t maxBytes) {
    return readWhole<std::string>(file, links, maxBytes, error);
}

std::optional<std::vector<std::uint8_t>> readBytes(const Path& file, std::string* error, std::uint64_t maxBytes) {
    return readWhole<std::vector<std::uint8_t>>(file, Links::follow, maxBytes, error);
}

std::string sizeText(std::uint64_t bytes) {
    // Tries the largest unit first and takes it only if shifting back loses nothing: 1572864 is
    // not a whole number of MiB, so it becomes "1536 KiB". Zero fits no unit and gives "0 bytes".
    for (const auto& [shift, unit] : {std::pair{30, " GiB"}, {20, " MiB"}, {10, " KiB"}}) {
        const std::uint64_t whole = bytes >> shift;
        if (whole > 0 && whole << shift == bytes) return std::to_string(whole) + unit;
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string roughSizeText(std::uint64_t bytes) {
    // 9437183 is one byte short of 9 MiB and gives "8 MiB"; there is no GiB step, so 3 GiB reads
    // "3072 MiB".
    return bytes < (1u << 20) ? sizeText(bytes) : std::to_string(bytes >> 20) + " MiB";
}

std::string tooLargeText(std::uint64_t size, std::uint64_t limit) {
    return "too large (" + sizeText(size) + "; the limit is " + sizeText(limit) + ")";
}

bool writeText(const Path& file, std::string_view text, std::string* error, Access access) {
    return replaceFile(file, text.data(), text.size(), error, access);
}

bool writeBytes(const Path& file, std::span<const std::uint8_t> bytes, std::string* error) {
    return replaceFile(file, reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
}

void removeLeftTemporaries(const Path& folder, const std::function<bool(std::string_view)>& ofFile,
                           std::chrono::seconds age) {
    const Path where = folder.empty() ? Path(".") : folder;
    const auto now = std::filesystem::file_time_type::clock::now();
    // list returns a finished copy, so deleting entries doesn't disturb the loop.
    for (const auto& entry : list(where)) {
        const auto of = temporaryOf(entry.name);
        if (entry.isFolder || !of || !ofFile(*of)) continue;
        if (age.count() > 0) {
            std::error_code ec;
            const auto written = std::filesystem::last_write_time(where / entry.name, ec);
            // A file whose time can't be read is kept, as its age is unknown.
            if (ec || now - written < age) continue;
        }
        // The qualifier is needed: a plain call would also find std::filesystem::remove through
        // the argument's type and be ambiguous.
        files::remove(where / entry.name);
    }
}

void removeLeftTemporaries(const Path& file) {
    const std::string name = file.filename().string();
    // Age zero skips the time check and deletes even a fresh temporary, so this must not run
    // during a write of the same file.
    removeLeftTemporaries(
        file.parent_path(), [&name](std::string_view of) { return of == name; }, std::chrono::seconds(0));
}

bool rename(const Path& from, const Path& to, std::string* error) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) setError(error, "Cannot rename", from, ec);
    return !ec;
}

bool remove(const Path& p, std::string* error) {
    std::error_code ec;
    bool removed = std::filesystem::remove(p, ec);
    if (ec) {
        setError(error, "Cannot delete", p, ec);
    } else if (!removed) {
        // The library reports a missing path as false without an error, so one is made up here to
        // give the caller a reason.
        setError(error, "Cannot delete", p, std::make_error_code(std::errc::no_such_file_or_directory));
    }
    return removed && !ec;
}

bool makeFolder(const Path& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    if (ec) {
        setError(error, "Cannot create folder", folder, ec);
        return false;
    }
    // A folder that already exists raises no error above and counts as success.
    return isFolder(folder);
}

bool makeFolders(const Path& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        setError(error, "Cannot create folder", folder, ec);
        return false;
    }
    return isFolder(folder);
}

}  // namespace platform::files
