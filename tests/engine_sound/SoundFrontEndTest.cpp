/*
 * Drives the sound front end over the virtual backend, so that playing time moves only when a test
 * steps the manual clock. The first tests follow sounds through playing, loading, recycling,
 * groups, pausing and teardown; the later ones cover the master volume and its keyboard shortcuts.
 * A step advances the clock, lets the platform deliver completions and then updates the front end,
 * so a sound that has run out is already dealt with when step() returns.
 */
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <set>
#include <vector>

#include "SoundFixture.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/sound/VxSoundGroup.h"

using soundTest::flatSound;
using soundTest::SoundTest;
using vx::VxSound;
using vx::VxSoundGroup;

TEST_F(SoundTest, PlayMusicReusesOneSoundThatSurvivesScreenSwitches) {
    front->playMusic(flatSound(5000));
    // Kept to show that the next playMusic() reuses this object, and to look at it after
    // destroy(true) has set front->music to null.
    auto music = front->music;
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->get_playing());
    EXPECT_TRUE(music->persist);
    EXPECT_TRUE(music->looped);
    EXPECT_EQ(music->get_group(), front->defaultMusicGroup);
    step(700);
    EXPECT_EQ(music->get_time(), 700);

    front->playMusic(flatSound(2000), 0.5, false);
    EXPECT_EQ(front->music, music);
    EXPECT_FALSE(music->looped);
    EXPECT_EQ(music->get_volume(), 0.5);
    EXPECT_EQ(music->get_length(), 2000);
    // One channel means that the first track's playback was stopped and not left running under the
    // second.
    EXPECT_EQ(platform::SoundSystem::instance().playingChannels(), 1);

    auto kept = front->play(flatSound(5000));
    // A plain destroy() spares sounds marked persist, as this one and the music are, and only
    // destroy(true) takes them as well.
    kept->persist = true;
    auto dropped = front->play(flatSound(5000));
    front->destroy();
    EXPECT_EQ(front->music, music);
    EXPECT_TRUE(music->get_playing());
    EXPECT_TRUE(kept->get_playing());
    EXPECT_FALSE(dropped->exists);
    // The two members are kept and dropped; the music is held by the front end outside this list.
    EXPECT_EQ(front->list->members->size(), 2u);  // the list never shrinks

    front->destroy(true);
    EXPECT_EQ(front->music, nullptr);
    EXPECT_FALSE(music->exists);
    EXPECT_FALSE(kept->exists);
    EXPECT_TRUE(front->defaultMusicGroup->sounds.empty());
    EXPECT_TRUE(front->defaultSoundGroup->sounds.empty());
}

TEST_F(SoundTest, OneShotsAreRecycledOnlyOnceDead) {
    auto first = front->play(flatSound(100));
    EXPECT_TRUE(first->autoDestroy);
    EXPECT_EQ(first->get_group(), front->defaultSoundGroup);
    auto held = front->load(flatSound(100));  // loaded, not auto-destroyed
    EXPECT_FALSE(held->get_playing());
    held->play();
    // Both sounds reach their end here, but only the auto-destroyed one dies. The next play()
    // therefore takes over first, while the one after finds held still existing and has to make a
    // third member.
    step(100);
    EXPECT_FALSE(first->exists);
    EXPECT_TRUE(held->exists);
    EXPECT_EQ(front->play(flatSound(100)), first);
    auto third = front->play(flatSound(100));
    EXPECT_NE(third, held);
    EXPECT_EQ(front->list->members->size(), 3u);
}

