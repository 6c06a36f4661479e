// Layout documents: the input is built as a screen's root layout, over an asset tree that
// holds the UI's default images (from the built pack, when there is one) and a few
// documents to include and inject, one of them injecting itself.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/ui/interfaces/IEventGetter.h"
#include "engine/ui/layout/VxUI.h"
#include "platform/assets/Assets.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The screen side of a layout: takes every event, builds nothing of its own.
class Owner : public vx::IEventGetter {
public:
    void getEvent(const std::string&, const std::shared_ptr<platform::Object>&, const platform::Dynamic&,
                  const platform::Dynamic&) override {}
    platform::Dynamic getRequest(const std::string&, const std::shared_ptr<platform::Object>&,
                                 const platform::Dynamic&, const platform::Dynamic&) override {
        return {};
    }
};

void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void makeAssetTree() {
    const auto root = std::filesystem::temp_directory_path() / ("vexo-fuzz-layout-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    const char* pack = std::getenv("VEXO_ASSETS");
    const std::filesystem::path vx = std::filesystem::path(pack ? pack : "build/test/bin") / "vx";
    std::error_code ignored;
    std::filesystem::copy(vx, root / "vx", std::filesystem::copy_options::recursive, ignored);
    write(root / "assets/xml/self.xml", R"(<data><sprite id="s" width="4" height="4"/><inject id="self"/></data>)");
    write(root / "assets/xml/lib.xml", R"(<data><definition id="wide" width="300" height="7"/>
        <default id="button" width="90"/><point_size x="2" y="2"/></data>)");
    write(root / "assets/xml/part.xml", R"(<data><box id="b" width="20" height="20"/><inject id="lib"/></data>)");
    platform::Assets::setBaseFolder(root);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::tileEngine();
    makeAssetTree();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    auto owner = std::make_shared<Owner>();
    std::shared_ptr<vx::VxUI> ui;
    try {
        const auto document = platform::XmlNode::parse(fuzz::text(data, size)).firstElement();
        ui = vx::VxSprite::create<vx::VxUI>(platform::XmlNode(), owner);
        ui->load(document);
    } catch (const std::runtime_error&) {
        // Malformed XML and the layout's documented errors (bad colours, bad node kinds).
    }
    if (ui) {
        ui->update(0.1);
        ui->cleanup();
        ui->destroy();
    }
    vx::BitmapCache::instance().reset();
    return 0;
}
