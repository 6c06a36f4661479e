// N bunnies of one image as moving sprites in a group, bouncing off the edges, updated
// and drawn through the default camera and GL into a window, the frame swapped.
// Arguments: image path, N, warm-up frames, measured frames. Prints the main thread's
// processor time and the wall time per measured frame, and the part spent in GL
// (rendering the stage and the swap).
#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/engine_sprite/BenchEngine.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/VxTypedGroup.h"
#include "engine/sprite/VxSprite.h"
#include "platform/bitmap/Png.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlRenderer.h"

namespace {

using benchsupport::kHeight;
using benchsupport::kWidth;
using vx::VxG;
using vx::VxSprite;

// Each frame advances by this fixed step, however long it really took, so the same arguments give
// the same motion on a fast or a slow machine.
constexpr double kStep = 1.0 / 120;

// Counts only the calling thread's time on the processor: waiting and work done on other threads
// stay out of it. The LL suffix makes the multiplication at least 64 bits wide.
long long threadNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Returns null as soon as one step fails, leaving the reason in SDL_GetError() for main to print.
// The GL attributes must be set before SDL_CreateWindow, because they shape the window and context
// made after them.
SDL_Window* openWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bunnymark", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window || !SDL_GL_CreateContext(window)) return nullptr;
    // The swap does not wait for the display's refresh, which would otherwise put a floor under
    // the wall time.
    SDL_GL_SetSwapInterval(0);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    const int n = std::atoi(argv[2]), warm = std::atoi(argv[3]), frames = std::atoi(argv[4]);
    SDL_Window* window = openWindow();
    if (!window) {
        std::fprintf(stderr, "no GL 3.3 window: %s\n", SDL_GetError());
        return 1;
    }
    auto image = platform::loadPng(argv[1]);
    if (!image) return 1;
    const double w = image->width(), h = image->height();
    {
        benchsupport::startTileEngine();
        auto stage = std::make_shared<platform::Stage>(kWidth, kHeight);
        // The renderer is handed only the stage, so the camera's picture has to hang on it to be
        // drawn.
        stage->addChild(VxG::camera->flashSprite);
        auto bunnies = std::make_shared<vx::VxTypedGroup<VxSprite>>();
        std::vector<VxSprite*> bouncing;  // as the peers' bunnies sit in arrays
        bouncing.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            // Start and speed depend on i alone, so runs repeat exactly. Speeds span -60 to 60
            // across and -40 to 40 down: i = 100 gets (-20, -40), i = 17 stands still.
            auto s = VxSprite::create(i * 37 % kWidth, i * 53 % kHeight);
            s->loadGraphic(image);
            s->velocity->set((i % 7 - 3) * 20, (i % 5 - 2) * 20);
            bunnies->add(s);
            bouncing.push_back(s.get());
        }
        // Needs the context made by openWindow(), and is destroyed at the end of this block,
        // before SDL_Quit().
        platform::GlRenderer renderer;
        long long cpu0 = 0, gl = 0;
        auto wall0 = std::chrono::steady_clock::now();
        for (int frame = 1; frame <= warm + frames; ++frame) {
            // Drops what the warm-up added. With 60 warm-up and 600 measured frames, the loop runs
            // 660 times and the counters restart at frame 61.
            if (frame == warm + 1) {
                cpu0 = threadNs();
                gl = 0;
                wall0 = std::chrono::steady_clock::now();
            }
            SDL_Event event;
            // Empties the event queue without acting on it, so a request to close the window does
            // not end the run.
            while (SDL_PollEvent(&event)) {
            }
            bunnies->update(kStep);
            for (VxSprite* s : bouncing) {
                vx::VxPoint& v = *s->velocity;
                // The sign is set, not flipped: a bunny still outside on the next frame keeps
                // heading inwards instead of turning back out.
                if (s->x < 0) v.set_x(std::abs(v.x()));
                if (s->x > kWidth - w) v.set_x(-std::abs(v.x()));
                if (s->y < 0) v.set_y(std::abs(v.y()));
                if (s->y > kHeight - h) v.set_y(-std::abs(v.y()));
            }
            VxG::cameras->update(kStep);
            VxG::cameras->lock();
            bunnies->draw();
            VxG::cameras->render();
            VxG::cameras->unlock();
            // Starts after the camera pass, so the cost of bunnies->draw() and the cameras shows
            // in cpu_ms but not in draw_cpu_ms.
            long long g0 = threadNs();
            renderer.render(*stage);
            SDL_GL_SwapWindow(window);
            gl += threadNs() - g0;
        }
        long long cpu = threadNs() - cpu0;
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        // The processor totals are nanoseconds and the wall time is seconds, hence the different
        // factors: 1,200,000,000 ns over 600 frames prints as 2.00 ms.
        std::printf("vexo %d cpu_ms %.2f wall_ms %.2f draw_cpu_ms %.2f\n", n, double(cpu) / frames / 1e6,
                    wall / frames * 1e3, double(gl) / frames / 1e6);
        bunnies->destroy();
        benchsupport::stopEngine();
    }
    SDL_Quit();
    return 0;
}
