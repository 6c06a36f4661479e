/*
 * Checks how short asset ids become paths, how layout and JSON documents load from them, and how
 * XML is written, read back, copied and formatted. The fixture tests create their files under a
 * root folder of their own, and the ids and paths are resolved inside it. Most loads that find
 * nothing give an empty node or a null value; malformed XML throws instead. The image and sound
 * tests compare strings only and need no files.
 */
#include <filesystem>

#include "engine/ui/util/UAssetPaths.h"
#include "platform/files/Files.h"
#include "tests/engine_ui_util/UITestFixture.h"

using namespace vx;

using UAssetPaths = UITest;

TEST_F(UAssetPaths, LayoutDocumentsByIdFolderAndRawPrefix) {
    // The node that comes back is the root element, past the XML declaration and the comment. The
    // file in dialogs has the same id, so only the folder argument tells the two apart.
    writeFile("assets/xml/popup.xml", "<?xml version=\"1.0\"?><!-- c --><data a=\"1\"><x/></data>");
    writeFile("assets/xml/dialogs/popup.xml", "<dialog/>");
    writeFile("assets/other/custom.xml", "<raw/>");
    // Well formed as far as it goes but with no element, so it loads as an empty node, while the
    // mismatched tags in broken.xml throw.
    writeFile("assets/xml/empty.xml", "<!-- nothing -->");
    writeFile("assets/xml/broken.xml", "<a><b></a>");
    writeFile("secret.xml", "<secret/>");

    EXPECT_EQ(U::xml("popup").name(), "data");
    EXPECT_EQ(U::xml("popup").get("a"), "1");
    EXPECT_EQ(U::getXML("popup", "dialogs").name(), "dialog");
    EXPECT_EQ(U::getXML("popup").name(), "data");
    EXPECT_EQ(U::xml("raw:assets/other/custom").name(), "raw");
    EXPECT_EQ(U::xml("RAW:assets/other/custom").name(), "raw");
    // Only "raw:" and "RAW:" are raw; "Raw:x" keeps the folder, where a colon names no asset.
    EXPECT_FALSE(U::xml("Raw:x"));
    EXPECT_FALSE(U::xml("missing"));
    EXPECT_FALSE(U::xml("empty"));
    EXPECT_FALSE(U::xml("empty", "xml", false));
    EXPECT_THROW(U::xml("broken"), platform::XmlError);
}

TEST_F(UAssetPaths, IdsThatLeaveTheAssetTreeLoadNothing) {
    writeFile("secret.xml", "<secret/>");
    // The path climbs back to the root, so secret.json lies beside the assets folder. The files
    // named below exist, which means an empty result comes from the refused id and not from a
    // missing file.
    writeFile("assets/json/../../secret.json", "{\"a\":1}");
    for (const char* id : {"raw:secret", "raw:../secret", "../../secret", "raw:/etc/hostname", "raw:assets/../secret",
                           "raw:assets\\..\\secret"})
        EXPECT_FALSE(U::xml(id)) << id;
    EXPECT_TRUE(U::json("../../secret").isNull());
    EXPECT_EQ(U::getXML("secret", "../.."), platform::XmlNode());
}

TEST_F(UAssetPaths, JsonAndFields) {
    writeFile("assets/json/conf.json", R"({"a": 1, "n": null})");
    writeFile("assets/json/blank.json", "");
    auto conf = U::json("conf");
    EXPECT_EQ(conf.get("a").asInt(), 1);
    EXPECT_TRUE(U::json("blank").isNull());
    EXPECT_TRUE(U::json("missing").isNull());
    EXPECT_EQ(U::field(conf, "a", 5).asInt(), 1);
    EXPECT_EQ(U::field(conf, "n", 5).asInt(), 5);  // a null field gives the default
    EXPECT_EQ(U::field(conf, "zz", 5).asInt(), 5);
    EXPECT_TRUE(U::field(platform::Dynamic(), "a", 5).isNull());  // a null object gives null
}

TEST(UAssetPathIds, ImagesAndSounds) {
    // An id with no extension gets .png, and one already under assets/gfx does not get the folder
    // twice. The raw prefix is cut off and the rest is used as a full path. In ".png" nothing
    // stands before the dot, so it counts as a name and gets an extension of its own.
    const std::pair<const char*, const char*> images[] = {
        {"button", "assets/gfx/button.png"},
        {"photo.jpg", "assets/gfx/photo.jpg"},
        {"raw:img/x.png", "img/x.png"},
        {"assets/gfx/ui/box", "assets/gfx/ui/box.png"},
        {"sheet.stitch.txt", "assets/gfx/sheet.stitch.txt"},
        {"a.png", "assets/gfx/a.png"},
        {".png", "assets/gfx/.png.png"},
        {"abcd", "assets/gfx/abcd.png"},
    };
    for (const auto& [text, id] : images) EXPECT_EQ(U::get_gfx(text), id) << text;
    // The name is put in lower case and its hyphen becomes an underscore. Folder arguments keep
    // their case, as the A below shows, and a raw path keeps its hyphen.
    EXPECT_EQ(U::gfx("UI/Big-Button", "skin"), "assets/gfx/skin/ui/big_button.png");
    EXPECT_EQ(U::gfx("x", "A", "", "C"), "assets/gfx/A/x.png");  // stops at the first empty folder
    EXPECT_EQ(U::gfx("x", "a", "b", "c", "d"), "assets/gfx/a/b/c/d/x.png");
    EXPECT_EQ(U::gfx("raw:my-dir/pic"), "my-dir/pic.png");
    EXPECT_EQ(U::sfx("beep"), "assets/sfx/beep.ogg");
    EXPECT_EQ(U::sfx("RAW:snd/beep"), "snd/beep.ogg");
    EXPECT_EQ(U::sfx("raw:snd/beep"), "assets/sfx/raw:snd/beep.ogg");
    EXPECT_EQ(U::fixSlash("a/b"), "a" + U::slash() + "b");
}

