#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/VxObject.h"
#include "engine/core/VxG.h"
#include "engine/tween/VxTweenManager.h"
#include "platform/runtime/Properties.h"

namespace vxtest {

// A plain object with a few numeric fields and a nested point, reachable by name.
class Point2 : public platform::Object {
public:
    std::string className() const override { return "TweenPoint2"; }
    double x = 0;
    double y = 0;
};

// A sprite-like object: position, alpha, colour, a nested scale point and a text field.
class Target : public vx::VxObject {
public:
    Target() {
        static const bool registered = [] {
            platform::Properties::registerClass("TweenPoint2");
            platform::Properties::addField("TweenPoint2", "x", &Point2::x);
            platform::Properties::addField("TweenPoint2", "y", &Point2::y);
            platform::Properties::registerClass("TweenTarget");
            platform::Properties::add(
                "TweenTarget", "x", [](platform::Object& o) { return platform::Dynamic(static_cast<Target&>(o).x); },
                [](platform::Object& o, const platform::Dynamic& v) { static_cast<Target&>(o).set_x(v.asFloat()); });
            platform::Properties::addField("TweenTarget", "alpha", &Target::alpha);
            platform::Properties::addField("TweenTarget", "color", &Target::color);
            platform::Properties::addField("TweenTarget", "label", &Target::label);
            platform::Properties::add("TweenTarget", "scale", [](platform::Object& o) {
                return platform::Dynamic(static_cast<Target&>(o).scale);
            });
            platform::Properties::add("TweenTarget", "nothing", [](platform::Object&) { return platform::Dynamic(); });
            return true;
        }();
        (void)registered;
    }
    std::string className() const override { return "TweenTarget"; }

    double alpha = 1;
    int32_t color = 0;
    std::string label = "text";
    std::shared_ptr<Point2> scale = std::make_shared<Point2>();
};

// A clean engine with a fresh global tween manager.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        manager = std::make_shared<vx::VxTweenManager>();
        vx::VxTween::globalManager = manager;
    }
    void TearDown() override {
        manager->clear();
        manager->destroy();
        vx::VxTween::globalManager = nullptr;
    }

    // Steps the manager `count` times by `elapsed`.
    void step(double elapsed, int count = 1) {
        for (int i = 0; i < count; ++i) manager->update(elapsed);
    }
    bool listed(const std::shared_ptr<vx::VxTween>& tween) const {
        for (auto& t : manager->_tweens)
            if (t == tween) return true;
        return false;
    }
    // Options that log the callbacks under `name`.
    vx::TweenOptions logging(const std::string& name, int32_t type = vx::VxTweenType::ONESHOT) {
        vx::TweenOptions o;
        o.type = type;
        o.onStart = [this, name](vx::VxTween&) { log.push_back(name + ".start"); };
        o.onUpdate = [this, name](vx::VxTween&) { log.push_back(name + ".update"); };
        o.onComplete = [this, name](vx::VxTween&) { log.push_back(name + ".complete"); };
        return o;
    }

    std::shared_ptr<vx::VxTweenManager> manager;
    std::vector<std::string> log;
};

// A values record from pairs.
inline platform::Dynamic values(std::initializer_list<std::pair<const char*, platform::Dynamic>> pairs) {
    auto record = platform::Dynamic::record();
    for (auto& [key, value] : pairs) record.set(key, value);
    return record;
}

// The message of the runtime error `call` throws; empty when it throws none.
inline std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace vxtest
