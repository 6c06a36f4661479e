/*
 * Binds one named shared object at a time and exposes its data record, which is written out by
 * flush. A successful bind has to come first, as flush and erase return false while unbound. flush
 * keeps the listener, tries the write and passes the outcome to onDone, which calls the listener
 * and unbinds if close asked for it; only then is a failure dispatched.
 */
#include "engine/save/VxSave.h"

#include <exception>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxResetSteps.h"
#include "platform/store/SharedObject.h"

namespace vx {

namespace {
// The constant exists for its initializer, which registers the step that replaces VxG::save with a
// new, unbound store.
const bool resetStep = VxResetSteps::add(VxResetStep::MakeSave, [] { VxG::save = std::make_shared<VxSave>(); });
}  // namespace

bool VxSave::bind(const std::string& storeName, const std::string& storePath) {
    destroy();
    name = storeName;
    path = storePath;
    try {
        _sharedObject = platform::SharedObject::getLocal(storeName, storePath);
    } catch (const platform::SharedObjectError&) {
        destroy();
        return false;
    }
    data = _sharedObject->data();
    onBind.dispatch();
    return true;
}

std::filesystem::path VxSave::file() const { return _sharedObject ? _sharedObject->file() : std::filesystem::path(); }

bool VxSave::flush(int /*minFileSize*/, FlushListener onComplete) {
    if (!checkBinding()) return false;
    _onComplete = std::move(onComplete);
    VxSaveStatus status;
    std::string failure;
    try {
        status = _sharedObject->flush() == platform::SharedObjectFlushStatus::FLUSHED ? VxSaveStatus::SUCCESS
                                                                                      : VxSaveStatus::PENDING;
        // Read now, because onDone drops the shared object when a close is under way.
        if (status != VxSaveStatus::SUCCESS) failure = _sharedObject->lastError();
    } catch (const std::exception& e) {
        trace(std::string("VxSave.flush: ") + e.what());
        status = VxSaveStatus::ERROR;
        failure = e.what();
    }
    const bool done = onDone(status);
    if (status != VxSaveStatus::SUCCESS) onFlushFailed.dispatch(failure);
    return done;
}

bool VxSave::close(int minFileSize, FlushListener onComplete) {
    _closeRequested = true;
    bool done = flush(minFileSize, std::move(onComplete));
    // Needed when flush returned early for want of a binding: onDone never ran, and
    // _closeRequested would stay set.
    destroy();
    return done;
}

bool VxSave::onDone(VxSaveStatus status) {
    bool success = status == VxSaveStatus::SUCCESS;
    if (auto listener = std::move(_onComplete)) {
        // A moved-from std::function has no guaranteed state, so it is emptied before the listener
        // runs and perhaps flushes again.
        _onComplete = nullptr;
        listener(success);
    }
    if (_closeRequested) destroy();
    return success;
}

bool VxSave::erase() {
    if (!checkBinding()) return false;
    _sharedObject->clear();
    // The store's own record, now empty: later values reach the file on the next flush.
    data = _sharedObject->data();
    return true;
}

void VxSave::destroy() {
    data = nullptr;
    name.clear();
    path.clear();
    _sharedObject = nullptr;
    _onComplete = nullptr;
    _closeRequested = false;
}

}  // namespace vx