TEST_F(SoundTest, LoadWithoutSourceGivesNullAndMissingIdDoesNotPlay) {
    EXPECT_EQ(front->load(nullptr), nullptr);
    EXPECT_EQ(front->stream(std::nullopt), nullptr);
    auto missing = front->play("assets/sounds/none.ogg");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->get_playing());
    int loads = 0;
    // An embedded sound reports its load, while the missing id below does not, so the count stops
    // at 1.
    front->load(flatSound(10), 1, false, nullptr, false, false, std::nullopt, {}, [&] { ++loads; });
    front->load("assets/sounds/none.ogg", 1, false, nullptr, false, false, std::nullopt, {}, [&] { ++loads; });
    EXPECT_EQ(loads, 1);
}

TEST_F(SoundTest, SoundsFromAUrlPlayOnceLoadedOnlyWhenAskedTo) {
    const std::string tone = std::string(std::getenv("VEXO_FIXTURES")) + "/assets/tone.ogg";
    struct Case {
        bool streamed, autoPlay, playing;
    };
    // The autoPlay value is passed on only by the load() rows. In the streamed row it merely
    // labels a failure, and the sound plays without being asked.
    const Case cases[] = {{true, true, true}, {false, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        std::shared_ptr<VxSound> sound;
        // Starts empty so that a callback that never ran differs from one that saw the sound not
        // playing; an empty optional does not equal false, which the last case expects.
        std::optional<bool> playingWhenLoaded;
        // Captures sound by reference because it is assigned only when stream() or load() returns.
        // The callback may use it since the load completes later, in the platform update.
        auto onLoad = [&] { playingWhenLoaded = sound->get_playing(); };
        sound = c.streamed ? front->stream(tone, 0.4, false, nullptr, true, {}, onLoad)
                           : front->load(nullptr, 0.4, false, nullptr, false, c.autoPlay, tone, {}, onLoad);
        EXPECT_FALSE(sound->get_playing());  // not before the load completes
        EXPECT_EQ(sound->get_volume(), 0.4);
        EXPECT_EQ(sound->get_group(), front->defaultSoundGroup);
        platform::SoundSystem::instance().update();
        EXPECT_EQ(playingWhenLoaded, c.playing) << c.streamed << c.autoPlay;  // started before onLoad
        EXPECT_EQ(sound->get_playing(), c.playing);
    }
}

TEST_F(SoundTest, GroupsHoldEachSoundOnceAndAtMostOneGroup) {
    auto a = std::make_shared<VxSoundGroup>();
    auto b = std::make_shared<VxSoundGroup>(0.5);
    auto sound = loaded(1000);
    EXPECT_TRUE(a->add(sound));
    EXPECT_FALSE(a->add(sound));
    EXPECT_EQ(a->sounds.size(), 1u);
    // Joining b takes the sound out of a without a call to a->remove(), which is why that call
    // returns false further down.
    EXPECT_TRUE(b->add(sound));
    EXPECT_TRUE(a->sounds.empty());
    EXPECT_EQ(sound->get_group(), b);
    // The volume that reaches the channel is the sound's own times the group's, here 1 * 0.5.
    EXPECT_DOUBLE_EQ(sound->transform()->volume, 0.5);
    EXPECT_FALSE(a->remove(sound));
    EXPECT_TRUE(b->remove(sound));
    EXPECT_EQ(sound->get_group(), nullptr);
    EXPECT_TRUE(b->sounds.empty());
    sound->set_group(a);
    EXPECT_EQ(a->sounds.size(), 1u);
    sound->set_volume(0.3);
    // The sound is at 0.3 and the group at 2, so the channel gets 0.6 without another call on the
    // sound.
    EXPECT_EQ(a->set_volume(2), 2);  // not clamped, and taken up at once
    EXPECT_EQ(a->get_volume(), 2);
    EXPECT_DOUBLE_EQ(sound->transform()->volume, 0.6);
}

TEST_F(SoundTest, PauseAndResumeReachMusicAndList) {
    front->playMusic(flatSound(5000));
    auto effect = front->play(flatSound(5000));
    step(100);
    front->pause();
    EXPECT_FALSE(front->music->get_playing());
    EXPECT_FALSE(effect->get_playing());
    front->resume();
    step(50);
    // 100 ms before the pause and 50 ms after it: resuming carries on from the held position
    // instead of starting again.
    EXPECT_EQ(front->music->get_time(), 150);
    EXPECT_EQ(effect->get_time(), 150);
}

TEST_F(SoundTest, MasterVolumeClampsAndTellsTheHandler) {
    std::vector<double> told;
    // The handler is told the volume in effect, after clamping: 1.7 arrives as 1 and -0.2 as 0.
    // Muting reports 0, and unmuting reports the 0.6 that was kept meanwhile.
    front->volumeHandler = [&](double v) { told.push_back(v); };
    EXPECT_EQ(front->set_volume(1.7), 1);
    EXPECT_EQ(front->set_volume(-0.2), 0);
    front->set_volume(0.6);
    front->toggleMuted();
    front->toggleMuted();
    EXPECT_EQ(told, (std::vector<double>{1, 0, 0.6, 0, 0.6}));
}

// Volume keys: the front end reads the keyboard in VxG::keys.
class VolumeKeysTest : public SoundTest {
protected:
    // The base set-up begins by resetting VxG, so the keyboard is put in place after it.
    void SetUp() override {
        SoundTest::SetUp();
        vx::VxG::keys = std::make_shared<vx::VxKeyboard>();
    }
    // The keys go down in one step and up before the next, whose input update comes first.
    void release(const std::set<int>& keys) {
        auto& keyboard = *vx::VxG::keys;
        for (int k : keys) keyboard.updateKeyStates(k, true);
        keyboard.update();
        // The front end is updated once with the keys down and once with them up, yet a whole
        // press may change the volume by one step only.
        front->update(0);
        for (int k : keys) keyboard.updateKeyStates(k, false);
        keyboard.update();
        step(16);
    }
};

TEST_F(VolumeKeysTest, OneShortcutPerStepInTheOrderMuteUpDown) {
    front->set_volume(0.5);
    struct Case {
        std::set<int> keys;
        bool muted;
        double volume;
    };
    // The rows build on each other, since one front end goes through them all: 0.5 muted, up to
    // 0.6, up to 0.7, down to 0.6, then muted at 0.6 to the end.
    const Case cases[] = {
        {{48, 187}, true, 0.5},   // mute wins over up
        {{187}, false, 0.6},      // a volume step ends mute
        {{107, 189}, false, 0.7}, // up wins over down
        {{109}, false, 0.6},
        {{96}, true, 0.6},
        {{65}, true, 0.6},        // other keys do nothing
        {{}, true, 0.6},
    };
    for (const auto& c : cases) {
        release(c.keys);
        EXPECT_EQ(front->muted, c.muted);
        // Steps of 0.1 have no exact binary form, so the sums are compared with a tolerance.
        EXPECT_NEAR(front->get_volume(), c.volume, 1e-9);
    }
    front->muteKeys.clear();  // an empty list turns that shortcut off
    // The table leaves the front end muted, so a key 48 that still worked would unmute it here.
    release({48});
    EXPECT_TRUE(front->muted);
}

TEST_F(VolumeKeysTest, StepsArePlainAdditionsKeptInRange) {
    // Ten steps of 0.1 down from 1 leave a tiny remainder above 0 because of rounding, and it
    // takes an eleventh to be clamped to exactly 0. The way up falls just short of 1 in the same
    // manner. Snapping the volume to tenths would break these checks.
    for (int i = 0; i < 10; ++i) release({189});
    EXPECT_GT(front->get_volume(), 0);
    EXPECT_LT(front->get_volume(), 1e-15);
    release({189});
    EXPECT_EQ(front->get_volume(), 0);
    for (int i = 0; i < 10; ++i) release({187});
    EXPECT_EQ(front->get_volume(), 0.9999999999999999);
    release({187});
    release({187});
    EXPECT_EQ(front->get_volume(), 1);
}
