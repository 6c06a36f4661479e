#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/graphics/frames/VxFramesCollection.h"
#include "platform/runtime/Dynamic.h"

namespace vx {

// The frames of a texture-atlas description. Every reader first returns the atlas
// collection already registered on the graphic (zero border), whatever its description.
class VxAtlasFrames : public VxFramesCollection {
public:
    using Ptr = std::shared_ptr<VxAtlasFrames>;

    explicit VxAtlasFrames(const std::shared_ptr<VxGraphic>& parent, VxPoint::Ptr border = nullptr)
        : VxFramesCollection(parent, VxFrameCollectionType::ATLAS, std::move(border)) {}

    // The first live atlas collection of the graphic whose border matches within 1e-7.
    static Ptr findFrame(const std::shared_ptr<VxGraphic>& graphic, VxPoint* border = nullptr);

    // Bytes of a description file; a larger one is refused with a trace line naming it and
    // the limit, and reads as no frames.
    static constexpr std::uint64_t kMaxDescriptionBytes = 16u << 20;

    // Each reader takes a graphic source and a description: an asset id or the text itself.
    static Ptr fromSparrow(const VxGraphicAsset& source, const std::optional<std::string>& description);
    static Ptr fromSpriteSheetPacker(const VxGraphicAsset& source, const std::optional<std::string>& description);
    static Ptr fromTexturePackerJson(const VxGraphicAsset& source, const std::optional<std::string>& description);
    // The same with an already parsed JSON value.
    static Ptr fromTexturePackerJsonValue(const VxGraphicAsset& source, const platform::Dynamic& data);
    static void texturePackerHelper(const std::optional<std::string>& name, const platform::Dynamic& entry,
                                    VxAtlasFrames& collection);
    static Ptr fromTexturePackerXml(const VxGraphicAsset& source, const std::optional<std::string>& description);
    static Ptr fromLibGdx(const VxGraphicAsset& source, const std::optional<std::string>& description);
    struct Dimensions {
        int x = 0;
        int y = 0;
    };
    static Dimensions getDimensions(const std::string& line);

    VxFramesCollection::Ptr addBorder(VxPoint& border) override;

private:
    // The steps every reader begins with: the graphic, its registered collection, or a new
    // collection and the description text to read into it.
    struct Start {
        Ptr cached;
        Ptr collection;
        std::string text;
    };
    static Start begin(const VxGraphicAsset& source, const std::optional<std::string>& description);
};

}  // namespace vx
