// The end of a song: its score and replay, then the next story song or the screen to return to.
#include <algorithm>

#include "engine/addons/VxTransitionableState.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/sprite/VxSolidPanel.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/ScreenByName.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/replay/Replay.h"
#include "sourceQRV/scoring/Highscore.h"

namespace game {

using vx::VxG;

// Closes a finished song and chooses the next screen. A replay being watched has its overrides
// lifted, while a played song has its replay saved; then the script, sound and high score are
// dealt with. An offset test goes back to the options, ahead of the story check. Story mode adds
// to the campaign score, drops the finished song from storyPlaylist and either ends the week or
// calls loadNextStorySong; other play returns to freeplay.
void PlayState::endSong() {
    if (loadRep) {
        endPlayback();
    } else if (rep && !rep->SaveReplay(saveNotes, *SONG, storyDifficulty)) {
        vx::trace("The replay of this song was not saved; playing on");
    }
    const platform::Dynamic cap = GameSave::get("fpsCap");
    // Lowers the running cap only; the saved setting keeps its value.
    if (!cap.isNull() && cap.asFloat() > 290) GameRoot::current().setFPSCap(290);
    if (luaModchart) {
        luaModchart->die();
        luaModchart = nullptr;
    }
    canPause = false;
    if (VxG::sound->music) VxG::sound->music->set_volume(0);
    if (vocals) vocals->set_volume(0);
    if (SONG->validScore()) Highscore::saveScore(SONG->song(), songScore, storyDifficulty);

    if (offsetTesting) {
        VxG::sound->playMusic(Paths::music("freakyMenu"));
        offsetTesting = false;
        VxG::switchState(LoadingState::getNextState(screenByName("OptionsMenu"), false));
        GameSave::set("offset", offsetTest);
    } else if (isStoryMode) {
        campaignScore += songScore;
        // The front entry is the song that just ended, so it must go before the emptiness test;
        // loadNextStorySong then takes the new front and needs a list that is not empty.
        if (!storyPlaylist.empty()) storyPlaylist.erase(storyPlaylist.begin());
        if (storyPlaylist.empty())
            endStoryWeek();
        else
            loadNextStorySong();
    } else {
        vx::trace("WENT BACK TO FREEPLAY??");
        VxG::switchState(screenByName("FreeplayState"));
    }
}

void PlayState::loadNextStorySong() {
    // Difficulty 1, like any value but 0 and 2, has no suffix: "Blammed" on 2 loads
    // "blammed-hard".
    const std::string suffix = storyDifficulty == 0 ? "-easy" : storyDifficulty == 2 ? "-hard" : "";
    const std::string next = storyPlaylist.front();
    vx::trace("LOADING NEXT SONG");
    vx::trace(vx::toLowerAscii(next) + suffix);
    // SONG is still the song that ended, as it is replaced further down. The blackout therefore
    // follows this song, whatever comes next.
    if (vx::toLowerAscii(SONG->song()) == "eggnog") {
        const double zoom = VxG::camera->zoom;
        auto black = vx::solidPanel(-VxG::width * zoom, -VxG::height * zoom, VxG::width * 3, VxG::height * 3,
                                    0xFF000000);
        black->scrollFactor->set(0, 0);
        add(black);
        camHUD->set_visible(false);
        VxG::sound->play(Paths::sound("Lights_Shut_off"));
    }
    vx::VxTransitionableState::skipNextTransIn = true;
    vx::VxTransitionableState::skipNextTransOut = true;
    prevCamFollow = camFollow;
    try {
        // A throw leaves SONG untouched, since the assignment happens only after loading succeeds.
        // The new PlayState must be made after this line to start with the new chart.
        SONG = std::make_shared<ChartSong>(Song::loadFromJson(vx::toLowerAscii(next) + suffix, next));
    } catch (const ChartError& error) {
        // A next chart that cannot be read ends the week's run at the story menu.
        vx::tellPlayer(std::string("Could not load the next song: ") + error.what());
        // Drops the camera target saved above, as no next song will take it over.
        prevCamFollow = nullptr;
        if (VxG::sound->music) VxG::sound->music->stop();
        VxG::switchState(screenByName("StoryMenuState"));
        return;
    }
    if (VxG::sound->music) VxG::sound->music->stop();
    VxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
}

}  // namespace game
