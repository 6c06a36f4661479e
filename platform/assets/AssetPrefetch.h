#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/sound/PcmData.h"

namespace platform {

// Images and sounds a coming screen will ask for, decoded ahead on a few threads while the
// current one is still on show. Their files are read at once (on the main thread, with the
// checks of Assets::getBytes); decoding, and premultiplying an image for its texture, runs on
// the threads, and an image's texture is made a few at a time before the screen draws it
// (EarlyUploads). Assets::getBitmapData and Assets::getSound take what was decoded here, once,
// waiting for a decode still running rather than decoding again; a file that would now be read
// from elsewhere (the mod overlay changed) is decoded anew. An image or sound that fails here
// is decoded again by its load, which tells what is wrong. Main thread only.
class AssetPrefetch {
public:
    // Starts decoding the ids' images or sounds; ids already held, and missing files, are skipped.
    static void images(const std::vector<std::string>& ids);
    static void sounds(const std::vector<std::string>& ids);

    // Whether a decode of the id's sound started here runs still (taking it would wait).
    static bool decoding(std::string_view id);

    // What was decoded for the id, given up by the prefetch; nothing when it was not asked for
    // here, failed or the id now names another file.
    static std::shared_ptr<BitmapData> takeImage(std::string_view id);
    static std::shared_ptr<const PcmData> takeSound(std::string_view id);

    // Lets go of the id's decode, or of every one (the running decodes end on their own).
    static void forget(std::string_view id);
    static void clear();
    // Decodes asked for and not yet taken.
    static std::size_t held();
};

// How an image read from a PNG file is read again once its pixels were let go; `charge`
// (its pixels against the decode budget) is held as long as the source is.
BitmapData::PixelSource pngPixelSource(std::shared_ptr<const std::vector<std::uint8_t>> file,
                                       std::shared_ptr<const void> charge);

}  // namespace platform
