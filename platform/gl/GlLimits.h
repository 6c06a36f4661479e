#pragma once

namespace platform {

// Largest texture side of the current GL context (GL_MAX_TEXTURE_SIZE); 0 when
// no context is current.
int maxTextureSize();

}  // namespace platform
