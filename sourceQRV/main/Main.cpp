/*
 * Starts the game once its root object reaches a stage and links the game rules to that root.
 * attach either calls init at once or waits for "addedToStage"; init then runs setupGame, which
 * installs the link, starts the engine and adds the video player, counter and notice on top.
 * Callbacks that may outlive the root hold weak pointers and do nothing once their target is gone.
 */
#include "sourceQRV/main/Main.h"

#include <stdexcept>

#include "engine/core/SignalFrontEnd.h"
#include "engine/core/VxG.h"
#include "engine/game/VxGameLaunch.h"
#include "engine/save/VxSave.h"
#include "platform/app/Application.h"
#include "platform/app/HarnessHooks.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/runtime/PlayerNotice.h"
#include "sourceQRV/data/GameFit.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/menus/TitleState.h"
#include "sourceQRV/play/PlayState.h"
#include "video/handler/VideoStartUp.h"

namespace game {

namespace {

constexpr uint32_t kCounterColor = 0xFFFFFF;
constexpr double kCounterX = 10;
constexpr double kCounterY = 3;

std::shared_ptr<vx::VxState> titleScreen() { return std::make_shared<TitleState>(); }

// The game rules' link to the root; while the root is gone it keeps values like the default link.
class MainLink final : public GameRoot {
public:
    // Weak, because a strong pointer would keep the root alive for as long as the link is
    // installed.
    explicit MainLink(std::weak_ptr<Main> main) : main_(std::move(main)) {}

