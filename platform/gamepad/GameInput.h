#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gamepad/GameInputDevice.h"

namespace platform {

class GameInput;

// Keeps a device listener registered; removes it when destroyed or reset.
class GameInputListenerToken {
public:
    GameInputListenerToken() = default;
    GameInputListenerToken(std::weak_ptr<GameInput> input, int id) : input_(std::move(input)), id_(id) {}
    GameInputListenerToken(GameInputListenerToken&& other) noexcept { *this = std::move(other); }
    GameInputListenerToken& operator=(GameInputListenerToken&& other) noexcept;
    GameInputListenerToken(const GameInputListenerToken&) = delete;
    GameInputListenerToken& operator=(const GameInputListenerToken&) = delete;
    ~GameInputListenerToken() { reset(); }

    void reset();

private:
    std::weak_ptr<GameInput> input_;
    int id_ = 0;
};

// The list of connected game controllers. A device keeps its slot while it is
// connected; a disconnected device leaves an empty slot that is not reused, so a
// slot index names one device for the whole run.
class GameInput : public std::enable_shared_from_this<GameInput> {
public:
    enum class Event { DeviceAdded, DeviceRemoved };
    using Listener = std::function<void(const std::shared_ptr<GameInputDevice>&)>;

    // An empty list of its own (tests feed it fake devices).
    static std::shared_ptr<GameInput> create() { return std::shared_ptr<GameInput>(new GameInput()); }
    // The process-wide list, fed by the SDL game controllers (started on first use).
    static std::shared_ptr<GameInput> shared();

    int numDevices() const { return static_cast<int>(devices_.size()); }
    // Null outside the list and for the slot of a removed device.
    std::shared_ptr<GameInputDevice> getDeviceAt(int index) const;
    // Slot of the device; -1 for null or a device not listed.
    int indexOf(const std::shared_ptr<GameInputDevice>& device) const;

    // The listener is called until the returned token is destroyed or reset.
    [[nodiscard]] GameInputListenerToken addListener(Event event, Listener listener);
    void removeListener(int id);

    // A new device in a new slot; listeners of DeviceAdded run once it is listed.
    std::shared_ptr<GameInputDevice> connect(const std::string& name);
    // Lists a prepared device the same way; null or already listed devices are ignored.
    void connect(const std::shared_ptr<GameInputDevice>& device);
    // Empties the device's slot, then runs the DeviceRemoved listeners. Unlisted devices are ignored.
    void disconnect(const std::shared_ptr<GameInputDevice>& device);

private:
    GameInput() = default;

    struct Entry {
        int id;
        Event event;
        Listener listener;
    };
    void notify(Event event, const std::shared_ptr<GameInputDevice>& device);

    std::vector<std::shared_ptr<GameInputDevice>> devices_;
    std::vector<Entry> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace platform
