/*
 * Picks the GL blend equation and factors for a mode, starting from premultiplied source-over and
 * changing what the mode needs. Outside ERASE and ALPHA, the alpha channel composites source-over
 * whatever the colours do.
 */
#include "platform/gl/BlendState.h"

#include "platform/gl/GlApi.h"

namespace platform {

void applyBlend(BlendMode mode) {
    GLenum equation = GL_FUNC_ADD;
    GLenum source = GL_ONE, dest = GL_ONE_MINUS_SRC_ALPHA;
    bool alphaAsColour = false;  // otherwise alpha composites source-over
    switch (mode) {
    case BlendMode::ADD:
        dest = GL_ONE;
        break;
    case BlendMode::SUBTRACT:
        // The reversed form gives destination minus source.
        equation = GL_FUNC_REVERSE_SUBTRACT;
        dest = GL_ONE;
        break;
    case BlendMode::MULTIPLY:
    case BlendMode::OVERLAY:  // no fixed-function form: darkens as multiply does, never lightens
        // Gives source * dest + dest * (1 - source alpha), so a fully transparent source leaves
        // the destination as it was.
        source = GL_DST_COLOR;
        break;
    case BlendMode::SCREEN:
        dest = GL_ONE_MINUS_SRC_COLOR;
        break;
    case BlendMode::LIGHTEN:
        // GL_MAX and GL_MIN compare the colours directly and ignore the blend factors.
        equation = GL_MAX;
        dest = GL_ONE;
        break;
    case BlendMode::DARKEN:
        equation = GL_MIN;
        dest = GL_ONE;
        break;
    case BlendMode::INVERT:
        source = GL_ONE_MINUS_DST_COLOR;
        dest = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case BlendMode::ERASE:
        // All four channels keep dest * (1 - source alpha): a source alpha of 0.25 leaves 75
        // percent.
        source = GL_ZERO;
        alphaAsColour = true;
        break;
    case BlendMode::ALPHA:
        source = GL_ZERO;
        dest = GL_SRC_ALPHA;
        alphaAsColour = true;
        break;
    default:
        break;
    }
    glEnable(GL_BLEND);
    if (alphaAsColour) {
        glBlendEquation(equation);
        glBlendFunc(source, dest);
    } else {
        glBlendEquationSeparate(equation, GL_FUNC_ADD);
        glBlendFuncSeparate(source, dest, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace platform
