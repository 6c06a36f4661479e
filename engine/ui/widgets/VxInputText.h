#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/VxRect.h"
#include "engine/text/VxText.h"
#include "platform/display/EventDispatcher.h"
#include "platform/runtime/Dynamic.h"

namespace vx {

class VxTimer;

// An editable text sprite: focus from a click, a blinking caret, typed characters and
// editing keys from the stage's key-down events, filters by character class and case, one
// boundary per character for the caret and for clicks, sideways scroll that follows the
// caret, and an optional solid background with a border. Every edit goes to onChange.
// Made with VxSprite::create<VxInputText>(x, y, width, text, size, textColor, backgroundColor).
class VxInputText : public VxText {
public:
    using Callback = std::function<void(const std::string& text, const std::string& action)>;

    static constexpr int NO_FILTER = 0;
    static constexpr int ONLY_ALPHA = 1;
    static constexpr int ONLY_NUMERIC = 2;
    static constexpr int ONLY_ALPHANUMERIC = 3;
    static constexpr int CUSTOM_FILTER = 4;
    static constexpr int ALL_CASES = 0;
    static constexpr int UPPER_CASE = 1;
    static constexpr int LOWER_CASE = 2;
    static inline const std::string BACKSPACE_ACTION = "backspace";
    static inline const std::string DELETE_ACTION = "delete";
    static inline const std::string ENTER_ACTION = "enter";
    static inline const std::string INPUT_ACTION = "input";

    explicit VxInputText(double x = 0, double y = 0, double width = 150, std::optional<std::string> text = std::nullopt,
                         int size = 8, uint32_t textColor = 0xFF000000, uint32_t backgroundColor = 0xFFFFFFFF,
                         bool embeddedFont = true);
    std::string className() const override { return "VxInputText"; }

    std::optional<std::string> customFilterPattern;
    Callback callback;
    bool background = false;
    uint32_t caretColor = 0xFF000000;
    int caretWidth = 1;
    platform::Dynamic params;
    bool hasFocus = false;
    int caretIndex = 0;
    std::function<void()> focusGained, focusLost;
    int forceCase = ALL_CASES;
    int maxLength = 0;
    int lines = 1;
    int filterMode = NO_FILTER;
    uint32_t fieldBorderColor = 0xFF000000;
    int fieldBorderThickness = 1;
    uint32_t backgroundColor = 0xFFFFFFFF;
    std::shared_ptr<VxSprite> backgroundSprite;
    std::shared_ptr<VxSprite> caret;
    std::shared_ptr<VxSprite> fieldBorderSprite;
    int lastScroll = 0;

    virtual void onChange(const std::string& action);

    bool set_hasFocus(bool newFocus);
    int set_caretIndex(int newCaretIndex);
    const std::string& set_text(const std::string& value) override;
    int set_size(int value) override;
    int set_lines(int l);
    int set_maxLength(int v);
    int set_filterMode(int m);
    int set_forceCase(int m);
    const std::string& set_customFilterPattern(const std::string& pattern);
    bool get_passwordMode() const;
    bool set_passwordMode(bool b);
    uint32_t set_backgroundColor(uint32_t c);
    uint32_t set_fieldBorderColor(uint32_t c);
    int set_fieldBorderThickness(int t);
    uint32_t set_caretColor(uint32_t c);
    int set_caretWidth(int w);
    // Appends {name: "value", value: the text} to the given list (a new one when null);
    // returns the list given.
    virtual const platform::Dynamic& set_params(const platform::Dynamic& p);
    double set_x(double value) override;
    double set_y(double value) override;

    void update(double elapsed) override;
    void draw() override;
    // Also cancels the caret timer; safe twice.
    void destroy() override;
    void calcFrame(bool runOnCpp = false) override;

    void onKeyDown(int32_t keyCode, int32_t charCode);
    // Throws "VxInputText: Unknown filterMode (m)" for a mode outside 0..4.
    std::string filter(const std::string& text) const;
    static std::string insertSubstring(const std::string& text, const std::string& insert, int index);
    std::string getAlignStr() const;
    int getCaretIndex();
    int getCharIndexAtPoint(double X, double Y);
    VxRect::Ptr getCharBoundaries(int charIndex) const;
    void onSetTextCheck();
    bool destroyed() const { return destroyed_; }
    // The text's length in characters (UTF-8 code points).
    int length() const;

protected:
    void postConstruct() override;

private:
    void prepareCharBoundaries(size_t numChars);
    // The caret timer's callback.
    void toggleCaret(VxTimer& timer);
    void drawSprite(const std::shared_ptr<VxSprite>& sprite);
    void makeCaret(int width, int height, uint32_t color);

    std::vector<VxRect::Ptr> _charBoundaries;
    std::shared_ptr<VxTimer> _caretTimer;
    platform::ListenerToken keyListener_;
    std::optional<std::string> initialText_;
    uint32_t initialTextColor_, initialBackground_;
    bool destroyed_ = false;
};

}  // namespace vx
