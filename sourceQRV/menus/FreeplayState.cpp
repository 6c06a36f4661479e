/*
 * Runs the song menu: create() reads the list and builds a text and an icon per song, update()
 * turns key presses into changes of song or difficulty, and accept() loads the chart and starts
 * play. The curSelected and curDifficulty indices are the shared state; changeSelection() and
 * changeDiff() keep them in range and refresh what depends on them. The choice reaches PlayState
 * through its static fields.
 */
#include "sourceQRV/menus/FreeplayState.h"

#include <algorithm>
#include <exception>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberParse.h"
#include "sourceQRV/characters/NameOrigin.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "sourceQRV/menus/MenuScore.h"
#include "sourceQRV/menus/SongList.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/presence/DiscordClient.h"
#include "sourceQRV/scoring/Highscore.h"

namespace game {

using vx::VxG;

namespace {

// Always gives at least one field, so fields[0] exists even for an empty line. Empty fields are
// kept: "a::2" gives "a", "" and "2".
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at = line.find(':'); at != std::string::npos; at = line.find(':', start)) {
        fields.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

}  // namespace

FreeplayState::FreeplayState(vx::TransitionData::Ptr transIn, vx::TransitionData::Ptr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

SongMetadata FreeplayState::parseSongLine(const std::string& line) {
    const auto fields = splitFields(line);
    SongMetadata row(fields[0]);
    if (fields.size() >= 2) row.songCharacter = fields[1];
    // A week that is not a number becomes 0. Fields after the third are ignored.
    if (fields.size() >= 3) row.week = platform::parseInt(fields[2]).value_or(0);
    return row;
}

void FreeplayState::addSong(const std::string& songName, int32_t weekNum, const std::string& songCharacter) {
    songs.emplace_back(songName, weekNum, songCharacter);
}

void FreeplayState::addWeek(const std::vector<std::string>& names, int32_t weekNum,
                            const std::vector<std::string>& characters) {
    addWeekRows(songs, names, weekNum, characters);
}

void FreeplayState::create() {
    const std::string list = Paths::txt("freeplaySonglist");
    // Runs parallel to songs: lines[i] is the place in the file of songs[i], provided songs is
    // empty when create() starts.
    std::vector<std::size_t> lines;
    for (SongListRow& row : readSongList(list)) {
        songs.push_back(std::move(row.song));
        lines.push_back(row.line);
    }
    // One default row keeps the list from being empty, as changeSelection(), changeDiff() and
    // accept() index songs without a check. It has no entry in lines, hence the size test in the
    // loop below.
    if (songs.empty()) songs.emplace_back();
    DiscordClient::changePresence("In the Freeplay Menu", "");

    auto bg = vx::VxSprite::create();
    bg->loadGraphic(Paths::image("menuBGBlue"));
    add(bg);
    grpSongs = std::make_shared<vx::VxTypedGroup<Alphabet>>();
    add(grpSongs);
    // Gives every song exactly one text and one icon, in the same order; changeSelection() relies
    // on this when it uses curSelected for iconArray as well.
    for (std::size_t i = 0; i < songs.size(); ++i) {
        auto songText = vx::VxSprite::create<Alphabet>(0, 30 + 70 * double(i), songs[i].songName, true, false);
        songText->isMenuItem = true;
        songText->targetY = double(i);
        grpSongs->add(songText);
        // Must be a named object: a temporary would be gone before the icon below is made.
        const NameOrigin origin(i < lines.size() ? songListPlace(list, lines[i]) : "");
        auto icon = vx::VxSprite::create<HealthIcon>(songs[i].songCharacter);
        icon->sprTracker = songText;
        iconArray.push_back(icon);
        add(icon);
    }

    scoreText = vx::VxSprite::create<vx::VxText>(VxG::width * 0.7, 5, 0, "", 32);
    scoreText->setFormat(Paths::font("vcr.ttf"), 32, 0xFFFFFFFF, "right");
    auto scoreBG = vx::VxSprite::create(scoreText->x - 6, 0);
    scoreBG->makeGraphic(platform::toInt32(VxG::width * 0.35), 66, 0xFF000000);
    scoreBG->set_alpha(0.6);
    // Added ahead of the two texts so that it is drawn behind them.
    add(scoreBG);
    diffText = vx::VxSprite::create<vx::VxText>(scoreText->x, scoreText->y + 36, 0, "", 24);
    diffText->set_font(scoreText->get_font());
    add(diffText);
    add(scoreText);

    // Called without a step, these two fill in the score, preview, highlights and difficulty name
    // for the first frame. They use the rows, icons and diffText, so they must come after all of
    // those are made.
    changeSelection();
    changeDiff();
    MusicBeatState::create();
}

void FreeplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    preview_.update();
    // Fades the music in by 0.5 a second, so from silence it takes about 1.4 seconds to reach 0.7.
    if (VxG::sound && VxG::sound->music && VxG::sound->music->get_volume() < 0.7)
        VxG::sound->music->set_volume(VxG::sound->music->get_volume() + 0.5 * elapsed);
    lerpScore = approachScore(lerpScore, intendedScore, 0.4);
    scoreText->set_text("PERSONAL BEST:" + std::to_string(lerpScore));

    auto controls = this->controls();
    if (!controls) return;
    // The keys are read before any of them is acted on. A move and an accept in the same frame
    // both count, the move first, so the newly selected song is the one that starts.
    const bool up = controls->get_UP_P();
    const bool down = controls->get_DOWN_P();
    const bool accepted = controls->get_ACCEPT();
    if (up) changeSelection(-1);
    if (down) changeSelection(1);
    if (controls->get_LEFT_P()) changeDiff(-1);
    if (controls->get_RIGHT_P()) changeDiff(1);
    if (controls->get_BACK()) VxG::switchState(std::make_shared<MainMenuState>());
    if (accepted) accept();
}

void FreeplayState::accept() {
    const auto& song = songs[std::size_t(curSelected)];
    const std::string name = vx::toLowerAscii(song.songName);
    const std::string chartName = Highscore::formatSong(name, curDifficulty);
    vx::trace(chartName);
    try {
        // If loading throws, the assignment does not happen: PlayState::SONG keeps its earlier
        // value and none of the fields below are touched.
        PlayState::SONG = std::make_shared<ChartSong>(Song::loadFromJson(chartName, name));
    } catch (const std::exception& e) {
        // A chart that cannot be read leaves the menu as it is.
        vx::tellPlayer("The chart " + chartName + " cannot be loaded: " + e.what());
        return;
    }
    // These are static and must be set before the switch, since PlayState is made without
    // arguments.
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = curDifficulty;
    PlayState::storyWeek = song.week;
    vx::trace("CUR WEEK" + std::to_string(PlayState::storyWeek));
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>(), false);
}

