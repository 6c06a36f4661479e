/*
 * Builds the sprite of a chart note and decides each frame whether it can be hit or has been
 * missed. The constructor only stores values; postConstruct() then has the graphic built, moves
 * the note to its lane and shapes it if it is a hold piece. Shaping a piece also stretches the one
 * before it through prevNote_, so the pieces of a hold must be made front to back. During play
 * update() compares strumTime with the Conductor's song position.
 */
#include "sourceQRV/play/Note.h"

#include <array>

#include "platform/runtime/Factory.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game {

namespace {

// Indexed by lane, in the order of PURP_NOTE (0) to RED_NOTE (3).
constexpr std::array<const char*, 4> kColors = {"purple", "blue", "green", "red"};

struct PrefixAnim {
    const char* name;
    const char* prefix;
};

// The 0 in "green0" matters: plain "green" would also match the hold frames, such as "green hold
// end".
constexpr std::array<PrefixAnim, 12> kAtlasAnims = {{
    {"greenScroll", "green0"},
    {"redScroll", "red0"},
    {"blueScroll", "blue0"},
    {"purpleScroll", "purple0"},
    {"purpleholdend", "pruple end hold"},  // the atlases spell it so
    {"greenholdend", "green hold end"},
    {"redholdend", "red hold end"},
    {"blueholdend", "blue hold end"},
    {"purplehold", "purple hold piece"},
    {"greenhold", "green hold piece"},
    {"redhold", "red hold piece"},
    {"bluehold", "blue hold piece"},
}};

using Indices = vx::VxAnimationController::Indices;

std::string noteStyle() { return PlayState::SONG ? PlayState::SONG->noteStyle() : std::string(); }

}  // namespace

std::string Note::colorOf(int lane) { return lane >= 0 && lane < 4 ? kColors[lane] : ""; }

Note::Note(double strumTime, int noteData, Ptr prevNote, bool sustain)
    : vx::VxSprite(0, 0), prevNote_(std::move(prevNote)) {
    isSustainNote = sustain;
    x += 50;
    y -= 2000;
    // A time before the start of the song is raised to 0, so -20 becomes 0.
    this->strumTime = strumTime < 0 ? 0 : strumTime;
    this->noteData = noteData;
}

Note::~Note() {
    // Left to the default, each note would destroy its predecessor from inside its own destructor,
    // and a long chain could exhaust the stack. The loop empties a note's link before releasing
    // it, and stops at the first note that something else still owns.
    Ptr prev = std::move(prevNote_);
    while (prev && prev.use_count() == 1) prev = std::move(prev->prevNote_);
}

Note::Ptr Note::get_prevNote() {
    return prevNote_ ? prevNote_ : std::static_pointer_cast<Note>(shared_from_this());
}

// This work cannot move into the constructor: get_prevNote() may call shared_from_this(), which
// needs a shared_ptr that already owns the note.
void Note::postConstruct() {
    vx::VxSprite::postConstruct();
    buildGraphic();
    const std::string color = colorOf(noteData);
    if (!color.empty()) {
        // swagWidth is 112, so lane 2 stands at 50 + 224 = 274.
        x += swagWidth * noteData;
        animation->play(color + "Scroll");
    }
    if (GameSave::flag("downscroll") && isSustainNote) set_flipY(true);
    if (isSustainNote) shapeSustain();
}

void Note::buildGraphic() {
    if (noteStyle() == "pixel") {
        loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels", "week6"), true, 17, 17);
        animation->add("greenScroll", {6});
        animation->add("redScroll", {7});
        animation->add("blueScroll", {5});
        animation->add("purpleScroll", {4});
        if (isSustainNote) {
            loadGraphic(Paths::image("weeb/pixelUI/arrowEnds", "week6"), true, 7, 6);
            animation->add("purpleholdend", Indices{4});
            animation->add("greenholdend", Indices{6});
            animation->add("redholdend", Indices{7});
            animation->add("blueholdend", Indices{5});
            animation->add("purplehold", Indices{0});
            animation->add("greenhold", Indices{2});
            animation->add("redhold", Indices{3});
            animation->add("bluehold", Indices{1});
        }
        setGraphicSize(platform::toInt32(get_width() * PlayState::daPixelZoom));
        updateHitbox();
        return;
    }
    set_frames(Paths::getSparrowAtlas(noteStyle() == "quorvane" ? "qrvunit/NOTE_assets" : "NOTE_assets"));
    for (const PrefixAnim& anim : kAtlasAnims) animation->addByPrefix(anim.name, anim.prefix);
    setGraphicSize(platform::toInt32(get_width() * 0.7));
    updateHitbox();
    set_antialiasing(true);
}

// A piece linked to a predecessor starts with the hold-end look. When the next piece is made, it
// turns this one into a stretched middle piece, so the last piece of a hold is the one that keeps
// the end.
void Note::shapeSustain() {
    set_alpha(0.6);
    // Half the old width is added here and half the new width taken off after updateHitbox(),
    // which keeps the piece centred. If the width goes from 100 to 40, x moves by 50 - 20 = 30.
    x += get_width() / 2;
    const std::string color = colorOf(noteData);
    if (!color.empty()) animation->play(color + "holdend");
    updateHitbox();
    x -= get_width() / 2;
    if (stages::pixelStage()) x += 30;
    // A piece made without a predecessor is its own predecessor, so it stretches itself.
    const Ptr prev = get_prevNote();
    if (prev->isSustainNote) {
        const std::string prevColor = colorOf(prev->noteData);
        if (!prevColor.empty()) prev->animation->play(prevColor + "hold");
        // Multiplies the present scale, so a second stretch would add to the first. A stepCrochet
        // of 150 and a speed of 2 give 150 / 100 * 1.5 * 2 = 4.5 times the height.
        prev->scale->set_y(prev->scale->y() * Conductor::stepCrochet / 100 * 1.5 * PlayState::noteSpeed());
        prev->updateHitbox();
    }
}

void Note::update(double elapsed) {
    vx::VxSprite::update(elapsed);
    const double p = Conductor::songPosition;
    const double z = Conductor::safeZoneOffset;
    if (mustPress) {
        // With z at 160 and the song at 1000, strumTime must lie between 760 and 1080, both
        // excluded.
        canBeHit = strumTime > p - 1.5 * z && strumTime < p + 0.5 * z;
        // With z at 160 and timeScale at 1, a note at 800 is late once the song is at 1000, since
        // 800 < 840. update() never clears tooLate.
        if (strumTime < p - z * Conductor::timeScale && !wasGoodHit) tooLate = true;
    } else {
        canBeHit = false;
        // Notes the player does not press count as hit as soon as their time comes.
        if (p >= strumTime) wasGoodHit = true;
    }
    if (tooLate && alpha > 0.3) set_alpha(0.3);
}

void Note::registerClass() {
    static const bool once = [] {
        platform::Factory::add("Note", [] { return std::make_shared<Note>(0, 0); });
        platform::Factory::addWithArgs("Note", [](const std::vector<platform::Dynamic>& args) -> std::shared_ptr<platform::Object> {
            // A short argument list gives empty values instead of reading past its end.
            auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : platform::Dynamic(); };
            auto prev = std::dynamic_pointer_cast<Note>(arg(2).objectRef());
            return vx::VxSprite::create<Note>(arg(0).asFloat(), arg(1).asInt(), prev, arg(3).asBool());
        });
        return true;
    }();
    (void)once;
}

}  // namespace game
