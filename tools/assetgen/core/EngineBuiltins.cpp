// The engine's built-in assets: written as files under vx/ and gathered, with the
// fonts, into the embedded-resource table bin/embedded.bin that the game loads at start.
#include <string_view>

#include "platform/assets/AssetId.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/bitmap/Png.h"
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/common/FontFiles.h"
#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/ResourceTable.h"
#include "tools/assetgen/core/EngineBitmaps.h"
#include "tools/assetgen/core/EngineSounds.h"
#include "tools/assetgen/core/Layouts.h"
#include "tools/assetgen/core/UiKit.h"

namespace assetgen {

namespace {

using platform::EmbeddedResources;

// The span borrows the characters and copies nothing, so it is valid only while the string behind
// it lives. The size leaves out the closing zero byte of the layout literals.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Everything here ends up in the table under a name built from a prefix for its kind and a path or
// class path. UI images, layouts and the two sounds in the list are also written as files.
void generateEngineBuiltins(Pack& pack) {
    ResourceTable table;
    for (const auto& [path, image] : drawUiKit()) {
        // Encoded once, so the file and the table entry are made from identical bytes.
        const auto png = platform::encodePng(*image);
        pack.bytes(path, png);
        table.add(platform::embeddedResourceName(EmbeddedResources::kImagePrefix, path), png);
    }
    // Both calls return the same vector type, which lets one braced list walk them in turn. Their
    // keys are class paths, not file paths, so they go to the table alone.
    for (const auto& list : {drawEngineBitmaps(), drawDebuggerIcons()})
        for (const auto& [classPath, image] : list)
            table.add(platform::embeddedResourceName(EmbeddedResources::kBitmapPrefix, classPath),
                      platform::encodePng(*image));

    const std::pair<const char*, std::string_view> layouts[] = {
        {"vx/vx-ui/xml/defaults.xml", kDefaultsLayout},
        {"vx/vx-ui/xml/default_popup.xml", kPopupLayout},
        {"vx/vx-ui/xml/default_loading_screen.xml", kLoadingScreenLayout},
    };
    for (const auto& [path, text] : layouts) {
        pack.text(path, text);
        table.add(platform::embeddedResourceName(EmbeddedResources::kFileAssetPrefix, path), bytesOf(text));
    }
    const std::pair<const char*, std::vector<std::uint8_t>> sounds[] = {
        {"vx/sounds/beep.ogg", volumeBeep()},
        {"vx/sounds/vx.ogg", splashChime()},
    };
    for (const auto& [path, ogg] : sounds) {
        pack.bytes(path, ogg);
        table.add(platform::embeddedResourceName(EmbeddedResources::kFileAssetPrefix, path), ogg);
    }
    // An entry without data: the name is present in the table, as generateFonts writes an empty
    // file at the same path.
    table.add(platform::embeddedResourceName(EmbeddedResources::kFileAssetPrefix, "assets/fonts/fonts_go_here.txt"),
              {});
    // The temporary string lives until this whole statement ends, so the borrowed span is valid
    // throughout the add call.
    table.add(platform::embeddedResourceName(EmbeddedResources::kFilePrefix, "vx.system.VirtualInputData"),
              bytesOf(virtualInputFrames()));
    table.add(platform::embeddedResourceName(EmbeddedResources::kSoundPrefix, "vx.addons.text.TypeSound"),
              typewriterClick());
    // The same fonts as the pack's files, so a text reaches one face whichever way it names it.
    for (const auto& font : kEmbeddedFonts)
        table.add(platform::embeddedResourceName(EmbeddedResources::kFontPrefix, font.path), madeFont(font));
    // Serialised after the last add; an entry added below this line would not reach the file.
    pack.bytes("embedded.bin", table.bytes());
}

}  // namespace assetgen
