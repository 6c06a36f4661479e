#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/files/Files.h"
#include "sourceQRV/editor/ChartSaveDialog.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A dialog left open by a screen that is gone is kept, not waited for, and the chart
// is still written once the user answers.
TEST(ChartSaveDialogTest, AnOrphanedDialogFinishesWithoutBlocking) {
    const vx::test::TempFolder folder("vexo-orphan");
    const fs::path file = folder.path() / "chart.json";
    std::atomic<bool> answered = false;
    auto dialog = std::make_shared<ChartSaveDialog>([&](const std::string&) -> std::optional<fs::path> {
        while (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return file;
    });
    bool delivered = false;
    dialog->save("{\"song\":{}}", "x.json",
                 [&](const ChartSaveResult& r) { delivered = r.kind == ChartSaveResult::Kind::Complete; });
    ChartSaveDialog::adopt(std::move(dialog));
    EXPECT_EQ(ChartSaveDialog::pruneOrphans(), 1u) << "still open";
    answered = true;
    for (int i = 0; i < 3000 && ChartSaveDialog::pruneOrphans() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ChartSaveDialog::pruneOrphans(), 0u);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(platform::files::readText(file), std::optional<std::string>("{\"song\":{}}"));
}

}  // namespace
}  // namespace game
