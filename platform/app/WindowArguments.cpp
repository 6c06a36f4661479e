/*
 * Picks the prefixed arguments out of the command line and hands each name and value to
 * setAttributeFromText, logging those it cannot use.
 */
#include "platform/app/WindowArguments.h"

#include <string_view>

namespace platform {

void applyWindowArguments(WindowAttributes& attrs, const std::vector<std::string>& args, std::ostream& log) {
    const std::string_view prefix = kWindowArgumentPrefix;
    for (const std::string& arg : args) {
        std::string_view rest = arg;
        if (rest.substr(0, prefix.size()) != prefix) continue;
        rest.remove_prefix(prefix.size());
        const auto eq = rest.find('=');
        // Without a '=' eq is npos and the name is all that is left, so a bare "--window-width" is
        // still recognised and reported.
        const std::string_view name = rest.substr(0, eq);
        // Checked before the '=' so that an unknown name stays silent in either form.
        if (!hasAttribute(name)) continue;
        std::string problem;
        if (eq == std::string_view::npos)
            problem = "expected " + std::string(prefix) + std::string(name) + "=<value>";
        else if (setAttributeFromText(attrs, name, rest.substr(eq + 1), &problem) != AttributeResult::BadValue)
            continue;
        log << "Argument " << arg << ": " << problem << "; ignored\n";
    }
}

}  // namespace platform
