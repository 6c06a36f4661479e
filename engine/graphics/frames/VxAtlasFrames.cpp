/*
 * Finds, creates and re-borders the atlas collections registered on a graphic. Readers call begin
 * first: a null collection in its result tells them to return the cached field, which is itself
 * null when there is no graphic or no description. Otherwise they fill the new collection from the
 * text.
 */
#include "engine/graphics/frames/VxAtlasFrames.h"

#include <cmath>

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "platform/assets/Assets.h"

namespace vx {

VxAtlasFrames::Ptr VxAtlasFrames::findFrame(const std::shared_ptr<VxGraphic>& graphic, VxPoint* border) {
    if (!graphic) return nullptr;
    auto zero = border ? nullptr : VxPoint::weak(0, 0);
    VxPoint& wanted = border ? *border : *zero;
    Ptr found;
    for (auto& collection : graphic->getFramesCollections(VxFrameCollectionType::ATLAS)) {
        auto atlas = std::dynamic_pointer_cast<VxAtlasFrames>(collection);
        if (!atlas || atlas->destroyed()) continue;
        // The loop is left with break, not return, so that the wanted point still reaches putWeak
        // below.
        if (std::abs(atlas->border->x() - wanted.x()) <= 1e-7 && std::abs(atlas->border->y() - wanted.y()) <= 1e-7) {
            found = atlas;
            break;
        }
    }
    wanted.putWeak();
    return found;
}

VxAtlasFrames::Start VxAtlasFrames::begin(const VxGraphicAsset& source, const std::optional<std::string>& description) {
    Start start;
    auto graphic = BitmapCache::instance().add(source, false);
    if (!graphic) return start;
    // This comes before the description test, so a registered atlas is returned even when no
    // description is given.
    if ((start.cached = findFrame(graphic))) return start;
    if (!description) return start;
    start.collection = make<VxAtlasFrames>(graphic);
    if (platform::Assets::exists(*description))
        start.text = platform::Assets::getText(*description, kMaxDescriptionBytes).value_or("");
    else
        start.text = *description;
    return start;
}

VxFramesCollection::Ptr VxAtlasFrames::addBorder(VxPoint& border) {
    if (destroyed()) return nullptr;
    // The sum is the total border that identifies the collection, while the frames are cut by the
    // added part alone: adding 1 to an atlas with border 2 looks up 3.
    auto sum = VxPoint::get(this->border->x() + border.x(), this->border->y() + border.y());
    if (auto found = findFrame(parent(), sum.get())) {
        sum->put();
        border.putWeak();
        return found;
    }
    auto collection = make<VxAtlasFrames>(parent(), sum);
    for (auto& frame : frames) collection->pushFrame(frame->setBorderTo(border));
    border.putWeak();
    return collection;
}

}  // namespace vx
