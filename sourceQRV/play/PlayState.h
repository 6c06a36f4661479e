#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/VxTypedGroup.h"
#include "engine/sprite/VxSprite.h"
#include "engine/tween/VxTween.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/chart/ChartSong.h"
#include "sourceQRV/data/MenuStatics.h"
#include "sourceQRV/play/Note.h"
#include "sourceQRV/play/ScriptHost.h"
#include "sourceQRV/scoring/Ratings.h"

namespace vx {
class VxBar;
class VxCamera;
class VxObject;
class VxPoint;
class VxSound;
class VxSubState;
class VxText;
class VxTimer;
}  // namespace vx

namespace game {

class BackgroundDancer;
struct HitRule;
class BackgroundGirls;
class Boyfriend;
class Character;
class DialogueBox;
class HealthIcon;
class Replay;
class WiggleEffect;

// Tweens the game camera's zoom (the camera has no by-name zoom).
void tweenGameZoom(double to, double duration, vx::TweenOptions options);

// The song-playing screen: one instance plays one attempt at one song. The statics are
// the hand-over area of the menus (chart, mode, difficulty, replay) and the shared
// counters; the instance fields belong to the running song.
class PlayState : public MusicBeatState {
public:
    using Ptr = std::shared_ptr<PlayState>;
    using SpriteGroup = vx::VxTypedGroup<vx::VxSprite>;

    // ---- statics ----
    static std::shared_ptr<ChartSong> SONG;
    static bool isStoryMode;
    static int32_t storyWeek;
    static std::vector<std::string> storyPlaylist;
    static inline int32_t& storyDifficulty = MenuStatics::storyDifficulty;
    static int32_t campaignScore;
    static bool loadRep;
    static std::shared_ptr<Replay> rep;
    static bool offsetTesting;
    static double songOffset;
    static std::string curStage;
    static std::weak_ptr<PlayState> instance;
    static std::shared_ptr<Character> dad;
    static std::shared_ptr<Character> gf;
    static std::shared_ptr<Boyfriend> boyfriend;
    static std::shared_ptr<SpriteGroup> strumLineNotes;
    static std::shared_ptr<SpriteGroup> playerStrums;
    static std::shared_ptr<SpriteGroup> cpuStrums;
    static std::shared_ptr<vx::VxSprite> songPosBG;
    static std::shared_ptr<vx::VxBar> songPosBar;
    static std::shared_ptr<vx::VxObject> prevCamFollow;
    static std::shared_ptr<ScriptHost> luaModchart;
    static int32_t shits;
    static int32_t bads;
    static int32_t goods;
    static int32_t sicks;
    static int32_t misses;
    static int32_t repPresses;
    static int32_t repReleases;
    static bool theFunne;
    static double daPixelZoom;
    static int32_t weekSong;
    static double songRate;
    static double timeCurrently;
    static double timeCurrentlyR;
    static std::array<bool, 4> noteBools;
    // Module counter of the one story cutscene video (0 or 1).
    static int32_t cutscene;

    // The note speed: the setting "scrollSpeed" when it is not 1, else the chart's "speed"; a
    // speed that is not usable (isUsableSpeed) gives way to the next, then to 1.
    static double noteSpeed();

    // Every static back to its start value (tests; once per process in the game).
    static void resetStatics();

    // Ends a replay playback: clears `loadRep` and the in-memory overrides of "botplay",
    // "scrollSpeed" and "downscroll", so the player's stored values are in force again and
    // the next song is played live. Safe to call when no playback runs. Every way out of a
    // song other than a restart calls it.
    static void endPlayback();
    // Overrides the three settings in memory for a playback of `rep` (stored values untouched).
    static void beginReplayOverrides();

