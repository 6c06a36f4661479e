#include "engine/system/SystemClasses.h"

#include <vector>

#include "engine/system/PreloaderGraphics.h"
#include "engine/system/VxPreloader.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

using Args = std::vector<platform::Dynamic>;

platform::Dynamic arg(const Args& args, std::size_t i) { return i < args.size() ? args[i] : platform::Dynamic(); }

// An embedded image made by name: (width, height, transparent = true, fill = 0xFFFFFFFF).
template <class B>
void addBitmapClass(const char* name) {
    platform::Factory::addWithArgs(name, [](const Args& args) -> std::shared_ptr<platform::Object> {
        const platform::Dynamic transparent = arg(args, 2), fill = arg(args, 3);
        return std::make_shared<B>(arg(args, 0).asInt(), arg(args, 1).asInt(),
                                   transparent.isNull() || transparent.asBool(),
                                   fill.isNull() ? 0xFFFFFFFFu : static_cast<uint32_t>(fill.asInt()));
    });
}

// A preloader made by name: (minDisplayTime = 0).
template <class P>
void addPreloaderClass(const char* name) {
    platform::Factory::addWithArgs(name, [](const Args& args) -> std::shared_ptr<platform::Object> {
        return VxBasePreloader::make<P>(arg(args, 0).asFloat());
    });
}

}  // namespace

void registerSystemClasses() {
    if (platform::Factory::has("vx.system._VxPreloader.GraphicLogoCorners")) return;
    platform::Factory::add("vx.system._VxBasePreloader.DefaultPreloader",
                           [] { return std::make_shared<DefaultPreloader>(); });
    addPreloaderClass<VxBasePreloader>("vx.system.VxBasePreloader");
    addPreloaderClass<VxPreloader>("vx.system.VxPreloader");
    addBitmapClass<GraphicLogo>("vx.system.GraphicLogo");
    addBitmapClass<GraphicLogoLight>("vx.system._VxPreloader.GraphicLogoLight");
    addBitmapClass<GraphicLogoCorners>("vx.system._VxPreloader.GraphicLogoCorners");
}

}  // namespace vx
