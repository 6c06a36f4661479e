/*
 * Builds a file name one character at a time, replacing refused characters and every dot of a run
 * but its last with '_', so "a...b" becomes "a__.b".
 */
#include "sourceQRV/editor/ChartFileName.h"

namespace game {

std::string sanitiseChartFileName(std::string_view name) {
    std::string out;
    for (char c : name) {
        const bool refused = c == '/' || c == '\\' || c == ':' || c == '\0';
        // A second dot in a row would make "..".
        if (c == '.' && !out.empty() && out.back() == '.') {
            out.back() = '_';
            out += '.';
            continue;
        }
        out += refused ? '_' : c;
    }
    if (out.empty() || out == ".") return "chart.json";
    return out;
}

}  // namespace game
