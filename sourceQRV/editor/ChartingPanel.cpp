/*
 * Builds the tabbed panel of the chart editor and carries its input back into the chart. Widgets
 * act by two routes: buttons, drop-downs and some check boxes have their own callbacks, while the
 * steppers and the section check boxes arrive in getEvent, which tells steppers apart by name and
 * check boxes by their text. The way back, from chart to widgets, is updateSectionUI and
 * updateNoteUI, which need the section and note pages to have been built. Callbacks that use the
 * state hold it weakly, since the state itself owns the panel.
 */
#include <algorithm>
#include <cmath>

#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "engine/ui/buttons/VxButton.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/editor/ChartingState.h"

namespace game {

using platform::Dynamic;
using vx::VxG;
using Stepper = vx::VxUINumericStepper;

namespace {

std::shared_ptr<vx::VxUI> makePage(const std::string& name) {
    auto page = vx::VxSprite::create<vx::VxUI>();
    page->name = name;
    return page;
}

std::shared_ptr<vx::VxText> label(double x, double y, const std::string& text, double fieldWidth = 0) {
    return vx::VxSprite::create<vx::VxText>(x, y, fieldWidth, text);
}

// The name is what onStepperChange matches on. A stepper without one, or with a name that has no
// branch there, changes nothing until a button reads its value.
std::shared_ptr<Stepper> stepper(double x, double y, double step, double value, double min, double max, int decimals,
                                 const std::string& name = "") {
    auto s = vx::VxSprite::create<Stepper>(x, y, step, value, min, max, decimals);
    s->name = name;
    return s;
}

std::shared_ptr<vx::VxUICheckBox> checkBox(double x, double y, const std::string& text, bool checked,
                                           vx::VxUICheckBox::Callback callback = nullptr) {
    auto box = vx::VxSprite::create<vx::VxUICheckBox>(x, y, vx::VxUICheckBox::Image{}, vx::VxUICheckBox::Image{}, text,
                                                      100, Dynamic(), std::move(callback));
    box->set_checked(checked);
    return box;
}

// A sound that does not exist counts as full volume, so its stepper starts at 1.
double soundVolume(const std::shared_ptr<vx::VxSound>& sound) { return sound ? sound->get_volume() : 1; }

}  // namespace

void ChartingState::addSongUI() {
    auto songPage = addSongPage();
    auto assetsPage = addAssetsPage();
    UI_box->addGroup(songPage);
    UI_box->addGroup(assetsPage);
    // A scroll factor of 0 holds the panel still on screen while the camera follows strumLine.
    UI_box->scrollFactor->set(0, 0);
    if (VxG::camera) VxG::camera->follow(strumLine);
}

std::shared_ptr<vx::VxUI> ChartingState::addSongPage() {
    std::weak_ptr<ChartingState> weak = std::static_pointer_cast<ChartingState>(shared_from_this());
    // Turns a member function without arguments into a button callback. A strong pointer to the
    // state inside a widget would form a cycle with the panel the state owns, and neither would be
    // freed.
    auto act = [weak](void (ChartingState::*op)()) {
        return [weak, op] {
            if (auto self = weak.lock()) (self.get()->*op)();
        };
    };
    auto page = makePage("Song");
    typingShit = vx::VxSprite::create<vx::VxUIInputText>(10, 10, 70, _song->song(), 8);
    auto resetButton = vx::VxSprite::create<vx::VxButton>(10, 140, "Reset Chart", act(&ChartingState::resetChart));

    // Each box's callback reads the box itself, held weakly.
    auto voices = checkBox(10, 25, "Has voice track", _song->needsVoices());
    // Set after creation because the capture needs the finished box. A strong copy of the box
    // inside its own callback would keep it alive for good.
    voices->callback = [weak, box = std::weak_ptr(voices)] {
        auto self = weak.lock();
        auto b = box.lock();
        if (!self || !b) return;
        self->_song->record.set("needsVoices", b->checked);
        vx::trace("CHECKED!");
    };
    auto muteInst = checkBox(10, 200, "Mute Instrumental (in editor)", false);
    // Needs no state, just the box and the global music, which may not be loaded yet.
    muteInst->callback = [box = std::weak_ptr(muteInst)] {
        auto b = box.lock();
        if (b && VxG::sound && VxG::sound->music) VxG::sound->music->set_volume(b->checked ? 0 : 1);
    };

    auto save = vx::VxSprite::create<vx::VxButton>(110, 8, "Save", act(&ChartingState::saveLevel));
    auto reloadAudio =
        vx::VxSprite::create<vx::VxButton>(save->x + save->get_width() + 10, save->y, "Reload Audio", [weak] {
            if (auto self = weak.lock()) self->loadSong(self->_song->song());
        });
    // Goes by the song name stored in the chart, not by the text typed in the input box.
    auto reloadJson = vx::VxSprite::create<vx::VxButton>(reloadAudio->x, save->y + 30, "Reload JSON", [weak] {
        if (auto self = weak.lock()) self->loadJson(vx::toLowerAscii(self->_song->song()));
    });
    auto autosaved = vx::VxSprite::create<vx::VxButton>(reloadJson->x, reloadJson->y + 30, "load autosave",
                                                        act(&ChartingState::loadAutosave));

    // Created with 1 and then set to the tempo Conductor is running at, which need not be the
    // song's base bpm.
    auto bpm = stepper(10, 65, 0.1, 1, 1, 5000, 1, "song_bpm");
    bpm->set_value(Conductor::bpm);
    auto speed = stepper(10, 80, 0.1, 1, 0.1, 10, 1, "song_speed");
    speed->set_value(_song->speed());
    // The volume steppers go no lower than 0.1; silence for the instrumental comes from the mute
    // box.
    auto vocalVolume = stepper(10, 95, 0.1, 1, 0.1, 10, 1, "song_vocalvol");
    vocalVolume->set_value(soundVolume(vocals));
    auto instVolume = stepper(10, 110, 0.1, 1, 0.1, 10, 1, "song_instvol");
    instVolume->set_value(soundVolume(VxG::sound ? VxG::sound->music : nullptr));

    // These three keep their values to themselves until Shift is pressed: their names have no
    // branch in onStepperChange, which is why two of them can share one.
    shiftSections_ = stepper(10, 260, 1, 0, -1000, 1000, 0, "song_shiftnote");
    shiftSteps_ = stepper(10, 290, 1, 0, -1000, 1000, 0, "song_shiftnotems");
    shiftMs_ = stepper(10, 320, 1, 0, -1000, 1000, 2, "song_shiftnotems");
    // Sections, steps and milliseconds go in together as one shift; negative values move notes
    // towards the start of the song.
    auto shift = vx::VxSprite::create<vx::VxButton>(10, 335, "Shift", [weak] {
        if (auto self = weak.lock())
            self->shiftNotes(platform::toInt32(self->shiftSections_->value),
                             platform::toInt32(self->shiftSteps_->value), platform::toInt32(self->shiftMs_->value));
    });
    auto hitsounds = checkBox(10, 170, "Play hitsounds", false);
    // playClaps is a setting of the editor and is not written into the song, so a saved chart does
    // not carry it.
    hitsounds->callback = [weak, box = std::weak_ptr(hitsounds)] {
        auto self = weak.lock();
        auto b = box.lock();
        if (self && b) self->playClaps = b->checked;
    };

    // The list spells out its element type because the widgets have different classes; each is
    // held as a plain sprite pointer for page->add.
    for (const std::shared_ptr<vx::VxSprite>& w :
         std::initializer_list<std::shared_ptr<vx::VxSprite>>{typingShit,
                                                              resetButton,
                                                              voices,
                                                              muteInst,
                                                              save,
                                                              reloadAudio,
                                                              reloadJson,
                                                              autosaved,
                                                              bpm,
                                                              label(74, 65, "BPM"),
                                                              speed,
                                                              label(74, 80, "Scroll Speed"),
                                                              vocalVolume,
                                                              label(74, 95, "Vocal Volume"),
                                                              instVolume,
                                                              label(74, 110, "Instrumental Volume"),
                                                              label(10, 245, "Shift Note FWD by (Section)"),
                                                              shiftSections_,
                                                              label(10, 275, "Shift Note FWD by (Step)"),
                                                              shiftSteps_,
                                                              label(10, 305, "Shift Note FWD by (ms)"),
                                                              shiftMs_,
                                                              shift,
                                                              hitsounds})
        page->add(w);
    return page;
}

std::shared_ptr<vx::VxUI> ChartingState::addAssetsPage() {
    const auto characters = CoolUtil::menuRows(Paths::txt("characterList"));
    const auto gfVersions = CoolUtil::menuRows(Paths::txt("gfVersionList"));
    const auto stages = CoolUtil::menuRows(Paths::txt("stageList"));
    const auto noteStyles = CoolUtil::menuRows(Paths::txt("noteStyleList"));

    std::weak_ptr<ChartingState> weak = std::static_pointer_cast<ChartingState>(shared_from_this());
    // A drop-down over a list file that writes the chosen line into a chart field. An
    // empty list offers the chart's own value, so there is always one entry.
    auto dropDown = [&](double x, double y, const std::vector<std::string>& lines, const std::string& field) {
        std::vector<std::string> items = lines;
        if (items.empty()) items.push_back(_song->record.get(field).asString());
        // The menu's ids are positions in items written as text, which the callback below turns
        // back into an index.
        auto menu =
            vx::VxSprite::create<vx::VxUIDropDownMenu>(x, y, vx::VxUIDropDownMenu::makeStrIdLabelArray(items, true));
        // items and field are captured by value: the vectors above end with this function, while
        // the menu lives on. An id of "2" writes items[2]; an index outside the list is ignored.
        menu->callback = [weak, items, field](const std::string& id) {
            auto self = weak.lock();
            const int32_t index = platform::toInt32(std::strtod(id.c_str(), nullptr));
            if (self && index >= 0 && std::size_t(index) < items.size())
                self->_song->record.set(field, items[std::size_t(index)]);
        };
        // Shows the value the chart already holds rather than the first line of the list.
        menu->set_selectedLabel(_song->record.get(field).asString());
        return menu;
    };
    auto player1 = dropDown(10, 100, characters, "player1");
    auto player2 = dropDown(140, 100, characters, "player2");
    auto gf = dropDown(10, 200, gfVersions, "gfVersion");
    auto stage = dropDown(140, 200, stages, "stage");
    auto noteStyle = dropDown(10, 300, noteStyles, "noteStyle");

    auto page = makePage("Assets");
    for (const std::shared_ptr<vx::VxSprite>& w : std::initializer_list<std::shared_ptr<vx::VxSprite>>{
             noteStyle, label(10, 280, "Note Skin", 64), gf, label(10, 180, "Girlfriend", 64), stage,
             label(140, 180, "Stage", 64), player1, player2, label(10, 80, "Player 1", 64),
             label(140, 80, "Player 2", 64)})
        page->add(w);
    return page;
}

void ChartingState::addSectionUI() {
    auto page = makePage("Section");
    stepperLength = stepper(10, 10, 4, 0, 0, 999, 0, "section_length");
    stepperLength->set_value(currentSection().get("lengthInSteps").asFloat());
    stepperSectionBPM = stepper(10, 80, 1, Conductor::bpm, 0, 999, 0, "section_bpm");
    stepperSectionBPM->set_value(Conductor::bpm);
    // A negative count copies from a section further on, since copySection subtracts it from the
    // target.
    copyBack_ = stepper(110, 132, 1, 1, -999, 999, 0);
    // The check boxes start with fixed states; updateSectionUI later loads the section's own
    // values into them.
    check_mustHitSection = checkBox(10, 30, "Camera Points to P1?", true);
    check_mustHitSection->name = "check_mustHit";
    check_altAnim = checkBox(10, 400, "Alternate Animation", false);
    check_altAnim->name = "check_altAnim";
    check_changeBPM = checkBox(10, 60, "Change BPM", false);
    check_changeBPM->name = "check_changeBPM";

    std::weak_ptr<ChartingState> weak = std::static_pointer_cast<ChartingState>(shared_from_this());
    // The count is read when the button is pressed, not when the page is built.
    auto copy = vx::VxSprite::create<vx::VxButton>(10, 130, "Copy last section", [weak] {
        if (auto self = weak.lock()) self->copySection(platform::toInt32(self->copyBack_->value));
    });
    auto clear = vx::VxSprite::create<vx::VxButton>(10, 150, "Clear Section", [weak] {
        if (auto self = weak.lock()) self->clearSection();
    });
    auto swap = vx::VxSprite::create<vx::VxButton>(10, 170, "Swap Section", [weak] {
        if (auto self = weak.lock()) self->swapSection();
    });
    for (const std::shared_ptr<vx::VxSprite>& w : std::initializer_list<std::shared_ptr<vx::VxSprite>>{
             stepperLength, label(74, 10, "Section Length (in steps)"), stepperSectionBPM, copyBack_,
             label(174, 132, "sections back"), check_mustHitSection, check_altAnim, check_changeBPM, copy, clear, swap})
        page->add(w);
    UI_box->addGroup(page);
}

void ChartingState::addNoteUI() {
    tab_group_note = makePage("Note");
    // Moves by half a step and tops out at four section lengths: with a stepCrochet of 125 and 16
    // steps that is 62.5 per click and 8000 at most. Both figures are worked out once, from the
    // tempo and section in force when the page is built.
    stepperSusLength =
        stepper(10, 10, Conductor::stepCrochet / 2, 0, 0,
                Conductor::stepCrochet * currentSection().get("lengthInSteps").asFloat() * 4, 0, "note_susLength");
    stepperSusLength->set_value(0);
    tab_group_note->add(stepperSusLength);
    tab_group_note->add(label(74, 10, "Note Sustain Length"));
    tab_group_note->add(vx::VxSprite::create<vx::VxButton>(100, 10, "Apply Data"));
    UI_box->addGroup(tab_group_note);
}

// Puts the current section's values into the widgets; changeSection, resetSection and shiftNotes
// call it once curSection is settled. The widgets are used without a null check, so addSectionUI
// has to have run.
void ChartingState::updateSectionUI() {
    const ChartSection section(currentSection());
    stepperLength->set_value(section.lengthInSteps());
    check_mustHitSection->set_checked(section.mustHitSection());
    check_altAnim->set_checked(section.altAnim());
    check_changeBPM->set_checked(section.changeBPM());
    stepperSectionBPM->set_value(section.bpm());
}

// A selected record with fewer than three elements has no sustain and shows 0. With no selection
// the stepper keeps its old value.
void ChartingState::updateNoteUI() {
    if (curSelectedNote.isNull()) return;
    stepperSusLength->set_value(curSelectedNote.size() > 2 ? curSelectedNote.at(2).asFloat() : 0);
}

void ChartingState::getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                             const platform::Dynamic& data, const platform::Dynamic& params) {
    MusicBeatState::getEvent(name, sender, data, params);
    if (name == vx::VxUICheckBox::CLICK_EVENT) {
        auto box = std::dynamic_pointer_cast<vx::VxUICheckBox>(sender);
        if (!box) return;
        const std::string text = box->get_text();
        // These labels must match addSectionUI letter for letter, so rewording a box means
        // changing it here too. Boxes with another label, such as "Has voice track", end up with
        // nullptr and are left to their own callbacks.
        const char* field = text == "Alternate Animation"    ? "altAnim"
                            : text == "Camera Points to P1?" ? "mustHitSection"
                            : text == "Change BPM"           ? "changeBPM"
                                                             : nullptr;
        if (field) currentSection().set(field, box->checked);
    } else if (name == Stepper::CHANGE_EVENT) {
        if (auto s = std::dynamic_pointer_cast<Stepper>(sender)) onStepperChange(*s);
    }
}

