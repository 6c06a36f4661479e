#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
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
    const auto most = joined(chained(kMaxChainedStreams, 0.01));
    EXPECT_EQ(decodeOgg(most.data(), most.size(), "most.ogg").frames(), kMaxChainedStreams * 221)
        << "as many streams as the bound, each decoded";
}

namespace {

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A capture pattern with a header claiming the longest body (255 segments of 255 bytes),
// whose checksum does not hold: no page.
std::vector<std::uint8_t> falsePageHeader() {
    std::vector<std::uint8_t> header(27 + 255, 255);
    const char pattern[] = "OggS";
    std::copy(pattern, pattern + 4, header.begin());
    header[4] = header[5] = 0;
    header[26] = 255;
    return header;
}

}  // namespace

// The streams the decoder would open are counted, whatever stands in front of them: false page
// headers claiming the following bytes as their bodies hide no stream.
TEST(OggBounds, ChainedStreamsBehindFalsePageHeadersAreCountedAndRefused) {
    std::vector<std::uint8_t> bytes;
    for (const auto& page : chained(kMaxChainedStreams * 3, 0.01)) {
        if (page[5] & 0x02) {
            const auto header = falsePageHeader();
            bytes.insert(bytes.end(), header.begin(), header.end());
        }
        bytes.insert(bytes.end(), page.begin(), page.end());
    }
    try {
        decodeOgg(bytes.data(), bytes.size(), "mods/m/music/hidden.ogg");
        ADD_FAILURE() << "decoded";
    } catch (const SoundDecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("192 chained streams; the limit is 64: mods/m/music/hidden.ogg"),
                  std::string::npos)
            << e.what();
    }
}

// Whatever follows the last page, the decoder reads the pages only: a short sound followed by
// tens of megabytes of padding decodes in a bounded processor time, or is refused as garbled.
TEST(OggBounds, PaddingAfterTheDataCostsAScanOnly) {
    const auto tone = soundTest::encodeTone(2, 22050, 1);
    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>()> padding;
        const char* refused;  // null: the tone decodes
    } cases[] = {
        {"zeros", [] { return std::vector<std::uint8_t>(48u << 20, 0); }, nullptr},
        {"false page headers",
         [] {
             std::vector<std::uint8_t> out;
             const auto header = falsePageHeader();
             while (out.size() < (16u << 20)) out.insert(out.end(), header.begin(), header.begin() + 4);
             out.insert(out.end(), header.begin() + 4, header.end());
             return out;
         },
         "too many false pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = tone;
        const auto padding = c.padding();
        bytes.insert(bytes.end(), padding.begin(), padding.end());
        const double start = threadSeconds();
        try {
            EXPECT_EQ(decodeOgg(bytes.data(), bytes.size(), "padded.ogg").frames(), 22050);
            EXPECT_EQ(c.refused, nullptr);
        } catch (const SoundDecodeError& e) {
            ASSERT_NE(c.refused, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << e.what();
        }
        EXPECT_LT(threadSeconds() - start, 3.0);
    }
}

TEST(OggBounds, ASoundPastWhatIsLeftToDecodeIsRefused) {
    const auto tone = soundTest::encodeTone(2, 22050, 2);
    EXPECT_EQ(decodeOgg(tone.data(), tone.size(), "two.ogg", kMaxSoundSeconds, 2 * 22050 * 4).frames(), 2 * 22050);
    for (std::uint64_t left : {std::uint64_t(2 * 22050 * 4 - 4), std::uint64_t(0)}) {
        try {
            decodeOgg(tone.data(), tone.size(), "mods/m/music/two.ogg", kMaxSoundSeconds, left);
            ADD_FAILURE() << "decoded with " << left << " bytes left";
        } catch (const SoundDecodeError& e) {
            EXPECT_NE(std::string(e.what()).find("of what one screen may hold decoded are left: mods/m/music/two.ogg"),
                      std::string::npos)
                << e.what();
        }
    }
}
