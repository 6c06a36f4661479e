#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/VxAnimationController.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"

// The part of a sprite the controller sees, recording what it is told.
class FakeSprite : public vx::IVxAnimatedSprite {
public:
    std::shared_ptr<vx::VxFramesCollection> get_frames() const override { return frames; }
    int get_numFrames() const override { return frames ? frames->get_numFrames() : 0; }
    std::shared_ptr<vx::VxFrame> get_frame() const override { return frame; }
    // A null frame falls back to the first one, or to null without frames. The return value is the
    // argument, not the frame stored, and the count rises even when the frame stays the same.
    std::shared_ptr<vx::VxFrame> set_frame(std::shared_ptr<vx::VxFrame> value) override {
        frame = value ? value : (frames ? frames->getByIndex(0) : nullptr);
        ++frameSets;
        return value;
    }
    double get_angle() const override { return angle; }
    double get_bakedRotationAngle() const override { return baked; }
    bool set_dirty(bool value) override { return dirty = value; }

    std::shared_ptr<vx::VxFramesCollection> frames;
    std::shared_ptr<vx::VxFrame> frame;
    double angle = 0;
    double baked = 0;
    bool dirty = false;
    int frameSets = 0;
};

// A sprite whose atlas holds frames with the given names, and its controller with
// recording callbacks.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { vx::VxG::resetForTests(); }
    void TearDown() override {
        // The callbacks capture the fixture, so the controller is destroyed while the fixture
        // still exists, and before the cache lets go of the graphic. A test that never made a
        // sprite has no controller.
        if (controller) controller->destroy();
        vx::BitmapCache::instance().reset();
    }

    void makeSprite(const std::vector<std::string>& names) {
        auto graphic = vx::BitmapCache::instance().create(64, 64, 0xFF000000, true);
        auto atlas = vx::VxFramesCollection::make<vx::VxAtlasFrames>(graphic);
        // The frames are single pixels side by side in the top row, so the position of a name in
        // the list is its frame index. The 64 pixel width holds up to 64 names.
        for (std::size_t i = 0; i < names.size(); ++i)
            atlas->addAtlasFrame(vx::VxRect::get(double(i), 0, 1, 1), vx::VxPoint::get(1, 1), vx::VxPoint::get(0, 0),
                                 names[i]);
        sprite = std::make_shared<FakeSprite>();
        sprite->frames = atlas;
        controller = std::make_shared<vx::VxAnimationController>(sprite);
        controller->callback = [this](const vx::VxAnimationController::Name& name, int number, int index) {
            frameCalls.emplace_back(name.value_or("<none>"), number, index);
        };
        controller->finishCallback = [this](const vx::VxAnimationController::Name& name) {
            finishes.push_back(name.value_or("<none>"));
        };
    }
    // Indices of the frames named, in the sprite's frame list.
    std::vector<int> indicesOf(const std::string& animation) const {
        auto anim = controller->getByName(animation);
        // An unknown animation and one without entries both give an empty list, so use getByName
        // to tell them apart.
        return anim ? *anim->frames : std::vector<int>{};
    }
    std::vector<int> positions() const {
        std::vector<int> out;
        // The middle value is the position inside the animation, not the frame index.
        for (auto& call : frameCalls) out.push_back(std::get<1>(call));
        return out;
    }

    std::shared_ptr<FakeSprite> sprite;
    vx::VxAnimationController::Ptr controller;
    std::vector<std::tuple<std::string, int, int>> frameCalls;
    std::vector<std::string> finishes;
};