    // ---- instance fields ----
    bool halloweenLevel = false;
    double songLength = 0;
    // No instrumental could be played: the song runs on its own clock for the chart's length.
    bool silentSong = false;
    std::shared_ptr<vx::VxText> vexoEngineWatermark;
    std::string storyDifficultyText;
    std::string iconRPC;
    std::string detailsText;
    std::string detailsPausedText;
    std::shared_ptr<vx::VxSound> vocals;
    std::shared_ptr<vx::VxTypedGroup<Note>> notes;
    std::vector<Note::Ptr> unspawnNotes;
    std::shared_ptr<vx::VxSprite> strumLine;
    int32_t curSection = 0;
    std::shared_ptr<vx::VxObject> camFollow;
    bool camZooming = false;
    std::string curSong;
    int32_t gfSpeed = 1;
    double health = 1;
    int32_t combo = 0;
    double accuracy = 0;
    double accuracyDefault = 0;
    double totalNotesHit = 0;
    double totalNotesHitDefault = 0;
    int32_t totalPlayed = 0;
    bool ss = false;
    std::shared_ptr<vx::VxSprite> healthBarBG;
    std::shared_ptr<vx::VxBar> healthBar;
    double songPositionBar = 0;
    bool generatedMusic = false;
    bool startingSong = false;
    std::shared_ptr<HealthIcon> iconP1;
    std::shared_ptr<HealthIcon> iconP2;
    std::shared_ptr<vx::VxCamera> camHUD;
    std::shared_ptr<vx::VxCamera> camGame;
    // Wall-clock times (ms) of recent hits.
    std::vector<double> notesHitArray;
    int32_t currentFrames = 0;
    std::vector<std::string> dialogue = {"dad:blah blah blah", "bf:coolswag"};
    std::shared_ptr<vx::VxSprite> halloweenBG;
    bool isHalloween = false;
    std::shared_ptr<SpriteGroup> phillyCityLights;
    std::shared_ptr<vx::VxSprite> phillyTrain;
    std::shared_ptr<vx::VxSound> trainSound;
    std::shared_ptr<vx::VxSprite> limo;
    std::shared_ptr<vx::VxTypedGroup<BackgroundDancer>> grpLimoDancers;
    std::shared_ptr<vx::VxSprite> fastCar;
    std::shared_ptr<vx::VxText> songName;
    std::shared_ptr<vx::VxSprite> upperBoppers;
    std::shared_ptr<vx::VxSprite> bottomBoppers;
    std::shared_ptr<vx::VxSprite> santa;
    bool fc = true;
    std::shared_ptr<BackgroundGirls> bgGirls;
    std::shared_ptr<WiggleEffect> wiggleShit;
    bool talking = true;
    int32_t songScore = 0;
    int32_t songScoreDef = 0;
    std::shared_ptr<vx::VxText> scoreTxt;
    std::shared_ptr<vx::VxText> replayTxt;
    double defaultCamZoom = 1.05;
    std::shared_ptr<vx::VxSprite> funneEffect;
    bool inCutscene = false;
    bool triggeredAlready = false;
    bool allowedToHeadbang = false;
    std::shared_ptr<vx::VxText> botPlayState;
    std::vector<double> saveNotes;
    bool executeModchart = false;
    std::shared_ptr<vx::VxTimer> startTimer;
    bool perfectMode = false;
    std::vector<std::shared_ptr<WiggleEffect>> luaWiggles;
    int32_t previousFrameTime = 0;
    int32_t lastReportedPlayheadPosition = 0;
    double songTime = 0;
    bool songStarted = false;
    int32_t debugNum = 0;
    bool paused = false;
    bool startedCountdown = false;
    bool canPause = true;
    int32_t nps = 0;
    int32_t maxNPS = 0;
    bool endingSong = false;
    std::vector<double> hits;
    double offsetTest = 0;
    int32_t timeShown = 0;
    std::shared_ptr<vx::VxText> currentTimingShown;
    bool upHold = false;
    bool downHold = false;
    bool rightHold = false;
    bool leftHold = false;
    int32_t mashing = 0;
    int32_t mashViolations = 0;
    int32_t etternaModeScore = 0;
    bool fastCarCanDrive = true;
    bool trainMoving = false;
    double trainFrameTiming = 0;
    int32_t trainCars = 8;
    bool trainFinishing = false;
    int32_t trainCooldown = 0;
    bool startedMoving = false;
    int32_t lightningStrikeBeat = 0;
    int32_t lightningOffset = 8;
    int32_t curLight = 0;

    // The in and out transitions (null: the shared defaults). Builds nothing visible.
    explicit PlayState(vx::TransitionData::Ptr transIn = nullptr, vx::TransitionData::Ptr transOut = nullptr);
    ~PlayState() override;
    std::string className() const override { return "PlayState"; }

    // ---- overrides ----
    void update(double elapsed) override;
    void create() override;
    // Lets go of the statics that hold this song's singers, receptors, position bar and
    // script, so nothing of the song outlives it.
    void destroy() override;
    void openSubState(std::shared_ptr<vx::VxSubState> subState) override;
    void closeSubState() override;
    void stepHit() override;
    void beatHit() override;

