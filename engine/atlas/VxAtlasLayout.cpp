// The packing tree: free-space search, node division and growth of the root.
#include <algorithm>
#include <numbers>
#include <vector>

#include "engine/atlas/VxAtlas.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/geom/Matrix.h"

namespace vx {

// shared_from_this requires the atlas to be owned by a shared_ptr already, so nodes cannot be made
// in its constructor. Nodes hold the atlas weakly and do not keep it alive.
VxNode::Ptr VxAtlas::newNode(double x, double y, double w, double h, bool filled, const std::string& key,
                             bool rotated) {
    return std::make_shared<VxNode>(VxRect::get(x, y, w, h), shared_from_this(), filled, key, rotated);
}

void VxAtlas::initRoot() {
    int w = minWidth, h = minHeight;
    if (powerOfTwo) {
        w = getNextPowerOfTwo(w);
        h = getNextPowerOfTwo(h);
    }
    root = newNode(0, 0, w, h);
}

// Cuts across the side with more room left, which keeps the wider leftover strip whole. A 101x41
// cell in a 128x128 node leaves 27 across and 87 down, so the result is false and the node is cut
// into rows.
bool VxAtlas::needToDivideHorizontally(const VxNode& node, int w, int h) {
    return node.width() - w > node.height() - h;
}

// The smaller positive value of the two limits holds: a maximum of 1024 with a texture side of 512
// gives 512. A result of zero or less means unlimited to fits.
int VxAtlas::widthLimit() const {
    const int texture = maxTextureSize ? maxTextureSize() : 0;
    if (texture <= 0) return maxWidth;
    return maxWidth > 0 ? std::min(maxWidth, texture) : texture;
}

int VxAtlas::heightLimit() const {
    const int texture = maxTextureSize ? maxTextureSize() : 0;
    if (texture <= 0) return maxHeight;
    return maxHeight > 0 ? std::min(maxHeight, texture) : texture;
}

bool VxAtlas::fits(int w, int h) const {
    const int mw = widthLimit(), mh = heightLimit();
    return !((mw > 0 && w > mw) || (mh > 0 && h > mh));
}

// Handles only the first image, resizing the undivided root in place to the larger of image plus
// border and minimum on each side. A divided root is refused, because its children would no longer
// match its size.
VxNode::Ptr VxAtlas::insertFirstNodeInRoot(const BitmapPtr& data, const std::string& key) {
    if (root->left) return nullptr;
    const int iw = data->width() + border, ih = data->height() + border;
    int rw = powerOfTwo ? getNextPowerOfTwo(iw) : iw;
    int rh = powerOfTwo ? getNextPowerOfTwo(ih) : ih;
    rw = std::max(rw, minWidth);
    rh = std::max(rh, minHeight);
    // The minimum may itself not be a power of two, so the larger value is rounded again.
    if (powerOfTwo) {
        rw = getNextPowerOfTwo(rw);
        rh = getNextPowerOfTwo(rh);
    }
    if (!fits(rw, rh)) return nullptr;
    root->rect->width = rw;
    root->rect->height = rh;
    return divideNode(root, iw, ih, needToDivideHorizontally(*root, iw, ih), data, key);
}

VxNode::Ptr VxAtlas::tryInsert(const BitmapPtr& data, const std::string& key) {
    int iw = data->width() + border, ih = data->height() + border;
    auto node = findNodeToInsert(iw, ih);
    bool turned = false;
    if (allowRotation) {
        auto turnedNode = findNodeToInsert(ih, iw);
        auto area = [](const VxNode& n) { return int64_t(n.width()) * n.height(); };
        // A turned placement wins only with a strictly smaller free leaf, so a tie keeps the image
        // upright.
        if (turnedNode && (!node || area(*turnedNode) < area(*node))) {
            node = turnedNode;
            std::swap(iw, ih);
            turned = true;
        }
    }
    if (!node) return nullptr;
    return divideNode(node, iw, ih, needToDivideHorizontally(*node, iw, ih), data, key, turned);
}

// Best fit: finds the smallest free leaf that holds w x h, keeping the first one found among
// equals. Subtrees too small are skipped, since children lie within their parent's rectangle. The
// bounded start value is one above the maximum area, so that a leaf of exactly that area still
// passes the strict comparison.
VxNode::Ptr VxAtlas::findNodeToInsert(int w, int h) const {
    VxNode::Ptr best;
    // Without positive maxima the search starts unbounded.
    int64_t bestArea = maxWidth > 0 && maxHeight > 0 ? int64_t(maxWidth) * maxHeight + 1 : INT64_MAX;
    std::vector<VxNode::Ptr> stack;
    VxNode::Ptr current = root;
    while (current) {
        const int64_t area = int64_t(current->width()) * current->height();
        if (current->isEmpty() && current->width() >= w && current->height() >= h && area < bestArea) {
            best = current;
            bestArea = area;
        }
        const bool canLeft = current->left && current->left->canPlace(w, h);
        const bool canRight = current->right && current->right->canPlace(w, h);
        if (canLeft && canRight) {
            stack.push_back(current->right);
            current = current->left;
        } else if (canLeft) {
            current = current->left;
        } else if (canRight) {
            current = current->right;
        } else if (!stack.empty()) {
            current = stack.back();
            stack.pop_back();
        } else {
            current = nullptr;
        }
    }
    return best;
}

// Cuts a strip off the node, then cuts the cell off the strip; the node must be at least w x h.
// For a 101x41 cell in 128x128 cut into rows, the strip is 128x41, the rest 128x87 and the strip's
// leftover 27x41. Empty leftovers stay null. Without a key only the rectangles are made, as
// expandRoot needs.
VxNode::Ptr VxAtlas::divideNode(const VxNode::Ptr& node, int w, int h, bool divideHorizontally,
                                const BitmapPtr& data, const std::optional<std::string>& key, bool turned) {
    if (!node) return nullptr;
    const bool filled = key.has_value();
    VxNode::Ptr first, second, grandchild, secondGrandchild;
    if (divideHorizontally) {
        first = newNode(node->x(), node->y(), w, node->height());
        if (node->width() - w > 0) second = newNode(node->x() + w, node->y(), node->width() - w, node->height());
        grandchild = newNode(first->x(), first->y(), w, h, filled, key.value_or(""), turned);
        if (first->height() - h > 0)
            secondGrandchild = newNode(first->x(), first->y() + h, w, first->height() - h);
    } else {
        first = newNode(node->x(), node->y(), node->width(), h);
        if (node->height() - h > 0) second = newNode(node->x(), node->y() + h, node->width(), node->height() - h);
        grandchild = newNode(first->x(), first->y(), w, h, filled, key.value_or(""), turned);
        if (first->width() - w > 0) secondGrandchild = newNode(first->x() + w, first->y(), first->width() - w, h);
    }
    first->left = grandchild;
    first->right = secondGrandchild;
    node->left = first;
    node->right = second;
    if (key && data) {
        // The bitmap must reach the root's current size before the image is drawn into it.
        expandBitmapData();
        bake(*grandchild, *data, turned);
        addNodeToAtlasFrames(grandchild);
        nodes[*key] = grandchild;
    }
    return grandchild;
}

// Copies the image into its cell, or draws it a quarter turn clockwise.
void VxAtlas::bake(const VxNode& node, const platform::BitmapData& data, bool turned) {
    if (turned) {
        platform::Matrix matrix;
        // The quarter turn maps (x, y) to (-y, x), which puts the image left of the origin; moving
        // it right by its own height brings it back into the cell.
        matrix.rotate(std::numbers::pi / 2);
        matrix.translate(data.height() + node.x(), node.y());
        bitmapData->draw(data, &matrix);
    } else {
        bitmapData->copyPixels(data, data.rect(), platform::Point{double(node.x()), double(node.y())});
    }
}

// Grows the root right or down, whichever gives the smaller total area, and places the image in
// the new strip. The root must have no right child, a state wrapRoot produces by adding a level of
// the same size.
VxNode::Ptr VxAtlas::expand(const BitmapPtr& data, const std::string& key) {
    if (root->right) return nullptr;
    const int iw = data->width() + border, ih = data->height() + border;
    const int W = root->width(), H = root->height();
    struct Size {
        int w, h;
        int64_t area() const { return int64_t(w) * h; }
    };
    Size right{W + iw, std::max(H, ih)}, bottom{std::max(W, iw), H + ih};
    Size rightT = right, bottomT = bottom;
    if (allowRotation) {
        rightT = {W + ih, std::max(H, iw)};
        bottomT = {std::max(W, ih), H + iw};
    }
    if (powerOfTwo)
        for (Size* s : {&right, &bottom, &rightT, &bottomT}) *s = {getNextPowerOfTwo(s->w), getNextPowerOfTwo(s->h)};

    bool canRight = fits(right.w, right.h), canBottom = fits(bottom.w, bottom.h);
    const bool canRightT = allowRotation && fits(rightT.w, rightT.h);
    const bool canBottomT = allowRotation && fits(bottomT.w, bottomT.h);
    if (!canRight && !canBottom && !canRightT && !canBottomT) return nullptr;

    int64_t areaRight = right.area(), areaBottom = bottom.area();
    const bool turnRight = (canRight && canRightT && areaRight > rightT.area()) || (!canRight && canRightT);
    if (turnRight) {
        right = rightT;
        areaRight = rightT.area();
        canRight = true;
    }
    const bool turnBottom = (canBottom && canBottomT && areaBottom > bottomT.area()) || (!canBottom && canBottomT);
    if (turnBottom) {
        bottom = bottomT;
        areaBottom = bottomT.area();
        canBottom = true;
    }
    // A direction that does not fit is given the larger area, so the comparison below cannot
    // choose it. Equal areas go to the right.
    if (!canRight && canBottom) areaRight = areaBottom + 1;
    if (canRight && !canBottom) areaBottom = areaRight + 1;

    VxNode::Ptr node;
    if (areaBottom >= areaRight) {
        const int w = turnRight ? ih : iw, h = turnRight ? iw : ih;
        expandRoot(W + w, std::max(H, h), true);
        node = divideNode(root->right, w, h, true, data, key, turnRight);
        // The first growth added only the strip; this one adds the space that power-of-two
        // rounding asks for, and returns at once when there is none.
        expandRoot(right.w, right.h, false, true);
    } else {
        const int w = turnBottom ? ih : iw, h = turnBottom ? iw : ih;
        expandRoot(std::max(W, w), H + h, false);
        node = divideNode(root->right, w, h, true, data, key, turnBottom);
        expandRoot(bottom.w, bottom.h, false, true);
    }
    return node;
}

// Puts the old tree at the top left of a larger root, so placed images keep their coordinates.
// Neither side may be smaller than before, or the old root would not fit the division.
void VxAtlas::expandRoot(int newWidth, int newHeight, bool divideHorizontally, bool decide) {
    if (newWidth <= root->width() && newHeight <= root->height()) return;
    auto old = root;
    root = newNode(0, 0, newWidth, newHeight);
    if (decide) divideHorizontally = needToDivideHorizontally(*root, old->width(), old->height());
    divideNode(root, old->width(), old->height(), divideHorizontally);
    // The division made an empty cell of the old root's size; the old tree takes its place.
    root->left->left = old;
}

void VxAtlas::wrapRoot() {
    auto old = root;
    root = newNode(0, 0, old->width(), old->height());
    root->left = old;
}

void VxAtlas::expandBitmapData() {
    if (bitmapData && bitmapData->width() == root->width() && bitmapData->height() == root->height()) return;
    auto grown = platform::BitmapData::create(root->width(), root->height(), true, 0);
    if (bitmapData) {
        // The old pixels must be copied before their bitmap is disposed.
        grown->copyPixels(*bitmapData, bitmapData->rect(), platform::Point{0, 0});
        VxDestroyUtil::dispose(bitmapData);
    }
    set_bitmapData(grown);
}

void VxAtlas::deleteSubtree(const VxNode::Ptr& node) {
    if (!node) return;
    // Children go first, because destroy drops the node's links to them.
    deleteSubtree(node->left);
    deleteSubtree(node->right);
    node->destroy();
}

}  // namespace vx
