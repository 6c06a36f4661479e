#pragma once
#include "engine/gamepad/mappings/VxGamepadMapping.h"

namespace vx {

// Button tables of one Wii Remote family, one per attachment, and its sticks.
struct VxWiiLayout {
    std::span<const VxRawEntry> remote;
    std::span<const VxRawEntry> nunchuk;
    std::span<const VxRawEntry> classic;
    const VxGamepadAnalogStick* remoteDpad;
    const VxGamepadAnalogStick* left;
    const VxGamepadAnalogStick* right;
};

// A Wii Remote: every answer depends on the attachment. The sticks are chosen
// when the attachment is set, so a mapping built without one has none.
class VxWiiFamilyMapping : public VxGamepadMapping {
public:
    explicit VxWiiFamilyMapping(const VxWiiLayout& layout) : layout_(layout) {}

    VxGamepadAttachment set_attachment(VxGamepadAttachment value) override;
    int getID(int rawID) const override;
    int getRawID(int inputID) const override;
    std::optional<std::string> getInputLabel(int inputID) const override;

    int getIDDefault(int rawID) const;
    int getIDNunchuk(int rawID) const;
    int getIDClassicController(int rawID) const;
    int getRawDefault(int inputID) const;
    int getRawNunchuk(int inputID) const;
    int getRawClassicController(int inputID) const;

private:
    const VxWiiLayout& layout_;
};

class WiiRemoteMapping : public VxWiiFamilyMapping {
public:
    WiiRemoteMapping();
    void initValues() override;
    bool isAxisFlipped(int axisID) const override;
    bool isAxisForMotion(int axisID) const override;

    // The Wii label of an input id for an attachment; none when it has none.
    static std::optional<std::string> getWiiInputLabel(int inputID, VxGamepadAttachment attachment);
    static std::optional<std::string> getLabelDefault(int inputID);
    static std::optional<std::string> getLabelNunchuk(int inputID);
    static std::optional<std::string> getLabelClassicController(int inputID);
};

class MayflashWiiRemoteMapping : public VxWiiFamilyMapping {
public:
    MayflashWiiRemoteMapping();
    void initValues() override;
};

}  // namespace vx
