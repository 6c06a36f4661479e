/*
 * Resizes through the running application when the stage is the one it shows, otherwise directly
 * on the stage.
 */
#include "platform/app/WindowResize.h"

#include "platform/app/Application.h"
#include "platform/display/Stage.h"

namespace platform {

void resizeWindow(Stage& stage, int width, int height) {
    auto app = Application::current();
    if (app && app->stage().get() == &stage)
        app->resize(width, height);
    else
        stage.resize(width, height);
}

}  // namespace platform
