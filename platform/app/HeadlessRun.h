#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/KeyScript.h"
#include "platform/app/LaunchOptions.h"

namespace platform {

class Application;

// What a headless run does besides running frames.
struct HeadlessPlan {
    std::optional<int> frames;  // stop after this many frames
    std::string untilScreen;    // stop once the game reports this screen
    KeyScript keys;
    std::vector<ScreenshotRequest> screenshots;
    std::string memoryLog;          // a line per change of screen: "<frame> <screen> resident=<KB> heap=<KB>"
    std::string textLog;            // every tenth frame, a line per text the game reports: "<frame> <report>"
    bool renderEveryFrame = false;  // else only the frames shot need their pixels
    std::string frameLog;           // a line per frame: "<frame> <screen> <wall ms> <processor ms>"
};

// Starts an application of headless mode (unless its start is held: whoever holds it
// calls start() during the run) and runs it on its ManualClock: no real-time waits, one
// frame per iteration, the clock advanced by one period of the stage frame rate after
// each frame. Only the frames shot need their pixels from the renderer, unless the plan
// renders every frame. Before frame F its scripted keys are delivered as SDL key events; after
// frame F renders, its screenshots are asked of the renderer; after a frame that
// changed the game's screen, the process's memory goes to the memory log; after every
// tenth frame, the game's report of its texts on show goes to the text log; after every
// frame, its wall and main-thread processor time go to the frame log.
// Returns the exit status: the application's, else 0 at the end of the plan, or 1
// when a screenshot failed or the awaited screen did not come within the frames.
int runHeadless(Application& app, const HeadlessPlan& plan, std::ostream& log);

}  // namespace platform
