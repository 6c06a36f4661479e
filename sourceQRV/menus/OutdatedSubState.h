#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite/VxSprite.h"
#include "engine/text/VxText.h"
#include "sourceQRV/beat/MusicBeatState.h"

namespace game {

// A full screen telling the player that a newer engine exists: the newest version, a
// summary of its changes, SPACE/ENTER opens the changelog page, ESCAPE goes on to the
// main menu. Nothing in the game opens it; it is created by its registered name.
class OutdatedSubState : public MusicBeatState {
public:
    explicit OutdatedSubState(vx::TransitionData::Ptr transIn = nullptr, vx::TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "OutdatedSubState"; }

    static inline bool leftState = false;
    static inline std::string needVer = "IDFK LOL";
    static inline std::string currChanges = "dk";
    // The changelog page when no "changelogUrl" setting is stored; `needVer` is appended.
    static inline const std::string defaultChangelogUrl = "https://vexo.example.org/changelog/";
    static void reset();
    // Makes the screen reachable by its class name (once).
    static void registerClass();

    std::vector<std::string> bgColors{"#314d7f", "#4e7093", "#70526e", "#594465"};
    int32_t colorRotation = 1;

    std::shared_ptr<vx::VxSprite> bg;
    std::shared_ptr<vx::VxSprite> logo;
    std::shared_ptr<vx::VxText> txt;

    // The notice's text for the current statics.
    static std::string noticeText();
    // The changelog address for `needVer`.
    static std::string changelogUrl();

    void create() override;
    void update(double elapsed) override;

private:
    void tweenBackground();
    void swingLogo();
    void pulseLogo();
};

}  // namespace game
