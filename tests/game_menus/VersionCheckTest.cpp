#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Metadata.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"
#include "sourceQRV/menus/VersionCheck.h"
#include "tests/game_menus/MenuFixture.h"
#include "tests/platform_net/LoopbackServers.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using vx::VxKey;

// The menus with an application to post the version answer back to (never drained here:
// nothing may wait for it), and a save folder of their own, so that the address set here
// reaches no other test.
class VersionCheckTest : public MenuTest {
protected:
    void SetUp() override {
        platform::SharedObject::forgetAll();
        platform::setStorageRoot(saveFolder);
        MenuTest::SetUp();
        app = platform::Application::create(platform::gameMetadata(), {}, platform::Application::Mode::Headless);
        platform::setClock(driver.clock);
    }
    void TearDown() override {
        stopVersionRequest();
        app.reset();
        MenuTest::TearDown();
        platform::SharedObject::forgetAll();
        platform::setStorageRoot({});
    }
    // From a fresh title through its confirm, the version address `url` set once the title
    // has bound the store; whether the main menu opened within `frames`.
    bool confirmIntoTheMainMenu(const std::string& url, int frames) {
        auto title = std::make_shared<TitleState>();
        start(title);
        driver.frames(60);
        GameSave::set("versionUrl", url);
        press(VxKey::ENTER);
        press(VxKey::ENTER);
        return title->transitioning && runUntil("MainMenuState", frames);
    }

    const vx::test::TempFolder temp{"vexo-version-check"};
    const std::filesystem::path& saveFolder = temp.path();
    std::shared_ptr<platform::Application> app;
};

class VersionServerTest : public VersionCheckTest, public ::testing::WithParamInterface<loopback::Kind> {};

TEST_P(VersionServerTest, TheMainMenuOpensAndExitEndsTheRequestWhateverTheServerDoes) {
    loopback::Server server(GetParam());
    // The 2 s timer and the fade: the same frames as with no address at all.
    EXPECT_TRUE(confirmIntoTheMainMenu(server.url(), 200));
    for (int i = 0; i < 3000 && !server.accepted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(server.accepted()) << "the request was made";
    app->finish(0);
    EXPECT_TRUE(server.clientLeft()) << "exit ends the request before it returns";
}

INSTANTIATE_TEST_SUITE_P(Servers, VersionServerTest,
                         ::testing::Values(loopback::Kind::Stall, loopback::Kind::Trickle, loopback::Kind::HangUp),
                         [](const ::testing::TestParamInfo<loopback::Kind>& info) {
                             return std::string(loopback::kindName(info.param));
                         });

TEST_F(VersionCheckTest, WithoutAnAddressNothingIsRequested) {
    loopback::Listener listener;
    EXPECT_TRUE(confirmIntoTheMainMenu("", 200));
    EXPECT_EQ(listener.accept(0), -1);
    EXPECT_FALSE(traced("error:"));
}

}  // namespace
}  // namespace game
