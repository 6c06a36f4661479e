#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "OggFixture.h"
#include "platform/sound/OggDecoder.h"

using namespace platform;

namespace {

using Pages = std::vector<std::vector<std::uint8_t>>;

std::vector<std::uint8_t> joined(const Pages& pages) {
    std::vector<std::uint8_t> out;
    for (const auto& page : pages) out.insert(out.end(), page.begin(), page.end());
    return out;
}

void setGranule(std::vector<std::uint8_t>& page, std::uint64_t granule) {
    for (int i = 0; i < 8; ++i) page[6 + i] = std::uint8_t(granule >> (8 * i));
    soundTest::resealPage(page);
}

// The rate field of the identification header, the first page's body from byte 12.
void setRate(std::vector<std::uint8_t>& page, std::uint32_t rate) {
    const std::size_t body = 27 + page[26];
    for (int i = 0; i < 4; ++i) page[body + 12 + i] = std::uint8_t(rate >> (8 * i));
    soundTest::resealPage(page);
}

// Streams chained one after another, each a short mono tone of its own serial.
Pages chained(int count, double seconds) {
    Pages pages;
    for (int serial = 1; serial <= count; ++serial) {
        auto stream = soundTest::tonePages(2, 22050, seconds, serial);
        pages.insert(pages.end(), stream.begin(), stream.end());
    }
    return pages;
}

}  // namespace

// Each file lies about, or really holds, more sound than the bound; each is refused with a
// message naming the file and the limit, before the decoder holds what it claims.
TEST(OggBounds, SoundsPastTheBoundsAreRefusedBeforeTheyAreHeld) {
    struct Case {
        const char* name;
        std::function<Pages()> pages;
        int maxSeconds;
        const char* said;
    } cases[] = {
        {"a last page claiming 2^40 samples",
         [] {
             auto pages = soundTest::tonePages(2, 22050, 3, 1);
             setGranule(pages.back(), std::uint64_t(1) << 40);
             return pages;
         },
         kMaxSoundSeconds, "the limit is 900 s"},
        {"pages claiming less than the data holds",
         [] {
             auto pages = soundTest::tonePages(2, 22050, 3, 1);
             for (auto& page : pages)
                 if (page[6] | page[7]) setGranule(page, 1);
             return pages;
         },
         2, "the limit is 2 s"},
        {"chained streams longer together than the bound", [] { return chained(3, 1); }, 2, "the limit is 2 s"},
        {"more chained streams than the bound", [] { return chained(kMaxChainedStreams + 1, 0.01); }, kMaxSoundSeconds,
         "65 chained streams; the limit is 64"},
        {"a rate above the bound",
         [] {
             auto pages = soundTest::tonePages(1, 8000, 0.2, 1);
             setRate(pages.front(), 200000);
             return pages;
         },
         kMaxSoundSeconds, "rate of 200000 Hz; the limit is 96000 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = joined(c.pages());
        try {
            decodeOgg(bytes.data(), bytes.size(), "mods/m/music/x.ogg", c.maxSeconds);
            ADD_FAILURE() << "decoded";
        } catch (const SoundDecodeError& e) {
            const std::string said = e.what();
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find("mods/m/music/x.ogg"), std::string::npos) << said;
        }
    }
}

TEST(OggBounds, SoundsWithinTheBoundsDecodeWhole) {
    const auto tone = soundTest::encodeTone(1, 8000, 1.5);
    EXPECT_EQ(decodeOgg(tone.data(), tone.size(), "tone.ogg", 2).frames(), 12000);
    const auto claimed = joined(soundTest::tonePages(2, 22050, 2, 1));
    EXPECT_EQ(decodeOgg(claimed.data(), claimed.size(), "two.ogg", 2).frames(), 2 * 22050);
}
