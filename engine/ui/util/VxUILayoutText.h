#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/interfaces/IFireTongue.h"
#include "platform/runtime/Xml.h"

namespace vx {

// The layout's texts, fonts and colours: localised lookups through an optional tongue (or a
// fallback function), font ids with the tongue's font swaps, and colour attributes.
class VxUILayoutText {
public:
    using TextFallback = std::function<std::string(const std::string& flag, const std::string& context, bool safe)>;

    TextFallback getTextFallback;

    virtual ~VxUILayoutText() = default;

    const std::shared_ptr<IFireTongue>& get_tongue() const { return _ptr_tongue; }
    // A layout also hands the tongue to its nested layouts.
    virtual std::shared_ptr<IFireTongue> set_tongue(std::shared_ptr<IFireTongue> tongue) {
        _ptr_tongue = tongue;
        return tongue;
    }

    // The tongue's (or the fallback's) text re-cased by `code`; the flag itself when there is neither.
    std::string getText(const std::string& flag, const std::string& context = "data", bool safe = true,
                        const std::string& code = "") const;
    // The attribute's text looked up with the node's "context" (default "ui") and "code".
    std::string _loadString(const platform::XmlNode& node, const std::string& att) const;

    // "fu", "fu_", "l", "u"; any other code leaves the text alone.
    static std::string formatFromCode(const std::string& text, const std::string& code);

    // The tongue of the deepest open UI screen, when the screen layer has set this lookup.
    static std::function<std::shared_ptr<IFireTongue>()>& screenTongue();
    static std::string font(const std::string& name, const std::string& style = "",
                            const std::string& extension = ".ttf");
    static int fontSize(const std::optional<std::string>& name, int size);
    static std::string fontStr(const std::string& name, const std::string& style = "");

    // The font id of the node's "font" and "style"; none without a font.
    static std::optional<std::string> _loadFontFace(const platform::XmlNode& node);
    // The colour attribute, or the "value" of a node named like the attribute; throws
    // "U.parseHex() unable to parse hex String <text>" for text that is not a colour.
    static uint32_t _loadColor(const platform::XmlNode& node, const std::string& att = "color",
                               uint32_t def = 0xFFFFFFFF);

protected:
    std::shared_ptr<IFireTongue> _ptr_tongue;
};

}  // namespace vx
