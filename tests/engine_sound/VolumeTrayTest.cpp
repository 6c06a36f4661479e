/*
 * Checks the volume tray together with the stored volume and mute settings it leaves behind.
 * Showing the tray sets its bars from the front end and starts its timer; updates then run the
 * timer down, slide the tray out of view and write the settings to whichever store is bound. The
 * restart tests read those settings back through a newly made front end. Each test has a temporary
 * storage folder, so nothing carries over between them.
 */
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "SoundFixture.h"
#include "engine/save/VxSave.h"
#include "engine/sound/VxSoundTray.h"
#include "platform/display/Bitmap.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"
#include "tests/support/TempFolder.h"

using vx::SoundFrontEnd;
using vx::VxG;
using vx::VxSave;
using vx::VxSoundTray;

// The engine store bound in a storage folder of the test's own.
class TrayTest : public soundTest::SoundTest {
protected:
    void SetUp() override {
        // The folder is set and the remembered stores are dropped before bind(), so that the store
        // comes from this folder and not from an earlier test.
        platform::setStorageRoot(root_.path());
        platform::SharedObject::forgetAll();
        soundTest::SoundTest::SetUp();
        save = std::make_shared<VxSave>();
        VxG::save = save;
        save->bind("vx");
        VxG::height = 720;
    }
    void TearDown() override {
        soundTest::SoundTest::TearDown();
        platform::SharedObject::forgetAll();
        platform::setStorageRoot({});
    }
    // A new start: stores read from their files again, a new front end on the engine store.
    void restart() {
        // Without this, bind() could hand back values still in memory and the test would not show
        // that they reached the file. The front end is made after the bind because it reads the
        // stored settings when it is constructed.
        platform::SharedObject::forgetAll();
        save->bind("vx");
        front = std::make_shared<SoundFrontEnd>();
        VxG::sound = front;
    }
    int litBars(const VxSoundTray& tray) {
        int lit = 0;
        // The comparison adds 1 for a lit bar and 0 for a dimmed one.
        for (const auto& bar : tray.bars()) lit += bar->alpha() == 1;
        return lit;
    }

    std::shared_ptr<VxSave> save;
    vx::test::TempFolder root_{"vexo-tray"};
};

TEST_F(TrayTest, LitBarsFollowTheMasterVolume) {
    VxSoundTray tray;
    struct Case {
        double volume;
        bool muted;
        int lit;
    };
    // The bar count is the volume in tenths, rounded to the nearest: 0.45 gives 4.5 and so 5 bars,
    // 0.44 gives 4. Mute shows none, whatever the volume.
    const Case cases[] = {{0.45, false, 5}, {0.44, false, 4}, {1, false, 10}, {0, false, 0}, {1, true, 0}};
    for (const auto& c : cases) {
        front->set_volume(c.volume);
        front->muted = c.muted;
        tray.show(true);
        EXPECT_EQ(litBars(tray), c.lit) << c.volume << " " << c.muted;
        for (const auto& bar : tray.bars()) EXPECT_TRUE(bar->alpha() == 1 || bar->alpha() == 0.5);
    }
}

TEST_F(TrayTest, LayoutStartsHiddenAboveTheTop) {
    VxSoundTray tray;
    EXPECT_FALSE(tray.active);
    EXPECT_FALSE(tray.visible());
    EXPECT_EQ(tray.scaleX(), 2);
    EXPECT_EQ(tray.height(), 92);
    // Exactly one tray height above the top edge, so no part of it shows.
    EXPECT_EQ(tray.y(), -92);
    ASSERT_EQ(tray.bars().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const auto& bar = tray.bars()[i];
        EXPECT_EQ(bar->x(), 10 + 6 * i);
        // The bars may differ in height, but they share one bottom edge.
        EXPECT_EQ(bar->y() + bar->height(), 15);
    }
}

