#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/ui/util/FontFixer.h"
#include "engine/ui/util/VxUILayoutText.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "platform/runtime/Xml.h"
#include "tests/support/TileEngine.h"

// The message of the std::runtime_error that `call` throws; "(no error)" when it throws none.
template <typename F>
std::string errorOf(F&& call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// A fresh engine, bitmap cache, font registry and an empty asset tree of the test's own.
class UITest : public ::testing::Test {
public:
    // The first element of an XML text.
    static platform::XmlNode node(const std::string& xml) { return platform::XmlNode::parse(xml).firstElement(); }

protected:
    void SetUp() override {
        vx::test::resetTileEngine(640, 480);
        platform::Assets::reset();
        vx::FontFixer::reset();
        vx::VxUILayoutText::screenTongue() = nullptr;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("vexo-ui-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        platform::Assets::setBaseFolder(root_);
    }
    void TearDown() override {
        vx::BitmapCache::instance().reset();
        vx::FontFixer::reset();
        vx::VxUILayoutText::screenTongue() = nullptr;
        platform::Assets::reset();
        vx::VxG::resetForTests();
        std::filesystem::remove_all(root_);
    }

    const std::filesystem::path& root() const { return root_; }

    void writeFile(const std::string& rel, const std::string& content) const {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void writePng(const std::string& rel, const platform::BitmapData& bitmap) const {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        platform::savePng(bitmap, p.string());
    }
    // A copy of a system font under the asset id.
    void copyFont(const std::string& rel, const std::string& source = "DejaVuSans.ttf") const {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/" + source, p,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_;
};
