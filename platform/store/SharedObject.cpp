/*
 * Keeps named stores in memory, one object per name and folder, and moves their data to and from
 * files. Opening a store works out its path, looks in a process-wide registry and reads the file
 * only on a miss. The registry shares ownership, so a store that nobody else holds is still there
 * for the flush at exit. Changed values reach the disk through flush, which encodes the whole
 * record.
 */
#include "platform/store/SharedObject.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <utility>

#include "platform/files/Files.h"
#include "platform/files/PathGuard.h"
#include "platform/store/SolCodec.h"
#include "platform/store/StorageRoot.h"

namespace platform {
namespace {

using Registry = std::map<std::pair<std::string, std::string>, std::shared_ptr<SharedObject>>;

Registry& registry() {
    static Registry objects;
    return objects;
}

void logLine(const std::string& text) { std::cerr << "SharedObject: " << text << '\n'; }

std::filesystem::path storeFile(const std::string& name, const std::string& folder) {
    if (!files::isBareName(name)) throw SharedObjectError();
    std::filesystem::path dir = storageRoot();
    if (!folder.empty()) {
        auto inside = files::resolveInside(dir, folder);
        if (!inside) throw SharedObjectError();
        dir = *inside;
    }
    return dir / (name + ".sol");
}

// "<file>.corrupt", or "<file>.corrupt.N" with the first N from 2 not taken, so
// no earlier copy is overwritten.
std::filesystem::path asideName(const std::filesystem::path& file) {
    auto aside = file;
    aside += ".corrupt";
    for (int n = 2; files::exists(aside); ++n) {
        aside = file;
        aside += ".corrupt." + std::to_string(n);
    }
    return aside;
}

bool isLargerThan(const std::filesystem::path& file, std::uint64_t bytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // On failure file_size gives the largest possible value, so without the ec test an unknown
    // size would count as too large.
    return !ec && size > bytes;
}

// What the file holds; an empty record when there is none or it cannot be used. A file
// too large to read is set aside as a corrupt one is, so that no later write replaces it.
Dynamic loadData(const std::filesystem::path& file) {
    files::removeLeftTemporaries(file);
    if (!files::exists(file)) return Dynamic::record();
    std::string error;
    auto text = files::readText(file, &error, files::Links::follow, SharedObject::kMaxFileBytes);
    // A failed read ends here and leaves the file in place, unless the file is over the limit:
    // that one goes on to be renamed below.
    if (!text && !isLargerThan(file, SharedObject::kMaxFileBytes)) {
        logLine(error + "; the store starts empty");
        return Dynamic::record();
    }
    auto data = text ? sol::decode(*text, &error) : std::nullopt;
    if (data) return *data;
    auto aside = asideName(file);
    std::string moveError;
    bool moved = files::rename(file, aside, &moveError);
    logLine("\"" + file.string() + "\" cannot be read (" + error + "); " +
            (moved ? "kept as \"" + aside.string() + "\"" : moveError) + "; the store starts empty");
    return Dynamic::record();
}

}  // namespace

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& folder) {
    std::filesystem::path file = storeFile(name, folder);
    // The registry has to exist before atexit is called: exit work runs in reverse order, so
    // flushAll then still finds the map alive.
    auto& objects = registry();
    static bool exitFlushArranged = false;
    if (!exitFlushArranged) {
        exitFlushArranged = std::atexit([] { flushAll(); }) == 0;
    }
    // The key holds the resolved folder, so the same name under another storage root is a separate
    // store.
    auto key = std::make_pair(name, file.parent_path().string());
    if (auto it = objects.find(key); it != objects.end()) return it->second;
    auto so = std::make_shared<SharedObject>(Token(), file, loadData(file));
    objects.emplace(key, so);
    return so;
}

void SharedObject::flushAll() {
    for (auto& [key, so] : registry()) so->flush();
}

void SharedObject::forgetAll() { registry().clear(); }

SharedObjectFlushStatus SharedObject::flush() {
    if (data_.size() == 0) return SharedObjectFlushStatus::FLUSHED;
    std::string error;
    auto text = sol::encode(data_, &error);
    // Encoding errors do not name the file, so it is added here. The file steps are then skipped
    // and leave this text as it is.
    if (!text) error = "Cannot write \"" + file_.string() + "\": " + error;
    // A store may hold an online session id: only its owner reads it.
    bool ok = text && files::makeFolders(file_.parent_path(), &error) &&
              files::writeText(file_, *text, &error, files::Access::OwnerOnly);
    if (ok) return SharedObjectFlushStatus::FLUSHED;
    lastError_ = error;
    logLine(error + "; the data stays in memory");
    return SharedObjectFlushStatus::PENDING;
}

void SharedObject::clear() {
    // Emptied in place, so a record handed out earlier by data() is emptied too. The store stays
    // registered, and flushing it while empty does not bring the file back.
    data_.membersRef()->clear();
    if (files::exists(file_)) files::remove(file_);
}

}  // namespace platform
