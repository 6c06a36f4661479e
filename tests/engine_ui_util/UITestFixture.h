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
#include "tests/support/TempFolder.h"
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
        platform::Assets::setBaseFolder(root_.path());
    }
    void TearDown() override {
        vx::BitmapCache::instance().reset();
        vx::FontFixer::reset();
        vx::VxUILayoutText::screenTongue() = nullptr;
        platform::Assets::reset();
        vx::VxG::resetForTests();
    }

    const std::filesystem::path& root() const { return root_.path(); }

    void writeFile(const std::string& rel, const std::string& content) const { root_.write(rel, content); }
    void writePng(const std::string& rel, const platform::BitmapData& bitmap) const {
        auto p = root_.path() / rel;
        std::filesystem::create_directories(p.parent_path());
        platform::savePng(bitmap, p.string());
    }
    // A copy of a system font under the asset id.
    void copyFont(const std::string& rel, const std::string& source = "DejaVuSans.ttf") const {
        auto p = root_.path() / rel;
        std::filesystem::create_directories(p.parent_path());
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/" + source, p,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    vx::test::TempFolder root_{"vexo-ui"};
};
