/*
 * Keeps gamepads for the platform's devices and answers questions about them as a group. A device
 * found at start or announced by a listener gets the gamepad whose id is the device's index.
 * _gamepads is indexed by that id, while _activeGamepads is filled in creation order and serves
 * lookup by position. Both can hold null entries, because removal clears a slot without shifting
 * the later ones.
 */
#include "engine/gamepad/VxGamepadManager.h"

#include <algorithm>
#include <cmath>

#include "engine/util/AsciiCase.h"

namespace vx {

using platform::GameInput;
using platform::GameInputDevice;

std::shared_ptr<VxGamepadManager> VxGamepadManager::create(std::shared_ptr<GameInput> gameInput) {
    // Devices are added after make_shared has finished, because createByID() gets the manager's
    // shared reference from weak_from_this(), which is still empty inside the constructor. These
    // gamepads are announced before the caller has the manager, so code that connects to
    // deviceConnected later must look them up itself.
    auto manager = std::make_shared<VxGamepadManager>(Key{}, std::move(gameInput));
    if (auto& input = manager->_gameInput)
        for (int i = 0; i < input->numDevices(); ++i) manager->addGamepad(input->getDeviceAt(i));
    return manager;
}

VxGamepadManager::VxGamepadManager(Key, std::shared_ptr<GameInput> gameInput) : _gameInput(std::move(gameInput)) {
    if (!_gameInput) return;
    _addedListener = _gameInput->addListener(GameInput::Event::DeviceAdded,
                                             [this](const std::shared_ptr<GameInputDevice>& d) { onDeviceAdded(d); });
    _removedListener = _gameInput->addListener(
        GameInput::Event::DeviceRemoved, [this](const std::shared_ptr<GameInputDevice>& d) { onDeviceRemoved(d); });
}

VxGamepadManager::~VxGamepadManager() { destroy(); }

void VxGamepadManager::addGamepad(const std::shared_ptr<GameInputDevice>& device) {
    if (!device) return;
    device->enabled = true;
    const int id = findGamepadIndex(device);
    if (id < 0) return;
    auto gamepad = createByID(id, getModelFromDeviceName(device->name()));
    gamepad->setDevice(device);
    deviceConnected.dispatch(gamepad);
}

std::shared_ptr<VxGamepad> VxGamepadManager::createByID(int id, VxGamepadModel model) {
    std::shared_ptr<VxGamepad> gamepad =
        (id >= 0 && id < static_cast<int>(_gamepads.size())) ? _gamepads[static_cast<std::size_t>(id)] : nullptr;
    // An id in use gives back its gamepad and ignores the model. A new id 2 on empty lists grows
    // _gamepads to three entries, with 0 and 1 null, yet the gamepad lands at position 0 of
    // _activeGamepads, so getByID(0) returns the gamepad with id 2.
    if (!gamepad && id >= 0) {
        auto self = std::static_pointer_cast<VxGamepadManager>(weak_from_this().lock());
        gamepad = std::make_shared<VxGamepad>(id, self, model);
        if (id >= static_cast<int>(_gamepads.size())) _gamepads.resize(static_cast<std::size_t>(id) + 1);
        _gamepads[static_cast<std::size_t>(id)] = gamepad;
        auto hole = std::find(_activeGamepads.begin(), _activeGamepads.end(), nullptr);
        if (hole != _activeGamepads.end())
            *hole = gamepad;
        else
            _activeGamepads.push_back(gamepad);
    }
    if (!gamepad) return nullptr;
    lastActive = gamepad;
    if (!firstActive) firstActive = gamepad;
    return gamepad;
}

void VxGamepadManager::removeByID(int id) {
    std::shared_ptr<VxGamepad> gamepad =
        (id >= 0 && id < static_cast<int>(_gamepads.size())) ? _gamepads[static_cast<std::size_t>(id)] : nullptr;
    if (gamepad) {
        // Both lists are cleared before the signal, so handlers no longer find the gamepad there,
        // but it is destroyed only afterwards. The local pointer keeps it alive until then.
        _gamepads[static_cast<std::size_t>(id)] = nullptr;
        auto slot = std::find(_activeGamepads.begin(), _activeGamepads.end(), gamepad);
        if (slot != _activeGamepads.end()) {
            *slot = nullptr;
            deviceDisconnected.dispatch(gamepad);
        }
        gamepad->destroy();
    }
    if (lastActive == gamepad) lastActive = nullptr;
    // No other gamepad takes over here; the field stays null until createByID() next returns a
    // gamepad.
    if (firstActive == gamepad) firstActive = nullptr;
}

void VxGamepadManager::removeGamepad(const std::shared_ptr<GameInputDevice>& device) {
    if (!device) return;
    const int count = static_cast<int>(_gamepads.size());
    // Matches on the device each gamepad holds, so the device need not have an index any more. The
    // size is read again each round because handlers run by removeByID() may change the list.
    for (int i = 0; i < count && i < static_cast<int>(_gamepads.size()); ++i) {
        auto& gamepad = _gamepads[static_cast<std::size_t>(i)];
        if (gamepad && gamepad->device() == device) removeByID(i);
    }
}

int VxGamepadManager::findGamepadIndex(const std::shared_ptr<GameInputDevice>& device) const {
    return _gameInput ? _gameInput->indexOf(device) : -1;
}

// The first test that hits wins: a name with both "logitech" and "xinput" gives LOGITECH. Search
// texts must be lower case without hyphens or underscores to match: "Joy-Con (L)" becomes "joycon
// (l)" and gives SWITCH_JOYCON_LEFT.
VxGamepadModel VxGamepadManager::getModelFromDeviceName(const std::optional<std::string>& name) {
    using Model = VxGamepadModel;
    if (!name) return Model::UNKNOWN;
    std::string cleaned = toLowerAscii(*name);
    std::erase(cleaned, '-');
    std::erase(cleaned, '_');
    auto has = [&](const char* part) { return cleaned.find(part) != std::string::npos; };
    if (has("ouya")) return Model::OUYA;
    if (has("wireless controller") || has("ps4")) return Model::PS4;
    if (has("logitech")) return Model::LOGITECH;
    if ((has("xbox") && has("360")) || has("xinput")) return Model::XINPUT;
    if (has("nintendo rvlcnt01")) return Model::WII_REMOTE;  // also matches "nintendo rvlcnt01tr"
    if (has("mayflash wiimote pc adapter")) return Model::MAYFLASH_WII_REMOTE;
    if (has("pro controller") || has("joycon l+r")) return Model::SWITCH_PRO;
    if (has("joycon (l)")) return Model::SWITCH_JOYCON_LEFT;
    if (has("joycon (r)")) return Model::SWITCH_JOYCON_RIGHT;
    if (has("mfi")) return Model::MFI;
    return Model::UNKNOWN;
}

// Counts gamepads that exist, with or without input, unlike getActiveGamepads(), which takes those
// with input.
int VxGamepadManager::get_numActiveGamepads() const {
    return static_cast<int>(std::count_if(_gamepads.begin(), _gamepads.end(), [](auto& g) { return g != nullptr; }));
}

std::shared_ptr<VxGamepad> VxGamepadManager::getByID(int index) const {
    if (index < 0 || index >= static_cast<int>(_activeGamepads.size())) return nullptr;
    return _activeGamepads[static_cast<std::size_t>(index)];
}

// Gives the lowest id that has input now, which need not be the firstActive field.
std::shared_ptr<VxGamepad> VxGamepadManager::getFirstActiveGamepad() const {
    for (auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput()) return gamepad;
    return nullptr;
}

int VxGamepadManager::getFirstActiveGamepadID() const {
    auto gamepad = getFirstActiveGamepad();
    return gamepad ? gamepad->id : -1;
}

std::vector<std::shared_ptr<VxGamepad>>& VxGamepadManager::getActiveGamepads(
    std::vector<std::shared_ptr<VxGamepad>>& out) const {
    // Appends without clearing, so entries already in out stay.
    for (auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput()) out.push_back(gamepad);
    return out;
}

std::vector<std::shared_ptr<VxGamepad>> VxGamepadManager::getActiveGamepads() const {
    std::vector<std::shared_ptr<VxGamepad>> out;
    return getActiveGamepads(out);
}

std::vector<int>& VxGamepadManager::getActiveGamepadIDs(std::vector<int>& out) const {
    for (auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput()) out.push_back(gamepad->id);
    return out;
}

std::vector<int> VxGamepadManager::getActiveGamepadIDs() const {
    std::vector<int> out;
    return getActiveGamepadIDs(out);
}

bool VxGamepadManager::anyButton(int state) const {
    for (auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyButton(state)) return true;
    return false;
}

bool VxGamepadManager::anyInput() const {
    for (auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput()) return true;
    return false;
}

bool VxGamepadManager::anyHasState(int buttonID, int state) const {
    for (auto& gamepad : _gamepads)
        if (gamepad && gamepad->checkStatus(buttonID, state)) return true;
    return false;
}

double VxGamepadManager::anyMovedXAxis(const VxGamepadAnalogStick* stick) const {
    for (auto& gamepad : _gamepads) {
        if (!gamepad) continue;
        double value = gamepad->getXAxisRaw(stick);
        // The first gamepad that moved wins, not the strongest: raw values 0, 0.2 and -0.9 give
        // 0.2. NaN counts as moved.
        if (value != 0 || std::isnan(value)) return value;
    }
    return 0;
}

double VxGamepadManager::anyMovedYAxis(const VxGamepadAnalogStick* stick) const {
    for (auto& gamepad : _gamepads) {
        if (!gamepad) continue;
        double value = gamepad->getYAxisRaw(stick);
        if (value != 0 || std::isnan(value)) return value;
    }
    return 0;
}

void VxGamepadManager::update() {
    // Goes by index and holds its own pointer, so a gamepad added or removed meanwhile breaks
    // neither the loop nor the object being updated.
    for (std::size_t i = 0; i < _gamepads.size(); ++i)
        if (auto gamepad = _gamepads[i]) gamepad->update();
}

void VxGamepadManager::reset() {
    for (auto& gamepad : _gamepads)
        if (gamepad) gamepad->reset();
}

void VxGamepadManager::destroy() {
    for (auto& gamepad : _gamepads)
        if (gamepad) gamepad->destroy();
    _gamepads.clear();
    firstActive = nullptr;
    lastActive = nullptr;
    _addedListener.reset();
    _removedListener.reset();
}

}  // namespace vx
