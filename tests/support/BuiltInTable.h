#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/EmbeddedResources.h"
#include "platform/files/Files.h"

namespace vx::test {

// Installs the built-in resource table the asset pack generated (VEXO_ASSET_TREE) in place of
// any other; fails when the pack was not built.
inline ::testing::AssertionResult useBuiltInTable() {
    auto table = platform::files::readBytes(std::string(VEXO_ASSET_TREE) + "/embedded.bin");
    if (!table) return ::testing::AssertionFailure() << "no embedded.bin: build the asset pack first";
    platform::EmbeddedResources::clear();
    platform::EmbeddedResources::addTable(*table);
    return ::testing::AssertionSuccess();
}

}  // namespace vx::test
