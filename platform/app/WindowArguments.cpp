#include "platform/app/WindowArguments.h"

#include <string_view>

namespace platform {

void applyWindowArguments(WindowAttributes& attrs, const std::vector<std::string>& args, std::ostream& log) {
    const std::string_view prefix = kWindowArgumentPrefix;
    for (const std::string& arg : args) {
        std::string_view rest = arg;
        if (rest.substr(0, prefix.size()) != prefix) continue;
        rest.remove_prefix(prefix.size());
        auto eq = rest.find('=');
        std::string_view name = rest.substr(0, eq);
        std::string problem;
        AttributeResult result = eq == std::string_view::npos
                                     ? AttributeResult::BadValue
                                     : setAttributeFromText(attrs, name, rest.substr(eq + 1), &problem);
        if (eq == std::string_view::npos && setAttributeFromText(attrs, name, "", nullptr) == AttributeResult::Unknown)
            result = AttributeResult::Unknown;
        if (result != AttributeResult::BadValue) continue;
        if (problem.empty()) problem = "expected " + std::string(prefix) + std::string(name) + "=<value>";
        log << "Argument " << arg << ": " << problem << "; ignored\n";
    }
}

}  // namespace platform
