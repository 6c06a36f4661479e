/*
 * Holds the geometry of batched quads and triangles, turns each batch into canvas drawing
 * commands, and recycles the batch objects. An item is taken from the storage, configured by the
 * camera, filled through addQuad or addTriangles, rendered and given back. The storage owns every
 * item for the life of the process; cameras hold plain pointers. The nextTyped link serves the
 * camera's type chain while an item is in use and the free list afterwards, so an item may be in
 * only one of them at a time.
 */
#include "engine/camera/VxDrawItems.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/VxGraphicsShader.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/math/VxColor.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {

int VxDrawBaseItem::drawCalls = 0;
// Scratch values shared by all triangle items; addTriangles rewrites them whenever it falls back
// on them.
VxPoint VxDrawTrianglesItem::point;
VxRect VxDrawTrianglesItem::rect;

namespace {

// The shader of batches that name none. Its values are copied into each recorded fill,
// so one instance serves every graphic.
VxGraphicsShader& defaultShader() {
    static VxGraphicsShader shader;
    return shader;
}

// Packs the four multipliers as ARGB with alpha in the top byte; no transform gives opaque white.
int32_t colorFromMultipliers(const platform::ColorTransform* t) {
    auto channel = [](double v) { return static_cast<uint32_t>(VxColor::floatToChannel(v)); };
    if (!t) return static_cast<int32_t>(0xFFFFFFFFu);
    return static_cast<int32_t>(channel(t->alphaMultiplier) << 24 | channel(t->redMultiplier) << 16 |
                                channel(t->greenMultiplier) << 8 | channel(t->blueMultiplier));
}

}  // namespace

// Clears both links, so callers must read nextTyped before resetting and set it afterwards.
void VxDrawBaseItem::reset() {
    graphics = nullptr;
    antialiasing = false;
    nextTyped = nullptr;
    next = nullptr;
}

void VxDrawBaseItem::render(VxCamera&) { ++drawCalls; }

void VxDrawQuadsItem::setParameterValue(platform::ShaderParameter* parameter, bool value) {
    if (parameter) parameter->setBool(value);
}

void VxDrawQuadsItem::reset() {
    VxDrawBaseItem::reset();
    rects.clear();
    transforms.clear();
    alphas.clear();
    // The optional arrays are emptied but stay engaged, so the next coloured batch need not create
    // them again.
    if (colorMultipliers) colorMultipliers->clear();
    if (colorOffsets) colorOffsets->clear();
}

void VxDrawQuadsItem::addQuad(const VxFrame& frame, const VxMatrix& m, const platform::ColorTransform* t) {
    const VxRect& r = *frame.get_frame();
    rects.append({r.x, r.y, r.width, r.height});
    transforms.append({m.a, m.b, m.c, m.d, m.tx, m.ty});
    // Alpha travels in its own array, which is why the colour multipliers below carry 1.0 in their
    // fourth place.
    alphas.append({t ? t->alphaMultiplier : 1});
    if (!colored && !hasColorOffsets) return;
    // Both arrays are created and filled even if just one flag is set, since render dereferences
    // both as soon as either is. They must grow with every quad to stay in step with rects.
    if (!colorMultipliers) colorMultipliers.emplace();
    if (!colorOffsets) colorOffsets.emplace();
    for (int i = 0; i < VERTICES_PER_QUAD; ++i) {
        if (t) {
            colorMultipliers->insert(colorMultipliers->end(),
                                     {t->redMultiplier, t->greenMultiplier, t->blueMultiplier, 1.0});
            colorOffsets->insert(colorOffsets->end(), {t->redOffset, t->greenOffset, t->blueOffset, t->alphaOffset});
        } else {
            colorMultipliers->insert(colorMultipliers->end(), {1.0, 1.0, 1.0, 1.0});
            colorOffsets->insert(colorOffsets->end(), {0.0, 0.0, 0.0, 0.0});
        }
    }
}

