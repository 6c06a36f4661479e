/*
 * Opens a hidden SDL window with a current GL context and deletes the context again. Failures come
 * back as text in `error`, with `context` null.
 */
#include "platform/gl/OffscreenContext.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

OffscreenContext openOffscreenContext(const char* title, int width, int height) {
    OffscreenContext gl;
    // The final 0 keeps a driver already set in the environment; SDL picks its driver during the
    // initialisation below.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        gl.error = SDL_GetError();
        return gl;
    }
    // These must be set before the window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    gl.window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (gl.window) gl.context = SDL_GL_CreateContext(gl.window);
    // Catches a failed window as well, since the context is then still null.
    if (!gl.context) {
        gl.error = SDL_GetError();
        return gl;
    }
    SDL_GL_MakeCurrent(gl.window, gl.context);
    return gl;
}

void closeOffscreenContext(OffscreenContext& gl) {
    if (gl.context) SDL_GL_DeleteContext(gl.context);
    gl.context = nullptr;
}

}  // namespace platform
