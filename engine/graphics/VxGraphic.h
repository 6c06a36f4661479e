#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/VxBitmapClass.h"
#include "engine/graphics/frames/VxFrameCollectionType.h"
#include "engine/util/IVxDestroyable.h"

namespace platform {
class BitmapData;
}

namespace vx {

class VxAtlasFrames;
class VxFrame;
class VxFramesCollection;
class VxGraphicsShader;
class VxImageFrame;
class VxPoint;

// One cached bitmap: its cache key, use count, persistence, where it came from (to reload
// it) and the frame collections cut from it. Made only through the static constructors.
class VxGraphic : public IVxDestroyable, public std::enable_shared_from_this<VxGraphic> {
public:
    using Ptr = std::shared_ptr<VxGraphic>;
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;
    using Collections = std::vector<std::shared_ptr<VxFramesCollection>>;

    static bool defaultPersist;

    VxGraphic(std::optional<std::string> key, BitmapPtr bitmap, std::optional<bool> persist = std::nullopt);
    ~VxGraphic() override = default;

    static Ptr createGraphic(BitmapPtr bitmap, const std::optional<std::string>& key, bool unique = false,
                             bool cache = true);
    static Ptr fromAssetKey(const std::string& source, bool unique = false,
                            const std::optional<std::string>& key = std::nullopt, bool cache = true);
    static Ptr fromBitmapData(BitmapPtr source, bool unique = false,
                              const std::optional<std::string>& key = std::nullopt, bool cache = true);
    static Ptr fromClass(const std::shared_ptr<const VxBitmapClass>& source, bool unique = false,
                         const std::optional<std::string>& key = std::nullopt, bool cache = true);
    static Ptr fromGraphic(const Ptr& source, bool unique = false,
                           const std::optional<std::string>& key = std::nullopt);
    static Ptr fromRectangle(int width, int height, uint32_t color, bool unique = false,
                             const std::optional<std::string>& key = std::nullopt);
    static Ptr fromFrames(const std::shared_ptr<VxFramesCollection>& source, bool unique = false,
                          const std::optional<std::string>& key = std::nullopt);
    // A graphic of one frame painted at its source size, cached under "<parent key>:<frame name>".
    static Ptr fromFrame(const std::shared_ptr<VxFrame>& source, bool unique = false,
                         const std::optional<std::string>& key = std::nullopt, bool cache = true);
    static BitmapPtr getBitmap(const BitmapPtr& bitmap, bool unique = false);

    const BitmapPtr& bitmap() const { return bitmap_; }
    // A null bitmap is ignored; otherwise it is stored with its size.
    const BitmapPtr& set_bitmap(const BitmapPtr& value);

    int get_useCount() const { return _useCount; }
    int set_useCount(int value);
    // One user fewer, left for the cache's next clearing to evict: for users going away
    // without being destroyed (a sprite never added, or removed and dropped).
    void dropUse() { --_useCount; }
    bool get_destroyOnNoUse() const { return _destroyOnNoUse; }
    bool set_destroyOnNoUse(bool value);
    bool get_canBeDumped() const { return assetsClass || assetsKey; }
    // The whole-image frame collection, made on first read.
    std::shared_ptr<VxImageFrame> get_imageFrame();
    // The atlas collection registered here with a zero border, or null.
    std::shared_ptr<VxAtlasFrames> get_atlasFrames();

    BitmapPtr getBitmapFromSystem() const;
    void dump() {}
    void undump();
    void onContext();
    void onAssetsReload();
    // Disposes the bitmap and drops the collection registry; the collections stay alive.
    void destroy() override;
    bool destroyed() const { return !frameCollections; }

    // Registry of the collections cut from this graphic. A destroyed graphic registers
    // nothing and lists nothing.
    void addFrameCollection(const std::shared_ptr<VxFramesCollection>& collection);
    Collections& getFramesCollections(const VxFrameCollectionType& type);
    // A new empty frame of this graphic (not in any collection); a weak size goes back to its pool.
    std::shared_ptr<VxFrame> getEmptyFrame(VxPoint& size);

    std::optional<std::string> key;
    int width = 0;
    int height = 0;
    std::optional<std::string> assetsKey;
    std::shared_ptr<const VxBitmapClass> assetsClass;
    bool persist = false;
    bool isDumped = false;
    std::vector<VxFrameCollectionType> frameCollectionTypes;
    bool unique = false;
    // The default quad-batch shader of this graphic; null once destroyed.
    std::shared_ptr<VxGraphicsShader> shader;

private:
    BitmapPtr bitmap_;
    std::unique_ptr<std::map<VxFrameCollectionType, Collections>> frameCollections;
    Collections noCollections_;
    std::shared_ptr<VxImageFrame> _imageFrame;
    int _useCount = 0;
    bool _destroyOnNoUse = true;
};

}  // namespace vx
