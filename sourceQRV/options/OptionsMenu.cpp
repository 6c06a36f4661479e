/*
 * Runs the options screen as two levels of rows, the categories and the entries of one category,
 * with isCat telling which is shown. Both levels use showRows and curSelected, and selectedOption
 * turns that index into an entry. Each update handles back, movement, left and right, reset and
 * accept in that order. The steps report whether a setting changed, and the save is flushed once
 * at the end if so.
 */
#include "sourceQRV/options/OptionsMenu.h"

#include <memory>

#include "engine/core/VxG.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/tween/VxEase.h"
#include "engine/tween/VxTween.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/ScreenByName.h"
#include "sourceQRV/options/ScreenOptions.h"
#include "sourceQRV/options/ToggleOptions.h"
#include "sourceQRV/options/ValueOptions.h"
#include "sourceQRV/scoring/HelperFunctions.h"

namespace game {

using vx::VxG;

// Static, so it outlasts any one menu; create gives it a new text, and the other methods test it
// for null first.
std::shared_ptr<vx::VxText> OptionsMenu::versionShit;

namespace {

using Entries = std::vector<std::shared_ptr<Option>>;

std::shared_ptr<OptionCatagory> category(const std::string& name, Entries entries) {
    return std::make_shared<OptionCatagory>(name, std::make_shared<Entries>(std::move(entries)));
}

// Called from the constructor while the entries are built, so the players have to exist before
// create runs.
std::shared_ptr<Controls> playerControls() {
    // The title screen sets the players up; a screen opened on its own does it here.
    if (!PlayerSettings::player1) PlayerSettings::init();
    return PlayerSettings::player1->controls;
}

double storedOffset() { return GameSave::get("offset").asFloat(); }

std::shared_ptr<Alphabet> menuRow(double y, const std::string& label) {
    auto row = vx::VxSprite::create<Alphabet>(0, y, label, true, false);
    row->isMenuItem = true;
    return row;
}

// Slides an object up from below the screen over two seconds: in a 720-high game, from y 760 to y
// 702.
void tweenIntoPlace(const std::shared_ptr<vx::VxObject>& object) {
    auto values = platform::Dynamic::record();
    values.set("y", VxG::height - 18);
    vx::TweenOptions options;
    options.ease = vx::VxEase::elasticInOut;
    vx::VxTween::tween(platform::Dynamic(object), values, 2, options);
}

}  // namespace

OptionsMenu::OptionsMenu(vx::TransitionData::Ptr transIn, vx::TransitionData::Ptr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {
    // Built here because create shows the category names straight away. Option::create also fills
    // each entry's label now, ready for acceptSelection to list.
    options = {
        category("Gameplay",
                 {Option::create<DFJKOption>(playerControls()),
                  Option::create<DownscrollOption>("Change the layout of the strumline."),
                  Option::create<GhostTapOption>(
                      "Ghost Tapping is when you tap a direction and it doesn't give you a miss."),
                  Option::create<JudgementOption>("Customize your Hit Timings (LEFT or RIGHT)"),
                  Option::create<FPSCapOption>("Cap your FPS"),
                  Option::create<ScrollSpeedOption>("Change your scroll speed (1 = Chart dependent)"),
                  Option::create<AccuracyDOption>(
                      "Change how accuracy is calculated. (Accurate = Simple, Complex = Milisecond Based)"),
                  Option::create<ResetButtonOption>("Toggle pressing R to gameover."),
                  Option::create<CustomizeGameplay>("Drag'n'Drop Gameplay Modules around to your preference")}),
        category("Appearance",
                 {Option::create<DistractionsAndEffectsOption>(
                      "Toggle stage distractions that can hinder your gameplay."),
                  Option::create<RainbowFPSOption>("Make the FPS Counter Rainbow"),
                  Option::create<AccuracyOption>("Display accuracy information."),
                  Option::create<NPSDisplayOption>("Shows your current Notes Per Second."),
                  Option::create<SongPositionOption>("Show the songs current position (as a bar)"),
                  Option::create<CpuStrums>("CPU's strumline lights up when a note hits it.")}),
        category("Misc",
                 {Option::create<FPSOption>("Toggle the FPS Counter"), Option::create<ReplayOption>("View replays"),
                  Option::create<FlashingLightsOption>(
                      "Toggle flashing lights that can cause epileptic seizures and strain."),
                  Option::create<WatermarkOption>("Enable and disable all watermarks from the engine."),
                  Option::create<BotPlay>("Showcase your charts and mods with autoplay.")}),
    };
}

void OptionsMenu::create() {
    auto menuBG = vx::VxSprite::create();
    menuBG->loadGraphic(Paths::image("menuDesat"));
    menuBG->set_color(0xFFEA71FD);
    menuBG->setGraphicSize(platform::toInt32(menuBG->get_width() * 1.1));
    menuBG->updateHitbox();
    menuBG->screenCenter();
    menuBG->set_antialiasing(true);
    add(menuBG);

    grpControls = std::make_shared<vx::VxTypedGroup<Alphabet>>();
    add(grpControls);
    showCategories();

    // Set before the text is made, since bottomLine includes it.
    currentDescription = "none";
    versionShit = vx::VxSprite::create<vx::VxText>(5, VxG::height + 40, 0, bottomLine(), 12);
    versionShit->scrollFactor->set(0, 0);
    versionShit->setFormat(std::string("VCR OSD Mono"), 16, 0xFFFFFFFF, "left", vx::VxTextBorderStyle::OUTLINE,
                           0xFF000000);

    // Comes after the text because its size is taken from the text's. It is added first, though,
    // so that the text is drawn over it.
    blackBorder = vx::VxSprite::create(-30, VxG::height + 40);
    blackBorder->makeGraphic(platform::toInt32(versionShit->get_width() + 900),
                             platform::toInt32(versionShit->get_height() + 600), 0xFF000000);
    blackBorder->set_alpha(0.5);
    add(blackBorder);
    add(versionShit);
    tweenIntoPlace(versionShit);
    tweenIntoPlace(blackBorder);

    MusicBeatState::create();
}

// Replaces the rows of either level. Rows start 70 pixels apart, at y 30, 100, 170 and so on, with
// targetY as their distance from the selected row.
void OptionsMenu::showRows(const std::vector<std::string>& labels) {
    grpControls->clear();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto row = menuRow(30 + 70.0 * double(i), labels[i]);
        row->targetY = double(i);
        grpControls->add(row);
    }
    // An index left from the previous list could lie past the end of this one.
    curSelected = 0;
}

void OptionsMenu::showCategories() {
    std::vector<std::string> names;
    for (const auto& cat : options) names.push_back(cat->getName());
    showRows(names);
}

// Gives null while the categories are shown. After a return from a category currentSelectedCat is
// still set, so isCat has to be tested as well.
std::shared_ptr<Option> OptionsMenu::selectedOption() const {
    if (!isCat || !currentSelectedCat) return nullptr;
    const auto& entries = *currentSelectedCat->getOptions();
    // Also covers an empty category, where moving up leaves curSelected at -1.
    if (curSelected < 0 || curSelected >= static_cast<int32_t>(entries.size())) return nullptr;
    return entries[static_cast<std::size_t>(curSelected)];
}

// A value entry shows its own value here; everywhere else the line shows the global offset, which
// is what left and right then change.
std::string OptionsMenu::bottomLine() const {
    auto option = selectedOption();
    if (option && option->getAccept()) return option->getValue() + " - Description - " + currentDescription;
    // Shortened for display alone: repeated steps of 0.1 pick up tiny binary errors, and the
    // stored offset keeps them.
    return "Offset (Left, Right, Shift for slow): " +
           platform::numberText(HelperFunctions::truncateFloat(storedOffset(), 2)) + " - Description - " +
           currentDescription;
}

void OptionsMenu::changeSelection(int32_t change) {
    if (VxG::sound) VxG::sound->play(Paths::sound("scrollMenu"), 0.4);
    curSelected += change;
    // Wraps at both ends: with three rows, up from 0 gives -1 and then 2, and down from 2 gives 3
    // and then 0.
    if (curSelected < 0) curSelected = grpControls->length - 1;
    if (curSelected >= grpControls->length) curSelected = 0;

    auto option = selectedOption();
    // Updated before bottomLine is called, which puts this description into the text.
    currentDescription = isCat ? (option ? option->getDescription() : "") : "Please select a category";
    if (versionShit) versionShit->set_text(bottomLine());

    int32_t i = 0;
    for (const auto& row : *grpControls->members) {
        if (row) {
            // Rows are numbered from the selection: with row 2 selected, row 0 gets -2 and row 2
            // gets 0, the one value shown at full opacity.
            row->targetY = double(i - curSelected);
            row->set_alpha(row->targetY == 0 ? 1 : 0.6);
        }
        ++i;
    }
}

// Without shift a held key adds 0.1 on every update; with shift each press counts once, for fine
// steps. Right wins when both keys are down.
bool OptionsMenu::changeOffset(bool shift) {
    const auto& keys = VxG::keys;
    const bool right = shift ? keys->justPressed.get_RIGHT() : keys->pressed.get_RIGHT();
    const bool left = shift ? keys->justPressed.get_LEFT() : keys->pressed.get_LEFT();
    if (!right && !left) return false;
    GameSave::set("offset", storedOffset() + (right ? 0.1 : -0.1));
    return true;
}

// Shift works the other way round from changeOffset: a plain press steps once, and holding shift
// repeats the step on every update.
bool OptionsMenu::stepValue(const std::shared_ptr<Option>& option, bool shift) {
    const auto& keys = VxG::keys;
    bool changed = false;
    // The entry applies the step itself; its result is just collected so that update knows whether
    // to save.
    if (shift ? keys->pressed.get_RIGHT() : keys->justPressed.get_RIGHT()) changed |= option->right();
    if (shift ? keys->pressed.get_LEFT() : keys->justPressed.get_LEFT()) changed |= option->left();
    return changed;
}

// Presses the selected entry or opens the selected category. The result is true when a setting
// changed and has to be saved.
bool OptionsMenu::acceptSelection() {
    if (isCat) {
        auto option = selectedOption();
        // When press reports no new label, the row stays and nothing is saved.
        if (!option || !option->press()) return false;
        grpControls->remove((*grpControls->members)[static_cast<std::size_t>(curSelected)]);
        // The new row starts at the height showRows gives this index, such as 70 * 2 + 30 = 170
        // for index 2.
        grpControls->add(menuRow(70.0 * curSelected + 30, option->getDisplay()));
        return true;
    }
    if (curSelected < 0 || curSelected >= static_cast<int32_t>(options.size())) return false;
    currentSelectedCat = options[static_cast<std::size_t>(curSelected)];
    isCat = true;
    std::vector<std::string> labels;
    for (const auto& option : *currentSelectedCat->getOptions()) labels.push_back(option->getDisplay());
    showRows(labels);
    // Opening a category changes no setting, so there is nothing to save.
    return false;
}

void OptionsMenu::update(double elapsed) {
    MusicBeatState::update(elapsed);
    auto controls = this->controls();
    // Without controls or a keyboard there is no input to act on, and the helpers below read
    // VxG::keys unchecked.
    if (!controls || !VxG::keys) return;

    bool changed = false;
    if (controls->get_BACK()) {
        // Back leaves the screen from the category list, but from inside a category it goes up one
        // level.
        if (!isCat) {
            VxG::switchState(screenByName("MainMenuState"));
        } else {
            isCat = false;
            showCategories();
        }
    }
    if (controls->get_UP_P()) changeSelection(-1);
    if (controls->get_DOWN_P()) changeSelection(1);

    const bool shift = VxG::keys->pressed.get_SHIFT();
    // Read after back and movement, so left and right act on the row selected now; after back it
    // is null and they change the offset.
    auto option = selectedOption();
    if (option && option->getAccept())
        changed |= stepValue(option, shift);
    else
        changed |= changeOffset(shift);

    // Refreshed on every update inside a category, since the step above may have changed the value
    // or offset it shows.
    if (isCat && versionShit) versionShit->set_text(bottomLine());

    // Reset clears the offset whichever entry is selected, and leaves the entry's own value alone.
    if (controls->get_RESET()) {
        GameSave::set("offset", 0);
        changed = true;
    }
    // Handled after movement, so accept applies to the newly selected row when both come in one
    // update.
    if (controls->get_ACCEPT()) changed |= acceptSelection();

    // Written once per change, not every frame; the store replaces its file atomically.
    if (changed) GameSave::flush();
}

}  // namespace game