void VxDrawQuadsItem::render(VxCamera& camera) {
    // Returning here leaves drawCalls unchanged; the base render at the end counts batches that
    // were really drawn.
    if (rects.empty() || !graphics || !camera.canvas) return;
    // A batch without a shader of its own draws with its graphic's.
    platform::Shader& s = shader             ? static_cast<platform::Shader&>(*shader)
                          : graphics->shader ? static_cast<platform::Shader&>(*graphics->shader)
                                             : defaultShader();
    // The batch's values go into a copy of the shader's; the shader itself is left as it was.
    platform::ShaderState state = s.state();
    // Each lookup may come back null, so a custom shader can lack any of these inputs and the
    // batch still draws.
    if (auto* input = state.input("bitmap")) {
        input->input = graphics->bitmap();
        input->filter =
            camera.antialiasing || antialiasing ? platform::ShaderFilter::LINEAR : platform::ShaderFilter::NEAREST;
    }
    if (auto* p = state.parameter("alpha")) p->quadValues = alphas;
    bool transformed = colored || hasColorOffsets;
    if (transformed) {
        if (auto* p = state.parameter("colorMultiplier")) p->value = *colorMultipliers;
        if (auto* p = state.parameter("colorOffset")) p->value = *colorOffsets;
    }
    setParameterValue(state.parameter("hasTransform"), true);
    setParameterValue(state.parameter("hasColorTransform"), transformed);
    auto& g = camera.canvas->graphics();
    // Set for every batch, including those with no blend, so a mode left by the batch before does
    // not carry over.
    g.overrideBlendMode(blend);
    g.beginShaderFill(std::move(state));
    g.drawQuads(rects, {}, transforms);
    VxDrawBaseItem::render(camera);
}

// Moving the left or top edge also widens the box, so the opposite edge stays put. A box from 10
// to 15 that meets x = 4 gets width 5 + 6 = 11 and still ends at 15; a later x = 20 makes the
// width 16.
VxRect& VxDrawTrianglesItem::inflateBounds(VxRect& bounds, double x, double y) {
    if (x < bounds.x) {
        bounds.width += bounds.x - x;
        bounds.x = x;
    }
    if (y < bounds.y) {
        bounds.height += bounds.y - y;
        bounds.y = y;
    }
    if (x > bounds.x + bounds.width) bounds.width = x - bounds.x;
    if (y > bounds.y + bounds.height) bounds.height = y - bounds.y;
    return bounds;
}

VxDrawTrianglesItem::VxDrawTrianglesItem() : VxDrawBaseItem(VxDrawItemType::TRIANGLES), bounds(VxRect::get()) {}

void VxDrawTrianglesItem::reset() {
    VxDrawBaseItem::reset();
    vertices.clear();
    indices.clear();
    uvtData.clear();
    colors.clear();
    verticesPosition = indicesPosition = colorsPosition = 0;
}

// Appends one mesh, shifted by position, and takes it back if its bounding box misses the camera
// area. Weak position and bounds objects are released at the very end, so the caller must not use
// them afterwards.
void VxDrawTrianglesItem::addTriangles(const std::vector<double>& v, const std::vector<int>& idx,
                                       const std::vector<double>& uvt, const std::vector<int32_t>* cols,
                                       VxPoint* position, VxRect* cameraBounds) {
    if (!position) point.set(0, 0);
    if (!cameraBounds) rect.set(0, 0, VxG::width, VxG::height);
    const double px = (position ? *position : point).x(), py = (position ? *position : point).y();
    const VxRect& cam = cameraBounds ? *cameraBounds : rect;
    // Drops a trailing unpaired coordinate: 7 values become 6, or three vertices.
    std::size_t n = v.size() & ~std::size_t{1};
    std::size_t start = vertices.size();
    // Taken before this mesh's vertices go in, because its indices count from its own first
    // vertex. With 4 vertices already in the batch, index 2 is stored as 6.
    int p = get_numVertices();
    for (std::size_t i = 0; i < n; i += 2) {
        double x = px + v[i], y = py + v[i + 1];
        vertices.push_back(x);
        // The first vertex restarts the box, so bounds covers this mesh alone and not the whole
        // batch.
        vertices.push_back(y);
        if (i == 0)
            bounds->set(x, y, 0, 0);
        else
            inflateBounds(*bounds, x, y);
    }
    // The comparisons are strict, so a mesh that only touches the camera's edge is dropped. An
    // empty mesh is dropped too, along with any indices passed with it.
    bool overlaps = n > 0 && cam.x < bounds->x + bounds->width && bounds->x < cam.x + cam.width &&
                    cam.y < bounds->y + bounds->height && bounds->y < cam.y + cam.height;
    if (overlaps) {
        uvtData.insert(uvtData.end(), uvt.begin(), uvt.end());
        for (int i : idx) indices.push_back(i + p);
        if (colored) {
            // Keeps one colour per vertex: 3 colours for 4 vertices leave the fourth opaque white.
            std::size_t count = n / 2;
            for (std::size_t i = 0; i < count; ++i)
                colors.push_back(cols && i < cols->size() ? (*cols)[i] : static_cast<int32_t>(0xFFFFFFFFu));
            colorsPosition += static_cast<int>(count);
        }
        verticesPosition += static_cast<int>(n);
        indicesPosition += static_cast<int>(idx.size());
    } else {
        // Only vertices were appended so far, so cutting them back to start restores the batch.
        vertices.resize(start);
    }
    if (position) position->putWeak();
    if (cameraBounds && cameraBounds->_weak) cameraBounds->put();
}

