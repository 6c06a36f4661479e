/*
 * Gives a node's rectangle as whole numbers and turns its key into frames of the atlas. Both frame
 * getters go through atlasFrame, which locks the weak atlas pointer and asks for the graphic
 * before it looks up the key. After destroy the node has neither rectangle nor atlas, so its
 * geometry reads 0 and the frame getters return null.
 */
#include "engine/atlas/VxNode.h"

#include "engine/atlas/VxAtlas.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {
// The frame of `key` in the atlas's frames, with the atlas graphic cached under its name.
VxFrame::Ptr atlasFrame(const std::shared_ptr<VxAtlas>& atlas, const std::string& key) {
    if (!atlas || !atlas->get_graphic()) return nullptr;
    auto frames = atlas->getAtlasFrames();
    return frames ? frames->getByName(key) : nullptr;
}
}  // namespace

VxNode::VxNode(VxRect::Ptr rect, const std::shared_ptr<VxAtlas>& atlas, bool filled, std::string key, bool rotated)
    : rect(std::move(rect)), key(std::move(key)), filled(filled), atlas(atlas), rotated(rotated) {}

int VxNode::x() const { return rect ? platform::toInt32(rect->x) : 0; }
int VxNode::y() const { return rect ? platform::toInt32(rect->y) : 0; }
int VxNode::width() const { return rect ? platform::toInt32(rect->width) : 0; }
int VxNode::height() const { return rect ? platform::toInt32(rect->height) : 0; }

int VxNode::set_width(int value) {
    // Without a rectangle nothing is stored, though the value is still returned.
    if (rect) rect->width = value;
    return value;
}

int VxNode::set_height(int value) {
    if (rect) rect->height = value;
    return value;
}

std::shared_ptr<VxImageFrame> VxNode::getImageFrame() {
    auto frame = atlasFrame(atlas.lock(), key);
    return frame ? VxImageFrame::fromFrame(frame) : nullptr;
}

std::shared_ptr<VxTileFrames> VxNode::getTileFrames(VxPoint::Ptr tileSize, VxPoint::Ptr tileSpacing,
                                                    VxPoint::Ptr tileBorder) {
    auto frame = atlasFrame(atlas.lock(), key);
    if (!frame) return nullptr;
    auto tiles = VxTileFrames::fromFrame(frame, std::move(tileSize), std::move(tileSpacing));
    // The bordered frames are cast back to tile frames, so the result is null if addBorder yields
    // another kind.
    if (tiles && tileBorder) tiles = std::dynamic_pointer_cast<VxTileFrames>(tiles->addBorder(*tileBorder));
    return tiles;
}

void VxNode::destroy() {
    key.clear();
    left = right = nullptr;
    rect = nullptr;
    atlas.reset();
}

}  // namespace vx
