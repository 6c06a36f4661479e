#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/assets/EmbeddedResources.h"
#include "tests/support/TempFolder.h"

// Each test gets an empty asset tree in a fresh folder and a registry with nothing in it.
class AssetTree : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Assets::reset();
        platform::Assets::setBaseFolder(root_.path());
        platform::EmbeddedResources::clear();
    }
    void TearDown() override {
        platform::Assets::reset();
        platform::EmbeddedResources::clear();
    }
    // Writes a file under the tree's folder, making its folders.
    std::filesystem::path write(const std::string& rel, const std::string& content) const {
        return root_.write(rel, content);
    }
    // Records a manifest for `name` and loads it.
    std::shared_ptr<platform::AssetLibrary> loadManifest(const std::string& name, const std::string& json,
                                                         std::string* error = nullptr) const {
        platform::Assets::libraryPaths()[name] = write("manifest/" + name + ".json", json).string();
        return platform::Assets::loadLibrary(name, error);
    }
    const std::filesystem::path& root() const { return root_.path(); }

private:
    vx::test::TempFolder root_{"vexo-assets"};
};
