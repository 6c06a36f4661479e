/*
 * Turns a series of drawn RGB frames into the bytes of a WebM video by way of two temporary files.
 * Each frame is converted to planar YUV and appended to one buffer, which goes to a raw file in a
 * scratch folder. An ffmpeg child process reads that file and writes the video beside it, and the
 * result is loaded back into memory. The folder lives as long as the encoding call, so both files
 * go away on success and on a throw alike.
 */
#include "tools/assetgen/audio/WebmEncoder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

extern char** environ;

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// A private scratch folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vexo-assetgen-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the final
        // path can be read only after the call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder: " + std::string(std::strerror(errno)));
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program during unwinding.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the first owner still uses
    // it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::uint8_t clampByte(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// BT.601 studio-range I420: a full Y plane, then U and V at half size (2x2 averages).
void appendI420(std::vector<std::uint8_t>& out, const RgbFrame& f) {
    const std::size_t w = static_cast<std::size_t>(f.width), h = static_cast<std::size_t>(f.height);
    const std::uint8_t* rgb = f.rgb.data();
    for (std::size_t i = 0; i < w * h; ++i) {
        const int r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
        // The weights are scaled by 256 and 128 rounds the shift. White gives 16 + (56228 >> 8) =
        // 235, black gives 16.
        out.push_back(clampByte(16 + ((66 * r + 129 * g + 25 * b + 128) >> 8)));
    }
    // Each 2x2 block yields U and V together, but the whole U plane has to come before V, so V
    // waits here.
    std::vector<std::uint8_t> v;
    v.reserve(w * h / 4);
    for (std::size_t y = 0; y < h; y += 2)
        for (std::size_t x = 0; x < w; x += 2) {
            int r = 0, g = 0, b = 0;
            // Reads one pixel right and one row down, which stays inside the picture only when
            // width and height are even.
            for (const std::size_t i : {y * w + x, y * w + x + 1, (y + 1) * w + x, (y + 1) * w + x + 1}) {
                r += rgb[3 * i];
                g += rgb[3 * i + 1];
                b += rgb[3 * i + 2];
            }
            r /= 4, g /= 4, b /= 4;
            out.push_back(clampByte(128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8)));
            v.push_back(clampByte(128 + ((112 * r - 94 * g - 18 * b + 128) >> 8)));
        }
    out.insert(out.end(), v.begin(), v.end());
}

// Runs a program found through PATH and waits for it to end. No shell is involved, so spaces in an
// argument need no quoting.
void runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, hence strerror(err).
    if (const int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ); err != 0)
        throw std::runtime_error("cannot run " + args[0] + " (install Debian's ffmpeg): " + std::strerror(err));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("lost track of " + args[0]);
    // A child killed by a signal has no exit code, so WIFEXITED is tested first and that case
    // counts as a failure too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed to encode a video");
}

}  // namespace

std::vector<std::uint8_t> encodeWebm(int width, int height, int fps, int frames,
                                     const std::function<RgbFrame(int)>& draw) {
    if (width <= 0 || height <= 0 || width % 2 || height % 2 || frames <= 0 || fps <= 0)
        throw std::runtime_error("encodeWebm: bad video size");
    ScratchFolder scratch;
    const fs::path raw = scratch.path() / "frames.yuv";
    const fs::path webm = scratch.path() / "video.webm";
    {
        // Holds the whole clip, width * height * 3 / 2 bytes a frame. The enclosing block closes
        // the file before ffmpeg opens it.
        std::vector<std::uint8_t> planes;
        for (int i = 0; i < frames; ++i) {
            const RgbFrame f = draw(i);
            if (f.width != width || f.height != height || f.rgb.size() != static_cast<std::size_t>(width) * height * 3)
                throw std::runtime_error("encodeWebm: a frame has the wrong size");
            appendI420(planes, f);
        }
        std::ofstream out(raw, std::ios::binary);
        out.write(reinterpret_cast<const char*>(planes.data()), static_cast<std::streamsize>(planes.size()));
        if (!out) throw std::runtime_error("cannot write " + raw.string());
    }
    // Raw video has no header, so format, size and rate must stand before -i to describe the
    // input. The -g value allows at most two seconds between key frames, 60 frames at 30 fps.
    runProgram({"ffmpeg", "-nostdin", "-v", "error", "-y",
                "-f", "rawvideo", "-pix_fmt", "yuv420p", "-s", std::to_string(width) + "x" + std::to_string(height),
                "-r", std::to_string(fps), "-i", raw.string(),
                "-c:v", "libvpx", "-b:v", "400k", "-deadline", "good", "-cpu-used", "4", "-auto-alt-ref", "0",
                "-threads", "1", "-g", std::to_string(fps * 2), "-an", "-map_metadata", "-1",
                "-flags", "+bitexact", "-fflags", "+bitexact", "-f", "webm", webm.string()});
    std::ifstream in(webm, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) throw std::runtime_error("ffmpeg wrote no video");
    return bytes;
}

}  // namespace assetgen
