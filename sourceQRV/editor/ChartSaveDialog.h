#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/MainThreadQueue.h"
#include "platform/app/Worker.h"

namespace game {

// How a save ended.
struct ChartSaveResult {
    enum class Kind { Complete, Cancel, IoError };
    Kind kind = Kind::Cancel;
    std::filesystem::path file;  // the file written (Complete) or attempted (IoError)
    std::string error;           // why it failed (IoError)
};

// Saves a chart text to a file the user names. The choice and the write run on a
// background worker; the result is handed back by poll() on the main thread. The file
// is written whole or not at all (temporary file, then rename); temporaries that killed
// saves left in the folder go when it is next written.
class ChartSaveDialog {
public:
    using Done = std::function<void(const ChartSaveResult&)>;
    // Picks the place on the worker: a file, or none when the user cancelled.
    using Chooser = std::function<std::optional<std::filesystem::path>(const std::string& suggestedName)>;

    explicit ChartSaveDialog(Chooser chooser);
    ~ChartSaveDialog();

    // The provider for this run: the scripted answer when one is set; a native dialog
    // (zenity) with a window, a display and zenity on the PATH; otherwise a direct write
    // of the suggested name into the charts folder of the user's data.
    static std::shared_ptr<ChartSaveDialog> make();

    // Answers for headless runs and tests: "cancel", a file name (put into the charts
    // folder) or a path; none goes back to the rules of make(). The environment
    // variable VEXO_CHART_SAVE_ANSWER gives one to headless runs.
    static void setScriptedAnswer(std::optional<std::string> answer);
    // Where direct writes and bare scripted names go.
    static std::filesystem::path chartsFolder();

    void save(std::string text, std::string suggestedName, Done done);
    // Delivers a finished save; true when one was delivered.
    bool poll();

    // Keeps a save whose owner is gone until it ends, so that no one waits for the
    // user's answer; its result is still delivered (to no one) by pruneOrphans.
    static void adopt(std::shared_ptr<ChartSaveDialog> dialog);
    // Drops the adopted saves that have ended; returns how many are left.
    static std::size_t pruneOrphans();

private:
    Chooser chooser_;
    platform::MainThreadQueue results_;
    std::unique_ptr<platform::Worker> worker_;
};

}  // namespace game
