#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxTypedGroup.h"
#include "engine/text/VxText.h"
#include "sourceQRV/alphabet/Alphabet.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/menus/SongMetadata.h"
#include "sourceQRV/replay/ReplayEntry.h"

namespace game {

// The replay list: every readable replay of the replays folder with its details;
// accept plays the selected one back.
class LoadReplayState : public MusicBeatState {
public:
    explicit LoadReplayState(vx::TransitionData::Ptr transIn = nullptr, vx::TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "LoadReplayState"; }

    static inline const std::string noReplays = "No Replays...";

    int32_t curSelected = 0;
    // The weeks' songs, read only to find a replayed song's week.
    std::vector<SongMetadata> songs;
    std::vector<ReplayEntry> entries;
    std::vector<std::string> controlsStrings;
    std::vector<std::string> actualNames;
    std::shared_ptr<vx::VxTypedGroup<Alphabet>> grpControls;
    std::shared_ptr<vx::VxText> versionShit;
    std::shared_ptr<vx::VxText> poggerDetails;

    void create() override;
    void update(double elapsed) override;
    void changeSelection(int32_t change = 0);
    void addSong(const std::string& songName, int32_t weekNum, const std::string& songCharacter);
    void addWeek(const std::vector<std::string>& names, int32_t weekNum,
                 const std::vector<std::string>& characters = {"bf"});
    // The week of the last row of `songs` named `songName` (case aside); 0 when none is.
    int32_t getWeekNumbFromSong(const std::string& songName) const;

private:
    void accept();
};

}  // namespace game
