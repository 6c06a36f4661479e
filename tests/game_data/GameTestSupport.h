#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/runtime/Json.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace platform {
// Dynamic values show as JSON in test failures.
inline void PrintTo(const Dynamic& value, std::ostream* os) { *os << writeJson(value); }
}  // namespace platform

namespace game::testing {

// A fresh folder used as the asset base folder, removed afterwards; the game's
// statics are reset around each test.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetStatics();
        platform::Assets::setBaseFolder(root_.path());
    }
    void TearDown() override { resetStatics(); }

    static void resetStatics() { game::testing::resetGameStatics(); }

    // Writes a file under the base folder, creating its folders.
    std::filesystem::path write(const std::string& relative, const std::string& text) {
        return root_.write(relative, text);
    }

    const std::filesystem::path& root() const { return root_.path(); }

private:
    vx::test::TempFolder root_{"vexo-game"};
};

}  // namespace game::testing
