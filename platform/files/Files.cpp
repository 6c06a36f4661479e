#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform::files {
namespace {

void setError(std::string* error, const std::string& what, const Path& p, int err) {
    if (error) *error = what + " \"" + p.string() + "\": " + std::strerror(err);
}

void setError(std::string* error, const std::string& what, const Path& p, const std::error_code& ec) {
    if (error) *error = what + " \"" + p.string() + "\": " + ec.message();
}

template <class Container>
std::optional<Container> readWhole(const Path& file, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (!ec) {
            std::error_code ignored;
            ec = std::make_error_code(std::filesystem::is_directory(file, ignored)
                                          ? std::errc::is_a_directory
                                          : std::errc::no_such_file_or_directory);
        }
        setError(error, "Cannot read", file, ec);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        setError(error, "Cannot open", file, errno);
        return std::nullopt;
    }
    Container out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        setError(error, "Cannot read", file, errno);
        return std::nullopt;
    }
    return out;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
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
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temporary files of a replace are "<name>.tmp" and six characters from mkstemp.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryRandomChars = 6;

bool replaceFile(const Path& file, const char* data, std::size_t size, std::string* error,
                 Access access = Access::Shared) {
    Path folder = file.parent_path();
    std::string tmpl = (folder / (file.filename().string() + std::string(kTemporarySuffix) +
                                  std::string(kTemporaryRandomChars, 'X')))
                           .string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        setError(error, "Cannot create a temporary file for", file, errno);
        return false;
    }
    bool ok = ::fchmod(fd, access == Access::OwnerOnly ? 0600 : 0644) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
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

bool isFolder(const Path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

std::optional<std::string> readText(const Path& file, std::string* error) {
    return readWhole<std::string>(file, error);
}

std::optional<std::vector<std::uint8_t>> readBytes(const Path& file, std::string* error) {
    return readWhole<std::vector<std::uint8_t>>(file, error);
}

bool writeText(const Path& file, std::string_view text, std::string* error, Access access) {
    return replaceFile(file, text.data(), text.size(), error, access);
}

bool writeBytes(const Path& file, std::span<const std::uint8_t> bytes, std::string* error) {
    return replaceFile(file, reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
}

void removeLeftTemporaries(const Path& file) {
    std::string prefix = file.filename().string() + std::string(kTemporarySuffix);
    Path folder = file.parent_path();
    for (const auto& entry : list(folder.empty() ? Path(".") : folder)) {
        if (!entry.isFolder && entry.name.size() == prefix.size() + kTemporaryRandomChars &&
            entry.name.compare(0, prefix.size(), prefix) == 0)
            files::remove(folder / entry.name);
    }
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
