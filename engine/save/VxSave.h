#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/signal/VxSignal.h"
#include "engine/util/IVxDestroyable.h"
#include "platform/runtime/Dynamic.h"

namespace platform {
class SharedObject;
}

namespace vx {

// Outcome of a write of the store.
enum class VxSaveStatus { SUCCESS = 0, PENDING = 1, ERROR = 2 };

// The persistent key-value store behind VxG::save: one named shared object at a
// time, whose data record holds the saved values by name.
class VxSave : public IVxDestroyable {
public:
    using FlushListener = std::function<void(bool)>;

    // The bound store's data record; null while unbound.
    platform::Dynamic data;
    // Name and folder of the bound store; empty while unbound.
    std::string name;
    std::string path;
    // Dispatched after every successful bind.
    VxSignal0 onBind;
    // Dispatched after every write that did not reach the file, with the reason (naming it).
    VxSignal1<const std::string&> onFlushFailed;

    // Drops the previous binding without writing it, then opens the named store.
    // False, and unbound, when the name or path is refused.
    bool bind(const std::string& name, const std::string& path = "");
    // Writes the data; true when it reached the file. The listener gets the same answer.
    bool flush(int minFileSize = 0, FlushListener onComplete = {});
    // flush(), then unbinds whatever the outcome.
    bool close(int minFileSize = 0, FlushListener onComplete = {});
    // Empties the store and deletes its file.
    bool erase();
    // Unbinds without writing; safe twice.
    void destroy() override;
    bool checkBinding() const { return _sharedObject != nullptr; }
    // The bound store's file; empty while unbound.
    std::filesystem::path file() const;

private:
    bool onDone(VxSaveStatus status);

    std::shared_ptr<platform::SharedObject> _sharedObject;
    FlushListener _onComplete;
    bool _closeRequested = false;
};

}  // namespace vx
