/*
 * Saves a chart's text on a background worker and brings the outcome back through a queue. make
 * chooses how the file is picked; save runs that choice, the folder creation and the write on the
 * worker, which then returns a closure for results_. Nothing reaches the caller until poll drains
 * that queue, so an owner must keep polling, or pass the dialog to adopt and let pruneOrphans poll
 * it. The scripted answer and the list of adopted dialogs are shared by the whole process.
 */
#include "sourceQRV/editor/ChartSaveDialog.h"

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app/Application.h"
#include "platform/files/Files.h"
#include "platform/store/StorageRoot.h"
#include "sourceQRV/editor/ChartFileName.h"
#include "sourceQRV/editor/NativeSaveDialog.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// No lock guards this value, so set and read it on one thread; the chooser that make builds
// carries its own copy to the worker.
std::optional<std::string>& scriptedAnswer() {
    static std::optional<std::string> answer;
    return answer;
}

// The suggested or typed name, made safe, in the charts folder.
fs::path inChartsFolder(const std::string& name) {
    return ChartSaveDialog::chartsFolder() / sanitiseChartFileName(name);
}

// A scripted answer: "cancel", a path (its file name made safe), or a bare name.
std::optional<fs::path> answerAsFile(const std::string& answer) {
    if (answer == "cancel") return std::nullopt;
    const fs::path given(answer);
    // "take:1.json" has no folder and goes to the charts folder as "take_1.json";
    // "out/take:1.json" keeps its folder and becomes "out/take_1.json".
    if (!given.has_parent_path()) return inChartsFolder(answer);
    return given.parent_path() / sanitiseChartFileName(given.filename().string());
}

std::vector<std::shared_ptr<ChartSaveDialog>>& orphans() {
    static std::vector<std::shared_ptr<ChartSaveDialog>> list;
    return list;
}

// A temporary this old was left by a save that was killed; a younger one may be a save under way.
constexpr std::chrono::minutes kStaleTemporary{10};

// Removes what killed saves left beside `file`: the temporaries of every chart in the
// charts folder, only those of this file elsewhere.
void removeStaleTemporaries(const fs::path& file) {
    const fs::path folder = file.parent_path();
    const std::string name = file.filename().string();
    // Paths compare by their spelling, not by what is on disk, so the charts folder written
    // another way counts as elsewhere and gets the narrower clean-up.
    const bool charts = folder == ChartSaveDialog::chartsFolder();
    platform::files::removeLeftTemporaries(
        folder, [&](std::string_view of) { return charts ? of.ends_with(".json") : of == name; }, kStaleTemporary);
}

bool headless() {
    auto app = platform::Application::current();
    return app && app->mode() == platform::Application::Mode::Headless;
}

}  // namespace

// results_ is declared before worker_: the queue exists when the worker receives it, and the
// worker is destroyed first, while the queue is still there.
ChartSaveDialog::ChartSaveDialog(Chooser chooser)
    : chooser_(std::move(chooser)), worker_(std::make_unique<platform::Worker>(results_)) {}

ChartSaveDialog::~ChartSaveDialog() = default;

void ChartSaveDialog::setScriptedAnswer(std::optional<std::string> answer) { scriptedAnswer() = std::move(answer); }

fs::path ChartSaveDialog::chartsFolder() { return platform::storageRoot() / "charts"; }

std::shared_ptr<ChartSaveDialog> ChartSaveDialog::make() {
    std::optional<std::string> answer = scriptedAnswer();
    // A scripted answer wins over the environment variable, which is read only in headless runs.
    if (!answer && headless()) {
        const char* env = std::getenv("VEXO_CHART_SAVE_ANSWER");
        if (env) answer = std::string(env);
    }
    if (answer)
        return std::make_shared<ChartSaveDialog>([answer = *answer](const std::string&) { return answerAsFile(answer); });
    // Worked out here and captured by value, so the chooser does not query the application or the
    // environment from the worker.
    const bool native = !headless() && platform::Application::current() &&
                        (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
    return std::make_shared<ChartSaveDialog>([native](const std::string& suggested) -> std::optional<fs::path> {
        if (native) {
            NativeSaveAnswer picked = askNativeSavePath(inChartsFolder(suggested));
            // An answer that did not run falls through to the charts folder. One that ran without
            // a file is a cancel and must not write anything.
            if (picked.ran) {
                if (!picked.file) return std::nullopt;
                return picked.file->parent_path() / sanitiseChartFileName(picked.file->filename().string());
            }
        }
        return inChartsFolder(suggested);
    });
}

void ChartSaveDialog::save(std::string text, std::string suggestedName, Done done) {
    worker_->run([chooser = chooser_, text = std::move(text), suggestedName = std::move(suggestedName),
                  done = std::move(done)]() -> std::function<void()> {
        // The kind starts as Cancel, so a chooser that returns no file needs no further handling.
        ChartSaveResult result;
        std::optional<fs::path> file = chooser(suggestedName);
        if (file) {
            result.file = *file;
            std::string error;
            const bool folder = platform::files::makeFolders(file->parent_path(), &error);
            // Stale temporaries are cleared only once the folder is there, and before the write
            // makes a new one. If the folder fails, the write is skipped and `error` keeps the
            // folder's reason.
            if (folder) removeStaleTemporaries(*file);
            const bool written = folder && platform::files::writeText(*file, text, &error);
            result.kind = written ? ChartSaveResult::Kind::Complete : ChartSaveResult::Kind::IoError;
            result.error = error;
        }
        // The callback is returned, not called, so that it runs on the thread that calls poll.
        return [done, result] { done(result); };
    });
}

bool ChartSaveDialog::poll() { return results_.drain() > 0; }

void ChartSaveDialog::adopt(std::shared_ptr<ChartSaveDialog> dialog) {
    if (dialog) orphans().push_back(std::move(dialog));
}

std::size_t ChartSaveDialog::pruneOrphans() {
    // poll runs the save's callback while the list is being walked, so that callback must not call
    // adopt or pruneOrphans, which would change the list underneath.
    std::erase_if(orphans(), [](const std::shared_ptr<ChartSaveDialog>& dialog) { return dialog->poll(); });
    return orphans().size();
}

}  // namespace game
