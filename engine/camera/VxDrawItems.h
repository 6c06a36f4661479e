#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/VxMatrix.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/graphics/SharedArray.h"

namespace platform {
struct ShaderParameter;
}

namespace vx {

class VxCamera;
class VxFrame;
class VxGraphic;
class VxGraphicsShader;

enum class VxDrawItemType { TILES, TRIANGLES };

// One batch of a camera's draw stack: a run of quads or triangles sharing a graphic and
// render settings, drawn with one platform call. Items live in the free lists or on one
// camera's stack; they are never freed while the program runs.
class VxDrawBaseItem {
public:
    // Items rendered since the start of the current draw pass.
    static int drawCalls;
    static int blendToInt(const std::optional<platform::BlendMode>&) { return 0; }

    explicit VxDrawBaseItem(VxDrawItemType type) : type(type) {}
    virtual ~VxDrawBaseItem() = default;

    VxDrawBaseItem* nextTyped = nullptr;
    VxDrawBaseItem* next = nullptr;
    std::shared_ptr<VxGraphic> graphics;
    bool antialiasing = false;
    bool colored = false;
    bool hasColorOffsets = false;
    int blending = 0;
    std::optional<platform::BlendMode> blend;
    VxDrawItemType type;

    virtual void reset();
    virtual void render(VxCamera& camera);
    virtual void addQuad(const VxFrame&, const VxMatrix&, const platform::ColorTransform*) {}
    virtual int get_numVertices() const { return 0; }
    virtual int get_numTriangles() const { return 0; }
};

// A batch of textured quads drawn through one shader fill.
class VxDrawQuadsItem : public VxDrawBaseItem {
public:
    static constexpr int VERTICES_PER_QUAD = 4;
    static void setParameterValue(platform::ShaderParameter* parameter, bool value);

    VxDrawQuadsItem() : VxDrawBaseItem(VxDrawItemType::TILES) {}

    std::shared_ptr<VxGraphicsShader> shader;
    // Shared with the canvas's command when rendered; reset() leaves that command's values alone.
    platform::SharedArray<double> rects;                  // x, y, w, h per quad
    platform::SharedArray<double> transforms;             // a, b, c, d, tx, ty per quad
    platform::SharedArray<double> alphas;                 // one per quad, for its four corners
    std::optional<std::vector<double>> colorMultipliers;  // r, g, b, 1 per vertex
    std::optional<std::vector<double>> colorOffsets;      // r, g, b, a per vertex (0..255)

    void reset() override;
    void render(VxCamera& camera) override;
    void addQuad(const VxFrame& frame, const VxMatrix& matrix, const platform::ColorTransform* transform) override;
    int quadCount() const { return static_cast<int>(rects.size() / 4); }
};

// A batch of textured triangles drawn through one bitmap fill.
class VxDrawTrianglesItem : public VxDrawBaseItem {
public:
    // Defaults of addTriangles: the origin and the game screen.
    static VxPoint point;
    static VxRect rect;
    // Grows `bounds` to contain (x, y).
    static VxRect& inflateBounds(VxRect& bounds, double x, double y);

    VxDrawTrianglesItem();

    std::vector<double> vertices;
    std::vector<int> indices;
    std::vector<double> uvtData;
    std::vector<int32_t> colors;
    int verticesPosition = 0;
    int indicesPosition = 0;
    int colorsPosition = 0;
    VxRect::Ptr bounds;

    void reset() override;
    void render(VxCamera& camera) override;
    void addQuad(const VxFrame& frame, const VxMatrix& matrix, const platform::ColorTransform* transform) override;
    // Appends the set unless it lies wholly outside cameraBounds (default: the game
    // screen). Only the first n/2 colours are read; fewer colours than vertices mark the
    // missing ones white. Weak position and bounds go back to their pools.
    void addTriangles(const std::vector<double>& vertices, const std::vector<int>& indices,
                      const std::vector<double>& uvtData, const std::vector<int32_t>* colors = nullptr,
                      VxPoint* position = nullptr, VxRect* cameraBounds = nullptr);
    int get_numVertices() const override { return static_cast<int>(vertices.size() / 2); }
    int get_numTriangles() const override { return static_cast<int>(indices.size() / 3); }
};

// The two free lists shared by every camera, and the items they own.
struct VxDrawItemStorage {
    static VxDrawQuadsItem* takeQuads();
    static VxDrawTrianglesItem* takeTriangles();
    static void give(VxDrawBaseItem& item);
    // Quads waiting in their free list (for tests).
    static int freeQuads();
};

}  // namespace vx
