#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/gamepad/VxGamepadAnalogStick.h"
#include "engine/gamepad/VxGamepadEnums.h"

namespace vx {

// One row of a model's button table: an input id and its raw id. Axis rows are
// not translated back from the raw id (reverse false).
struct VxRawEntry {
    int input;
    int raw;
    bool reverse = true;
};

// A model's own label for an input id.
struct VxLabelEntry {
    int input;
    const char* label;
};

// Translation between input ids and one controller model's raw ids. The base
// answers that the model has nothing; models override the lookups.
class VxGamepadMapping {
public:
    // A ready mapping of class M, with the attachment applied when one is given.
    template <class M>
    static std::unique_ptr<VxGamepadMapping> create(std::optional<VxGamepadAttachment> attachment = std::nullopt) {
        std::unique_ptr<VxGamepadMapping> mapping = std::make_unique<M>();
        mapping->init(attachment);
        return mapping;
    }

    // Call init() before use (it runs the model's overrides); create() does.
    VxGamepadMapping() = default;
    virtual ~VxGamepadMapping() = default;
    VxGamepadMapping(const VxGamepadMapping&) = delete;
    VxGamepadMapping& operator=(const VxGamepadMapping&) = delete;

    // Applies a given attachment, then the model's initValues().
    void init(std::optional<VxGamepadAttachment> attachment);

    virtual void initValues() {}
    virtual int getID(int rawID) const;
    virtual int getRawID(int inputID) const;
    virtual bool isAxisFlipped(int axisID) const;
    virtual bool isAxisForMotion(int axisID) const;
    virtual VxGamepadAttachment set_attachment(VxGamepadAttachment value);
    virtual std::optional<std::string> getInputLabel(int inputID) const;

    // leftStick for LEFT_ANALOG_STICK, rightStick for RIGHT_ANALOG_STICK, else none.
    const VxGamepadAnalogStick* getAnalogStick(int inputID) const;

    // Common label of an input id; none for ids without one.
    static std::optional<std::string> commonLabel(int inputID);

    bool supportsMotion = false;
    bool supportsPointer = false;
    const VxGamepadAnalogStick* leftStick = nullptr;
    const VxGamepadAnalogStick* rightStick = nullptr;
    VxGamepadAttachment attachment = VxGamepadAttachment::NONE;
    std::optional<Manufacturer> manufacturer;

protected:
    // The base label rule: the common label when the model has a raw id for the input.
    std::optional<std::string> labelIfMapped(int inputID) const;

    // Table lookups; -1 and NONE when absent.
    static int rawFromTable(std::span<const VxRawEntry> table, int inputID);
    static int idFromTable(std::span<const VxRawEntry> table, int rawID);
    static std::optional<std::string> labelFromTable(std::span<const VxLabelEntry> table, int inputID);
    // Raw id of a digital stick direction id, from the two given sticks (either may be none).
    static int stickDirectionRaw(const VxGamepadAnalogStick* left, const VxGamepadAnalogStick* right, int inputID);
    // Direction id of a raw id: left stick's up, down, left, right, then the right stick's.
    static int stickDirectionID(const VxGamepadAnalogStick* left, const VxGamepadAnalogStick* right, int rawID);
};

}  // namespace vx
