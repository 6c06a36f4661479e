/*
 * Keeps the controller slots and tells listeners when a device comes or goes. connect and
 * disconnect change the list first and then call notify, so listeners see the updated slots.
 * Tokens hold only a weak reference, so one may outlive the GameInput it came from.
 */
#include "platform/gamepad/GameInput.h"

#include <algorithm>

namespace platform {

GameInputListenerToken& GameInputListenerToken::operator=(GameInputListenerToken&& other) noexcept {
    if (this != &other) {
        // Drops this token's own listener first; otherwise it would stay registered with no token
        // left to remove it.
        reset();
        input_ = std::move(other.input_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void GameInputListenerToken::reset() {
    if (auto input = input_.lock()) input->removeListener(id_);
    input_.reset();
    id_ = 0;
}

std::shared_ptr<GameInputDevice> GameInput::getDeviceAt(int index) const {
    if (index < 0 || index >= numDevices()) return nullptr;
    return devices_[static_cast<std::size_t>(index)];
}

int GameInput::indexOf(const std::shared_ptr<GameInputDevice>& device) const {
    // Removed devices leave null slots, so searching for null would wrongly match one of them.
    if (!device) return -1;
    auto it = std::find(devices_.begin(), devices_.end(), device);
    return it == devices_.end() ? -1 : static_cast<int>(it - devices_.begin());
}

GameInputListenerToken GameInput::addListener(Event event, Listener listener) {
    if (!listener) return {};
    int id = nextListenerId_++;
    listeners_.push_back({id, event, std::move(listener)});
    return {weak_from_this(), id};
}

void GameInput::removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

std::shared_ptr<GameInputDevice> GameInput::connect(const std::string& name) {
    auto device = std::make_shared<GameInputDevice>(name);
    connect(device);
    return device;
}

void GameInput::connect(const std::shared_ptr<GameInputDevice>& device) {
    if (!device || indexOf(device) >= 0) return;
    devices_.push_back(device);
    notify(Event::DeviceAdded, device);
}

void GameInput::disconnect(const std::shared_ptr<GameInputDevice>& device) {
    int index = indexOf(device);
    if (index < 0) return;
    // Cleared rather than erased, so the devices after it keep their indexes.
    devices_[static_cast<std::size_t>(index)] = nullptr;
    notify(Event::DeviceRemoved, device);
}

void GameInput::notify(Event event, const std::shared_ptr<GameInputDevice>& device) {
    // A copy, so listeners may add or remove listeners while being called.
    std::vector<Entry> current = listeners_;
    for (auto& entry : current) {
        if (entry.event != event) continue;
        // A listener removed by an earlier one in this round is skipped; one added during the
        // round waits for the next event.
        bool stillListed =
            std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == entry.id; });
        if (stillListed) entry.listener(device);
    }
}

}  // namespace platform
