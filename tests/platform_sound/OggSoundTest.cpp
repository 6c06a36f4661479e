/*
 * Tests decoding of Ogg Vorbis bytes into samples and the loading of sounds from files. Tones
 * encoded on the spot are decoded whole, cut, damaged or interleaved, and the outcome is compared
 * with what the bytes still hold. Direct decoding, fromOggBytes and fromFile report unusable input
 * by throwing SoundDecodeError with the given name in it. Sound::load doesn't throw for such
 * input: its results arrive as events at the next update, or not at all.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "OggFixture.h"
#include "SoundTestSupport.h"
#include "platform/sound/OggDecoder.h"
#include "tests/support/TempFolder.h"

using platform::Event;
using platform::Sound;
using platform::SoundDecodeError;
using soundTest::encodeTone;

namespace {

TEST(OggDecode, DecodesLayoutLengthAndTags) {
    struct Case {
        int channels;
        int rate;
        double seconds;
        int lengthMs;
    };
    const Case cases[] = {{1, 44100, 0.5, 500}, {2, 48000, 0.25, 250}, {2, 22050, 1.0, 1000}};
    for (const Case& c : cases) {
        // Shows both parameters as one number in a failure: 2 channels at 48000 Hz read as 248000.
        SCOPED_TRACE(c.channels * 100000 + c.rate);
        auto bytes = encodeTone(c.channels, c.rate, c.seconds, "Tone", "Nobody");
        platform::PcmData pcm = platform::decodeOgg(bytes.data(), bytes.size(), "tone");
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.rate, c.rate);
        EXPECT_EQ(pcm.title, "Tone");
        EXPECT_EQ(pcm.artist, "Nobody");
        // The length comes from the decoded samples and the rate, so 12000 frames at 48000 Hz must
        // give 250 ms.
        EXPECT_EQ(Sound(pcm).length(), c.lengthMs);
    }
}

TEST(OggDecode, BadBytesGiveAClearError) {
    auto good = encodeTone(1, 22050, 0.2);
    std::vector<std::uint8_t> garbage(4096);
    // A fixed formula gives the same bytes on each run: 7, 38, 69 and so on, wrapping at 256.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 31 + 7);
    std::vector<std::uint8_t> oggMagicThenGarbage = {'O', 'g', 'g', 'S'};
    oggMagicThenGarbage.insert(oggMagicThenGarbage.end(), garbage.begin(), garbage.end());
    // The cut case ends inside the very first page: of its 40 bytes, 28 are page header, which
    // leaves 12 of the 30 bytes of the identification packet.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"garbage", garbage},
        {"magic", oggMagicThenGarbage},
        {"headers cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        try {
            // The case name is part of the sound's name, so finding it in the message proves that
            // the error tells which input failed.
            Sound::fromOggBytes(bytes.data(), bytes.size(), std::string("clip-") + name);
            ADD_FAILURE() << "decoded";
        } catch (const SoundDecodeError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("clip-") + name), std::string::npos) << e.what();
        }
    }
}

// Cut or damaged audio pages are outside input too: a shorter sound or an error, never a crash.
TEST(OggDecode, DamagedAudioIsSafe) {
    auto good = encodeTone(2, 44100, 1.0);
    auto cut = std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2);
    auto flipped = good;
    // XOR with a nonzero value changes every byte it touches, so each 97th byte from a third of
    // the way on is certainly different.
    for (size_t i = good.size() / 3; i < good.size(); i += 97) flipped[i] ^= 0x5A;
    for (const auto* bytes : {&cut, &flipped}) {
        // Two outcomes pass: a sound no longer than the original second, or a SoundDecodeError.
        // Any other exception leaves the test body and fails it.
        try {
            auto sound = Sound::fromOggBytes(bytes->data(), bytes->size(), "damaged");
            EXPECT_LE(sound->length(), 1000);
        } catch (const SoundDecodeError&) {
        }
    }
}

// A cut file still plays what it holds, but says so: a song would otherwise end early
// without a word.
TEST(OggDecode, CutStreamsAreReportedWithWhatWasDecoded) {
    auto pages = soundTest::tonePages(2, 44100, 4.0, 1);
    // The same settings and serial 1 as the pages above, so this is the same stream already
    // joined.
    auto whole = encodeTone(2, 44100, 4.0);
    std::vector<std::uint8_t> lastPageDropped;
    // Writing the bound as i + 1 leaves out the last page and avoids subtracting from an unsigned
    // size. The result ends cleanly between two pages, and only the missing end of the stream
    // gives the cut away.
    for (std::size_t i = 0; i + 1 < pages.size(); ++i)
        lastPageDropped.insert(lastPageDropped.end(), pages[i].begin(), pages[i].end());
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"mid-page", std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(whole.size() * 2 / 3))},
        {"page-boundary", lastPageDropped},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ::testing::internal::CaptureStderr();
        platform::PcmData pcm = platform::decodeOgg(bytes.data(), bytes.size(), std::string("cut-") + name + ".ogg");
        std::string log = ::testing::internal::GetCapturedStderr();
        // Rounded to whole milliseconds because the same figure is looked for in the log, which
        // ties the reported length to the samples really returned.
        long decodedMs = std::lround(pcm.durationMs());
        EXPECT_GT(decodedMs, 0);
        EXPECT_LT(decodedMs, 4000);
        EXPECT_NE(log.find(std::string("cut-") + name + ".ogg"), std::string::npos) << log;
        EXPECT_NE(log.find(std::to_string(decodedMs) + " ms"), std::string::npos) << log;
    }
    ::testing::internal::CaptureStderr();
    // The counterpart: an uncut stream must write nothing to stderr, or the warning would say
    // nothing about a file.
    platform::decodeOgg(whole.data(), whole.size(), "whole.ogg");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(OggDecode, InterleavedStreamsAreAnErrorNotSilence) {
    // Both streams start before either has ended, unlike chained ones, where the next begins after
    // the last is over.
    auto bytes = soundTest::encodeInterleavedTones(0.5);
    try {
        auto pcm = platform::decodeOgg(bytes.data(), bytes.size(), "two-streams.ogg");
        ADD_FAILURE() << "decoded " << pcm.samples.size() << " samples";
    } catch (const SoundDecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("two-streams.ogg"), std::string::npos) << e.what();
    }
}

TEST(OggDecode, MissingFileNamesThePath) {
    try {
        Sound::fromFile("/nonexistent/vexo/song.ogg");
        ADD_FAILURE() << "loaded";
    } catch (const SoundDecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/vexo/song.ogg"), std::string::npos);
    }
}

class StreamLoad : public soundTest::VirtualSoundTest {
protected:
    std::filesystem::path writeTemp(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // The size is passed along because encoded audio contains zero bytes, which would end a
        // plain C string early.
        return folder_.write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    vx::test::TempFolder folder_{"vexo-sound"};
};

TEST_F(StreamLoad, ReportsTagsThenCompleteAtTheNextUpdate) {
    auto path = writeTemp("tagged.ogg", encodeTone(2, 44100, 0.3, "Song", "Band"));
    auto sound = std::make_shared<Sound>();
    std::vector<std::string> seen;
    // Both listeners append to one list, so it records the order of the two events as well as
    // their number.
    for (const char* type : {Sound::ID3, Event::COMPLETE})
        sound->addEventListener(type, [&seen](Event& e) { seen.push_back(e.type()); });
    sound->load(path);
    // load itself must not dispatch anything, so a listener is never called from inside the
    // caller's own load.
    EXPECT_TRUE(seen.empty());
    update();
    EXPECT_EQ(seen, (std::vector<std::string>{"id3", "complete"}));
    EXPECT_EQ(sound->id3SongName(), "Song");
    EXPECT_EQ(sound->id3Artist(), "Band");
    EXPECT_EQ(sound->length(), 300);
    // A finished load is reported once; a further update adds no event.
    update();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StreamLoad, AnUnusableFileLeavesTheSoundQuiet) {
    auto path = writeTemp("bad.ogg", std::vector<std::uint8_t>(100, 0x41));
    auto sound = std::make_shared<Sound>();
    int events = 0;
    sound->addEventListener(Event::COMPLETE, [&events](Event&) { ++events; });
    sound->load(path);
    // A missing path is taken without an exception here, whereas fromFile throws for one.
    sound->load("/nonexistent/vexo/stream.ogg");
    update();
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(sound->empty());
    // With nothing loaded, play gives back an empty channel, so callers must test it before use.
    EXPECT_FALSE(sound->play());
}

TEST_F(StreamLoad, ASoundDroppedBeforeTheUpdateReportsNothing) {
    auto path = writeTemp("dropped.ogg", encodeTone(1, 22050, 0.1));
    auto sound = std::make_shared<Sound>();
    sound->load(path);
    // This drops the test's only reference while the load is still unreported. There is nothing
    // left to inspect, so the test passes if update copes with the sound being gone.
    sound.reset();
    update();
}

}  // namespace
