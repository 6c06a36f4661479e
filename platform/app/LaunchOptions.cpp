/*
 * Turns the command line into LaunchOptions, or into an error text for the first problem.
 * Parser::run() hands each argument to option(), which sets flags itself and fetches values
 * through text() and number(); validate() then checks the options against one another. fail()
 * keeps the first message, and the walk over the arguments stops once there is one.
 * applyLaunchSettings() is a separate step that passes the save folder and seed on.
 */
#include "platform/app/LaunchOptions.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "platform/app/HarnessHooks.h"
#include "platform/app/WindowArguments.h"
#include "platform/store/StorageRoot.h"

namespace platform {

namespace {

// Takes the whole text or nothing: an empty text, trailing characters, a leading '+' or a value
// too large for long long all give nullopt.
std::optional<long long> parseWhole(std::string_view text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Walks the arguments; `error` is set by the first problem found.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    LaunchParse run() {
        // i_ is a member because text() moves it on when it takes the next argument as a value;
        // the loop's own step then passes that value by.
        for (i_ = 0; i_ < args_.size() && result_.error.empty(); ++i_) option(args_[i_]);
        if (result_.error.empty()) validate();
        // The result is moved out, so a Parser is good for one run.
        return std::move(result_);
    }

private:
    void option(const std::string& arg) {
        LaunchOptions& o = result_.options;
        // Tested before the split at '=', since these arguments are kept whole, value included.
        if (arg.rfind(kWindowArgumentPrefix, 0) == 0) {
            o.windowArguments.push_back(arg);
            return;
        }
        const auto eq = arg.find('=');
        // The first '=' splits, so "--save-dir=a=b" has the value "a=b". Without one, eq is npos
        // and substr() returns the whole argument.
        const std::string name = arg.substr(0, eq);
        inlineValue_ = eq == std::string::npos ? std::nullopt : std::optional(arg.substr(eq + 1));
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--frames") {
            // The range passed to number() ensures that the cast to int loses nothing.
            if (auto v = number(name, 1, std::numeric_limits<int>::max())) o.frames = static_cast<int>(*v);
        } else if (name == "--until-screen") {
            if (auto v = text(name)) o.untilScreen = *v;
        } else if (name == "--keys") {
            if (auto v = text(name)) o.keysFile = *v;
        } else if (name == "--screenshot") {
            if (auto v = text(name)) screenshot(*v);
        } else if (name == "--memory-log") {
            if (auto v = text(name)) o.memoryLog = *v;
        } else if (name == "--frame-log") {
            if (auto v = text(name)) o.frameLog = *v;
        } else if (name == "--text-log") {
            if (auto v = text(name)) o.textLog = *v;
        } else if (name == "--save-dir") {
            if (auto v = text(name)) o.saveDir = *v;
        } else if (name == "--seed") {
            if (auto v = number(name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
                o.seed = static_cast<int32_t>(*v);
        } else if (name == "--render-every-frame") {
            o.renderEveryFrame = true;
        } else if (arg.rfind("-", 0) == 0) {
            fail("unknown option " + arg);
        } else {
            fail("unexpected argument \"" + arg + "\"");
        }
        // Catches a flag given a value, such as "--headless=1": the name matched, but no branch
        // asked text() for the value. An earlier error, such as an unknown option, is left to
        // stand.
        if (inlineValue_ && result_.error.empty() && !valueTaken_) fail(name + " takes no value");
        // Cleared for the next argument, which would otherwise inherit the mark and skip the check
        // above.
        valueTaken_ = false;
    }

    // The option's value: after '=' or the next argument. Empty values are refused.
    std::optional<std::string> text(const std::string& name) {
        // Tells option() that this option accepts a value, so one given after '=' is not refused.
        valueTaken_ = true;
        std::optional<std::string> value = inlineValue_;
        // The next argument is taken even when it starts with '-', which lets "--seed -5" give a
        // negative seed. An inline value wins and leaves the next argument alone.
        if (!value && i_ + 1 < args_.size()) value = args_[++i_];
        if (!value || value->empty()) {
            fail(name + " needs a value");
            return std::nullopt;
        }
        return value;
    }

    // A missing value has already been reported by text(), so an empty result always comes with an
    // error set. Both bounds are inclusive.
    std::optional<long long> number(const std::string& name, long long min, long long max) {
        auto value = text(name);
        if (!value) return std::nullopt;
        auto n = parseWhole(*value);
        if (!n || *n < min || *n > max) {
            fail(name + " expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                 ", not \"" + *value + "\"");
            return std::nullopt;
        }
        return n;
    }

    void screenshot(const std::string& value) {
        // The first colon splits, so the path may hold more of them: "12:out/a:b.png" is frame 12
        // and path "out/a:b.png".
        const auto colon = value.find(':');
        auto frame = colon == std::string::npos ? std::nullopt : parseWhole(std::string_view(value).substr(0, colon));
        // A missing colon leaves frame empty and ends the test there. The last condition refuses
        // an empty path, as in "12:".
        if (!frame || *frame < 1 || *frame > std::numeric_limits<int>::max() || colon + 1 == value.size()) {
            fail("--screenshot expects FRAME:PATH with a frame from 1, not \"" + value + "\"");
            return;
        }
        result_.options.screenshots.push_back({static_cast<int>(*frame), value.substr(colon + 1)});
    }

    void validate() {
        const LaunchOptions& o = result_.options;
        // Help and version skip the checks between options, so "--help --frames 5" is accepted
        // without --headless.
        if (o.help || o.version) return;
        // An option that makes sense in headless runs alone belongs in this condition and in the
        // message below. The save folder and the seed are absent because they apply to every run.
        const bool harness = o.frames || !o.untilScreen.empty() || !o.keysFile.empty() || !o.screenshots.empty() ||
                             !o.memoryLog.empty() || !o.textLog.empty() || !o.frameLog.empty() || o.renderEveryFrame;
        if (harness && !o.headless)
            return fail(
                "--frames, --until-screen, --keys, --screenshot, --memory-log, --text-log, --frame-log and "
                "--render-every-frame need --headless");
        // Without either of these the plan would have no condition that ends the run.
        if (o.headless && !o.frames && o.untilScreen.empty())
            return fail("--headless needs --frames N or --until-screen NAME to know when to stop");
        // With --frames 30 a shot of frame 30 passes and one of frame 31 is refused. With
        // --until-screen alone the last frame is not known beforehand, so nothing is checked.
        for (const ScreenshotRequest& s : o.screenshots)
            if (o.frames && s.frame > *o.frames)
                return fail("--screenshot of frame " + std::to_string(s.frame) + " lies after the last frame (" +
                            std::to_string(*o.frames) + ")");
    }

    void fail(std::string message) {
        if (result_.error.empty()) result_.error = std::move(message);
    }

    // Held by reference, so the vector must outlive the Parser; parseLaunchOptions() uses it up
    // within one expression.
    const std::vector<std::string>& args_;
    std::size_t i_ = 0;
    std::optional<std::string> inlineValue_;
    bool valueTaken_ = false;
    LaunchParse result_;
};

}  // namespace

LaunchParse parseLaunchOptions(const std::vector<std::string>& args) { return Parser(args).run(); }

void applyLaunchSettings(const LaunchOptions& options) {
    if (!options.saveDir.empty()) setStorageRoot(options.saveDir);
    // Goes through the shared hooks, so this has to run before the game reads its seed.
    if (options.seed) harnessHooks().seed = options.seed;
}

// Returns a string literal, which the caller must not free. The text is kept by hand, apart from
// Parser::option(), so a new option needs an entry in both.
const char* launchUsage() {
    return "Usage: vexo [options]\n"
           "  --window-<attr>=<value>  override a window attribute (width, height, fullscreen, title, ...)\n"
           "  --save-dir DIR           keep the save stores in DIR\n"
           "  --seed N                 seed of the game's random generator\n"
           "  --headless               run without a visible window, on a fixed step per frame\n"
           "Headless only:\n"
           "  --frames N               stop after N frames\n"
           "  --until-screen NAME      stop once the screen NAME is current (N frames at most, with --frames)\n"
           "  --keys FILE              timed key events: lines \"<frame> down|up <key>\"\n"
           "  --screenshot F:PATH      write frame F as PNG to PATH (repeatable)\n"
           "  --memory-log PATH        append the resident and heap memory to PATH at each change of screen\n"
           "  --frame-log PATH         append a line per frame to PATH: frame, screen, wall and processor ms\n"
           "  --text-log PATH          append every tenth frame's texts on show to PATH, one line each\n"
           "  --render-every-frame     draw every frame through GL (else only the frames shot)\n"
           "  --version                show the game's name and version\n"
           "  --help                   show this text\n";
}

}  // namespace platform
