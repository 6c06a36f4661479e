// The song screen's fields by name, for scripts and the debugger.
#include "sourceQRV/play/PlayStateFields.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/camera/VxCamera.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "engine/timer/VxTimer.h"
#include "engine/ui/bars/VxBar.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/characters/WiggleEffect.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using platform::Dynamic;
using platform::Object;
using platform::Properties;

namespace {

// Makes the song screen's fields readable and writable by name. registerPlayStateFields gives add
// a name and a member pointer; add registers numbers, flags and texts directly and wraps other
// types in a getter built on valueOf and a setter built on assign. Both are overload sets picked
// by the field's type, and their list versions call them again for the elements. A refused write
// leaves the field as it was.
template <class T>
Dynamic valueOf(const std::shared_ptr<T>& object) {
    return object ? Dynamic(object) : Dynamic();
}
// Serves numbers inside lists; a plain number field is registered directly by add and does not
// come through here.
Dynamic valueOf(double number) { return number; }
// A timer is no by-name object: it reads as a record of its state and is not written.
Dynamic valueOf(const std::shared_ptr<vx::VxTimer>& timer) {
    // Without a timer the field reads as null, not as a record of zeros.
    if (!timer) return {};
    // The record is a snapshot: it doesn't follow the timer afterwards, and changing it doesn't
    // reach the timer.
    Dynamic out = Dynamic::record();
    out.set("time", timer->time);
    out.set("loops", timer->loops);
    out.set("active", timer->active);
    out.set("finished", timer->finished);
    out.set("timeLeft", timer->get_timeLeft());
    out.set("elapsedTime", timer->get_elapsedTime());
    out.set("loopsLeft", timer->get_loopsLeft());
    out.set("elapsedLoops", timer->get_elapsedLoops());
    out.set("progress", timer->get_progress());
    return out;
}
Dynamic valueOf(const std::string& text) { return text; }

template <class E>
Dynamic valueOf(const std::vector<E>& items) {
    // Builds a new array on each read, in the field's order. Pushing to the result leaves the
    // screen's list alone; a change takes effect only when the whole array is written back.
    Dynamic out = Dynamic::array();
    for (const E& item : items) out.arrayRef()->push_back(valueOf(item));
    return out;
}

// Writes `value` when it has the field's type; false (field kept) otherwise. An object
// field never takes null or another class, which the song screen could not draw.
template <class T>
bool assign(const Dynamic& value, std::shared_ptr<T>& field) {
    // A null value and an object of another class both come back empty, so one test refuses both.
    auto object = value.objectAs<T>();
    if (!object) return false;
    field = std::move(object);
    return true;
}
// For a timer field this plain overload wins over the template above, since C++ prefers a
// non-template on an equal match. Without it, a script could replace the running timer.
bool assign(const Dynamic&, std::shared_ptr<vx::VxTimer>&) { return false; }
bool assign(const Dynamic& value, double& field) {
    // The kind is tested before converting, so a value of another kind can't turn into a number by
    // accident.
    if (!value.isNumber()) return false;
    field = value.asFloat();
    return true;
}
bool assign(const Dynamic& value, std::string& field) {
    if (!value.isString()) return false;
    field = value.str();
    return true;
}

// Replaces the whole list and drops elements that don't fit, closing the gap: [1, "a", 3] written
// to a list of numbers leaves [1, 3] and still returns true. Only a value that is no array is
// refused outright.
template <class E>
bool assign(const Dynamic& value, std::vector<E>& field) {
    if (!value.isArray()) return false;
    // Filled aside and moved in at the end, so the old list stays whole until the new one is
    // complete.
    std::vector<E> items;
    for (const Dynamic& item : *value.arrayRef()) {
        // Starts as zero, an empty text or a null pointer, and is kept only if assign filled it; a
        // null object therefore never enters the list.
        E element{};
        if (assign(item, element)) items.push_back(std::move(element));
    }
    field = std::move(items);
    return true;
}

// The member pointer fixes the type M, which decides at compile time how the field is reached. A
// field of a new kind needs a matching valueOf and assign, or this won't compile.
template <class M>
void add(const char* name, M PlayState::*member) {
    if constexpr (std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) {
        Properties::addField("PlayState", name, member);
    } else {
        Properties::add(
            "PlayState", name,
            [member](Object& o) -> Dynamic {
                // The pair holds only the member pointer, so it works for whichever screen is
                // passed in. An object of another class reads as null.
                auto* screen = dynamic_cast<PlayState*>(&o);
                return screen ? valueOf(screen->*member) : Dynamic();
            },
            [member](Object& o, const Dynamic& value) {
                // The result of assign is dropped here: a refused write raises nothing, and a
                // caller notices only by reading the field again.
                if (auto* screen = dynamic_cast<PlayState*>(&o)) assign(value, screen->*member);
            });
    }
}

}  // namespace

