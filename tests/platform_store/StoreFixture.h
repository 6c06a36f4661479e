#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"

// Each test gets its own storage folder and a store registry with nothing opened.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vexo-store-XXXXXX").string();
        root_ = ::mkdtemp(tmpl.data());
        platform::setStorageRoot(root_);
        platform::SharedObject::forgetAll();
    }
    void TearDown() override {
        platform::SharedObject::forgetAll();
        platform::setStorageRoot({});
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Reads the store again from its file, as the next run would.
    static std::shared_ptr<platform::SharedObject> reopen(const std::string& name, const std::string& folder = "") {
        platform::SharedObject::forgetAll();
        return platform::SharedObject::getLocal(name, folder);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};
