#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/VxTypedGroup.h"
#include "engine/sprite/VxSprite.h"
#include "platform/runtime/Dynamic.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/chart/ChartSong.h"
#include "sourceQRV/editor/ChartSaveDialog.h"
#include "sourceQRV/editor/EditorNote.h"

namespace vx {
class VxSound;
class VxText;
class VxUI;
class VxUICheckBox;
class VxUIInputText;
class VxUINumericStepper;
class VxUITabMenu;
}  // namespace vx

namespace game {

class HealthIcon;

// The chart editor: one section of the chart at a time on a grid of eight lanes, the
// side panel of song, asset, section and note settings, playback with scrubbing, save,
// autosave and a play-test in the song screen.
class ChartingState : public MusicBeatState {
public:
    using Record = platform::Dynamic;

    explicit ChartingState(vx::TransitionData::Ptr transIn = nullptr, vx::TransitionData::Ptr transOut = nullptr);
    ~ChartingState() override;
    std::string className() const override { return "ChartingState"; }

    // The section the next editor opens on.
    static int32_t lastSection;
    // The chart an editor edits when the song screen has none.
    static ChartSong defaultChart();
    static void resetStatics();

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;
    void destroy() override;
    void getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                  const platform::Dynamic& data, const platform::Dynamic& params) override;

    // -- grid and notes
    double getYfromStrum(double strumTime) const;
    double getStrumTime(double y) const;
    void updateGrid();
    void addNote(const EditorNote::Ptr& note = nullptr);
    void deleteNote(const EditorNote::Ptr& note);
    void selectNote(const EditorNote::Ptr& note);
    void changeNoteSustain(double amount);
    void updateHeads();

    // -- sections and song operations
    double sectionStartTime() const;
    int32_t recalculateSteps();
    void addSection(int32_t lengthInSteps = 16);
    Record newSection(int32_t lengthInSteps = 16, bool mustHitSection = false, bool altAnim = true) const;
    void changeSection(int32_t sec = 0, bool updateMusic = true);
    void resetSection(bool songBeginning = false);
    void copySection(int32_t n = 1);
    void clearSection();
    void swapSection();
    void resetChart();
    void shiftNotes(int32_t measures = 0, int32_t steps = 0, int32_t ms = 0);

    // -- side panel
    void addSongUI();
    void addSectionUI();
    void addNoteUI();
    void updateSectionUI();
    void updateNoteUI();

    // -- save, load, autosave
    void saveLevel();
    // The save dialog's answers; each ends the save.
    void onSaveComplete(const ChartSaveResult& result);
    void onSaveCancel(const ChartSaveResult& result);
    void onSaveError(const ChartSaveResult& result);
    void autosaveSong();
    void loadAutosave();
    void loadJson(const std::string& song);
    void loadSong(const std::string& daSong);

    // The chart text: {"song": chart}, compact.
    std::string chartText() const;
    // The current section's record (the grid's section; always present after create).
    Record currentSection() const;

    std::shared_ptr<ChartSong> _song;
    int32_t curSection = 0;
    static constexpr int32_t GRID_SIZE = 40;
    int32_t snap = 1;
    double tempBpm = 0;
    bool playClaps = false;

    std::shared_ptr<vx::VxSprite> gridBG, gridBlackLine, strumLine, dummyArrow;
    std::shared_ptr<vx::VxTypedGroup<EditorNote>> curRenderedNotes;
    std::shared_ptr<vx::VxTypedGroup<vx::VxSprite>> curRenderedSustains;
    // The selected note record of the chart itself, or null.
    Record curSelectedNote;
    EditorNote::Ptr lastNote;
    std::vector<EditorNote::Ptr> claps;
    std::shared_ptr<HealthIcon> leftIcon, rightIcon;
    std::shared_ptr<vx::VxText> bpmTxt, snapText;
    std::shared_ptr<vx::VxUITabMenu> UI_box;
    std::shared_ptr<vx::VxSound> vocals;
    // The save in progress, or null.
    std::shared_ptr<ChartSaveDialog> _file;
    // The last save or load outcome, shown under the position readout.
    std::shared_ptr<vx::VxText> statusTxt;

    // Side panel widgets read by the update loop and the section rules.
    std::shared_ptr<vx::VxUIInputText> typingShit;
    std::shared_ptr<vx::VxUINumericStepper> stepperLength, stepperSectionBPM, stepperSusLength;
    std::shared_ptr<vx::VxUICheckBox> check_mustHitSection, check_changeBPM, check_altAnim;
    std::shared_ptr<vx::VxUI> tab_group_note;

private:
    // The help text under the snap: "Snap: 1/1 (...)\nAdd Notes: ...\n".
    std::string helpText() const;
    // The current section's length in steps, at least 1 (a grid needs one row).
    int32_t sectionSteps() const;
    // A sprite of one solid colour.
    static std::shared_ptr<vx::VxSprite> solidSprite(double x, double y, int width, int height, uint32_t color);
    // A line for the player on screen and in the log.
    void showStatus(const std::string& message);
    // Drops the save dialog's handle after its answer.
    void endSave();
    // Warns that a save did not write the chart.
    void showSaveFailure(const ChartSaveResult& result);
    // A chart whose song name may build file paths; traced and false when refused.
    bool checkSongName(const std::string& name);
    void openEditorOn(std::shared_ptr<ChartSong> chart);
    void handleMouse();
    void handleSeekKeys(double elapsed);
    void playClapSounds();
    void turnSectionWhilePlaying();
    void leaveForSongPlay();
    void pauseTracks();
    void setTrackTime(double time);
    double musicTime() const;
    std::shared_ptr<vx::VxUI> addSongPage();
    std::shared_ptr<vx::VxUI> addAssetsPage();
    void onStepperChange(vx::VxUINumericStepper& stepper);

    std::shared_ptr<vx::VxSprite> helpBox_;
    // A finished save's handle, kept until the frame after its result ran.
    std::shared_ptr<ChartSaveDialog> pendingDrop_;
    std::shared_ptr<vx::VxUINumericStepper> shiftSections_, shiftSteps_, shiftMs_, copyBack_;
};

}  // namespace game
