/*
 * Fills platform::Factory with makers keyed by class name, so that a screen can be made from a
 * string. Seven screens share one template here, while five other classes are handed over to
 * static functions of their own.
 */
#include "sourceQRV/main/NamedClasses.h"

#include <memory>

#include "platform/runtime/Factory.h"
#include "sourceQRV/cutscene/VideoState.h"
#include "sourceQRV/editor/ChartingState.h"
#include "sourceQRV/main/DocumentClass.h"
#include "sourceQRV/menus/FreeplayState.h"
#include "sourceQRV/menus/LoadReplayState.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "sourceQRV/menus/OutdatedSubState.h"
#include "sourceQRV/menus/StoryMenuState.h"
#include "sourceQRV/menus/TitleState.h"
#include "sourceQRV/modchart/ModchartState.h"
#include "sourceQRV/options/OptionsMenu.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

namespace {
// Screen must be constructible without arguments, because the stored lambda passes none;
// FreeplayState qualifies through its two defaulted transitions. Each run of the lambda makes a
// new object.
template <class Screen>
void addScreen(const char* name) {
    platform::Factory::add(name, [] { return std::make_shared<Screen>(); });
}
}  // namespace

void registerNamedClasses() {
    addScreen<TitleState>("TitleState");
    addScreen<MainMenuState>("MainMenuState");
    addScreen<StoryMenuState>("StoryMenuState");
    addScreen<FreeplayState>("FreeplayState");
    addScreen<LoadReplayState>("LoadReplayState");
    addScreen<OptionsMenu>("OptionsMenu");
    addScreen<ChartingState>("ChartingState");
    PlayState::registerClass();
    ModchartState::install();
    OutdatedSubState::registerClass();
    DocumentClass::registerClass();
    VideoState::registerFactory();
}

}  // namespace game
