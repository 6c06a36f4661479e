#pragma once
#include <memory>
#include <string>

#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/IVxUIClickable.h"
#include "engine/ui/widgets/VxUIGroup.h"

namespace vx {

class VxText;
template <class T>
class VxUITypedButton;

// A number box: a text field showing the value and plus and minus buttons. Buttons add or
// subtract the step, typing sets the value; it stays in [min, max] and shows a fixed number
// of decimals, optionally as a percentage. Made with VxSprite::create<VxUINumericStepper>(...).
class VxUINumericStepper : public VxUIGroup, public IVxUIClickable, public IHasParams {
public:
    using Button = VxUITypedButton<VxSprite>;
    static constexpr int STACK_VERTICAL = 0;
    static constexpr int STACK_HORIZONTAL = 1;
    static inline const std::string CLICK_EVENT = "click_numeric_stepper";
    static inline const std::string EDIT_EVENT = "edit_numeric_stepper";
    static inline const std::string CHANGE_EVENT = "change_numeric_stepper";

    explicit VxUINumericStepper(double x = 0, double y = 0, double stepSize = 1, double defaultValue = 0,
                                double min = -999, double max = 999, int decimals = 0, int stack = STACK_HORIZONTAL,
                                std::shared_ptr<VxText> textField = nullptr, std::shared_ptr<Button> buttonPlus = nullptr,
                                std::shared_ptr<Button> buttonMinus = nullptr, bool isPercent = false);
    std::string className() const override { return "VxUINumericStepper"; }

    std::shared_ptr<Button> button_plus, button_minus;
    std::shared_ptr<VxText> text_field;
    double stepSize = 0;
    int decimals = 0;
    double min = 0, max = 10;
    double value = 0;
    int stack = STACK_HORIZONTAL;
    bool isPercent = false;

    // Clamped into the range (max wins when min > max); NaN keeps the previous value.
    double set_value(double v);
    double set_min(double m);
    double set_max(double m);
    int set_decimals(int d);
    bool set_isPercent(bool b);
    int set_stack(int s);
    bool set_skipButtonUpdate(bool b) override;
    uint32_t set_color(uint32_t c) override;
    // Half-up to `digits` decimals, as number text. Past the 32-bit range the rounding is
    // done in floating point; a non-finite number gives "0".
    static std::string decimalize(double f, int digits);

    void _onPlus();
    void _onMinus();
    void _onInputTextEvent(const std::string& text, const std::string& action);
    void _doCallback(const std::string& eventName);

protected:
    void postConstruct() override;

private:
    std::string formatted() const;
    void sendChange(const std::string& first);
    std::shared_ptr<Button> makeButton(const std::string& markImage) const;

    double initialStep_, initialValue_, initialMin_, initialMax_;
    int initialDecimals_, initialStack_;
    bool initialPercent_;
};

}  // namespace vx
