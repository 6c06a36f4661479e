/*
 * Lists the kept replays and starts the chosen one. create() reads the entries once and derives
 * the file names and row labels from them in the same order, so curSelected picks the entry, its
 * file and its row alike. update() turns key presses into calls: changeSelection() moves the index
 * and refreshes details and rows, while accept() loads chart and replay, fills the PlayState
 * statics and then requests the switch.
 */
#include "sourceQRV/menus/LoadReplayState.h"

#include <exception>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/ScreenText.h"
#include "sourceQRV/options/OptionsMenu.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/replay/Replay.h"
#include "sourceQRV/scoring/Highscore.h"

namespace game {

using vx::VxG;

namespace {

std::shared_ptr<vx::VxText> cornerText(double y, const std::string& text) {
    auto line = vx::VxSprite::create<vx::VxText>(5, y, 0, text, 12);
    // A scroll factor of 0 pins the text to the screen, whatever the camera does.
    line->scrollFactor->set(0, 0);
    line->setFormat("VCR OSD Mono", 16, 0xFFFFFFFF, "left", vx::VxTextBorderStyle::OUTLINE, 0xFF000000);
    return line;
}

}  // namespace

LoadReplayState::LoadReplayState(vx::TransitionData::Ptr transIn, vx::TransitionData::Ptr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

void LoadReplayState::create() {
    auto bg = vx::VxSprite::create();
    bg->loadGraphic(Paths::image("menuDesat"));
    entries = readKeptReplays();
    // Both lists must keep the order of entries and gain one item per entry, since a single index
    // is used for all three.
    for (const auto& entry : entries) {
        actualNames.push_back(entry.fileName);
        controlsStrings.push_back(entry.label);
    }
    // The placeholder keeps the row count at 1 or more, so wrapping the selection lands on an
    // existing row. entries stays empty, and that is what the later checks test.
    if (controlsStrings.empty()) controlsStrings.push_back(noReplays);
    // These names are matched against a replay's song name, case aside; a song that is absent here
    // gets week 0.
    addWeek({"Bopeebo", "Zudur", "Dadbattle"}, 1, {"dad"});
    addWeek({"Spookeez", "South", "Monster"}, 2, {"spooky"});
    addWeek({"Pico", "Philly", "Blammed"}, 3, {"pico"});
    addWeek({"Satin-Panties", "High", "Milf"}, 4, {"mom"});
    addWeek({"Cocoa", "Eggnog", "Winter-Horrorland"}, 5,
            {"parents-christmas", "parents-christmas", "monster-christmas"});
    addWeek({"Senpai", "Roses", "Thorns"}, 6, {"senpai", "senpai", "spirit"});

    bg->set_color(0xFFEA71FD);
    bg->setGraphicSize(platform::toInt32(bg->get_width() * 1.1));
    bg->updateHitbox();
    bg->screenCenter();
    bg->antialiasing = true;
    add(bg);

    grpControls = std::make_shared<vx::VxTypedGroup<Alphabet>>();
    add(grpControls);
    // Rows start 70 pixels apart, at y 30, 100, 170 and so on; targetY holds the row number until
    // changeSelection() makes it relative to the selection.
    for (std::size_t i = 0; i < controlsStrings.size(); ++i) {
        auto row = vx::VxSprite::create<Alphabet>(0, 70 * double(i) + 30, controlsStrings[i], true, false);
        row->isMenuItem = true;
        row->targetY = double(i);
        grpControls->add(row);
    }
    versionShit = cornerText(VxG::height - 34,
                             "Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!! Replays are in a beta stage, and they are "
                             "probably not 100% correct. expect misses and other stuff that isn't there!");
    add(versionShit);
    poggerDetails = cornerText(34, "Replay Details - \nnone");
    add(poggerDetails);
    // A change of 0 keeps row 0 selected but fills in the details and dims the other rows. It has
    // to follow the creation of grpControls and poggerDetails, which it writes to.
    changeSelection();
    MusicBeatState::create();
}

void LoadReplayState::addSong(const std::string& songName, int32_t weekNum, const std::string& songCharacter) {
    songs.emplace_back(songName, weekNum, songCharacter);
}

void LoadReplayState::addWeek(const std::vector<std::string>& names, int32_t weekNum,
                              const std::vector<std::string>& characters) {
    addWeekRows(songs, names, weekNum, characters);
}

int32_t LoadReplayState::getWeekNumbFromSong(const std::string& songName) const {
    int32_t week = 0;
    // Both sides are lowercased, so "PICO" finds "Pico" and gives week 3. The loop runs to the
    // end, which is why a later duplicate wins.
    const std::string wanted = vx::toLowerAscii(songName);
    for (const auto& row : songs)
        if (vx::toLowerAscii(row.songName) == wanted) week = row.week;
    return week;
}

void LoadReplayState::changeSelection(int32_t change) {
    if (VxG::sound) VxG::sound->play(Paths::sound("scrollMenu"), 0.4);
    const auto count = int32_t(controlsStrings.size());
    curSelected += change;
    // Stepping past either end wraps around: with 3 rows, up from 0 gives -1 and then 2, down from
    // 2 gives 3 and then 0. A longer step past an end also lands on the opposite end row, not on a
    // remainder.
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;
    // With no replays the only row is the placeholder, which has no file behind it, so the details
    // keep their "none" text.
    if (!entries.empty()) {
        const std::string& file = actualNames[std::size_t(curSelected)];
        // The selected file is loaded again on every change, as the version and timestamp shown
        // come from the replay itself.
        const auto rep = Replay::LoadReplay(file);
        const bool latest = rep->replay.get("replayGameVer").str() == Replay::version;
        poggerDetails->set_text("Replay Details - \nDate Created: " +
                                screenText(rep->replay.get("timestamp").str(), "the timestamp", file) +
                                "\nSong: " + screenText(rep->replay.get("songName").str(), "the song's name", file) +
                                "\nReplay Version: " + (latest ? "Latest" : "OUTDATED"));
    }
    int32_t i = 0;
    for (const auto& row : *grpControls->members) {
        if (!row) continue;
        // targetY becomes the distance from the selected row: with row 2 selected, rows 0 to 3 get
        // -2, -1, 0 and 1. Only the row at 0 is fully opaque.
        row->targetY = i++ - curSelected;
        row->set_alpha(row->targetY == 0 ? 1 : 0.6);
    }
}

// Needs a non-empty entries, because curSelected also indexes the placeholder row; update() checks
// this before calling.
void LoadReplayState::accept() {
    const auto& entry = entries[std::size_t(curSelected)];
    vx::trace("loading " + entry.fileName);
    const std::string folder = vx::toLowerAscii(entry.songName);
    std::shared_ptr<ChartSong> chart;
    try {
        // The chart is loaded before any PlayState field is written, so a failure returns with
        // those fields unchanged.
        chart = std::make_shared<ChartSong>(Song::loadFromJson(Highscore::formatSong(folder, entry.songDiff), folder));
    } catch (const std::exception& e) {
        // A chart that cannot be read leaves the list as it is.
        vx::tellPlayer("The replay's chart cannot be loaded: " + std::string(e.what()));
        return;
    }
    PlayState::rep = Replay::LoadReplay(entry.fileName);
    PlayState::loadRep = true;
    PlayState::SONG = chart;
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = entry.songDiff;
    // The week has to be stored before getNextState() below, which builds the asset level name
    // from it.
    PlayState::storyWeek = getWeekNumbFromSong(entry.songName);
    VxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
}

void LoadReplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    auto controls = this->controls();
    if (!controls) return;
    if (controls->get_BACK()) VxG::switchState(std::make_shared<OptionsMenu>());
    if (controls->get_UP_P()) changeSelection(-1);
    if (controls->get_DOWN_P()) changeSelection(1);
    if (controls->get_ACCEPT() && !entries.empty()) accept();
}

}  // namespace game
