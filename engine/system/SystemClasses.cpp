/*
 * Puts the preloaders and their images under class names in the platform's factory, so that a
 * string is enough to create one. DefaultPreloader is registered with a maker that takes no
 * arguments; the two timed preloaders read their minimum display time from an argument list.
 */
#include "engine/system/SystemClasses.h"

#include <vector>

#include "engine/input/VxEmbeddedBitmapClass.h"
#include "engine/system/PreloaderGraphics.h"
#include "engine/system/VxPreloader.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

using Args = std::vector<platform::Dynamic>;

// Reading past the end of the list gives an empty value.
platform::Dynamic arg(const Args& args, std::size_t i) { return i < args.size() ? args[i] : platform::Dynamic(); }

// A preloader made by name: (minDisplayTime = 0).
template <class P>
void addPreloaderClass(const char* name) {
    platform::Factory::addWithArgs(name, [](const Args& args) -> std::shared_ptr<platform::Object> {
        // make() also runs begin(), which a bare constructor call would leave out.
        return VxBasePreloader::make<P>(arg(args, 0).asFloat());
    });
}

}  // namespace

void registerSystemClasses() {
    // This name is registered last, so finding it means the whole list is in.
    if (platform::Factory::has("vx.system._VxPreloader.GraphicLogoCorners")) return;
    platform::Factory::add("vx.system._VxBasePreloader.DefaultPreloader",
                           [] { return std::make_shared<DefaultPreloader>(); });
    addPreloaderClass<VxBasePreloader>("vx.system.VxBasePreloader");
    addPreloaderClass<VxPreloader>("vx.system.VxPreloader");
    addEmbeddedBitmapClass<GraphicLogo>("vx.system.GraphicLogo");
    addEmbeddedBitmapClass<GraphicLogoLight>("vx.system._VxPreloader.GraphicLogoLight");
    addEmbeddedBitmapClass<GraphicLogoCorners>("vx.system._VxPreloader.GraphicLogoCorners");
}

}  // namespace vx