TEST_F(TrayTest, StaysOneSecondThenSlidesAwayAndStoresOnce) {
    VxSoundTray tray;
    front->set_volume(0.3);
    front->muted = true;
    tray.show(true);
    int framesAtTop = 0;
    while (tray.y() == 0 && framesAtTop < 1000) {
        tray.update(16);
        if (tray.y() == 0) ++framesAtTop;
    }
    // The timer starts at 1 second and loses 0.016 a frame. After 62 frames 0.008 is left, the
    // 63rd takes it to -0.008, and the tray first moves on the 64th, which no longer changes the
    // timer.
    EXPECT_EQ(framesAtTop, 63);
    EXPECT_NEAR(tray.timer(), -0.008, 1e-9);
    EXPECT_FALSE(save->data.has("volume"));  // nothing stored while sliding

    int frames = 0;
    while (tray.active && frames < 1000) {
        tray.update(16);
        ++frames;
    }
    EXPECT_FALSE(tray.visible());
    EXPECT_LE(tray.y(), -tray.height());
    EXPECT_EQ(save->data.get("volume"), platform::Dynamic(0.3));
    EXPECT_EQ(save->data.get("mute"), platform::Dynamic(true));

    // A value the tray would not write itself, so another store by the hidden tray would show as
    // 0.3.
    save->data.set("volume", 0.9);
    tray.update(16);  // hidden: nothing more is written
    EXPECT_EQ(save->data.get("volume"), platform::Dynamic(0.9));
}

TEST_F(TrayTest, ShowWhileSlidingStartsAFreshSecond) {
    VxSoundTray tray;
    tray.show(true);
    // 63 frames use up the second, and the other three have the tray already sliding.
    for (int i = 0; i < 66; ++i) tray.update(16);
    EXPECT_LT(tray.y(), 0);
    tray.show(true);
    EXPECT_EQ(tray.y(), 0);
    EXPECT_EQ(tray.timer(), 1);
}

TEST_F(TrayTest, SettingsSurviveARestartAndTheGameStore) {
    save->data.set("volume", 0.3);
    save->data.set("mute", true);
    // restart() reads from the files, so values that were only set in memory would be lost.
    ASSERT_TRUE(save->flush());
    restart();
    EXPECT_DOUBLE_EQ(front->get_volume(), 0.3);
    EXPECT_TRUE(front->muted);

    // The game binds its own store; what the tray writes there comes back next start.
    save->bind("tamble", "bramblecat42");
    // Raises the 0.3 from the engine store to 0.7 and ends the mute. Both changes belong to the
    // game's store, which is bound now.
    front->changeVolume(0.4);
    save->bind("tamble", "bramblecat42");  // the same store again: the change is kept
    EXPECT_DOUBLE_EQ(front->get_volume(), 0.7);
    VxSoundTray tray;
    // The settings are written when the tray has slid away, so it is shown and run until it turns
    // inactive.
    tray.show(true);
    while (tray.active) tray.update(100);
    restart();
    EXPECT_DOUBLE_EQ(front->get_volume(), 0.3);  // the engine store still holds the old value
    save->bind("tamble", "bramblecat42");
    EXPECT_DOUBLE_EQ(front->get_volume(), 0.7);
    // The engine store still says muted, so this value can only come from the game's store.
    EXPECT_FALSE(front->muted);
}

TEST_F(TrayTest, UnexpectedSavedValuesKeepTheDefaults) {
    struct Case {
        platform::Dynamic volume, mute;
        double expectedVolume;
        bool expectedMute;
    };
    // A volume that is no number, or is NaN, leaves the default 1, and a mute value counts only if
    // it is a real boolean, so neither 1 nor "yes" mutes. Other numbers are brought into range: 3
    // becomes 1 and -2.5 becomes 0.
    const Case cases[] = {
        {platform::Dynamic(), platform::Dynamic(), 1, false},
        {platform::Dynamic("loud"), platform::Dynamic(1), 1, false},
        {platform::Dynamic(std::nan("")), platform::Dynamic("yes"), 1, false},
        {platform::Dynamic(3), platform::Dynamic(true), 1, true},
        {platform::Dynamic(-2.5), platform::Dynamic(false), 0, false},
        {platform::Dynamic(INFINITY), platform::Dynamic(), 1, false},  // numbers are clamped
        {platform::Dynamic(-INFINITY), platform::Dynamic(), 0, false},
    };
    for (const auto& c : cases) {
        save->data.set("volume", c.volume);
        save->data.set("mute", c.mute);
        // Made anew for each row, because the settings are taken up on construction.
        auto fresh = std::make_shared<SoundFrontEnd>();
        EXPECT_EQ(fresh->get_volume(), c.expectedVolume);
        EXPECT_EQ(fresh->muted, c.expectedMute);
    }
}