void ChartingState::onStepperChange(Stepper& s) {
    // Raises the value to `floor` when it is at or below `at`, written back into the stepper.
    auto clampAt = [&s](double at, double floor) {
        // Written as "not greater", so a NaN is raised too. The two limits can differ: song_bpm
        // turns 0 into 1, while section_length turns 3 into 4 and leaves 5 alone.
        if (!(s.value > at)) s.set_value(floor);
        return s.value;
    };
    if (s.name == "section_length") {
        // sectionSteps reads this value for the number of grid rows, hence the redraw.
        currentSection().set("lengthInSteps", platform::toInt32(clampAt(4, 4)));
        updateGrid();
    } else if (s.name == "song_speed") {
        _song->record.set("speed", clampAt(0, 0));
    } else if (s.name == "song_bpm") {
        tempBpm = platform::toInt32(clampAt(0, 1));
        Conductor::mapBPMChanges(*_song);
        Conductor::changeBPM(tempBpm);
    } else if (s.name == "note_susLength") {
        // The array is shared with the chart, so writing the third element changes the chart's own
        // note and updateGrid redraws its bar. Without a selected record there is no array and
        // nothing to do.
        auto record = curSelectedNote.arrayRef();
        if (!record) return;
        const double v = clampAt(0, 0);
        // A record without a sustain element gains one.
        if (record->size() < 3) record->resize(3);
        record->at(2) = Dynamic(v);
        updateGrid();
    } else if (s.name == "section_bpm") {
        // Stored as its whole part, so 0.1 stores 0; the tempo rule leaves such a change out.
        currentSection().set("bpm", platform::toInt32(clampAt(0.1, 0.1)));
        updateGrid();
    } else if (s.name == "song_vocalvol") {
        if (vocals) vocals->set_volume(clampAt(0.1, 0.1));
    } else if (s.name == "song_instvol") {
        const double v = clampAt(0.1, 0.1);
        if (VxG::sound && VxG::sound->music) VxG::sound->music->set_volume(v);
    }
}

}  // namespace game