void FreeplayState::changeSelection(int32_t change) {
    if (VxG::sound) VxG::sound->play(Paths::sound("scrollMenu"), 0.4);
    const auto count = int32_t(songs.size());
    curSelected += change;
    // Wraps at both ends: with three songs, -1 from the first gives 2 and +1 from the last gives
    // 0. A larger step past an end lands on the opposite end, not further in.
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;
    const auto& song = songs[std::size_t(curSelected)];
    intendedScore = Highscore::getScore(song.songName, curDifficulty);
    preview_.select(Paths::inst(vx::toLowerAscii(song.songName)));
    for (const auto& icon : iconArray) icon->set_alpha(0.6);
    iconArray[std::size_t(curSelected)]->set_alpha(1);
    int32_t i = 0;
    for (const auto& item : *grpSongs->members) {
        if (!item) continue;
        // The distance from the selected row: with curSelected 2, the first row gets -2 and the
        // selected one 0, which is the row shown fully opaque.
        item->targetY = i++ - curSelected;
        item->set_alpha(item->targetY == 0 ? 1 : 0.6);
    }
}

void FreeplayState::changeDiff(int32_t change) {
    curDifficulty += change;
    // Keeps the index within 0 to 2, wrapping at both ends, before it is used on difficultyArray.
    if (curDifficulty < 0) curDifficulty = 2;
    if (curDifficulty > 2) curDifficulty = 0;
    // The best score depends on song and difficulty together, so both change methods look it up
    // again.
    intendedScore = Highscore::getScore(songs[std::size_t(curSelected)].songName, curDifficulty);
    diffText->set_text(CoolUtil::difficultyArray[std::size_t(curDifficulty)]);
}

}  // namespace game
