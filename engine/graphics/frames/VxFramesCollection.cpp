/*
 * Keeps the frames cut from one graphic in an ordered list with an index by name, and clamps cut
 * rectangles to the bitmap before they become frames. Atlas and sheet frames are built, given
 * their rectangle and sizes, then passed to pushFrame, which applies the name rule and the frame
 * limit and caches the matrices. Empty frames go straight into the list. The graphic is held
 * weakly, so the collection does not keep it alive.
 */
#include "engine/graphics/frames/VxFramesCollection.h"

#include <algorithm>
#include <stdexcept>

#include "engine/graphics/VxGraphic.h"
#include "engine/util/LabelValuePair.h"
#include "engine/util/VxDestroyUtil.h"
#include "engine/util/VxStringUtil.h"
#include "platform/assets/Assets.h"

namespace vx {

VxFramesCollection::VxFramesCollection(const std::shared_ptr<VxGraphic>& parent,
                                       std::optional<VxFrameCollectionType> type, VxPoint::Ptr border)
    : type(std::move(type)), border(border ? std::move(border) : VxPoint::get(0, 0)), parent_(parent) {}

void VxFramesCollection::registerWithParent() {
    // shared_from_this needs an owning shared_ptr, which does not exist yet inside the
    // constructor. That is why make() registers as a second step, after make_shared.
    if (auto graphic = parent()) graphic->addFrameCollection(shared_from_this());
}

VxRect& VxFramesCollection::checkFrame(VxRect& frame, const std::optional<std::string>& /*name*/) const {
    auto graphic = parent();
    double w = graphic ? graphic->width : 0, h = graphic ? graphic->height : 0;
    // All four edges are computed before the rectangle is written. In a graphic 100 wide, x 90
    // with width 20 becomes x 90 with width 10, and x 120 collapses to x 100 with width 0. With
    // the graphic gone, both bounds are 0 and so is the result.
    double left = std::clamp(frame.x, 0.0, w), top = std::clamp(frame.y, 0.0, h);
    double right = std::clamp(frame.right(), 0.0, w), bottom = std::clamp(frame.bottom(), 0.0, h);
    frame.x = left;
    frame.y = top;
    frame.width = right - left;
    frame.height = bottom - top;
    return frame;
}

VxFrame::Ptr VxFramesCollection::pushFrame(const VxFrame::Ptr& frame) {
    // A taken name returns the earlier frame and drops the new one, so callers must go on with the
    // returned frame. The test precedes the limit, so a known name still resolves in a full
    // collection.
    if (frame->name) {
        auto it = framesHash.find(*frame->name);
        if (it != framesHash.end()) return it->second;
    }
    if (frames.size() >= kMaxFrames) {
        auto graphic = parent();
        const std::string name =
            graphic && graphic->key ? "\"" + platform::Assets::sourceName(*graphic->key) + "\"" : "a graphic";
        throw std::runtime_error("the frames of " + name + " are refused past the limit of " +
                                 std::to_string(kMaxFrames));
    }
    frames.push_back(frame);
    // The matrices are cached from the frame as it stands, so its rectangle, sizes and offset must
    // be set before it is pushed.
    frame->cacheFrameMatrix();
    if (frame->name) framesHash[*frame->name] = frame;
    return frame;
}

VxFrame::Ptr VxFramesCollection::addAtlasFrame(VxRect::Ptr rect, VxPoint::Ptr sourceSize, VxPoint::Ptr offset,
                                               const std::optional<std::string>& name, int angle, bool flipX,
                                               bool flipY) {
    if (name) {
        auto it = framesHash.find(*name);
        if (it != framesHash.end()) return it->second;
    }
    auto frame = std::make_shared<VxFrame>(parent(), angle, flipX, flipY);
    frame->name = name;
    frame->sourceSize->set(sourceSize->x(), sourceSize->y());
    frame->offset->set(offset->x(), offset->y());
    // Clamping comes before set_frame, which also keeps the texture coordinates. The source size
    // stays as given, since it describes the untrimmed image.
    checkFrame(*rect, name);
    frame->set_frame(rect);
    VxDestroyUtil::put(sourceSize);
    VxDestroyUtil::put(offset);
    return pushFrame(frame);
}

VxFrame::Ptr VxFramesCollection::addSpriteSheetFrame(VxRect::Ptr region) {
    auto frame = std::make_shared<VxFrame>(parent());
    checkFrame(*region);
    frame->set_frame(region);
    // Taken after the clamp: a region 32 wide at x 80 of a graphic 100 wide gives a source size 20
    // wide.
    frame->sourceSize->set(region->width, region->height);
    frame->offset->set(0, 0);
    return pushFrame(frame);
}

VxFrame::Ptr VxFramesCollection::addEmptyFrame(const VxRect& size) {
    auto frame = std::make_shared<VxFrame>(parent());
    // The requested size lives only in sourceSize, as the rectangle is all zero.
    frame->type = VxFrame::EMPTY;
    frame->set_frame(VxRect::get(0, 0, 0, 0));
    frame->sourceSize->set(size.width, size.height);
    frames.push_back(frame);
    return frame;
}

VxFrame::Ptr VxFramesCollection::getByName(const std::string& name) const {
    auto it = framesHash.find(name);
    return it == framesHash.end() ? nullptr : it->second;
}

VxFrame::Ptr VxFramesCollection::getByIndex(int index) const {
    return index >= 0 && index < get_numFrames() ? frames[index] : nullptr;
}

int VxFramesCollection::getIndexByName(const std::optional<std::string>& name) const {
    // Searches the list, not the index, so a nullopt name finds the first unnamed frame.
    for (int i = 0; i < get_numFrames(); ++i)
        if (frames[i] && frames[i]->name == name) return i;
    return -1;
}

int VxFramesCollection::getFrameIndex(const VxFrame::Ptr& frame) const {
    auto it = std::find(frames.begin(), frames.end(), frame);
    return it == frames.end() ? -1 : static_cast<int>(it - frames.begin());
}

VxFramesCollection::Ptr VxFramesCollection::addBorder(VxPoint&) {
    throw std::logic_error("To be overriden in subclasses");
}

void VxFramesCollection::destroy() {
    // Borrowed frames are only released by the clear below, because another collection still uses
    // them.
    if (ownsFrames_) VxDestroyUtil::destroyArray(frames);
    frames.clear();
    border = VxDestroyUtil::put(border);
    framesHash.clear();
    parent_.reset();
    type = std::nullopt;
}

std::string VxFramesCollection::toString() const {
    std::string list = "[";
    for (std::size_t i = 0; i < frames.size(); ++i)
        list += (i ? "," : "") + (frames[i] ? frames[i]->toString() : "null");
    list += "]";
    // Indexed by the enum's value, so the order must follow Kind.
    static const char* kinds[] = {"IMAGE", "TILES", "ATLAS", "FONT", "USER", "FILTER"};
    platform::Dynamic kind = nullptr;
    if (type) {
        std::string text = kinds[type->kind];
        if (type->kind == VxFrameCollectionType::USER) text += "(" + type->data + ")";  // a user kind shows its data
        kind = text;
    }
    return VxStringUtil::getDebugString({LabelValuePair::weak("frames", list), LabelValuePair::weak("type", kind)});
}

}  // namespace vx
