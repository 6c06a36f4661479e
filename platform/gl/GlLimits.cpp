/*
 * Asks GL for its texture size limit, with 0 standing for no usable answer.
 */
#include "platform/gl/GlLimits.h"

#include <SDL.h>

#include "platform/gl/GlApi.h"

namespace platform {

int maxTextureSize() {
    if (!SDL_GL_GetCurrentContext()) return 0;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? int(size) : 0;
}

}  // namespace platform
