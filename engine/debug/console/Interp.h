#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/debug/console/ConsoleExpr.h"
#include "platform/runtime/Dynamic.h"

namespace vx::debug {

// The console's interpreter: evaluates parsed expressions against `variables` (set from
// outside) and `locals` (declared by commands). Field reads and writes go through the
// property registry. Throws InterpError, also "ETooLong" for a text that would pass
// MAX_TEXT_LENGTH bytes.
class Interp {
public:
    static constexpr std::size_t MAX_TEXT_LENGTH = std::size_t(1) << 20;

    virtual ~Interp() = default;

    platform::DynObject variables;
    platform::DynObject locals;

    platform::Dynamic expr(const ConsoleExpr& e);
    // Names of `locals`, then of `variables`, each in key order.
    std::vector<std::string> getGlobals() const;
    // The elements from `first` up to `last`, in order, as an array value.
    template <class Iterator>
    platform::Dynamic toArray(Iterator first, Iterator last) const {
        platform::Dynamic array = platform::Dynamic::array();
        for (; first != last; ++first) array.push(platform::Dynamic(*first));
        return array;
    }
    // Field access on a value; none raises EInvalidAccess naming the field.
    virtual platform::Dynamic get(const platform::Dynamic& object, const std::string& field);
    virtual platform::Dynamic set(const platform::Dynamic& object, const std::string& field,
                                  const platform::Dynamic& value);

private:
    platform::Dynamic resolve(const std::string& name) const;
    platform::Dynamic assign(const ConsoleExpr& target, const platform::Dynamic& value);
    platform::Dynamic call(const ConsoleExpr& e);
    platform::Dynamic unary(const std::string& op, const platform::Dynamic& v) const;
    platform::Dynamic binary(const ConsoleExpr& e);
};

}  // namespace vx::debug
