// N bunnies of one image moving and bouncing, drawn as one sf::VertexArray of quads.
// Arguments: image path, N, warm-up frames, measured frames. Prints the main thread's
// processor time and the wall time per measured frame, and the part spent drawing.
#include <SFML/Graphics.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr float kWidth = 1280, kHeight = 720, kStep = 1.0f / 120;

// On Linux the first number in this file is the calling thread's time on the processor, in
// nanoseconds. If it can't be opened or parsed the result is 0, so both processor figures can
// print as 0.00 while the wall time stays valid.
long long threadNs() {
    long long ns = 0;
    if (FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
        if (std::fscanf(f, "%lld", &ns) != 1) ns = 0;
        std::fclose(f);
    }
    return ns;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    const int n = std::atoi(argv[2]), warm = std::atoi(argv[3]), frames = std::atoi(argv[4]);
    sf::RenderWindow window(sf::VideoMode(unsigned(kWidth), unsigned(kHeight)), "bunnymark");
    window.setVerticalSyncEnabled(false);
    sf::Texture texture;
    if (!texture.loadFromFile(argv[1])) return 1;
    const float w = float(texture.getSize().x), h = float(texture.getSize().y);
    std::vector<float> x(n), y(n), vx(n), vy(n);
    for (int i = 0; i < n; ++i) {
        // The casts are there because % takes only integers. Bunny 100 starts at (3700 % 1280,
        // 5300 % 720) = (1140, 260) with a velocity of (-20, -40) pixels a second.
        x[i] = float(i * 37 % int(kWidth));
        y[i] = float(i * 53 % int(kHeight));
        vx[i] = float((i % 7 - 3) * 20);
        vy[i] = float((i % 5 - 2) * 20);
    }
    sf::VertexArray quads(sf::Quads, size_t(n) * 4);
    // Texture coordinates are in pixels and never change, so they are set once. The corners run
    // clockwise from the top left, and the positions written each frame must keep that order.
    for (int i = 0; i < n; ++i) {
        quads[i * 4 + 0].texCoords = {0, 0};
        quads[i * 4 + 1].texCoords = {w, 0};
        quads[i * 4 + 2].texCoords = {w, h};
        quads[i * 4 + 3].texCoords = {0, h};
    }
    long long cpu0 = 0, draw = 0;
    auto wall0 = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= warm + frames; ++frame) {
        // Restarts the totals at the first measured frame, leaving the warm-up out.
        if (frame == warm + 1) {
            cpu0 = threadNs();
            draw = 0;
            wall0 = std::chrono::steady_clock::now();
        }
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        for (int i = 0; i < n; ++i) {
            // A bounce alters only the next frame's move. From x = 0.25 at -60, px is -0.25 and is
            // drawn there; the speed becomes 60 and the next frame is back at 0.25.
            float px = x[i] + vx[i] * kStep, py = y[i] + vy[i] * kStep;
            if (px < 0) vx[i] = std::abs(vx[i]);
            if (px > kWidth - w) vx[i] = -std::abs(vx[i]);
            if (py < 0) vy[i] = std::abs(vy[i]);
            if (py > kHeight - h) vy[i] = -std::abs(vy[i]);
            x[i] = px;
            y[i] = py;
            // Bunny i owns four vertices in a row: bunny 3 has 12 to 15.
            sf::Vertex* v = &quads[size_t(i) * 4];
            v[0].position = {px, py};
            v[1].position = {px + w, py};
            v[2].position = {px + w, py + h};
            v[3].position = {px, py + h};
        }
        // Moving the bunnies and filling the vertices come before this point, so they count in
        // cpu_ms only.
        long long d0 = threadNs();
        window.clear();
        window.draw(quads, &texture);
        window.display();
        draw += threadNs() - d0;
    }
    long long cpu = threadNs() - cpu0;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    std::printf("sfml %d cpu_ms %.2f wall_ms %.2f draw_cpu_ms %.2f\n", n, double(cpu) / frames / 1e6,
                wall / frames * 1e3, double(draw) / frames / 1e6);
    return 0;
}