    // ---- chart to notes ----
    void generateSong(const std::string& dataPath);
    static int sortByShit(const Note::Ptr& a, const Note::Ptr& b);

    // ---- receptors, countdown, start ----
    void generateStaticArrows(int player);
    void schoolIntro(std::shared_ptr<DialogueBox> dialogueBox);
    void startCountdown();
    void startSong();

    // ---- beat and step events ----
    void resyncVocals();
    void tweenCamIn();
    // Stage events (built with the stages).
    void fastCarDrive();
    void resetFastCar();
    void trainStart();
    void updateTrainPos();
    void trainReset();
    void lightningStrikeShit();

    // ---- sub-screen hooks ----
    void addObject(const std::shared_ptr<vx::VxBasic>& object);
    void removeObject(const std::shared_ptr<vx::VxBasic>& object);

    // ---- input and judgement ----
    void keyShit();
    void goodNoteHit(const Note::Ptr& note, bool keepViolations = true);
    void noteMiss(int direction = 1, const Note::Ptr& note = nullptr);
    int getKeyPresses(const Note::Ptr& note);
    void noteCheck(const std::vector<bool>& pressed, const Note::Ptr& note);
    static bool NearlyEquals(double value1, double value2, double unimportantDifference = 10);
    // One note on screen, each frame: placed on its lane, sung by the opponent when
    // reached, or counted a miss when it scrolled past.
    void notePass(const Note::Ptr& note);

    // ---- score ----
    void popUpScore(const Note::Ptr& daNote);
    // A judgement's score, health, combo, counters and accuracy weight.
    void applyHitRule(const HitRule& rule);
    void updateAccuracy();

    // ---- end of song ----
    void endSong();

    // ---- stage building (with the stages) ----
    // Builds the stage named by SONG's "stage" into curStage, defaultCamZoom and the
    // stage fields, adding its sprites to the screen.
    void buildStage();
    // The stage's per-beat events (dancers, boppers, lights, train, lightning, cars).
    void stageBeatHit();
    // The stage's per-frame work (the train's steps).
    void stageUpdate(double elapsed);
    // The evil school's trail behind the opponent, added once the characters exist.
    void addStageTrail();

    // Registers creation by name and the by-name properties of the screen (once).
    static void registerClass();

    // The hit counters the rank and score line read.
    static HitCounts hitCounts();
    // The offset written in an offset marker's name ("12.5.offset" gives 12.5); 0 when
    // the name does not begin with a number.
    static double offsetFromMarkerName(const std::string& fileName);
    // The follow lerp of the game camera for a measured frame rate (0: the cap).
    static double followLerpFor(double measuredFps, double fpsCap);

private:
    // Presence texts of a running song.
    std::string songDetails() const;
    std::string scoreLine(bool leadingBreak) const;
    void publishSongPresence(bool leadingBreak, bool withTimeLeft);

    void readOffsetMarker(const std::string& folder);
    void placeOpponent(vx::VxPoint& camPos);
    void placeByStage();
    void buildHud();
    // Song position frame, bar and name text, drawn on the HUD camera.
    void buildSongPositionBar(double max);
    void lightsIntro();
    // A panel of `color` from (x, y), twice the game's size, scroll factor 0, grown to the
    // game camera's whole view where its zoom shows more.
    static std::shared_ptr<vx::VxSprite> introPanel(double x, double y, uint32_t color);
    void routeIntro(const std::shared_ptr<DialogueBox>& box);
    void countdownTick(int counter);
    void thornsFigure(const std::shared_ptr<vx::VxSprite>& figure, const std::shared_ptr<vx::VxSprite>& red,
                      const std::shared_ptr<DialogueBox>& box);
    void updateScriptExchange(double elapsed);
    void updateIcons();
    void advanceSongClock();
    // The chart's section of the current step (its sixteenth, truncated); none for the
    // countdown's steps before -15 and past the chart.
    std::optional<ChartSection> sectionOfStep() const;
    void sectionEvents(const ChartSection& section);
    void cheer();
    void runGameOver();
    void openPauseScreen();
    void openChartEditor();
    void clipHoldPiece(Note& note, const vx::VxSprite& opponentReceptor);
    void removeNote(const Note::Ptr& note);
    void pressFrame(const std::array<bool, 4>& pressed);
    void automaticHits();
    void animateReceptors(const std::array<bool, 4>& pressed, const std::array<bool, 4>& held);
    void endStoryWeek();
    void loadNextStorySong();
};

}  // namespace game
