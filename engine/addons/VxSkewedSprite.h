#pragma once
#include "engine/math/VxMatrix.h"
#include "engine/sprite/VxSprite.h"

namespace vx {

// A sprite sheared along x and y by `skew` (degrees), or drawn with a matrix of its user's
// while `matrixExposed` is set. Its shader is not used.
// Made with VxSprite::create<VxSkewedSprite>(x, y, graphic).
class VxSkewedSprite : public VxSprite {
public:
    explicit VxSkewedSprite(double x = 0, double y = 0, std::optional<VxGraphicAsset> simpleGraphic = std::nullopt);
    std::string className() const override { return "VxSkewedSprite"; }

    VxPoint::Ptr skew;
    VxMatrix transformMatrix;
    bool matrixExposed = false;

    // Rebuilds the skew matrix from `skew`.
    void updateSkewMatrix();
    const VxMatrix& skewMatrix() const { return _skewMatrix; }

    void drawComplex(const std::shared_ptr<VxCamera>& camera) override;
    bool isSimpleRender(const std::shared_ptr<VxCamera>& camera = nullptr) const override;
    void destroy() override;

private:
    VxMatrix _skewMatrix;
};

}  // namespace vx
