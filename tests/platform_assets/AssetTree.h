#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include "platform/assets/Assets.h"
#include "platform/assets/EmbeddedResources.h"

// Each test gets an empty asset tree in a fresh folder and a registry with nothing in it.
class AssetTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vexo-assets-XXXXXX").string();
        root_ = ::mkdtemp(tmpl.data());
        platform::Assets::reset();
        platform::Assets::setBaseFolder(root_);
        platform::EmbeddedResources::clear();
    }
    void TearDown() override {
        platform::Assets::reset();
        platform::EmbeddedResources::clear();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Writes a file under the tree's folder, making its folders.
    std::filesystem::path write(const std::string& rel, const std::string& content) const {
        std::filesystem::path p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    // Records a manifest for `name` and loads it.
    std::shared_ptr<platform::AssetLibrary> loadManifest(const std::string& name, const std::string& json,
                                                         std::string* error = nullptr) const {
        platform::Assets::libraryPaths()[name] = write("manifest/" + name + ".json", json).string();
        return platform::Assets::loadLibrary(name, error);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};
