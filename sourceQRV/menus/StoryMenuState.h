/*
 * Declares the story menu's state: the lists copied from the built-in weeks, the current choice,
 * the sprites that show it and the flags that end input. Choices are changed through changeWeek()
 * and changeDifficulty(), which keep the score target in step, while selectWeek() commits them.
 * The sprite pointers are filled by create(), so the other instance methods must not run before
 * it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxTypedGroup.h"
#include "engine/sprite/VxSprite.h"
#include "engine/text/VxText.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/data/MenuStatics.h"
#include "sourceQRV/menus/MenuCharacter.h"
#include "sourceQRV/menus/MenuItem.h"

namespace game {

// The story menu: pick a week and a difficulty and play the week's songs in order.
class StoryMenuState : public MusicBeatState {
public:
    explicit StoryMenuState(vx::TransitionData::Ptr transIn = nullptr, vx::TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "StoryMenuState"; }

    std::shared_ptr<vx::VxText> scoreText;
    std::vector<std::vector<std::string>> weekData;
    // 0 is easy, 1 normal and 2 hard.
    int32_t curDifficulty = 1;
    std::vector<std::vector<std::string>> weekCharacters;
    std::vector<std::string> weekNames;
    std::shared_ptr<vx::VxText> txtWeekTitle;
    // Indexes weekData, weekCharacters and weekNames alike, and must stay inside them.
    int32_t curWeek = 0;
    std::shared_ptr<vx::VxText> txtTracklist;
    std::shared_ptr<vx::VxTypedGroup<MenuItem>> grpWeekText;
    std::shared_ptr<vx::VxTypedGroup<MenuCharacter>> grpWeekCharacters;
    // Holds locked weeks only; a lock's ID is its week's index.
    std::shared_ptr<vx::VxTypedGroup<vx::VxSprite>> grpLocks;
    std::shared_ptr<vx::VxTypedGroup<vx::VxSprite>> difficultySelectors;
    std::shared_ptr<vx::VxSprite> sprDifficulty;
    std::shared_ptr<vx::VxSprite> leftArrow;
    std::shared_ptr<vx::VxSprite> rightArrow;
    bool movedBack = false;
    bool selectedWeek = false;
    bool stopspamming = false;
    // The number on screen, which trails intendedScore.
    int32_t lerpScore = 0;
    int32_t intendedScore = 0;

    // One flag per week; every week starts unlocked. An index past the end is locked.
    static inline std::vector<bool>& weekUnlocked = MenuStatics::weekUnlocked;
    static bool isUnlocked(int32_t week);
    static void reset();

    void create() override;
    void update(double elapsed) override;
    void changeWeek(int32_t change = 0);
    // A change of 0 redraws the current difficulty.
    void changeDifficulty(int32_t change = 0);
    void selectWeek();
    void updateText();

private:
    void buildDifficultySelector(const std::shared_ptr<vx::VxFramesCollection>& frames);
};

}  // namespace game
