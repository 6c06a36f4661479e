#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/camera/VxDrawItems.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/ui/bars/VxBar.h"
#include "platform/runtime/Properties.h"
#include "tests/support/TileEngine.h"

// A fresh tile-mode engine (640 x 480, one default camera) for bars.
class BarTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(640, 480, 60);
        vx::VxG::cameras->reset();
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
    }

    template <class... Args>
    static std::shared_ptr<vx::VxBar> bar(Args&&... args) {
        return vx::VxSprite::create<vx::VxBar>(std::forward<Args>(args)...);
    }

    // Graphics of the items the default camera queued in one draw of `sprite`.
    static std::vector<std::shared_ptr<vx::VxGraphic>> drawnGraphics(vx::VxSprite& sprite) {
        auto& cam = *vx::VxG::camera;
        cam.clearDrawStack();
        sprite.draw();
        std::vector<std::shared_ptr<vx::VxGraphic>> out;
        for (auto* item = cam.headOfDrawStack(); item; item = item->next) out.push_back(item->graphics);
        return out;
    }
};

// An object with a by-name "health" field, as the song screen offers its bars.
class BarOwner : public platform::Object {
public:
    BarOwner() {
        if (!platform::Properties::isRegistered("BarOwner")) {
            platform::Properties::registerClass("BarOwner");
            platform::Properties::addField("BarOwner", "health", &BarOwner::health);
        }
    }
    std::string className() const override { return "BarOwner"; }
    double health = 1;
};
