#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/runtime/Dynamic.h"
#include "sourceQRV/chart/ChartSong.h"

namespace game {

// A chart that cannot be loaded: missing, unreadable, too large, not JSON, without a
// "song" object, with a value past its bound (ChartLimits), or named with a refused song name.
class ChartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Song {
public:
    // A new chart with its construction defaults.
    static ChartSong create(const std::string& song, platform::Dynamic notes, double bpm);

    // The chart file `file`.json in the data folder `folder` (both lower-cased),
    // through the asset rules. Throws ChartError.
    static ChartSong loadFromJson(const std::string& file, const std::string& folder);
    // Chart text in hand; its validScore is set to true. Throws ChartError.
    static ChartSong parseJSONshit(std::string_view text);
    // The text of a chart file: {"song": chart}, compact.
    static std::string toJson(const ChartSong& chart);
};

}  // namespace game
