#pragma once
#include <gtest/gtest.h>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "platform/assets/Assets.h"

// A fresh engine and an empty bitmap cache for every test.
class CacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        platform::Assets::reset();
    }
    void TearDown() override {
        cache().reset();
        platform::Assets::reset();
    }
    static vx::BitmapCache& cache() { return vx::BitmapCache::instance(); }
};
