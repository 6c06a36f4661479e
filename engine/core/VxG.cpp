/*
 * Connects the global engine state to the stage, the window and the game's display list. Most
 * calls go through get_stage or check game first, so without a game they do nothing; resizeGame
 * instead needs the scaleMode that staticInit makes.
 */
#include "engine/core/VxG.h"

#include <algorithm>

#include "engine/core/VxGameRoot.h"
#include "platform/app/UrlOpener.h"
#include "platform/app/WindowResize.h"
#include "platform/display/Stage.h"

namespace vx {

// Blitting stays chosen when there is no stage or the context is none of the three GL types. The
// two flags are derived last, so they match renderMethod on return.
void VxG::initRenderMethod() {
    renderMethod = VxRenderMethod::BLITTING;
    if (auto* stage = get_stage()) {
        const std::string& type = stage->contextType();
        if (type == "opengl" || type == "opengles" || type == "webgl") renderMethod = VxRenderMethod::DRAW_TILES;
    }
    renderBlit = renderMethod == VxRenderMethod::BLITTING;
    renderTile = renderMethod == VxRenderMethod::DRAW_TILES;
}

void VxG::resizeGame(int w, int h) { scaleMode->onMeasure(w, h); }

void VxG::resizeWindow(int w, int h) {
    if (auto* stage = get_stage()) platform::resizeWindow(*stage, w, h);
}

std::shared_ptr<PostProcess> VxG::addPostProcess(std::shared_ptr<PostProcess> postProcess) { return postProcess; }

void VxG::removePostProcess(const std::shared_ptr<PostProcess>&) {}

bool VxG::get_fullscreen() {
    auto* stage = get_stage();
    return stage && stage->displayState() != platform::StageDisplayState::NORMAL;
}

// Returns the requested value even without a stage; get_fullscreen reports the stage's real state.
bool VxG::set_fullscreen(bool value) {
    if (auto* stage = get_stage())
        stage->setDisplayState(value ? platform::StageDisplayState::FULL_SCREEN : platform::StageDisplayState::NORMAL);
    return value;
}

platform::Stage* VxG::get_stage() { return game ? game->hostStage() : nullptr; }

std::shared_ptr<platform::DisplayObject> VxG::addChildBelowMouse(std::shared_ptr<platform::DisplayObject> child,
                                                                 int indexModifier) {
    if (!game || !child) return child;
    // With the cursor container at index 3 and a modifier of 0, the child goes in at 3 and is
    // drawn beneath the container. The wide sum cannot overflow before it is clamped to the valid
    // range.
    long long index = static_cast<long long>(game->getChildIndex(game->_inputContainer.get())) + indexModifier;
    index = std::clamp<long long>(index, 0, game->numChildren());
    game->addChildAt(child, static_cast<int>(index));
    return child;
}

std::shared_ptr<platform::DisplayObject> VxG::removeChild(std::shared_ptr<platform::DisplayObject> child) {
    // A child that sits in another container is left there.
    if (game && child && child->parent() == game.get()) game->removeChild(child.get());
    return child;
}

void VxG::openURL(const std::string& url, const std::string& target) { platform::openURL(url, target); }

}  // namespace vx