    void setFPSCap(double cap) override {
        if (auto root = main_.lock()) return root->setFPSCap(cap);
        GameRoot::setFPSCap(cap);
    }
    double getFPSCap() const override {
        auto root = main_.lock();
        return root ? root->getFPSCap() : GameRoot::getFPSCap();
    }
    void changeFPSColor(uint32_t argb) override {
        if (auto root = main_.lock()) return root->changeFPSColor(argb);
        GameRoot::changeFPSColor(argb);
    }
    uint32_t fpsColor() const override {
        auto root = main_.lock();
        // The opaque alpha is put in front of the counter's colour: a text colour of 0xFFFFFF is
        // returned as 0xFFFFFFFF.
        return root && root->fpsCounter ? 0xFF000000u | root->fpsCounter->textColor() : GameRoot::fpsColor();
    }
    void toggleFPS(bool visible) override {
        if (auto root = main_.lock()) return root->toggleFPS(visible);
        GameRoot::toggleFPS(visible);
    }
    bool fpsVisible() const override {
        auto root = main_.lock();
        return root && root->fpsCounter ? root->fpsCounter->visible() : GameRoot::fpsVisible();
    }
    int displayRefreshRate() const override {
        auto app = platform::Application::current();
        return app ? app->displayRefreshRate() : GameRoot::displayRefreshRate();
    }
    double getFPS() const override {
        auto root = main_.lock();
        return root ? root->getFPS() : GameRoot::getFPS();
    }

private:
    std::weak_ptr<Main> main_;
};

// The setting "fps" of the store the engine's save is bound to; absent reads as off.
bool counterSetting() { return vx::VxG::save && vx::VxG::save->data.get("fps").asBool(); }

}  // namespace

Main::Main() : initialState(titleScreen) {}

// attach cannot move into the constructor: setup calls shared_from_this, which works only once a
// shared_ptr owns the object.
std::shared_ptr<Main> Main::create() {
    auto root = std::make_shared<Main>();
    root->attach();
    return root;
}

// create runs before the root has a parent, so attach only listens, and joining a container on a
// stage triggers the setup. Index 0 is where find looks.
void Main::main(platform::DisplayObjectContainer& root) { root.addChildAt(create(), 0); }

Main& Main::find(const platform::DisplayObjectContainer& root) {
    auto* main = root.numChildren() > 0 ? dynamic_cast<Main*>(root.getChildAt(0)) : nullptr;
    if (!main) throw std::runtime_error("The first child of the root container is not the game root");
    return *main;
}

void Main::attach() {
    if (stage())
        init();
    else
        addedToStage_ = listen(platform::Event::ADDED_TO_STAGE, [this](platform::Event& event) { init(&event); });
}

void Main::init(platform::Event*) {
    if (!stage()) return;  // an "addedToStage" sent by hand before the root is on a stage
    // Ends the listening, so taking the root off the stage and adding it again does not set the
    // game up twice.
    addedToStage_.reset();
    setupGame();
}

void Main::setupGame() {
    auto* theStage = stage();
    if (!theStage) throw std::logic_error("The game root sets the game up only once it is on a stage");
    // Installed before the engine starts, so the first screen already reaches this root through
    // GameRoot.
    GameRoot::install(std::make_shared<MainLink>(std::static_pointer_cast<Main>(shared_from_this())));
    // The fit replaces the -1, so a later call keeps the fitted size. A zoom set beforehand skips
    // the fit and leaves gameWidth and gameHeight as they are.
    if (zoom == -1) {
        const GameFit fit = fitGame(theStage->stageWidth(), theStage->stageHeight(), gameWidth, gameHeight);
        zoom = fit.zoom;
        gameWidth = fit.width;
        gameHeight = fit.height;
    }
    initialState = titleScreen;

    vx::VxGameConfig config;
    config.width = gameWidth;
    config.height = gameHeight;
    config.initialState = initialState;
    config.zoom = zoom;
    config.updateFramerate = framerate;
    config.drawFramerate = framerate;
    config.skipSplash = skipSplash;
    config.startFullscreen = startFullscreen;
    // The random seed comes from the harness hooks, so a harness can choose it for a run.
    config.seed = platform::harnessHooks().seed;
    game = vx::startGame(*theStage, *this, config);

    video::setUpVideoHandler(*this);

    fpsCounter = std::make_shared<platform::FPS>(kCounterX, kCounterY, kCounterColor);
    addChild(fpsCounter);
    // A null save reads as off, which leaves the counter hidden.
    toggleFPS(counterSetting());

    notice = std::make_shared<Notice>(theStage->stageWidth(), theStage->stageHeight());
    addChild(notice);
    // The player notice listener below is registered without a token and can outlast this root;
    // through the weak pointer it then does nothing. The two signal connections are held by tokens
    // and end with the root.
    std::weak_ptr<Notice> shown = notice;
    if (vx::VxG::save) {
        saveFailed_ = vx::VxG::save->onFlushFailed.addScoped([shown](const std::string& reason) {
            if (auto target = shown.lock()) target->saveFailed(reason);
        });
    }
    // A song screen keeps the band back until it is left.
    songHold_ = vx::VxG::signals->preStateCreate.addScoped([shown](const std::shared_ptr<vx::VxState>& next) {
        // Runs for each state about to be created: true for a PlayState, false for any other,
        // which releases the notice when the song screen is left.
        if (auto target = shown.lock()) target->holdBack(dynamic_cast<const PlayState*>(next.get()) != nullptr);
    });
    platform::setPlayerNoticeListener([shown](const std::string& message) {
        if (auto target = shown.lock()) target->tell(message);
    });
}

// Without a stage the cap is dropped, and getFPSCap then returns 0.
void Main::setFPSCap(double cap) {
    if (auto* theStage = stage()) theStage->setFrameRate(cap);
}

double Main::getFPSCap() const {
    auto* theStage = stage();
    return theStage ? theStage->frameRate() : 0;
}

double Main::getFPS() const { return fpsCounter ? fpsCounter->currentFPS() : 0; }

// The counter exists only after setupGame, so a call before that changes nothing.
void Main::toggleFPS(bool enabled) {
    if (fpsCounter) fpsCounter->setVisible(enabled);
}

void Main::changeFPSColor(uint32_t color) {
    if (fpsCounter) fpsCounter->setTextColor(color);
}

}  // namespace game