void VxDrawTrianglesItem::addQuad(const VxFrame& frame, const VxMatrix& m, const platform::ColorTransform* t) {
    int p = get_numVertices();
    double w = frame.get_frame()->width, h = frame.get_frame()->height;
    // Corners run top left, top right, bottom right, bottom left, and the texture coordinates
    // below follow the same order.
    const double corners[8] = {0, 0, w, 0, w, h, 0, h};
    for (int i = 0; i < 8; i += 2) {
        vertices.push_back(m.transformX(corners[i], corners[i + 1]));
        vertices.push_back(m.transformY(corners[i], corners[i + 1]));
    }
    const VxRect& uv = *frame.uv;  // left, top, right, bottom
    uvtData.insert(uvtData.end(), {uv.x, uv.y, uv.width, uv.y, uv.width, uv.height, uv.x, uv.height});
    // Two triangles share the diagonal between the first and third corners; with p = 4 the indices
    // are 4, 5, 6 and 6, 7, 4.
    indices.insert(indices.end(), {p, p + 1, p + 2, p + 2, p + 3, p});
    if (colored) {
        colors.insert(colors.end(), 4, colorFromMultipliers(t));
        colorsPosition += 4;
    }
    verticesPosition += 8;
    indicesPosition += 6;
}

void VxDrawTrianglesItem::render(VxCamera& camera) {
    if (!VxG::renderTile || get_numTriangles() <= 0 || !graphics || !camera.canvas) return;
    auto& g = camera.canvas->graphics();
    g.beginBitmapFill(graphics->bitmap(), nullptr, true, camera.antialiasing || antialiasing);
    g.drawTriangles(vertices, indices, uvtData, platform::TriangleCulling::NONE);
    g.endFill();
    VxDrawBaseItem::render(camera);
}

namespace {

struct Storage {
    // Holding items by pointer keeps their addresses stable while this vector grows, which the
    // cameras' raw links depend on.
    std::vector<std::unique_ptr<VxDrawBaseItem>> owned;
    VxDrawBaseItem* _storageTilesHead = nullptr;
    VxDrawBaseItem* _storageTrianglesHead = nullptr;
};

// Lives to the end of the process, so cameras destroyed during exit can still hand back items.
Storage& storage() {
    static Storage* s = new Storage;
    return *s;
}

// The cast holds because give sorts items by type, so each list contains a single class. The head
// moves on before reset wipes the link.
template <class T>
T* take(VxDrawBaseItem*& head) {
    if (head) {
        auto* item = static_cast<T*>(head);
        head = item->nextTyped;
        item->reset();
        return item;
    }
    auto owned = std::make_unique<T>();
    T* item = owned.get();
    storage().owned.push_back(std::move(owned));
    return item;
}

int count(VxDrawBaseItem* head) {
    int n = 0;
    for (; head; head = head->nextTyped) ++n;
    return n;
}

}  // namespace

VxDrawQuadsItem* VxDrawItemStorage::takeQuads() { return take<VxDrawQuadsItem>(storage()._storageTilesHead); }
VxDrawTrianglesItem* VxDrawItemStorage::takeTriangles() {
    return take<VxDrawTrianglesItem>(storage()._storageTrianglesHead);
}

// The item must already be off the camera's chains and be given once. A second give in a row would
// link it to itself, and count would never end.
void VxDrawItemStorage::give(VxDrawBaseItem& item) {
    auto& head = item.type == VxDrawItemType::TILES ? storage()._storageTilesHead : storage()._storageTrianglesHead;
    item.reset();
    item.nextTyped = head;
    head = &item;
}

int VxDrawItemStorage::freeQuads() { return count(storage()._storageTilesHead); }

}  // namespace vx
