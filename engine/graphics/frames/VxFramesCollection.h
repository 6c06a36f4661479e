#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxFrameCollectionType.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxGraphic;

// The frames cut from one graphic, in order, with an index by name. Made through make(),
// which registers the collection with its graphic under its type.
class VxFramesCollection : public IVxDestroyable, public std::enable_shared_from_this<VxFramesCollection> {
public:
    using Ptr = std::shared_ptr<VxFramesCollection>;

    explicit VxFramesCollection(const std::shared_ptr<VxGraphic>& parent,
                                std::optional<VxFrameCollectionType> type = std::nullopt,
                                VxPoint::Ptr border = nullptr);
    ~VxFramesCollection() override = default;

    // Constructs a collection of kind T and registers it with its graphic.
    template <typename T, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto collection = std::make_shared<T>(std::forward<Args>(args)...);
        collection->registerWithParent();
        return collection;
    }

    std::shared_ptr<VxGraphic> parent() const { return parent_.lock(); }
    int get_numFrames() const { return static_cast<int>(frames.size()); }
    bool destroyed() const { return !border; }

    // Takes over the rectangle and puts the two points back; the first frame of a name wins.
    VxFrame::Ptr addAtlasFrame(VxRect::Ptr frame, VxPoint::Ptr sourceSize, VxPoint::Ptr offset,
                               const std::optional<std::string>& name = std::nullopt, int angle = 0, bool flipX = false,
                               bool flipY = false);
    VxFrame::Ptr addSpriteSheetFrame(VxRect::Ptr region);
    VxFrame::Ptr addEmptyFrame(const VxRect& size);
    // Clamps the rectangle in place to the graphic's bounds; the name plays no part.
    VxRect& checkFrame(VxRect& frame, const std::optional<std::string>& name = std::nullopt) const;
    // Frames one collection holds, far above any atlas or tile sheet in use.
    static constexpr std::size_t kMaxFrames = 65536;
    // Adds the frame (the first of a name wins). Past kMaxFrames it throws std::runtime_error,
    // as a reader does on bad input, naming the graphic and the limit; the frames added stay.
    VxFrame::Ptr pushFrame(const VxFrame::Ptr& frame);

    VxFrame::Ptr getByName(const std::string& name) const;
    VxFrame::Ptr getByIndex(int index) const;
    int getIndexByName(const std::optional<std::string>& name) const;
    int getFrameIndex(const VxFrame::Ptr& frame) const;

    virtual Ptr addBorder(VxPoint& border);
    void destroy() override;
    std::string toString() const;

    std::vector<VxFrame::Ptr> frames;
    std::unordered_map<std::string, VxFrame::Ptr> framesHash;
    std::optional<VxFrameCollectionType> type;
    VxPoint::Ptr border;

protected:
    void registerWithParent();
    // Collections holding frames that belong to another collection leave them alive on destroy.
    bool ownsFrames_ = true;

private:
    std::weak_ptr<VxGraphic> parent_;
};

}  // namespace vx
