/*
 * Checks how locateAsset turns an asset id into a library name, a file path and an overlay path,
 * and which ids it refuses. It also checks how embeddedResourceName flattens a path into a
 * resource name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetId.h"

using platform::locateAsset;

TEST(AssetId, IdsMapToFilesUnderTheTree) {
    struct Case {
        std::string id, library, file, overlay;
    };
    // An id without a prefix belongs to "default", and the overlay path is the file path without
    // "assets/". The "vx/" id has neither library nor overlay. Empty and "." segments are dropped,
    // and letter case is kept.
    const Case cases[] = {
        {"assets/images/logo.png", "default", "assets/images/logo.png", "images/logo.png"},
        {"week1:assets/week1/images/sky.png", "week1", "assets/week1/images/sky.png", "week1/images/sky.png"},
        {"songs:assets/songs/Bopeebo/Inst.ogg", "songs", "assets/songs/Bopeebo/Inst.ogg", "songs/Bopeebo/Inst.ogg"},
        {"assets/./data//x.txt", "default", "assets/data/x.txt", "data/x.txt"},
        {"vx/sounds/beep.ogg", "", "vx/sounds/beep.ogg", ""},
        {"assets/Images/Case.PNG", "default", "assets/Images/Case.PNG", "Images/Case.PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto loc = locateAsset(c.id);
        ASSERT_TRUE(loc);
        EXPECT_EQ(loc->library, c.library);
        EXPECT_EQ(loc->file, c.file);
        EXPECT_EQ(loc->overlay, c.overlay);
    }
}

TEST(AssetId, IdsThatLeaveTheTreeOrHaveNoFormAreRefused) {
    // A ".." is refused even where the path would end up inside the tree again. The explicit
    // length on one string keeps its embedded zero, which a plain literal would cut off.
    const std::string refused[] = {
        "assets/../secret.txt",
        "assets/data/../../etc/passwd",
        "/etc/passwd",
        "assets//etc/passwd/..",
        "assets/data\\..\\..\\x.txt",
        "assets/C:/x.txt",
        "C:\\assets\\x.txt",
        std::string("assets/a\0b.txt", 15),
        "week1:assets/week2/images/sky.png",
        "week1:assets/week1/../../x.png",
        "../week1:assets/../week1/x.png",
        "raw:/etc/passwd",
        "images/logo.png",
        "assets/",
        "vx/../assets/x.png",
        "",
    };
    for (const auto& id : refused) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(locateAsset(id));
    }
}

TEST(AssetId, EmbeddedNamesFlattenThePath) {
    EXPECT_EQ(platform::embeddedResourceName("__ASSET__:file___ASSET__", "assets/fonts/fonts-go-here.txt"),
              "__ASSET__:file___ASSET__assets_fonts_fonts_go_here_txt");
    EXPECT_EQ(platform::embeddedResourceName("LIME_font___ASSET__", "vx/fonts/nokiafc22.ttf"),
              "LIME_font___ASSET__vx_fonts_nokiafc22_ttf");
}
