#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "tests/support/TempFiles.h"

#include "VexoRun.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a shell command with its output in `log`; its exit status.
int shell(const std::string& command, const fs::path& log) {
    const int status = std::system((command + " > '" + log.string() + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A path as one shell word.
std::string quoted(const std::string& text) {
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// Installs the build into `prefix` (below `destdir` when one is given); the install's log on failure.
::testing::AssertionResult install(const fs::path& prefix, const fs::path& log, const fs::path& destdir = {}) {
    const std::string env = destdir.empty() ? "" : "DESTDIR=" + quoted(destdir.string()) + " ";
    if (shell(env + "'" VEXO_CMAKE "' --install '" VEXO_BUILD_DIR "' --prefix " + quoted(prefix.string()), log) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << readFile(log);
}

// The arguments of a desktop entry's Exec line as a launcher reads them: the string value's
// escapes undone, then split into words, double quotes grouping with \", \`, \$ and \\ inside.
std::vector<std::string> execArguments(const std::string& entry) {
    const auto at = entry.find("\nExec=");
    if (at == std::string::npos) return {};
    const std::string raw = entry.substr(at + 6, entry.find('\n', at + 1) - at - 6);
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const char next = raw[++i];
        value += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, inQuotes = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (inQuotes && c == '\\' && i + 1 < value.size()) {
            word += value[++i];
        } else if (c == '"') {
            inQuotes = !inQuotes;
            inWord = true;
        } else if (c == '%' && i + 1 < value.size() && value[i + 1] == '%') {
            word += value[++i];
            inWord = true;
        } else if (c == ' ' && !inQuotes) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// Every file and link below `root`, as absolute paths with `root` cut off the front.
std::set<std::string> filesBelow(const fs::path& root) {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory() || entry.is_symlink())
            found.insert("/" + entry.path().lexically_relative(root).generic_string());
    return found;
}

std::set<std::string> manifestLines() {
    std::set<std::string> lines;
    std::ifstream in(VEXO_BUILD_DIR "/install_manifest.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.insert(line);
    return lines;
}

TEST(Install, APrefixHoldsTheGameItsDesktopEntryAndIconAndTheGameStartsFromThere) {
    const fs::path dir = vx::test::processTempDir();
    fs::create_directories(dir);
    const fs::path prefix = dir / "prefix";
    ASSERT_EQ(shell("'" VEXO_CMAKE "' --install '" VEXO_BUILD_DIR "' --prefix '" + prefix.string() + "'",
                    dir / "install.log"),
              0)
        << readFile(dir / "install.log");

    const std::string entry = readFile(prefix / "share/applications/vexo.desktop");
    const std::string lines[] = {"[Desktop Entry]\n", "Type=Application\n",
                                 "Exec=\"" + (prefix / "bin/vexo").string() + "\"\n", "Icon=vexo\n"};
    for (const std::string& line : lines) EXPECT_NE(entry.find(line), std::string::npos) << line << entry;

    const std::string icon = readFile(prefix / "share/icons/hicolor/256x256/apps/vexo.png");
    const auto image = platform::decodePng(std::vector<std::uint8_t>(icon.begin(), icon.end()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 256);
    EXPECT_EQ(image->height(), 256);
    EXPECT_EQ(image->getPixel32(128, 128) >> 24, 0xFFu) << "the icon is drawn, not blank";

    // Started through the link on the path, from elsewhere: the game finds its folder.
    const fs::path shot = dir / "title.png";
    const fs::path here = fs::current_path();
    fs::current_path("/");
    const VexoRun run = runProgram(
        (prefix / "bin/vexo").string(),
        {"--headless", "--frames", "60", "--save-dir", (dir / "save").string(), "--screenshot", "60:" + shot.string()});
    fs::current_path(here);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("no asset"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_regular_file(shot));
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// A prefix holding spaces, quotes, a dollar and a percent sign: the launcher's Exec, read as a
// launcher reads it, names the installed game, which starts from it.
TEST(Install, TheLauncherStartsTheGameFromAPrefixWithSpacesAndQuotes) {
    const fs::path dir = vx::test::processTempDir();
    fs::create_directories(dir);
    const fs::path prefix = dir / "my games" / "it's \"100%\" $HOME";
    ASSERT_TRUE(install(prefix, dir / "install.log"));
    const fs::path entry = prefix / "share/applications/vexo.desktop";
    const auto arguments = execArguments(readFile(entry));
    ASSERT_EQ(arguments, std::vector<std::string>{(prefix / "bin/vexo").string()}) << readFile(entry);
    const VexoRun run = runProgram(arguments[0], {"--version"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Vexo Engine"), std::string::npos) << run.output;
    const VexoRun help = runProgram(arguments[0], {"--help"});
    EXPECT_NE(help.output.find("  modding     " + (prefix / "share/doc/vexo/MODDING.md").string() + "\n"),
              std::string::npos)
        << "the installed guide\n"
        << help.output;
    if (shell("command -v desktop-file-validate", dir / "which.log") == 0) {
        EXPECT_EQ(shell("desktop-file-validate " + quoted(entry.string()), dir / "validate.log"), 0)
            << readFile(dir / "validate.log");
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// What the game wrote while it ran from the build (a replay, offset markers, a write's leftover
// temporary file) is not installed; the manifest lists every file and link installed.
TEST(Install, OnlyWhatTheBuildMadeIsInstalledAndTheManifestListsAllOfIt) {
    const fs::path dir = vx::test::processTempDir();
    fs::create_directories(dir);
    const fs::path game = fs::path(VEXO_BINARY).parent_path();
    const std::string mark = std::to_string(::getpid());
    const fs::path written[] = {game / "assets/replays" / ("replay-Bopeebo-time" + mark + ".vexoReplay"),
                                game / "assets/data/bopeebo" / (mark + ".offset"),
                                game / "assets/data/bopeebo" / (mark + ".offset.tmpAbC123")};
    fs::create_directories(game / "assets/replays");
    for (const auto& file : written) std::ofstream(file) << "";
    const fs::path destdir = dir / "stage", prefix = "/usr/local";
    const auto installed = install(prefix, dir / "install.log", destdir);
    for (const auto& file : written) fs::remove(file);
    ASSERT_TRUE(installed);

    const auto files = filesBelow(destdir);
    for (const auto& file : files) {
        EXPECT_EQ(file.find("/replays/"), std::string::npos) << file;
        EXPECT_EQ(file.find(".offset"), std::string::npos) << file;
    }
    for (const char* file :
         {"/usr/local/bin/vexo", "/usr/local/lib/vexo/vexo", "/usr/local/share/applications/vexo.desktop",
          "/usr/local/share/icons/hicolor/256x256/apps/vexo.png",
          "/usr/local/lib/vexo/assets/data/bopeebo/bopeebo.json", "/usr/local/share/doc/vexo/README.md",
          "/usr/local/share/doc/vexo/MODDING.md"})
        EXPECT_EQ(files.count(file), 1u) << file;
    EXPECT_EQ(manifestLines(), files);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// The README's uninstall: the manifest's files removed, then the game's emptied folders; nothing
// installed is left, and what the player wrote into the game folder stays.
TEST(Install, TheManifestAndTheGamesFoldersRemoveEverythingInstalled) {
    const fs::path dir = vx::test::processTempDir();
    fs::create_directories(dir);
    const fs::path prefix = dir / "prefix";
    ASSERT_TRUE(install(prefix, dir / "install.log"));
    fs::create_directories(prefix / "lib/vexo/assets/replays");
    std::ofstream(prefix / "lib/vexo/assets/replays/mine.vexoReplay") << "{}";
    ASSERT_EQ(shell("cd '" VEXO_BUILD_DIR "' && xargs -d '\\n' rm -f < install_manifest.txt && find " +
                        quoted((prefix / "lib/vexo").string()) + " " + quoted((prefix / "share/doc/vexo").string()) +
                        " -depth -type d -empty -delete",
                    dir / "uninstall.log"),
              0)
        << readFile(dir / "uninstall.log");
    EXPECT_EQ(filesBelow(prefix), std::set<std::string>{"/lib/vexo/assets/replays/mine.vexoReplay"});
    EXPECT_FALSE(fs::exists(prefix / "lib/vexo/assets/data"));
    EXPECT_FALSE(fs::exists(prefix / "share/doc/vexo"));
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// A game folder the player cannot write (root is made the nobody user for the run, as
// permissions do not hold root back): a song recorded with botplay keeps its replay and offset
// marker below the player's data folder, the replay list finds the replay there and plays it,
// and the song's script comes from the player's own mod folder.
TEST(Install, AReadOnlyInstallKeepsWhatTheGameWritesInThePlayersDataFolder) {
    const fs::path dir = vx::test::processTempDir();
    fs::create_directories(dir);
    const fs::path prefix = dir / "prefix", save = dir / "save";
    ASSERT_TRUE(install(prefix, dir / "install.log"));
    const fs::path script = save / "mods/introMod/data/blammed/modchart.lua";
    fs::create_directories(script.parent_path());
    std::ofstream(script) << "-- a mod of the player's own\n";
    fs::create_directories(save / "bramblecat42");
    std::ofstream(save / "bramblecat42" / "tamble.sol") << R"({"vxsol":1,"data":{"botplay":true}})";
    ASSERT_EQ(shell("chmod -R a-w " + quoted((prefix / "lib").string()) + " && chmod -R a+rwX " + quoted(save.string()),
                    dir / "chmod.log"),
              0);
    const auto before = filesBelow(prefix);
    std::vector<std::string> command{(prefix / "bin/vexo").string(),
                                     "--headless",
                                     "--save-dir",
                                     save.string(),
                                     "--frames",
                                     "16600",
                                     "--keys",
                                     VEXO_SOURCE_DIR "/tests/fixtures/keys/replay_record_and_play.txt"};
    if (::geteuid() == 0) command.insert(command.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
    const VexoRun run = runProgram(::geteuid() == 0 ? "/usr/bin/setpriv" : command[0],
                                   {command.begin() + (::geteuid() == 0 ? 0 : 1), command.end()});
    ASSERT_EQ(run.status, 0) << run.output;

    EXPECT_EQ(filesBelow(prefix), before) << "nothing is written into the game folder";
    std::vector<fs::path> replays;
    std::error_code error;
    for (fs::directory_iterator it(save / "assets/replays", error), end; !error && it != end; it.increment(error))
        replays.push_back(it->path());
    ASSERT_EQ(replays.size(), 1u) << run.output;
    EXPECT_NE(run.output.find("kept in " + replays[0].string() + " instead"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("loading " + replays[0].string() + " replay..."), std::string::npos)
        << "the replay list plays it\n"
        << run.output;
    EXPECT_TRUE(fs::is_regular_file(save / "assets/data/blammed/0.offset")) << run.output;
    EXPECT_NE(run.output.find("Mod chart: true - " + script.string()), std::string::npos)
        << "the player's mod folder is read\n"
        << run.output;
    shell("chmod -R u+w " + quoted(prefix.string()), dir / "chmod.log");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