// The strings are the names scripts use, separate from the C++ members, so a member can be renamed
// while its string stays. A new field needs a line here to be reachable.
void registerPlayStateFields() {
    using P = PlayState;
    add("halloweenLevel", &P::halloweenLevel);
    add("songLength", &P::songLength);
    add("vexoEngineWatermark", &P::vexoEngineWatermark);
    add("storyDifficultyText", &P::storyDifficultyText);
    add("iconRPC", &P::iconRPC);
    add("detailsText", &P::detailsText);
    add("detailsPausedText", &P::detailsPausedText);
    add("vocals", &P::vocals);
    add("notes", &P::notes);
    add("unspawnNotes", &P::unspawnNotes);
    add("strumLine", &P::strumLine);
    add("curSection", &P::curSection);
    add("camFollow", &P::camFollow);
    add("camZooming", &P::camZooming);
    add("curSong", &P::curSong);
    add("gfSpeed", &P::gfSpeed);
    // The health bar built in buildHud asks for this field by the same string, over a range of 0
    // to 2.
    add("health", &P::health);
    add("combo", &P::combo);
    add("accuracy", &P::accuracy);
    add("accuracyDefault", &P::accuracyDefault);
    add("totalNotesHit", &P::totalNotesHit);
    add("totalNotesHitDefault", &P::totalNotesHitDefault);
    add("totalPlayed", &P::totalPlayed);
    add("ss", &P::ss);
    add("healthBarBG", &P::healthBarBG);
    add("healthBar", &P::healthBar);
    // The bar made by buildSongPositionBar follows this string; the two must stay equal.
    add("songPositionBar", &P::songPositionBar);
    add("generatedMusic", &P::generatedMusic);
    add("startingSong", &P::startingSong);
    add("iconP1", &P::iconP1);
    add("iconP2", &P::iconP2);
    add("camHUD", &P::camHUD);
    add("camGame", &P::camGame);
    // goodNoteHit inserts at the front, so the newest hit time comes first.
    add("notesHitArray", &P::notesHitArray);
    add("currentFrames", &P::currentFrames);
    add("dialogue", &P::dialogue);
    add("halloweenBG", &P::halloweenBG);
    add("isHalloween", &P::isHalloween);
    add("phillyCityLights", &P::phillyCityLights);
    add("phillyTrain", &P::phillyTrain);
    add("trainSound", &P::trainSound);
    add("limo", &P::limo);
    add("grpLimoDancers", &P::grpLimoDancers);
    add("fastCar", &P::fastCar);
    add("songName", &P::songName);
    add("upperBoppers", &P::upperBoppers);
    add("bottomBoppers", &P::bottomBoppers);
    add("santa", &P::santa);
    add("fc", &P::fc);
    add("bgGirls", &P::bgGirls);
    add("wiggleShit", &P::wiggleShit);
    add("talking", &P::talking);
    add("songScore", &P::songScore);
    add("songScoreDef", &P::songScoreDef);
    add("scoreTxt", &P::scoreTxt);
    add("replayTxt", &P::replayTxt);
    add("defaultCamZoom", &P::defaultCamZoom);
    add("funneEffect", &P::funneEffect);
    add("inCutscene", &P::inCutscene);
    add("triggeredAlready", &P::triggeredAlready);
    add("allowedToHeadbang", &P::allowedToHeadbang);
    add("botPlayState", &P::botPlayState);
    add("saveNotes", &P::saveNotes);
    add("executeModchart", &P::executeModchart);
    add("perfectMode", &P::perfectMode);
    add("luaWiggles", &P::luaWiggles);
    add("previousFrameTime", &P::previousFrameTime);
    add("lastReportedPlayheadPosition", &P::lastReportedPlayheadPosition);
    add("songTime", &P::songTime);
    add("songStarted", &P::songStarted);
    add("debugNum", &P::debugNum);
    add("paused", &P::paused);
    add("startedCountdown", &P::startedCountdown);
    add("canPause", &P::canPause);
    add("nps", &P::nps);
    add("maxNPS", &P::maxNPS);
    add("endingSong", &P::endingSong);
    add("hits", &P::hits);
    add("offsetTest", &P::offsetTest);
    add("timeShown", &P::timeShown);
    add("currentTimingShown", &P::currentTimingShown);
    add("upHold", &P::upHold);
    add("downHold", &P::downHold);
    add("rightHold", &P::rightHold);
    add("leftHold", &P::leftHold);
    add("mashing", &P::mashing);
    add("mashViolations", &P::mashViolations);
    add("etternaModeScore", &P::etternaModeScore);
    add("fastCarCanDrive", &P::fastCarCanDrive);
    add("trainMoving", &P::trainMoving);
    add("trainFrameTiming", &P::trainFrameTiming);
    add("trainCars", &P::trainCars);
    add("trainFinishing", &P::trainFinishing);
    add("trainCooldown", &P::trainCooldown);
    add("startedMoving", &P::startedMoving);
    add("lightningStrikeBeat", &P::lightningStrikeBeat);
    add("lightningOffset", &P::lightningOffset);
    add("curLight", &P::curLight);
    add("startTimer", &P::startTimer);
}

}  // namespace game
