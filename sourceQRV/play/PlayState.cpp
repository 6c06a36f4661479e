// The song screen's statics, its release on leaving, the scroll speed and its registration by name.
#include "sourceQRV/play/PlayState.h"

#include "engine/camera/VxCamera.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "engine/timer/VxTimer.h"
#include "engine/ui/bars/VxBar.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/characters/WiggleEffect.h"
#include "sourceQRV/chart/ChartLimits.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/play/PlayStateFields.h"
#include "sourceQRV/play/SongPrefetch.h"
#include "sourceQRV/replay/Replay.h"

namespace game {

// These statics outlive any one screen. Their start values are written a second time in
// resetStatics(), so a changed default must be changed in both places.
std::shared_ptr<ChartSong> PlayState::SONG;
bool PlayState::isStoryMode = false;
int32_t PlayState::storyWeek = 0;
std::vector<std::string> PlayState::storyPlaylist;
int32_t PlayState::campaignScore = 0;
bool PlayState::loadRep = false;
std::shared_ptr<Replay> PlayState::rep;
bool PlayState::offsetTesting = false;
double PlayState::songOffset = 0;
std::string PlayState::curStage;
// Weak, so this pointer never keeps a left screen alive; destroy() compares it with `this` to
// learn whether a newer screen has taken over.
std::weak_ptr<PlayState> PlayState::instance;
std::shared_ptr<Character> PlayState::dad;
std::shared_ptr<Character> PlayState::gf;
std::shared_ptr<Boyfriend> PlayState::boyfriend;
std::shared_ptr<PlayState::SpriteGroup> PlayState::strumLineNotes;
std::shared_ptr<PlayState::SpriteGroup> PlayState::playerStrums;
std::shared_ptr<PlayState::SpriteGroup> PlayState::cpuStrums;
std::shared_ptr<vx::VxSprite> PlayState::songPosBG;
std::shared_ptr<vx::VxBar> PlayState::songPosBar;
std::shared_ptr<vx::VxObject> PlayState::prevCamFollow;
std::shared_ptr<ScriptHost> PlayState::luaModchart;
int32_t PlayState::shits = 0;
int32_t PlayState::bads = 0;
int32_t PlayState::goods = 0;
int32_t PlayState::sicks = 0;
int32_t PlayState::misses = 0;
int32_t PlayState::repPresses = 0;
int32_t PlayState::repReleases = 0;
bool PlayState::theFunne = true;
double PlayState::daPixelZoom = 6;
int32_t PlayState::weekSong = 0;
double PlayState::songRate = 1.5;
double PlayState::timeCurrently = 0;
double PlayState::timeCurrentlyR = 0;
std::array<bool, 4> PlayState::noteBools = {false, false, false, false};
int32_t PlayState::cutscene = 0;

namespace {

// The song's singers, receptors and position bar, which the screen's statics hold.
void releaseStageObjects() {
    // Clears only the static references; an object that something else still holds lives on until
    // that holder lets go.
    PlayState::dad = nullptr;
    PlayState::gf = nullptr;
    PlayState::boyfriend = nullptr;
    PlayState::strumLineNotes = PlayState::playerStrums = PlayState::cpuStrums = nullptr;
    PlayState::songPosBG = nullptr;
    PlayState::songPosBar = nullptr;
}

}  // namespace

void PlayState::resetStatics() {
    // Also clears `loadRep`, which is why that flag has no line of its own below.
    endPlayback();
    SONG = nullptr;
    isStoryMode = false;
    storyWeek = 0;
    storyPlaylist.clear();
    // A reference to MenuStatics::storyDifficulty, so this resets the menus' choice too; 1 reads
    // as "Normal" in difficultyText().
    storyDifficulty = 1;
    campaignScore = 0;
    rep = nullptr;
    offsetTesting = false;
    songOffset = 0;
    curStage.clear();
    instance.reset();
    releaseStageObjects();
    prevCamFollow = nullptr;
    luaModchart = nullptr;
    shits = bads = goods = sicks = misses = repPresses = repReleases = 0;
    theFunne = true;
    daPixelZoom = 6;
    weekSong = 0;
    songRate = 1.5;
    timeCurrently = timeCurrentlyR = 0;
    noteBools = {false, false, false, false};
    cutscene = 0;
}

PlayState::PlayState(vx::TransitionData::Ptr transIn, vx::TransitionData::Ptr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), wiggleShit(std::make_shared<WiggleEffect>()) {}

PlayState::~PlayState() = default;

void PlayState::destroy() {
    // create() points `instance` at the new screen. If screen B was created before screen A is
    // destroyed, the lock gives B, and A must leave the statics alone because they now hold B's
    // singers and script. An expired pointer means no live screen owns them, so they are released
    // here.
    if (instance.expired() || instance.lock().get() == this) {
        releaseStageObjects();
        if (luaModchart) luaModchart->die();
        luaModchart = nullptr;
        releaseSongPrefetch();
    }
    MusicBeatState::destroy();
}

std::optional<ChartSection> PlayState::sectionOfStep() const {
    // Integer division truncates toward zero: steps -15 to 15 give section 0, step 16 gives 1, and
    // step -16 gives -1, which is rejected below.
    const int index = curStep / 16;
    if (!SONG || index < 0 || static_cast<std::size_t>(index) >= SONG->sectionCount()) return std::nullopt;
    return SONG->section(static_cast<std::size_t>(index));
}

double PlayState::noteSpeed() {
    // A stored value of 1 stands for "use the chart's speed". With usable speeds, a setting of 2.4
    // beats a chart speed of 3, while a setting of 1 yields 3. A missing setting is ruled out
    // before it is read as a number.
    const platform::Dynamic setting = GameSave::get("scrollSpeed");
    if (!setting.isNull() && setting.asFloat() != 1 && isUsableSpeed(setting.asFloat())) return setting.asFloat();
    return SONG && isUsableSpeed(SONG->speed()) ? SONG->speed() : 1;
}

void PlayState::registerClass() {
    using platform::Properties;
    // The parent class comes first and outside the guard, so it is called each time. create()
    // calls this for each song, and after the first registration the rest is skipped.
    MusicBeatState::registerClass();
    if (Properties::isRegistered("PlayState")) return;
    Properties::registerClass("PlayState", "MusicBeatState");
    registerPlayStateFields();
    platform::Factory::add("PlayState", [] { return std::make_shared<PlayState>(); });
    Note::registerClass();
}

}  // namespace game
