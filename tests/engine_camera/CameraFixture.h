/*
 * Gives camera tests a newly reset engine, a short way to create cameras at the origin, and a way
 * to inspect what was drawn. Derived fixtures that override SetUp or TearDown need to call these
 * versions too.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "tests/support/TileEngine.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "platform/graphics/Graphics.h"

// A fresh engine in tile mode: a 1280 x 720 game at zoom 1, 120 updates per second,
// the window the game's size.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(1280, 720, 120);
    }
    void TearDown() override {
        vx::BitmapCache::instance().reset();
        vx::VxG::resetForTests();
    }

    static std::shared_ptr<vx::VxCamera> camera(int width = 0, int height = 0, double zoom = 0) {
        return vx::VxCamera::create(0, 0, width, height, zoom);
    }

    // Copies out the recorded commands of type T, in the order they were drawn, and skips the
    // variant's other types.
    template <class T>
    static std::vector<T> commandsOf(const platform::Graphics& g) {
        std::vector<T> out;
        for (const auto& c : g.commands())
            if (auto* t = std::get_if<T>(&c)) out.push_back(*t);
        return out;
    }
};
