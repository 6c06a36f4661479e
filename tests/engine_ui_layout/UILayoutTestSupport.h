#pragma once
#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/ui/interfaces/IEventGetter.h"
#include "engine/ui/interfaces/IFireTongue.h"
#include "engine/ui/layout/VxUI.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/runtime/NumberText.h"
#include "tests/engine_ui_util/UITestFixture.h"
#include "tests/support/TestShots.h"

// Records the events a layout sends and answers "ui_get:" requests with `answer`.
class LayoutOwner : public vx::IEventGetter {
public:
    void getEvent(const std::string& name, const std::shared_ptr<platform::Object>&, const platform::Dynamic&,
                  const platform::Dynamic&) override {
        events.push_back(name);
    }
    platform::Dynamic getRequest(const std::string& name, const std::shared_ptr<platform::Object>&,
                                 const platform::Dynamic& data, const platform::Dynamic& params) override {
        requests.push_back(name);
        requestData.push_back(data);
        requestParams.push_back(params);
        return answer ? platform::Dynamic(answer) : platform::Dynamic();
    }
    std::vector<std::string> events;
    std::vector<std::string> requests;
    std::vector<platform::Dynamic> requestData, requestParams;
    std::shared_ptr<platform::Object> answer;
};

// A tongue of one locale that answers every flag with the flag itself.
class LocaleTongue : public vx::IFireTongue {
public:
    explicit LocaleTongue(std::string locale) : locale_(std::move(locale)) {}
    std::string get(const std::string& flag, const std::string&, bool) override { return flag; }
    std::string getFont(const std::string& name) override { return name; }
    int getFontSize(const std::string&, int size) override { return size; }
    std::string locale() const override { return locale_; }

private:
    std::string locale_;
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

// Draws sprites on a 640 x 480 GL screen (one hidden window for the run, kept to the end, see
// the leak suppressions) and writes the frame as a PNG into the build tree's screenshots folder.
class LayoutScreenshot {
public:
    LayoutScreenshot() {
        if (!ok()) return;
        SDL_GL_MakeCurrent(gl().window, gl().context);
        renderer_ = std::make_unique<platform::GlRenderer>();
        stage_ = std::make_shared<platform::Stage>(640, 480);
        auto camera = vx::VxCamera::create(0, 0, 640, 480, 1);
        camera->bgColor = 0xFF000000;
        vx::VxG::cameras->reset(camera);
        stage_->addChild(camera->flashSprite);
    }
    ~LayoutScreenshot() {
        if (renderer_) renderer_->destroy();
    }
    bool ok() const { return gl().ok(); }
    std::shared_ptr<platform::BitmapData> take(const std::vector<std::shared_ptr<vx::VxSprite>>& sprites,
                                               const std::string& file) {
        vx::VxG::cameras->lock();
        for (const auto& sprite : sprites) sprite->draw();
        vx::VxG::cameras->render();
        vx::VxG::cameras->unlock();
        renderer_->render(*stage_);
        if (!renderer_->screenshot(vx::test::shotPath(file))) return nullptr;
        return renderer_->capture();
    }
    // The pixel's colour channels within 8 of `rgb`.
    static bool near(const platform::BitmapData& shot, int x, int y, uint32_t rgb) {
        const uint32_t p = shot.getPixel32(x, y);
        for (int shift : {16, 8, 0})
            if (std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 8) return false;
        return true;
    }

private:
    static platform::OffscreenContext& gl() {
        static platform::OffscreenContext context = platform::openOffscreenContext("layout test", 640, 480);
        return context;
    }
    std::unique_ptr<platform::GlRenderer> renderer_;
    std::shared_ptr<platform::Stage> stage_;
};
