#pragma once
#include <memory>

#include "engine/signal/VxListener.h"

namespace vx {

class VxBaseSignal;

// Keeps a listener registered for its own lifetime: removes it on destruction or reset().
// Safe when the signal has gone first.
class VxSignalToken {
public:
    VxSignalToken() = default;
    VxSignalToken(std::weak_ptr<VxBaseSignal*> signal, VxListenerId id);
    ~VxSignalToken();
    VxSignalToken(VxSignalToken&& other) noexcept;
    VxSignalToken& operator=(VxSignalToken&& other) noexcept;
    VxSignalToken(const VxSignalToken&) = delete;
    VxSignalToken& operator=(const VxSignalToken&) = delete;

    void reset();
    bool connected() const;

private:
    std::weak_ptr<VxBaseSignal*> signal_;
    VxListenerId id_;
};

}  // namespace vx
