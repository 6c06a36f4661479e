/*
 * Turns chart text into a checked ChartSong, builds a new chart from defaults, and writes a chart
 * back to text. Both ways of loading go through parseDocument and then chartOfDocument, so they
 * share one set of limits. Loading by file name adds name checks, the asset read and messages to
 * the player about ignored keys and stray notes. Those messages let the load go on, while a
 * ChartError ends it.
 */
#include "sourceQRV/chart/Song.h"

#include "engine/core/Trace.h"
#include "engine/util/AsciiCase.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Json.h"
#include "sourceQRV/chart/ChartKeys.h"
#include "sourceQRV/chart/ChartLimits.h"
#include "sourceQRV/chart/StrayNotes.h"
#include "sourceQRV/chart/Tempo.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/ScreenText.h"
#include "sourceQRV/data/SongName.h"

namespace game {

namespace {

// Rethrows the parser's error as a ChartError, which loadFromJson can then catch and prefix with
// the source.
platform::Dynamic parseDocument(std::string_view text) {
    try {
        return platform::parseJson(text);
    } catch (const platform::JsonError& e) {
        throw ChartError(std::string("Chart is not valid JSON: ") + e.what());
    }
}

// The document's chart, its name cut to what a screen shows, checked against the bounds,
// its validScore set.
ChartSong chartOfDocument(const platform::Dynamic& top, const std::string& source) {
    platform::Dynamic chart = top.get("song");
    if (!chart.hasMembers()) throw ChartError("Chart has no \"song\" object");
    if (const platform::Dynamic name = chart.get("song"); name.isString()) {
        std::string shown = name.asString();
        if (cutForScreen(shown)) {
            sayCutForScreen("the song's name", source);
            chart.set("song", shown);
        }
    }
    ChartSong song(chart);
    checkChartLimits(song);
    chart.set("validScore", true);
    return song;
}

}  // namespace

ChartSong Song::create(const std::string& song, platform::Dynamic notes, double bpm) {
    platform::Dynamic chart = platform::Dynamic::record();
    chart.set("song", song);
    chart.set("notes", std::move(notes));
    chart.set("bpm", bpm);
    chart.set("needsVoices", true);
    chart.set("speed", 1.0);
    chart.set("player1", "bf");
    chart.set("player2", "dad");
    chart.set("gfVersion", "gf");
    chart.set("noteStyle", "normal");
    chart.set("stage", "stage");
    return ChartSong(chart);
}

ChartSong Song::loadFromJson(const std::string& file, const std::string& folder) {
    // Both names become part of an asset path, so they are checked before it is built.
    for (const std::string& name : {folder, file})
        if (!isSafeSongName(name)) throw ChartError(refusedSongNameMessage(name));
    std::string id =
        Paths::getPath("data/" + vx::toLowerAscii(folder) + "/" + vx::toLowerAscii(file) + ".json", Paths::Kind::TEXT);
    const std::string source = platform::Assets::sourceName(id);
    std::string error;
    auto text = platform::Assets::getText(id, ChartLimits::kMaxFileBytes, &error);
    if (!text) throw ChartError("Could not read the chart " + source + ": " + error);
    // Whatever follows the last closing brace is dropped; a text without one is parsed whole,
    // so that the parser's reason and place are the file's own.
    std::string_view body = *text;
    // For `{"song":{}}xyz` the last brace is at index 10, so 11 characters are kept. The view
    // points into `text`, which has to outlive it.
    if (const std::size_t brace = body.rfind('}'); brace != std::string_view::npos) body = body.substr(0, brace + 1);
    try {
        const platform::Dynamic document = parseDocument(body);
        // Runs before the limits are checked, so the player hears of unknown keys even when the
        // chart is then refused.
        if (const std::string unknown = unknownChartKeys(document); !unknown.empty())
            vx::tellPlayer("The chart " + source + " has keys the game does not read (ignored): " + unknown);
        ChartSong song = chartOfDocument(document, source);
        song.source = source;
        if (const std::string stray = strayNotesText(song); !stray.empty())
            vx::tellPlayer("The chart " + source + " has " + stray);
        return song;
    } catch (const ChartError& e) {
        // Adds the source to errors from parsing and checking. The read error above names it
        // already, so it is thrown outside this try.
        throw ChartError(source + ": " + e.what());
    }
}

// Takes the text whole: nothing after the last brace is dropped, and unknown keys or stray notes
// are not reported.
ChartSong Song::parseJSONshit(std::string_view text) { return chartOfDocument(parseDocument(text), "the chart text"); }

std::string Song::toJson(const ChartSong& chart) {
    platform::Dynamic top = platform::Dynamic::record();
    // The same "song" wrapper that chartOfDocument looks for when the text is loaded again.
    top.set("song", chart.record);
    return platform::writeJson(top);
}

}  // namespace game
