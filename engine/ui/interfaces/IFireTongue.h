#pragma once
#include <string>

namespace vx {

// A localisation service: texts by flag and context, and per-language font swaps.
class IFireTongue {
public:
    virtual ~IFireTongue() = default;
    virtual std::string get(const std::string& flag, const std::string& context = "data", bool safe = true) = 0;
    virtual std::string getFont(const std::string& font) = 0;
    virtual int getFontSize(const std::string& font, int size) = 0;
    virtual std::string locale() const = 0;
};

}  // namespace vx
