/*
 * Ties a registration to a scope: the token holds the listener's id and a weak reference to the
 * signal, so removal does nothing once the signal has expired.
 */
#include "engine/signal/VxSignalToken.h"

#include "engine/signal/VxBaseSignal.h"

namespace vx {

VxSignalToken::VxSignalToken(std::weak_ptr<VxBaseSignal*> signal, VxListenerId id)
    : signal_(std::move(signal)), id_(id) {}

VxSignalToken::~VxSignalToken() { reset(); }

VxSignalToken::VxSignalToken(VxSignalToken&& other) noexcept
    : signal_(std::move(other.signal_)), id_(other.id_) {
    other.signal_.reset();
}

VxSignalToken& VxSignalToken::operator=(VxSignalToken&& other) noexcept {
    if (this != &other) {
        // The old registration is removed before its signal and id are overwritten; otherwise no
        // token would be left to remove it.
        reset();
        signal_ = std::move(other.signal_);
        id_ = other.id_;
        other.signal_.reset();
    }
    return *this;
}

void VxSignalToken::reset() {
    if (auto s = signal_.lock()) (*s)->remove(id_);
    signal_.reset();
}

bool VxSignalToken::connected() const {
    auto s = signal_.lock();
    return s && (*s)->has(id_);
}

}  // namespace vx
