/*
 * Checks how Assets turns an id into content: which library, folder, mod or embedded resource
 * answers, which ids are refused, and what is kept between calls. Each test starts from the
 * fixture's empty tree, writes only the files it needs, and asks through the static calls of
 * Assets. The order of sources runs through the tests: a mod's file wins over the game's, a file
 * on disk wins over an embedded resource, and a registered manifest limits a library to what it
 * lists. Refusals are tested with the target really in place, so that an empty answer cannot come
 * from a missing file. The later tests cover decoding, where images, sounds and fonts each have
 * their own rule for what is kept.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AssetTree.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "platform/sound/Sound.h"
#include "platform/text/Font.h"
#include "tests/support/TempFolder.h"

using platform::Assets;
using platform::AssetType;

namespace {

// Gives an empty string when the file cannot be opened, so a test that depends on the content
// should assert that it is not empty.
std::string fixture(const std::string& name) {
    const char* dir = std::getenv("VEXO_FIXTURES");
    std::ifstream in(std::string(dir ? dir : VEXO_SOURCE_DIR "/tests/fixtures") + "/assets/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(AssetTree, LibrariesWithoutManifestAnswerFromTheirFolders) {
    write("assets/data/intro.txt", "hello--world");
    // One byte is enough here: exists goes by the id, the type and the file being there, and does
    // not decode it.
    write("assets/week1/images/sky.png", "x");
    write("assets/music/menu.ogg", "x");

    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "hello--world");
    EXPECT_TRUE(Assets::exists("week1:assets/week1/images/sky.png", AssetType::IMAGE));
    // The file is there, but a .png does not answer as text. The .ogg below answers as both sound
    // and music.
    EXPECT_FALSE(Assets::exists("week1:assets/week1/images/sky.png", AssetType::TEXT));
    EXPECT_TRUE(Assets::exists("assets/music/menu.ogg", AssetType::SOUND));
    EXPECT_TRUE(Assets::exists("assets/music/menu.ogg", AssetType::MUSIC));
    EXPECT_FALSE(Assets::exists("assets/data/missing.txt"));
    EXPECT_EQ(Assets::path("week1:assets/week1/images/sky.png"), root() / "assets/week1/images/sky.png");
}

TEST_F(AssetTree, RegisteredLibraryAnswersWithItsManifestOnly) {
    write("assets/week1/images/sky.png", "x");
    // On disk but left out of the manifest, to show that the folder no longer answers once the
    // library is registered.
    write("assets/week1/images/unlisted.png", "x");
    write("assets/week1/data/sky-alias.bin", "bytes");
    std::string error;
    // The first entry gives neither path nor type, so its path follows from the id and its type
    // from the extension. The second names both, which lets a .bin file answer as text under
    // another id. The other three are skipped one by one: an id outside week1, a path that climbs
    // out of the tree, and a type that does not exist.
    auto lib = loadManifest("week1", R"({"assets":[
        {"id":"week1:assets/week1/images/sky.png"},
        {"id":"week1:assets/week1/data/alias.txt","path":"assets/week1/data/sky-alias.bin","type":"TEXT"},
        {"id":"assets/images/other.png"},
        {"id":"week1:assets/week1/x.txt","path":"assets/../../etc/passwd"},
        {"id":"week1:assets/week1/y.txt","type":"PICTURE"}
    ]})",
                            &error);
    ASSERT_TRUE(lib) << error;
    EXPECT_EQ(Assets::getLibrary("week1"), lib);
    EXPECT_EQ(lib->assetCount(), 2u);  // the last three entries are skipped

    EXPECT_TRUE(Assets::exists("week1:assets/week1/images/sky.png", AssetType::IMAGE));
    EXPECT_FALSE(Assets::exists("week1:assets/week1/images/unlisted.png"));
    EXPECT_TRUE(Assets::exists("week1:assets/week1/data/alias.txt", AssetType::TEXT));
    EXPECT_EQ(Assets::getText("week1:assets/week1/data/alias.txt"), "bytes");
    // Only the image is listed: the alias is text, and the skipped entries leave no trace.
    EXPECT_EQ(Assets::list(AssetType::IMAGE), std::vector<std::string>{"week1:assets/week1/images/sky.png"});
}

TEST_F(AssetTree, BadManifestsGiveAClearErrorAndRegisterNothing) {
    struct Case {
        const char* json;
        const char* expected;  // part of the error text
    };
    // Columns count from 1. In the first text the comma is character 33 and the bracket that
    // cannot follow it is character 34, so that is where the error points. Empty text fails at
    // column 1. The last two parse well but hold no "assets" list, and an array at the top is told
    // the same way.
    const Case cases[] = {
        {R"({"assets":[{"id":"assets/a.txt"},]})", "is not valid: JSON parse error at line 1, column 34"},
        {"", "is not valid: JSON parse error at line 1, column 1"},
        {R"({"files":[]})", "is not valid: no \"assets\" list"},
        {R"([1,2])", "is not valid: no \"assets\" list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(loadManifest("shared", c.json, &error));
        EXPECT_NE(error.find("the manifest"), std::string::npos) << error;
        EXPECT_NE(error.find("\"shared\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A manifest that fails must not leave a half-loaded library behind under its name.
        EXPECT_FALSE(Assets::getLibrary("shared"));
    }

    std::string error;
    // Two more failures that must read differently: week2 has a path but no file was written
    // there, while week9 has no path at all.
    Assets::libraryPaths()["week2"] = (root() / "manifest/week2.json").string();
    EXPECT_FALSE(Assets::loadLibrary("week2", &error));
    EXPECT_NE(error.find("cannot load the library \"week2\""), std::string::npos) << error;
    EXPECT_FALSE(Assets::loadLibrary("week9", &error));
    EXPECT_NE(error.find("no manifest path"), std::string::npos) << error;
}

TEST_F(AssetTree, ModOverlayComesFirstAndChangesOnlyWhenItDiffers) {
    write("assets/data/introText.txt", "base");
    write("assets/shared/images/a.png", "base");
    write("mods/introMod/data/introText.txt", "mod");
    write("mods/introMod/shared/images/a.png", "mod");
    write("mods/introMod/data/added.txt", "new");
    // The manifest lists introText.txt alone, so added.txt can be found only by way of the
    // overlay.
    loadManifest("default", R"({"assets":[{"id":"assets/data/introText.txt"}]})");
    int changes = 0;
    auto sub = Assets::onChange().add([&] { ++changes; });

    // The result counts the folders taken up: introMod exists, missingMod does not, and
    // "../escape" would climb out of the mod root, so 1 of 3.
    EXPECT_EQ(Assets::setModOverlay("mods", {"introMod", "missingMod", "../escape"}), 1u);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "mod");
    // The library's name plays no part in the mod's layout: "assets/" is replaced by the mod's
    // folder, which gives mods/introMod/shared/images/a.png.
    EXPECT_EQ(Assets::getText("shared:assets/shared/images/a.png"), "mod");
    EXPECT_EQ(Assets::getText("assets/data/added.txt"), "new");  // not in the manifest, but in the overlay
    EXPECT_EQ(Assets::path("assets/data/introText.txt"), root() / "mods/introMod/data/introText.txt");

    EXPECT_EQ(Assets::setModOverlay("mods", {"introMod"}), 1u);  // a repeated set-up changes nothing
    EXPECT_EQ(changes, 1);

    // An empty list takes the overlay away. That is a real difference, so the listener hears of
    // it, and the ids fall back to the game's files.
    EXPECT_EQ(Assets::setModOverlay("mods", {}), 0u);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "base");
    EXPECT_FALSE(Assets::exists("assets/data/added.txt"));

    // The mod root itself must lie inside the tree: an absolute path or one that climbs gives no
    // folders at all.
    EXPECT_EQ(Assets::setModOverlay("/tmp", {"introMod"}), 0u);
    EXPECT_EQ(Assets::setModOverlay("../mods", {"introMod"}), 0u);
}

// The player's own mod folders (outside the game's tree) come before the game folder's; a link
// out of the player's mod root is refused like one out of the game's, and the game's own file read.
TEST_F(AssetTree, ThePlayersModFoldersComeFirstAndKeepTheirLinksInside) {
    write("assets/data/a.txt", "base");
    write("assets/data/b.txt", "base");
    write("assets/data/c.txt", "base");
    write("mods/introMod/data/a.txt", "game mod");
    write("mods/introMod/data/b.txt", "game mod");
    // A separate temporary folder, so that the player's mods really lie outside the game's tree.
    const vx::test::TempFolder playerFolder("vexo-player");
    const std::filesystem::path& player = playerFolder.path();
    std::filesystem::create_directories(player / "mods/introMod/data");
    std::ofstream(player / "mods/introMod/data/a.txt") << "player mod";
    std::ofstream(player / "secret.txt") << "secret";
    // The link leaves the mod root but stays in the player's folder, so the bound being tested is
    // the mod root and not the folder above it.
    std::filesystem::create_symlink(player / "secret.txt", player / "mods/introMod/data/c.txt");

    // Two folders for one mod name: the player's introMod and the game's. a.txt is in both and the
    // player's wins; b.txt is only in the game's, so the search goes on to it.
    EXPECT_EQ(Assets::setModOverlay("mods", {"introMod"}, player), 2u);
    EXPECT_EQ(Assets::getText("assets/data/a.txt"), "player mod");
    EXPECT_EQ(Assets::getText("assets/data/b.txt"), "game mod");
    // A source outside the game's tree is named by its full path, as a relative one would not tell
    // the player where it is.
    EXPECT_EQ(Assets::sourceName("assets/data/a.txt"), (player / "mods/introMod/data/a.txt").string());
    EXPECT_EQ(Assets::getText("assets/data/c.txt"), "base") << "the link leaves the player's mod root: the game's own";

    EXPECT_EQ(Assets::setModOverlay("mods", {"introMod"}, root() / "nobody"), 1u) << "a missing folder is left out";
    EXPECT_EQ(Assets::getText("assets/data/a.txt"), "game mod");
}

TEST_F(AssetTree, MessagesNameTheFileAnAssetIsReadFrom) {
    write("assets/data/plain.txt", "x");
    write("assets/data/both.txt", "base");
    write("mods/introMod/data/both.txt", "mod");
    write("mods/introMod/images/broken.png", "not a png");
    const std::vector<std::uint8_t> held{'h'};
    // Resource names are ids with their punctuation turned into underscores, so this one answers
    // for "assets/data/held.txt" although no such file is written.
    platform::EmbeddedResources::add("__ASSET__:file___ASSET__assets_data_held_txt", held);
    Assets::setModOverlay("mods", {"introMod"});
    const std::pair<const char*, const char*> cases[] = {
        {"assets/data/plain.txt", "assets/data/plain.txt"}, {"assets/data/both.txt", "mods/introMod/data/both.txt"},
        {"assets/data/held.txt", "assets/data/held.txt"},   {"assets/data/missing.txt", "assets/data/missing.txt"},
        {"assets/../secret.txt", "assets/../secret.txt"},
    };
    // Only both.txt changes its name, as a mod supplies it. Missing, embedded and refused ids come
    // back as they were given, so a message has something to print in each case.
    for (const auto& [id, name] : cases) EXPECT_EQ(Assets::sourceName(id), name) << id;
    // fileName takes a path, not an id: one under the base folder is shortened to its part below
    // it, others are left whole.
    EXPECT_EQ(Assets::fileName(root() / "mods/introMod/data/x.png"), "mods/introMod/data/x.png");
    EXPECT_EQ(Assets::fileName("/elsewhere/x.png"), "/elsewhere/x.png");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(Assets::getBitmapData("assets/images/broken.png"));
    const std::string log = testing::internal::GetCapturedStderr();
    // The id asked for was "assets/images/broken.png", but the message must name the mod's file,
    // the one that has to be mended.
    EXPECT_NE(log.find("\"mods/introMod/images/broken.png\" is not a usable image"), std::string::npos) << log;
}

TEST_F(AssetTree, RefusedIdsLoadNothingEvenWhenTheFileIsThere) {
    // Lies right at the root, where the first three ids below would land if their dots were
    // followed: "assets/data/../../secret.txt" goes up twice from assets/data. The third does the
    // same with backslashes, and the fourth climbs one folder further, out of the tree.
    write("secret.txt", "secret");
    write("assets/data/x.txt", "x");
    write("mods/introMod/x.txt", "x");
    Assets::setModOverlay("mods", {"introMod"});
    for (const char* id : {"assets/../secret.txt", "assets/data/../../secret.txt", "assets/data\\..\\..\\secret.txt",
                           "assets/data/../x.txt/../../../secret.txt"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Assets::exists(id));
        EXPECT_FALSE(Assets::getText(id));
        EXPECT_FALSE(Assets::path(id));
    }
    // An absolute path is no id, neither alone nor put behind "assets/".
    auto absolute = (root() / "secret.txt").string();
    EXPECT_FALSE(Assets::getText(absolute));
    EXPECT_FALSE(Assets::getText("assets/" + absolute));
}

TEST_F(AssetTree, LinksThatLeaveTheTreeAreRefusedLikeEscapingIds) {
    const vx::test::TempFolder outsideFolder("vexo-outside");
    const std::filesystem::path& outside = outsideFolder.path();
    // The unnamed stream is closed at the end of the statement, so the content is on disk before
    // anything reads it.
    std::ofstream(outside / "secret.txt") << "secret";
    std::filesystem::create_directories(outside / "data");
    std::ofstream(outside / "data/introText.txt") << "outside";
    write("assets/data/x.txt", "x");
    write("assets/data/introText.txt", "base");
    std::filesystem::create_directories(root() / "mods");
    std::filesystem::create_symlink(outside / "secret.txt", root() / "assets/data/leak.txt");
    std::filesystem::create_directory_symlink(outside, root() / "assets/linked");
    // The one link that ends inside the tree, to show that links as such are not refused.
    std::filesystem::create_symlink(root() / "assets/data/x.txt", root() / "assets/data/alias.txt");
    std::filesystem::create_directory_symlink(outside, root() / "mods/linkedMod");

    for (const char* id : {"assets/data/leak.txt", "assets/linked/secret.txt", "linked:assets/linked/secret.txt"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Assets::exists(id));
        EXPECT_FALSE(Assets::path(id));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Assets::getText(id));
        // The whole output is compared, so a second line would fail the test. The capture starts
        // after exists and path, and the text therefore belongs to getText alone.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Assets: refused asset id \"" + std::string(id) + "\"\n");
    }
    // The file need not exist to be refused: its folder already resolves to a place outside. The
    // next line shows that path does answer for a missing file when its folder is inside.
    EXPECT_FALSE(Assets::path("assets/linked/not-yet-there.txt"));
    EXPECT_EQ(Assets::path("assets/data/not-yet-there.txt"), root() / "assets/data/not-yet-there.txt");
    EXPECT_EQ(Assets::getText("assets/data/alias.txt"), "x");  // a link that stays inside is fine

    // A mod folder that itself links out is left out, told once, for the game's own files.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Assets::setModOverlay("mods", {"linkedMod"}), 0u);
    // The same overlay is asked for again inside one capture, so a repeated message would break
    // the exact comparison below.
    EXPECT_EQ(Assets::setModOverlay("mods", {"linkedMod"}), 0u);
    EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "base");
    EXPECT_EQ(Assets::sourceName("assets/data/introText.txt"), "assets/data/introText.txt");
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(told,
              "Assets: refused \"mods/linkedMod\": the folder itself links outside \"mods\"; the game's own files "
              "are used instead of its files\n")
        << "told once";
    // The folder behind linkedMod holds a secret.txt, so this would be found if the refused mod
    // were still in the overlay.
    EXPECT_FALSE(Assets::exists("assets/secret.txt"));
}

TEST_F(AssetTree, EmbeddedResourcesAnswerWhatNoFileHolds) {
    const std::vector<std::uint8_t> beep{'O', 'g', 'g', 'S'};
    auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    platform::EmbeddedResources::add("__ASSET__:file___ASSET__vx_sounds_beep_ogg", beep);
    // An empty resource is still a resource: the text below must come back as "", not as no value.
    // Its name shows that hyphens, too, become underscores.
    platform::EmbeddedResources::add("__ASSET__:file___ASSET__assets_fonts_fonts_go_here_txt", {});
    // The same id is given a file on disk just below with other content, so the answer shows which
    // source wins.
    platform::EmbeddedResources::add("__ASSET__:image___ASSET__vx_images_logo_default_png", bytes("embedded"));
    write("vx/images/logo/default.png", "on disk");

    EXPECT_TRUE(Assets::exists("vx/sounds/beep.ogg", AssetType::SOUND));
    EXPECT_EQ(Assets::getBytes("vx/sounds/beep.ogg"), beep);
    // An embedded resource has content but no place on disk, so callers must be ready for exists
    // to be true while path gives nothing.
    EXPECT_FALSE(Assets::path("vx/sounds/beep.ogg"));  // held in memory only
    EXPECT_EQ(Assets::getText("assets/fonts/fonts-go-here.txt"), "");
    EXPECT_EQ(Assets::getText("vx/images/logo/default.png"), "on disk");
    EXPECT_EQ(Assets::path("vx/images/logo/default.png"), root() / "vx/images/logo/default.png");
    EXPECT_FALSE(Assets::exists("vx/sounds/vx.ogg"));
    EXPECT_FALSE(Assets::exists("vx/../sounds/beep.ogg"));
}

TEST_F(AssetTree, BitmapsDecodeFreshUnlessCachedAndBadImagesGiveNull) {
    // Half-transparent, so the checks below also show that the PNG round trip keeps the colours as
    // they were and does not premultiply them.
    auto source = platform::BitmapData::create(3, 2, true, 0x80112233);
    source->setPixel32(2, 1, 0xFF00FF00);
    auto png = platform::encodePng(*source);
    write("assets/images/dot.png", std::string(png.begin(), png.end()));
    write("assets/images/broken.png", "\x89PNG\r\n\x1a\n garbage");

    auto a = Assets::getBitmapData("assets/images/dot.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->getPixel32(0, 0), 0x80112233u);
    EXPECT_EQ(a->getPixel32(2, 1), 0xFF00FF00u);
    // The first image is still held by a, so the addresses can only differ if this call decoded
    // another.
    EXPECT_NE(Assets::getBitmapData("assets/images/dot.png"), a);

    auto cached = Assets::getBitmapData("assets/images/dot.png", true);
    EXPECT_EQ(Assets::getBitmapData("assets/images/dot.png", true), cached);
    Assets::removeBitmapData("assets/images/dot.png");
    // The old image is still held by cached, so a new address means the removed entry was not used
    // again.
    EXPECT_NE(Assets::getBitmapData("assets/images/dot.png", true), cached);

    EXPECT_FALSE(Assets::getBitmapData("assets/images/broken.png"));
    EXPECT_FALSE(Assets::getBitmapData("assets/images/none.png"));
    EXPECT_FALSE(Assets::getFont("assets/fonts/none.ttf"));
}

TEST_F(AssetTree, SoundsAreDecodedOnceAndBadOnesAreNotKept) {
    const std::string tone = fixture("tone.ogg");
    ASSERT_FALSE(tone.empty());
    write("assets/sounds/tone.ogg", tone);
    write("assets/music/broken.ogg", "OggS but not really");
    platform::EmbeddedResources::add("__ASSET__:file___ASSET__vx_sounds_beep_ogg",
                                     std::vector<std::uint8_t>(tone.begin(), tone.end()));

    auto sound = Assets::getSound("assets/sounds/tone.ogg");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->length(), 250);
    EXPECT_EQ(Assets::getSound("assets/sounds/tone.ogg"), sound);
    // getSound and getMusic share their cache: the same file asked for either way is one object.
    EXPECT_EQ(Assets::getMusic("assets/sounds/tone.ogg"), sound);
    // No file is written for this id, so the sound is decoded from the embedded bytes.
    auto beep = Assets::getSound("vx/sounds/beep.ogg");
    ASSERT_TRUE(beep);
    EXPECT_FALSE(beep->empty());

    EXPECT_FALSE(Assets::getMusic("assets/music/broken.ogg"));
    write("assets/music/broken.ogg", tone);  // mended: the next call decodes it
    EXPECT_TRUE(Assets::getMusic("assets/music/broken.ogg"));
    EXPECT_FALSE(Assets::getSound("assets/sounds/none.ogg"));
    EXPECT_FALSE(Assets::getSound("assets/../tone.ogg"));
}

TEST_F(AssetTree, ASoundNothingHoldsIsNotKept) {
    write("assets/sounds/tone.ogg", fixture("tone.ogg"));
    auto sound = Assets::getSound("assets/sounds/tone.ogg");
    ASSERT_TRUE(sound);
    // A weak pointer watches the sound without keeping it. Once the only shared pointer here is
    // reset, it expires only if the cache holds no shared pointer of its own.
    const std::weak_ptr<platform::Sound> decoded = sound;
    sound.reset();
    EXPECT_TRUE(decoded.expired()) << "the cache let go of it";
    auto again = Assets::getSound("assets/sounds/tone.ogg");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->length(), 250);
    // While again is held the cache still finds it, so sharing works as long as someone uses the
    // sound.
    EXPECT_EQ(Assets::getSound("assets/sounds/tone.ogg"), again);
}

TEST_F(AssetTree, FontsAreRegisteredFromTheirFiles) {
    std::filesystem::create_directories(root() / "assets/fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", root() / "assets/fonts/vcr.ttf");
    write("assets/fonts/junk.otf", "not a font");

    EXPECT_TRUE(Assets::exists("assets/fonts/vcr.ttf", AssetType::FONT));
    auto font = Assets::getFont("assets/fonts/vcr.ttf");
    ASSERT_TRUE(font);
    // The name comes from the font's own data: the file was copied as vcr.ttf, yet it is known as
    // DejaVu Sans Mono.
    EXPECT_EQ(font->fontName(), "DejaVu Sans Mono");
    EXPECT_FALSE(Assets::getFont("assets/fonts/junk.otf"));
    // Registered fonts would otherwise outlast the test, as the fixture's teardown does not call
    // this.
    platform::FontLibrary::reset();
}
