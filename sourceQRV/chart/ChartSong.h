#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/Dynamic.h"

namespace game {

// One section of a chart: a view over its record. Absent members read as null:
// 0 for numbers, false for flags.
class ChartSection {
public:
    explicit ChartSection(platform::Dynamic record) : record(std::move(record)) {}

    platform::Dynamic sectionNotes() const { return record.get("sectionNotes"); }
    int32_t lengthInSteps() const { return record.get("lengthInSteps").asInt(); }
    int32_t typeOfSection() const { return record.get("typeOfSection").asInt(); }
    bool mustHitSection() const { return record.get("mustHitSection").asBool(); }
    double bpm() const { return record.get("bpm").asFloat(); }
    bool changeBPM() const { return record.get("changeBPM").asBool(); }
    bool altAnim() const { return record.get("altAnim").asBool(); }

    platform::Dynamic record;
};

// A whole chart: a view over its record, which keeps every member of the file.
class ChartSong {
public:
    explicit ChartSong(platform::Dynamic record) : record(std::move(record)) {}

    std::string song() const { return record.get("song").str(); }
    platform::Dynamic notes() const { return record.get("notes"); }
    std::size_t sectionCount() const { return notes().size(); }
    ChartSection section(std::size_t i) const { return ChartSection(notes().at(i)); }
    double bpm() const { return record.get("bpm").asFloat(); }
    bool needsVoices() const { return record.get("needsVoices").asBool(); }
    double speed() const { return record.get("speed").asFloat(); }
    std::string player1() const { return record.get("player1").str(); }
    std::string player2() const { return record.get("player2").str(); }
    std::string gfVersion() const { return record.get("gfVersion").str(); }
    std::string noteStyle() const { return record.get("noteStyle").str(); }
    std::string stage() const { return record.get("stage").str(); }
    bool validScore() const { return record.get("validScore").asBool(); }

    platform::Dynamic record;
    // The file it was read from, as messages name it; empty for a chart made in memory.
    std::string source;
};

}  // namespace game
