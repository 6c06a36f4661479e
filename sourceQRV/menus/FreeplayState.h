#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxTypedGroup.h"
#include "engine/text/VxText.h"
#include "sourceQRV/alphabet/Alphabet.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/menus/MusicPreview.h"
#include "sourceQRV/menus/SongMetadata.h"

namespace game {

// The free-play menu: every song of the song list with its icon, a difficulty, the
// personal best and an instrumental preview; accept plays the one song.
class FreeplayState : public MusicBeatState {
public:
    explicit FreeplayState(vx::TransitionData::Ptr transIn = nullptr, vx::TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "FreeplayState"; }

    std::vector<SongMetadata> songs;
    int32_t curSelected = 0;
    int32_t curDifficulty = 1;
    std::shared_ptr<vx::VxText> scoreText;
    std::shared_ptr<vx::VxText> diffText;
    int32_t lerpScore = 0;
    int32_t intendedScore = 0;
    std::shared_ptr<vx::VxTypedGroup<Alphabet>> grpSongs;
    std::vector<std::shared_ptr<HealthIcon>> iconArray;

    // One row of the song list file ("name:character:week").
    static SongMetadata parseSongLine(const std::string& line);

    void create() override;
    void update(double elapsed) override;
    void changeSelection(int32_t change = 0);
    void changeDiff(int32_t change = 0);
    void addSong(const std::string& songName, int32_t weekNum, const std::string& songCharacter);
    void addWeek(const std::vector<std::string>& names, int32_t weekNum,
                 const std::vector<std::string>& characters = {"dad"});

private:
    void accept();

    MusicPreview preview_;
};

}  // namespace game
