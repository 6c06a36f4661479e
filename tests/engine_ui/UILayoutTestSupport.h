#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/VxUI.h"
#include "engine/ui/interfaces/IEventGetter.h"
#include "platform/runtime/NumberText.h"
#include "tests/engine_ui/UITestFixture.h"

// Records the events a layout sends and answers "ui_get:" requests with `answer`.
class LayoutOwner : public vx::IEventGetter {
public:
    void getEvent(const std::string& name, const std::shared_ptr<platform::Object>&, const platform::Dynamic&,
                  const platform::Dynamic&) override {
        events.push_back(name);
    }
    platform::Dynamic getRequest(const std::string& name, const std::shared_ptr<platform::Object>&,
                                 const platform::Dynamic&, const platform::Dynamic&) override {
        requests.push_back(name);
        return answer ? platform::Dynamic(answer) : platform::Dynamic();
    }
    std::vector<std::string> events;
    std::vector<std::string> requests;
    std::shared_ptr<platform::Object> answer;
};

// A 640 x 480 engine with an asset tree of the test's own and a layout owner.
class UILayoutTest : public UITest {
protected:
    // A root layout built from the XML text.
    std::shared_ptr<vx::VxUI> layout(const std::string& xml) {
        return vx::VxSprite::create<vx::VxUI>(node(xml), owner);
    }
    // The widget's rectangle as "x,y,w,h".
    static std::string rect(const vx::VxUI::Widget& w) {
        if (!w) return "(none)";
        auto n = [](double v) { return platform::numberText(v); };
        return n(w->x) + "," + n(w->y) + "," + n(w->get_width()) + "," + n(w->get_height());
    }

    std::shared_ptr<LayoutOwner> owner = std::make_shared<LayoutOwner>();
};

// An empty layout without a document on a 1280 x 720 game.
class UIWideLayoutTest : public UILayoutTest {
protected:
    void SetUp() override {
        UILayoutTest::SetUp();
        vx::VxG::width = 1280;
        vx::VxG::height = 720;
        ui = vx::VxSprite::create<vx::VxUI>();
    }
    std::shared_ptr<vx::VxUI> ui;
};
