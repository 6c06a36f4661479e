#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"
#include "tests/support/TempFolder.h"

// Each test gets its own storage folder and a store registry with nothing opened.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setStorageRoot(root_.path());
        platform::SharedObject::forgetAll();
    }
    void TearDown() override {
        platform::SharedObject::forgetAll();
        platform::setStorageRoot({});
    }
    // Reads the store again from its file, as the next run would.
    static std::shared_ptr<platform::SharedObject> reopen(const std::string& name, const std::string& folder = "") {
        platform::SharedObject::forgetAll();
        return platform::SharedObject::getLocal(name, folder);
    }
    const std::filesystem::path& root() const { return root_.path(); }

private:
    vx::test::TempFolder root_{"vexo-store"};
};
