#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/VxAssets.h"
#include "engine/atlas/VxNode.h"
#include "engine/math/VxPoint.h"
#include "engine/signal/VxSignalToken.h"
#include "engine/util/IVxDestroyable.h"

namespace platform {
class BitmapData;
}

namespace vx {

class VxAtlasFrames;
class VxGraphic;
class VxState;
class VxTileFrames;

// Packs bitmaps into one growing bitmap at run time: each image is placed into free space of a
// tree of rectangles, the tree and bitmap grow right or down when nothing fits, and every
// placed image is baked at once. The bitmap is cached under the atlas name with one frame per
// key. An image that cannot fit within the maxima (and the renderer's largest texture) is
// refused. Made with VxAtlas::create.
class VxAtlas : public IVxDestroyable, public std::enable_shared_from_this<VxAtlas> {
public:
    using Ptr = std::shared_ptr<VxAtlas>;
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;

    static Ptr create(const std::string& name, bool powerOfTwo = false, int border = 1, bool rotate = false,
                      const VxPoint* minSize = nullptr, const VxPoint* maxSize = nullptr);
    explicit VxAtlas(const std::string& name);

    static const VxPoint defaultMinSize;
    static const VxPoint defaultMaxSize;
    // The renderer's largest texture side (0: unknown, no limit); the packer never grows past it.
    static std::function<int()> maxTextureSize;

    VxNode::Ptr root;
    std::string name;
    std::map<std::string, VxNode::Ptr> nodes;
    int border = 1;
    bool allowRotation = false;

    // Read directly, written through their setters.
    const BitmapPtr& get_bitmapData() const { return bitmapData; }
    bool get_persist() const { return persist; }
    int get_minWidth() const { return minWidth; }
    int get_minHeight() const { return minHeight; }
    int get_maxWidth() const { return maxWidth; }
    int get_maxHeight() const { return maxHeight; }
    bool get_powerOfTwo() const { return powerOfTwo; }

    int get_width() const;
    int get_height() const;
    int set_width(int value);
    int set_height(int value);
    int set_minWidth(int value);
    int set_minHeight(int value);
    int set_maxWidth(int value);
    int set_maxHeight(int value);
    bool set_powerOfTwo(bool value);
    bool set_persist(bool value);
    const BitmapPtr& set_bitmapData(const BitmapPtr& value);
    // Made from the bitmap on first use; null while nothing is placed.
    std::shared_ptr<VxGraphic> get_graphic();

    // Null when the key or bitmap cannot be resolved or the image cannot fit.
    VxNode::Ptr addNode(const VxGraphicSource& source, std::optional<std::string> key = std::nullopt);
    // Stamps the source's tiles with `tileBorder` edge pixels around each and returns frames of
    // exactly the source tiles; a given tileSpacing grows by twice the border, the spacing of
    // the frames.
    std::shared_ptr<VxTileFrames> addNodeWithSpacesAndBorders(const VxGraphicSource& source,
                                                              std::optional<std::string> key, VxPoint::Ptr tileSize,
                                                              VxPoint::Ptr tileSpacing, VxPoint::Ptr tileBorder = nullptr,
                                                              VxRect::Ptr region = nullptr);
    // Null (nothing added) when the lists differ in length.
    VxAtlas* addNodes(const std::vector<BitmapPtr>& bitmaps, const std::vector<std::string>& keys);
    VxAtlas& createQueue();
    VxAtlas& addToQueue(const BitmapPtr& bitmap, const std::string& key);
    VxAtlas& generateFromQueue();

    std::shared_ptr<VxAtlasFrames> getAtlasFrames();
    VxNode::Ptr getNode(const std::string& key) const;
    bool hasNodeWithName(const std::string& key) const { return nodes.contains(key); }
    std::string getLibGdxData() const;

    void destroy() override;
    void clear();
    void onClear(const std::shared_ptr<VxState>& state);

    static int getNextPowerOfTwo(double value);
    void addNodeToAtlasFrames(const VxNode::Ptr& node);

private:
    struct QueueEntry {
        BitmapPtr bmd;
        std::string keyStr;
    };

    void initRoot();
    VxNode::Ptr newNode(double x, double y, double w, double h, bool filled = false, const std::string& key = {},
                        bool rotated = false);
    VxNode::Ptr insertFirstNodeInRoot(const BitmapPtr& data, const std::string& key);
    VxNode::Ptr tryInsert(const BitmapPtr& data, const std::string& key);
    VxNode::Ptr findNodeToInsert(int w, int h) const;
    static bool needToDivideHorizontally(const VxNode& node, int w, int h);
    VxNode::Ptr divideNode(const VxNode::Ptr& node, int w, int h, bool divideHorizontally,
                           const BitmapPtr& data = nullptr, const std::optional<std::string>& key = std::nullopt,
                           bool turned = false);
    void bake(const VxNode& node, const platform::BitmapData& data, bool turned);
    VxNode::Ptr expand(const BitmapPtr& data, const std::string& key);
    void expandRoot(int newWidth, int newHeight, bool divideHorizontally, bool decide = false);
    void wrapRoot();
    void expandBitmapData();
    // The maxima as the growth rules use them, capped by the renderer's texture size.
    int widthLimit() const;
    int heightLimit() const;
    bool fits(int w, int h) const;
    void addFromAtlasObjects(std::vector<QueueEntry> entries);
    // Negative when `a` goes first: largest area first with rotation, else widest, then tallest.
    int64_t bitmapSorter(const QueueEntry& a, const QueueEntry& b) const;
    static void deleteSubtree(const VxNode::Ptr& node);
    static std::shared_ptr<VxTileFrames> borderedTiles(VxNode& node, const VxPoint* tileSize,
                                                       const VxPoint* tileSpacing, const VxPoint::Ptr& tileBorder);

    BitmapPtr bitmapData;
    bool persist = false;
    int minWidth = 128, minHeight = 128;
    int maxWidth = 1024, maxHeight = 1024;
    bool powerOfTwo = false;
    std::shared_ptr<VxGraphic> _graphic;
    std::optional<std::vector<QueueEntry>> _tempStorage;
    VxSignalToken clearListener_;
};

}  // namespace vx
