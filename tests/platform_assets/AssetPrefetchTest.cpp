/*
 * Checks that images and sounds decoded ahead match what an ordinary load gives, and that such
 * work can be dropped while it is under way. The tests write files into the fixture's tree, pass
 * their ids to AssetPrefetch, then ask Assets for the same ids and compare the result with a
 * decode made without the prefetch. Failures must stay quiet until the load itself, so the fixture
 * gathers player notices to count them. The last test drives DecodePool alone, holding its threads
 * at a gate so that it is known which jobs run and which still wait.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <latch>
#include <string>
#include <vector>

#include "AssetTree.h"
#include "platform/assets/AssetPrefetch.h"
#include "platform/assets/DecodePool.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/EarlyUploads.h"
#include "platform/bitmap/PixelMath.h"
#include "platform/bitmap/Png.h"
#include "platform/runtime/PlayerNotice.h"
#include "platform/sound/Sound.h"

using platform::AssetPrefetch;
using platform::Assets;

namespace {

std::string fixtureFile(const std::string& name) {
    const char* dir = std::getenv("VEXO_FIXTURES");
    std::ifstream in(std::string(dir ? dir : VEXO_SOURCE_DIR "/tests/fixtures") + "/assets/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The seed sets the alpha of the whole image, as the x and y term stays below 2^24 at the sizes
// used here. Seed 1 gives alpha 0x9E and seed 2 gives 0x3C, so premultiplying really changes the
// colours. The unsigned product wraps, which is well defined.
std::string pngOf(int width, int height, uint32_t seed) {
    auto bitmap = platform::BitmapData::create(width, height, true, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap->setPixel32(x, y, seed * 2654435761u ^ uint32_t(x * 40503 + y * 977));
    auto png = platform::encodePng(*bitmap);
    return std::string(png.begin(), png.end());
}

std::vector<uint32_t> pixelsOfBitmap(const platform::BitmapData& bitmap) {
    return std::vector<uint32_t>(bitmap.data(), bitmap.data() + size_t(bitmap.width()) * size_t(bitmap.height()));
}

class Prefetch : public AssetTree {
protected:
    // The base class runs first because it resets Assets and points it at the empty tree; only
    // then does the listener begin to gather notices.
    void SetUp() override {
        AssetTree::SetUp();
        previous_ = platform::setPlayerNoticeListener([this](const std::string& m) { notices_.push_back(m); });
    }
    void TearDown() override {
        // The listener writes to notices_ through this, so it must be gone before the fixture
        // object is.
        platform::setPlayerNoticeListener(previous_);
        AssetTree::TearDown();
    }
    std::vector<std::string> notices_;

private:
    platform::PlayerNoticeListener previous_;
};

}  // namespace

TEST_F(Prefetch, ImagesDecodedAheadAreTheImagesALoadGivesAndReadyForTheirTexture) {
    write("assets/images/a.png", pngOf(37, 23, 1));
    write("assets/images/b.png", pngOf(5, 90, 2));
    AssetPrefetch::images({"assets/images/a.png", "assets/images/b.png", "assets/images/none.png"});
    EXPECT_EQ(AssetPrefetch::held(), 2u) << "a missing file is left to its load";
    EXPECT_TRUE(notices_.empty());

    for (const std::string id : {"assets/images/a.png", "assets/images/b.png"}) {
        auto ahead = Assets::getBitmapData(id);
        ASSERT_TRUE(ahead) << id;
        auto plain = Assets::getBitmapData(id);  // taken once: decoded anew now
        ASSERT_TRUE(plain);
        // Both images are still held here, so different addresses prove there were two decodes.
        EXPECT_NE(plain, ahead);
        ASSERT_EQ(ahead->width(), plain->width());
        ASSERT_EQ(ahead->height(), plain->height());
        EXPECT_TRUE(ahead->transparent());
        const size_t count = size_t(plain->width()) * size_t(plain->height());
        // Works out the expected texture bytes from the plain image, four per pixel: a.png has 37
        // * 23 = 851 pixels and so 3404 bytes.
        std::vector<uint8_t> premultiplied(count * 4);
        platform::pixel::premultiplyToRgba(plain->data(), count, premultiplied.data());
        ASSERT_TRUE(ahead->textureImage());
        EXPECT_EQ(std::memcmp(ahead->textureImage(), premultiplied.data(), premultiplied.size()), 0) << id;
        // Premultiplied bytes at a low alpha have lost colour detail, so exact equality needs the
        // straight pixels, not ones worked back from the texture image.
        EXPECT_EQ(pixelsOfBitmap(*ahead), pixelsOfBitmap(*plain)) << "its pixels are read from its file when wanted";
    }
    EXPECT_EQ(AssetPrefetch::held(), 0u);
    EXPECT_FALSE(platform::EarlyUploads::next()) << "the images taken were let go here: nothing is left to upload";
}

TEST_F(Prefetch, AChangedImageLosesItsTextureImageAndACachedLoadKeepsTheImageAhead) {
    write("assets/images/a.png", pngOf(8, 8, 3));
    AssetPrefetch::images({"assets/images/a.png"});
    // The texture image shows that this is the one decoded ahead. Asking for it cached keeps it,
    // so the next call returns the same object although the prefetch gives each image only once.
    auto cached = Assets::getBitmapData("assets/images/a.png", true);
    ASSERT_TRUE(cached && cached->textureImage());
    EXPECT_EQ(Assets::getBitmapData("assets/images/a.png", true), cached);
    cached->setPixel32(0, 0, 0xFF123456);
    EXPECT_FALSE(cached->textureImage()) << "the pixels changed since";
    EXPECT_EQ(cached->getPixel32(0, 0), 0xFF123456u);
}

TEST_F(Prefetch, AFileReadFromElsewhereNowOrBrokenIsLoadedAsWithoutThePrefetch) {
    write("assets/images/a.png", pngOf(4, 4, 4));
    write("assets/images/broken.png", "\x89PNG\r\n\x1a\n garbage");
    write("mods/m/images/a.png", pngOf(6, 2, 5));
    AssetPrefetch::images({"assets/images/a.png", "assets/images/broken.png"});
    EXPECT_TRUE(notices_.empty()) << "what fails ahead is told by its load";
    // Set after the prefetch on purpose: the id now leads to another file, so the result held for
    // the old one must not be used. The widths, 4 and 6, tell the two apart.
    ASSERT_EQ(Assets::setModOverlay("mods", {"m"}), 1u);
    auto a = Assets::getBitmapData("assets/images/a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 6) << "the mod's file, not the one read ahead";
    EXPECT_FALSE(Assets::getBitmapData("assets/images/broken.png"));
    // Just one notice for the prefetch and both loads together: the broken image is told once, by
    // its own load.
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_NE(notices_[0].find("broken.png"), std::string::npos) << notices_[0];
}

TEST_F(Prefetch, SoundsDecodedAheadPlayAsALoadedOneAndTellWhenTheyAreReady) {
    const std::string tone = fixtureFile("tone.ogg");
    ASSERT_FALSE(tone.empty());
    write("assets/music/tone.ogg", tone);
    write("assets/music/copy.ogg", tone);
    AssetPrefetch::sounds({"assets/music/tone.ogg", "assets/music/copy.ogg"});
    // Nothing waits for the decode first, so the load must give a whole sound whether that decode
    // is finished or still under way.
    auto ahead = Assets::getSound("assets/music/tone.ogg");
    ASSERT_TRUE(ahead);
    EXPECT_FALSE(AssetPrefetch::decoding("assets/music/tone.ogg"));
    EXPECT_EQ(Assets::getSound("assets/music/tone.ogg"), ahead) << "then cached as any decoded sound";
    // Forgetting the copy makes the next load decode it afresh, which gives a plain sound to
    // compare with.
    AssetPrefetch::forget("assets/music/copy.ogg");
    EXPECT_FALSE(AssetPrefetch::decoding("assets/music/copy.ogg"));
    auto plain = Assets::getSound("assets/music/copy.ogg");
    ASSERT_TRUE(plain);
    EXPECT_EQ(ahead->length(), plain->length());
    // Without this, two empty sounds would pass the comparison above.
    EXPECT_GT(ahead->length(), 0);
}

TEST_F(Prefetch, DecodesLeftRunningAreLetGoSafely) {
    const std::string tone = fixtureFile("tone.ogg");
    for (int i = 0; i < 12; ++i) {
        write("assets/images/i" + std::to_string(i) + ".png", pngOf(300, 200, uint32_t(i)));
        write("assets/music/t" + std::to_string(i) + ".ogg", tone);
    }
    // Each round leaves the decodes in a different way: cleared at once, dropped by a reset, or
    // left running after the last image has been loaded. The third round's leftovers meet the
    // reset in TearDown.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::string> images, sounds;
        for (int i = 0; i < 12; ++i) {
            images.push_back("assets/images/i" + std::to_string(i) + ".png");
            sounds.push_back("assets/music/t" + std::to_string(i) + ".ogg");
        }
        AssetPrefetch::images(images);
        AssetPrefetch::sounds(sounds);
        if (round == 0) AssetPrefetch::clear();
        if (round == 1) Assets::reset();  // as between tests and at a change of tree
        if (round == 2) {
            EXPECT_TRUE(Assets::getBitmapData(images[11]));
        }
        // A reset has to be followed by setting the base folder, as in SetUp, or the next round
        // would not look in this tree.
        Assets::setBaseFolder(root());
    }
    platform::EarlyUploads::clear();
}

TEST(DecodePool, RunsEveryJobAndDropsThoseNotStartedWhenItGoes) {
    std::atomic<int> ran{0};
    {
        platform::DecodePool pool(3);
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        std::latch started(3);
        for (int i = 0; i < 3; ++i) {
            // The gate is captured by value because the pool is declared first and so destroyed
            // last: a job may still be waiting when the local gate and promise are gone.
            pool.run([&ran, &started, gate] {
                started.count_down();
                gate.wait();
                ++ran;
            });
        }
        // Without this wait one of the three might still be in the queue, be dropped with the rest
        // and leave the count below 3.
        started.wait();  // every thread busy: what follows waits in the queue
        // Adding 100 makes a stray job plain to see: one that ran would give 103, not 3.
        for (int i = 0; i < 50; ++i) pool.run([&ran] { ran += 100; });
        pool.dropPending();
        // Has to come before the pool goes out of scope, since its end waits for the running jobs
        // and they wait for this.
        release.set_value();
    }
    EXPECT_EQ(ran.load(), 3) << "the running jobs end, those dropped never start";
    {
        platform::DecodePool pool(2);
        std::atomic<int> count{0};
        std::promise<void> done;
        for (int i = 0; i < 20; ++i) {
            pool.run([&count, &done] {
                // The atomic increment returns 20 to exactly one job, so the promise is set once;
                // setting it twice would throw.
                if (++count == 20) done.set_value();
            });
        }
        done.get_future().wait();
        EXPECT_EQ(count.load(), 20);
    }
    EXPECT_GE(platform::DecodePool::defaultThreads(), 2u);
    EXPECT_LE(platform::DecodePool::defaultThreads(), 8u);
}
