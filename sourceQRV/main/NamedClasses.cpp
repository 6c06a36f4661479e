#include "sourceQRV/main/NamedClasses.h"

#include <memory>

#include "platform/runtime/Factory.h"
#include "sourceQRV/cutscene/VideoState.h"
#include "sourceQRV/main/DocumentClass.h"
#include "sourceQRV/menus/LoadReplayState.h"
#include "sourceQRV/menus/OutdatedSubState.h"
#include "sourceQRV/menus/TitleState.h"

namespace game {

void registerNamedClasses() {
    platform::Factory::add("TitleState", [] { return std::make_shared<TitleState>(); });
    platform::Factory::add("LoadReplayState", [] { return std::make_shared<LoadReplayState>(); });
    OutdatedSubState::registerClass();
    DocumentClass::registerClass();
    VideoState::registerFactory();
}

}  // namespace game
