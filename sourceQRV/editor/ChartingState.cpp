/*
 * Builds the chart editor's screen and takes it down again. create takes the chart from
 * PlayState::SONG, or puts a default one there, then brings the section index into range before it
 * draws the grid and builds the icons, texts and side panel. The chart is shared with the song
 * screen, not copied, so an edit made here changes the chart that PlayState holds. create has to
 * run before the first update, which uses the texts, strum line and panel without null checks.
 */
#include "sourceQRV/editor/ChartingState.h"

#include <algorithm>

#include "engine/addons/VxGridOverlay.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/save/VxSave.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;

// Static, so it outlives the editor: leaveForSongPlay stores the section here and the next create
// starts from it.
int32_t ChartingState::lastSection = 0;

ChartingState::ChartingState(vx::TransitionData::Ptr transIn, vx::TransitionData::Ptr transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

ChartingState::~ChartingState() = default;

void ChartingState::resetStatics() { lastSection = 0; }

// Starts with an empty note array, so the section count is 0 and create's addSection call supplies
// the section the grid shows.
ChartSong ChartingState::defaultChart() {
    ChartSong chart = Song::create("Test", platform::Dynamic::array(), 150);
    chart.record.set("validScore", false);
    return chart;
}

void ChartingState::create() {
    curSection = lastSection;
    // Note sprites take their style from the song screen's chart: it must be set.
    if (!PlayState::SONG) PlayState::SONG = std::make_shared<ChartSong>(defaultChart());
    _song = PlayState::SONG;

    // Eight lanes by sixteen rows of 40-pixel cells: 320 by 640. The black line below then sits at
    // x + 160, between lanes 3 and 4.
    gridBG = vx::VxGridOverlay::create(GRID_SIZE, GRID_SIZE, GRID_SIZE * 8, GRID_SIZE * 16);
    add(gridBG);

    helpBox_ = solidSprite(60, 10, 120, 100, 0xFF000000);
    helpBox_->scrollFactor->set(0, 0);
    helpBox_->set_alpha(0.3);
    snapText = vx::VxSprite::create<vx::VxText>(60, 10, 0, "", 14);
    snapText->set_text(helpText());
    snapText->scrollFactor->set(0, 0);

    gridBlackLine = solidSprite(gridBG->x + gridBG->get_width() / 2, 0, 2, int(gridBG->get_height()), 0xFF000000);
    add(gridBlackLine);

    // Both groups have to exist before updateGrid runs further down, although they join the screen
    // only at the end, after the grid and the panel.
    curRenderedNotes = std::make_shared<vx::VxTypedGroup<EditorNote>>();
    curRenderedSustains = std::make_shared<vx::VxTypedGroup<vx::VxSprite>>();
    if (VxG::mouse) VxG::mouse->set_visible(true);

    if (VxG::save) VxG::save->bind("tamble", "bramblecat42");
    GameSave::bindEngineSave();

    // update writes tempBpm into the chart every frame, so it has to hold the chart's own tempo
    // before the first frame.
    tempBpm = _song->bpm();
    // A chart shorter than the section the last editor was on opens on its last section.
    curSection = std::clamp(curSection, 0, std::max(0, int32_t(_song->sectionCount())));
    // The clamp may leave curSection one past the end, and the section appended here makes that
    // index real. With 3 sections and lastSection 10, the clamp gives 3, the chart grows to 4
    // sections, and index 3 is valid. An empty chart ends at index 0.
    addSection();
    curSection = std::min(curSection, int32_t(_song->sectionCount()) - 1);
    updateGrid();

    loadSong(_song->song());
    Conductor::changeBPM(_song->bpm());
    Conductor::mapBPMChanges(*_song);

    leftIcon = vx::VxSprite::create<HealthIcon>(_song->player1());
    rightIcon = vx::VxSprite::create<HealthIcon>(_song->player2());
    for (const auto& icon : {leftIcon, rightIcon}) {
        icon->scrollFactor->set(1, 1);
        icon->setGraphicSize(0, 45);
        add(icon);
    }
    leftIcon->setPosition(0, -100);
    rightIcon->setPosition(gridBG->get_width() / 2, -100);

    bpmTxt = vx::VxSprite::create<vx::VxText>(1000, 50, 0, "", 16);
    bpmTxt->scrollFactor->set(0, 0);
    add(bpmTxt);
    statusTxt = vx::VxSprite::create<vx::VxText>(1000, 130, 270, "", 12);
    statusTxt->scrollFactor->set(0, 0);
    add(statusTxt);

    strumLine = solidSprite(0, 50, VxG::width / 2, 4, 0xFFFFFFFF);
    add(strumLine);
    dummyArrow = solidSprite(0, 0, GRID_SIZE, GRID_SIZE, 0xFFFFFFFF);
    add(dummyArrow);

    platform::Dynamic tabs = platform::Dynamic::array();
    for (const auto& [name, label] : {std::pair{"Song", "Song Data"}, std::pair{"Section", "Section Data"},
                                      std::pair{"Note", "Note Data"}, std::pair{"Assets", "Assets"}}) {
        platform::Dynamic tab = platform::Dynamic::record();
        tab.set("name", name);
        tab.set("label", label);
        tabs.push(tab);
    }
    UI_box = vx::VxSprite::create<vx::VxUITabMenu>(nullptr, std::vector<vx::VxUITabMenu::Tab>{}, tabs,
                                                   nullptr, true);
    UI_box->resize(300, 400);
    UI_box->set_x(VxG::width / 2.0);
    UI_box->set_y(20);
    add(UI_box);
    addSongUI();
    addSectionUI();
    addNoteUI();

    add(curRenderedNotes);
    add(curRenderedSustains);
    add(helpBox_);
    add(snapText);

    MusicBeatState::create();
}

void ChartingState::beatHit() { vx::trace("beat"); }

// The dialog is handed over before the base class tears the screen down; update calls pruneOrphans
// each frame to clear adopted dialogs.
void ChartingState::destroy() {
    // An open dialog outlives the screen instead of holding up the switch.
    ChartSaveDialog::adopt(std::move(_file));
    MusicBeatState::destroy();
}

ChartingState::Record ChartingState::currentSection() const { return _song->notes().at(std::size_t(curSection)); }

// The text may still be null: create calls loadSong before it makes statusTxt, and a message that
// early goes to the log alone.
void ChartingState::showStatus(const std::string& message) {
    vx::trace(message);
    if (statusTxt) statusTxt->set_text(message);
}

}  // namespace game
