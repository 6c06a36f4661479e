// The chart into notes, and the offset marker read beside it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/util/AsciiCase.h"
#include "platform/files/Files.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/chart/ChartLimits.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/PlayerData.h"
#include "sourceQRV/data/SongName.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;
namespace fs = std::filesystem;

namespace {

// Turns the chart into the time-ordered note list and loads the vocals. generateSong sets the
// tempo first, because hold pieces are spaced by it, and reads the offset marker before the loop,
// because each note's time includes songOffset. Heads and hold pieces go into unspawnNotes in
// chart order and are sorted by time at the end. The offset is kept in the marker's file name, not
// its contents, and a song without a marker gets one for a zero offset.
constexpr std::string_view kMarkerSuffix = ".offset";

bool endsWith(const std::string& text, std::string_view suffix) {
    // The length test comes first, since the subtraction would wrap on a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The regular files of a folder, sorted by name; empty (logged) when it cannot be listed.
std::vector<fs::path> sortedFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // The increment reports through error instead of throwing. A failure midway ends the loop, and
    // the paths found so far are still returned.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as a file, because is_directory then returns
        // false.
        if (!it->is_directory(typeError)) files.push_back(it->path());
    }
    if (error) vx::trace("Could not list " + folder.string() + ": " + error.message());
    // Directory order is unspecified; sorting makes the choice between several markers the same on
    // each run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// "-12.5.offset" gives -12.5. A name that does not start with a number, or starts with an infinite
// or NaN one, gives 0.
double PlayState::offsetFromMarkerName(const std::string& fileName) {
    const std::string number = fileName.substr(0, fileName.find(".off"));
    const char* begin = number.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end != begin && std::isfinite(value) ? value : 0;
}

void PlayState::readOffsetMarker(const std::string& song) {
    // Cleared first, so the early returns leave no offset from an earlier song.
    songOffset = 0;
    // A chart's song name that could leave the data folder gets no marker.
    if (!isSafeSongName(song)) {
        vx::trace(refusedSongNameMessage(song));
        return;
    }
    // The song's data folder of the working folder, beside the pause screen's renames; a marker
    // kept in the player's data folder (the game folder could not take it) comes first.
    const fs::path folder = fs::path("assets") / "data" / vx::toLowerAscii(song);
    for (const fs::path& place : bothPlaces(folder)) {
        // A song without a folder of its own here (a mod's song, say) has no marker in it.
        if (!platform::files::isFolder(place)) continue;
        for (const fs::path& file : sortedFiles(place)) {
            if (!endsWith(file.string(), kMarkerSuffix)) continue;
            vx::trace("Found offset file: " + file.string());
            songOffset = offsetFromMarkerName(file.filename().string());
            // The first marker found wins; later files and the second place are not looked at.
            return;
        }
    }
    vx::trace("Offset file not found. Creating one @: " + folder.string() + "/");
    // songOffset is still 0 here, so the new marker is named for zero; renaming the file is what
    // changes the offset.
    const fs::path marker = folder / (platform::numberText(songOffset) + std::string(kMarkerSuffix));
    std::string error;
    if (!writeKept(marker, "", &error))
        vx::trace("Could not write the offset marker " + marker.string() + ": " + error + "; playing on");
}

int PlayState::sortByShit(const Note::Ptr& a, const Note::Ptr& b) {
    if (a->strumTime < b->strumTime) return -1;
    if (b->strumTime < a->strumTime) return 1;
    return 0;
}

void PlayState::generateSong(const std::string& /*dataPath*/) {
    Conductor::changeBPM(SONG->bpm());
    curSong = SONG->song();
    const std::string songLower = vx::toLowerAscii(curSong);
    vocals = std::make_shared<vx::VxSound>();
    // The sound object exists even for a song without voices, so volume changes elsewhere need no
    // special case.
    if (SONG->needsVoices()) vocals->loadEmbedded(Paths::voices(songLower));
    VxG::sound->list->add(vocals);

    readOffsetMarker(curSong);

    notes = std::make_shared<vx::VxTypedGroup<Note>>();
    add(notes);

    const double globalOffset = GameSave::get("offset").asFloat();
    const double halfWidth = VxG::width / 2.0;
    for (std::size_t s = 0; s < SONG->sectionCount(); ++s) {
        const ChartSection section = SONG->section(s);
        const platform::Dynamic entries = section.sectionNotes();
        for (std::size_t n = 0; n < entries.size(); ++n) {
            // Heads and hold pieces share this limit. The break leaves just this section; later
            // ones stop at their first entry by the same test.
            if (unspawnNotes.size() >= ChartLimits::kMaxNotes) {
                vx::trace("The chart has more than " + std::to_string(ChartLimits::kMaxNotes) +
                          " notes and hold pieces; the rest are left out");
                break;
            }
            const platform::Dynamic entry = entries.at(n);
            double time = entry.at(0).asFloat() + globalOffset + songOffset;
            // Written as a negation so that NaN, which fails every comparison, becomes 0 as well
            // as negative times. The sort below relies on times that can be ordered.
            if (!(time >= 0)) time = 0;
            const double laneNumber = entry.at(1).asFloat();
            const int lane = platform::toInt32(std::fmod(laneNumber, 4));
            // Lanes 0 to 3 belong to the side the section is for, higher ones to the other. Number
            // 6 is lane 2: the opponent's in a must-hit section, the player's otherwise.
            const bool mustPress = section.mustHitSection() ? laneNumber >= 0 && laneNumber <= 3 : laneNumber > 3;
            Note::Ptr previous = unspawnNotes.empty() ? nullptr : unspawnNotes.back();
            auto head = vx::VxSprite::create<Note>(time, lane, previous);
            head->sustainLength = entry.at(2).asFloat();
            head->scrollFactor->set(0, 0);
            unspawnNotes.push_back(head);
            // Taken after the head is stored. The size is then at most the limit, so the
            // subtraction cannot wrap.
            const std::size_t pieces = std::min(holdPieces(head->sustainLength, Conductor::stepCrochet),
                                                ChartLimits::kMaxNotes - unspawnNotes.size());
            for (std::size_t i = 0; i < pieces; ++i) {
                // With a step of 125, a head at 1000 gets pieces at 1125, 1250 and so on. Each is
                // linked to the entry before it, so the hold forms a chain back to its head.
                auto piece = vx::VxSprite::create<Note>(time + Conductor::stepCrochet * (i + 1), lane,
                                                        unspawnNotes.back(), true);
                piece->scrollFactor->set(0, 0);
                unspawnNotes.push_back(piece);
                piece->mustPress = mustPress;
                if (mustPress) piece->set_x(piece->x + halfWidth);
            }
            head->mustPress = mustPress;
            if (mustPress) head->set_x(head->x + halfWidth);
        }
    }
    // Stable, so notes with equal times keep their chart order. It waits until the loop is done
    // because the links above rely on the last entry being the previous one.
    std::stable_sort(unspawnNotes.begin(), unspawnNotes.end(),
                     [](const Note::Ptr& a, const Note::Ptr& b) { return sortByShit(a, b) < 0; });
    generatedMusic = true;
}

}  // namespace game
