/*
 * Lets the transition types be made by name from a list of dynamic arguments. A registered
 * function unpacks its arguments, puts defaults in place of missing ones and calls the ordinary
 * constructor. Types built from a single record share one template, while the record, the tile and
 * the screen have argument lists of their own.
 */
#include "engine/addons/TransitionClasses.h"

#include <memory>
#include <vector>

#include "engine/addons/Transition.h"
#include "engine/addons/TransitionFade.h"
#include "engine/addons/TransitionGraphics.h"
#include "engine/addons/TransitionTiles.h"
#include "engine/addons/VxTransitionSprite.h"
#include "engine/addons/VxTransitionableState.h"
#include "engine/input/VxEmbeddedBitmapClass.h"
#include "platform/runtime/Factory.h"

namespace vx {

namespace {

using Args = std::vector<platform::Dynamic>;

// An index past the end reads as a null value, so a short argument list is handled like one with
// nulls in it.
platform::Dynamic arg(const Args& args, std::size_t i) { return i < args.size() ? args[i] : platform::Dynamic(); }

// The record argument; without one (or made without arguments), a default record.
TransitionData::Ptr record(const Args& args) {
    // TransitionFade and TransitionTiles read the record in their constructors, so a null must not
    // reach them.
    auto data = arg(args, 0).objectAs<TransitionData>();
    return data ? data : std::make_shared<TransitionData>();
}

// An object made by name from its record: (data).
template <class T>
void addWithRecord(const char* name) {
    // Sprite types have to go through VxSprite::create, so the branch is chosen at compile time;
    // other types are made directly.
    platform::Factory::addWithArgs(name, [](const Args& args) -> std::shared_ptr<platform::Object> {
        if constexpr (std::is_base_of_v<VxSprite, T>)
            return VxSprite::create<T>(record(args));
        else
            return std::make_shared<T>(record(args));
    });
}

}  // namespace

void registerTransitionClasses() {
    // This name is registered first and stands for the whole set. The constructors of
    // TransitionData and TransitionEffect both call this function, so the check runs for each
    // record and effect made.
    if (platform::Factory::has("vx.addons.transition.TransitionData")) return;
    // (type = "fade", colour = 0xFFFFFFFF, duration = 1); direction, tiles and region take their defaults.
    platform::Factory::addWithArgs("vx.addons.transition.TransitionData",
                                   [](const Args& args) -> std::shared_ptr<platform::Object> {
                                       const auto type = arg(args, 0), color = arg(args, 1), duration = arg(args, 2);
                                       // A null type goes on as an empty optional, which the
                                       // constructor turns into "fade". The cast keeps the bits of
                                       // a signed colour: -1 becomes 0xFFFFFFFF.
                                       return std::make_shared<TransitionData>(
                                           type.isNull() ? std::nullopt : std::optional(type.asString()),
                                           color.isNull() ? 0xFFFFFFFFu : static_cast<uint32_t>(color.asInt()),
                                           duration.isNull() ? 1.0 : duration.asFloat());
                                   });
    addWithRecord<Transition>("vx.addons.transition.Transition");
    addWithRecord<TransitionEffect>("vx.addons.transition.TransitionEffect");
    addWithRecord<TransitionFade>("vx.addons.transition.TransitionFade");
    addWithRecord<TransitionTiles>("vx.addons.transition.TransitionTiles");
    // (x = 0, y = 0, delay = 0, graphic id = none, tile width = 32, tile height = 32, frame rate = 40)
    platform::Factory::addWithArgs("vx.addons.transition.VxTransitionSprite",
                                   [](const Args& args) -> std::shared_ptr<platform::Object> {
                                       // The fallback replaces a null argument but not a zero: a
                                       // tile width given as 0 stays 0.
                                       auto whole = [&args](std::size_t i, int32_t fallback) {
                                           return arg(args, i).isNull() ? fallback : arg(args, i).asInt();
                                       };
                                       std::optional<VxGraphicAsset> graphic;
                                       if (!arg(args, 3).isNull()) graphic = VxGraphicAsset(arg(args, 3).asString());
                                       return VxSprite::create<VxTransitionSprite>(
                                           arg(args, 0).asFloat(), arg(args, 1).asFloat(), arg(args, 2).asFloat(),
                                           graphic, whole(4, 32), whole(5, 32), whole(6, 40));
                                   });
    // (transIn = the default, transOut = the default)
    platform::Factory::addWithArgs("vx.addons.transition.VxTransitionableState",
                                   [](const Args& args) -> std::shared_ptr<platform::Object> {
                                       // A missing record goes on as null, unlike in record(), so
                                       // the screen can choose its own default.
                                       return std::make_shared<VxTransitionableState>(
                                           arg(args, 0).objectAs<TransitionData>(), arg(args, 1).objectAs<TransitionData>());
                                   });
    addEmbeddedBitmapClass<GraphicDiagonalGradient>("vx.addons.transition._TransitionFade.GraphicDiagonalGradient");
}

}  // namespace vx
