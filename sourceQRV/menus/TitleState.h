#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxTypedGroup.h"
#include "engine/sprite/VxSprite.h"
#include "platform/app/ExitEvent.h"
#include "sourceQRV/beat/MusicBeatState.h"

namespace game {

// The first screen: finishes start-up, plays the beat-timed intro over the menu music,
// then shows the logo, the dancing girl and the press-enter banner. ENTER skips the
// intro, then confirms and opens the main menu, starting the version check on the way
// (which nothing waits for).
class TitleState : public MusicBeatState {
public:
    explicit TitleState(vx::TransitionData::Ptr transIn = nullptr, vx::TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "TitleState"; }

    std::shared_ptr<vx::VxSprite> blackScreen;
    std::shared_ptr<vx::VxGroup> credGroup;
    std::shared_ptr<vx::VxGroup> textGroup;
    std::shared_ptr<vx::VxSprite> ngSpr;
    std::vector<std::string> curWacky;
    std::shared_ptr<vx::VxSprite> logoBl;
    std::shared_ptr<vx::VxSprite> gfDance;
    bool danceLeft = false;
    std::shared_ptr<vx::VxSprite> titleText;
    bool transitioning = false;
    bool skippedIntro = false;

    // Set once the first intro has started; later visits skip it.
    static bool initialized;
    static void reset() { initialized = false; }

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;

    static std::vector<std::vector<std::string>> getIntroTextShit();
    // The exit listener that stops presence, under one key: a second visit replaces
    // it instead of adding another.
    static void addPresenceShutdown(platform::ExitListeners& listeners);
    void startIntro();
    void createCoolText(const std::vector<std::string>& lines);
    void addMoreText(const std::string& text);
    void deleteCoolText();
    void skipIntro();

private:
    void finishStartUp();
    void setDefaultTransitions();
    void buildScene();
    void confirm();
};

}  // namespace game
