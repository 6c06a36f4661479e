#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/runtime/Json.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "tests/support/GameStatics.h"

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
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("vexo-game-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        resetStatics();
        platform::Assets::setBaseFolder(root_);
    }
    void TearDown() override {
        resetStatics();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    static void resetStatics() {
        game::testing::resetGameStatics();
    }

    // Writes a file under the base folder, creating its folders.
    std::filesystem::path write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace game::testing
