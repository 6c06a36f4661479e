#pragma once
#include <optional>
#include <vector>

#include "engine/util/IVxDestroyable.h"

namespace vx {

// One binding of the UI cursor: an input, optionally with "combo" codes of which one must be
// held with it and "forbidden" codes none of which may be held with it. Asked once per frame.
class VxBaseMultiInput : public IVxDestroyable {
public:
    using Codes = std::optional<std::vector<int>>;

    explicit VxBaseMultiInput(int input, Codes combos = std::nullopt, Codes forbiddens = std::nullopt);
    ~VxBaseMultiInput() override = default;

    int input;
    Codes combos;
    Codes forbiddens;

    void destroy() override;
    virtual bool checkJustPressed() const { return false; }
    virtual bool checkJustReleased() const { return false; }
    virtual bool checkPressed() const { return false; }
    virtual bool checkCombos(bool) const { return false; }
    virtual bool checkForbiddens(bool) const { return false; }

    bool justPressed() const;
    bool pressed() const;
    // The combos are not asked on release.
    bool justReleased() const;
    bool passCombosAndForbiddens(bool combosPressed = true, bool forbiddensPressed = false) const;
    // Same class and input, and every combo and forbidden code of this one in the other's
    // (one-sided: extra codes of the other are not compared).
    bool equals(const VxBaseMultiInput* other) const;
};

}  // namespace vx