TEST_F(UAssetPaths, WriteReadAndCopyDocuments) {
    auto doc = platform::XmlNode::parse(R"(<root a="1 &amp; 2"><child b="x">text</child><leaf/></root>)");
    auto root = doc.firstElement();
    std::filesystem::create_directories(this->root() / "saves");
    // By default the output starts with an XML declaration and is wrapped in a data element, so
    // reading it back gives data, with the original root as its first child. The two false flags
    // further down leave both out.
    ASSERT_TRUE(U::writeXml(root, "saves/out.xml"));
    auto text = platform::files::readText(this->root() / "saves/out.xml");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<data>\n<root"));
    EXPECT_TRUE(text->ends_with("</root></data>"));
    auto back = U::readXml("saves/out.xml");
    ASSERT_TRUE(back);
    EXPECT_EQ(back.name(), "data");
    // The ampersand is escaped when written and restored when read, so the value survives the
    // round trip.
    EXPECT_EQ(back.firstElement().get("a"), "1 & 2");
    EXPECT_EQ(U::readAccess("saves/out.xml").name(), "data");

    ASSERT_TRUE(U::writeXml(root, "saves/plain.xml", false, false));
    EXPECT_EQ(U::readXml("saves/plain.xml").name(), "root");
    EXPECT_FALSE(U::readXml("saves/missing.xml"));

    auto copy = U::copyXml(root.firstElement());
    EXPECT_EQ(copy.name(), "child");
    EXPECT_EQ(copy.get("b"), "x");
    // The copy stands alone, although the element it was made from still sits under root.
    EXPECT_FALSE(copy.parent());
    EXPECT_EQ(U::copyAccess(root).elements().size(), 2u);

    auto leaf = root.elementsNamed("leaf")[0];
    // Returns the same node after taking it out of its parent, so root goes from two elements to
    // one.
    EXPECT_EQ(U::unparentXML(leaf), leaf);
    EXPECT_EQ(root.elements().size(), 1u);
    EXPECT_EQ(U::unparentXML(leaf), leaf);  // already detached: unchanged
}

TEST_F(UAssetPaths, FailedWritesKeepTheOldFileAndPathsStayInTheTree) {
    auto el = node("<a/>");
    ASSERT_TRUE(U::writeXml(el, "keep.xml"));
    std::filesystem::create_directories(root() / "dir.xml");
    // The name is taken by a folder, so the write reports failure by its result and leaves the
    // folder there.
    EXPECT_FALSE(U::writeXml(el, "dir.xml"));  // a folder cannot be replaced
    EXPECT_TRUE(std::filesystem::is_directory(root() / "dir.xml"));
    EXPECT_FALSE(U::writeXml(el, "missing-folder/x.xml"));
    for (const char* path : {"../escape.xml", "/tmp/escape.xml", "a/../../escape.xml"}) {
        EXPECT_FALSE(U::writeXml(el, path)) << path;
        EXPECT_FALSE(U::readXml(path)) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(root().parent_path() / "escape.xml"));
    // Only the two expected entries may remain, so a failed write must not leave a partial or
    // temporary file behind, nor create the missing folder.
    for (const auto& entry : std::filesystem::directory_iterator(root()))
        EXPECT_TRUE(entry.path().filename() == "keep.xml" || entry.path().filename() == "dir.xml") << entry.path();
}

TEST(UAssetPathXml, FormatIndentsTagsAndDropsText) {
    auto el = UITest::node(R"(<a><b x="1"><c/>text<d>t</d></b><e/></a>)");
    // Each level adds one tab. The text inside b and d is dropped, but d still had content, so it
    // keeps separate opening and closing tags, while the empty c and e close themselves.
    EXPECT_EQ(U::formatXml(el), "<a>\n\t<b x=\"1\">\n\t\t<c/>\n\t\t<d>\n\t\t</d>\n\t</b>\n\t<e/>\n</a>\n");
    EXPECT_EQ(U::formatXml(UITest::node("<solo/>")), "<solo/>\n");
}
