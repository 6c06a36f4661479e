/*
 * Lists the settings of each song, from which its charts and audio are made. Small helpers each
 * take a SongInfo by value, change some fields and return it, so an entry reads as a chain: song
 * fills the basics, then onStage, withParty, pixel or quorvane adjust the rest. Later calls
 * overwrite earlier ones, so the order of the chain matters. The finished list is built once and
 * then shared read-only.
 */
#include "tools/assetgen/audio/SongCatalog.h"

namespace assetgen {

namespace {

// Fields not set here keep the SongInfo defaults: 44 seconds, player bf, girlfriend gf, stage
// "stage", normal notes and no chiptune.
SongInfo song(std::string name, std::vector<std::string> folders, double bpm, int key, bool minor, double speed,
              std::string player2, unsigned seed) {
    SongInfo s;
    s.song = std::move(name);
    s.folders = std::move(folders);
    s.bpm = bpm;
    s.key = key;
    s.minor = minor;
    s.speed = speed;
    s.player2 = std::move(player2);
    s.seed = seed;
    return s;
}

// Sets the opponent's register along with the stage, so a helper that calls this also resets any
// earlier opponentOctave.
SongInfo onStage(SongInfo s, std::string stage, int opponentOctave) {
    s.stage = std::move(stage);
    s.opponentOctave = opponentOctave;
    return s;
}

SongInfo withParty(SongInfo s, std::string player1, std::string gfVersion) {
    s.player1 = std::move(player1);
    s.gfVersion = std::move(gfVersion);
    return s;
}

// Overwrites both the party and the register as well as the stage. The chiptune flag is what
// switches the band and voices to square waves.
SongInfo pixel(SongInfo s, std::string stage) {
    s = withParty(onStage(std::move(s), std::move(stage), 0), "bf-pixel", "gf-pixel");
    s.noteStyle = "pixel";
    s.chiptune = true;
    return s;
}

// Keeps the default player and girlfriend, and puts the opponent at -5 where the other songs use 0
// or -12.
SongInfo quorvane(SongInfo s, std::string stage) {
    s = onStage(std::move(s), std::move(stage), -5);
    s.noteStyle = "quorvane";
    return s;
}

std::vector<SongInfo> build() {
    std::vector<SongInfo> all;
    // Week 0: the girlfriend teaches on the plain stage; short and slow.
    SongInfo tutorial = song("Tutorial", {"tutorial"}, 100, 60, false, 1.2, "gf", 100);
    // The one song with its own length, 36 seconds against the default 44. It has to be set before
    // push_back, which stores a copy.
    tutorial.seconds = 36;
    all.push_back(tutorial);
    // Week 1: the plain stage. Chart "song" names follow the song events and the replay list.
    all.push_back(onStage(song("Bopeebo", {"bopeebo"}, 100, 55, false, 1.4, "dad", 101), "stage", -12));
    // Seeds follow week times 100 plus position, so this is 102. Give a new song an unused one;
    // changing a seed changes the drum noise of that song.
    all.push_back(onStage(song("Zudur", {"zudur"}, 150, 57, false, 1.6, "dad", 102), "stage", -12));
    // With two folder names the same charts are written to both, while the audio goes once to the
    // lower-cased song name, "dadbattle".
    all.push_back(onStage(song("Dadbattle", {"dad battle", "dadbattle"}, 160, 52, true, 1.8, "dad", 103), "stage", -12));
    // Week 2
    all.push_back(onStage(song("Spookeez", {"spookeez"}, 150, 54, true, 1.6, "spooky", 201), "halloween", 0));
    all.push_back(onStage(song("South", {"south"}, 160, 50, true, 1.8, "spooky", 202), "halloween", 0));
    all.push_back(onStage(song("Monster", {"monster"}, 96, 49, true, 2.0, "monster", 203), "halloween", -12));
    // Week 3
    all.push_back(onStage(song("Pico", {"pico"}, 150, 56, true, 1.7, "pico", 301), "philly", 0));
    all.push_back(onStage(song("Philly", {"philly nice", "philly"}, 160, 58, false, 1.9, "pico", 302), "philly", 0));
    all.push_back(onStage(song("Blammed", {"blammed"}, 165, 53, true, 2.1, "pico", 303), "philly", 0));
    // Week 4: everyone rides the limousine.
    auto limo = [](SongInfo s) { return withParty(onStage(std::move(s), "limo", 0), "bf-car", "gf-car"); };
    // The limo helper swaps in the car versions of the player and girlfriend only, so the
    // opponent's car version is named directly.
    all.push_back(limo(song("Satin-Panties", {"satin panties", "satin-panties"}, 110, 61, true, 2.0, "mom-car", 401)));
    all.push_back(limo(song("High", {"high"}, 125, 59, true, 2.0, "mom-car", 402)));
    all.push_back(limo(song("Milf", {"milf"}, 180, 57, true, 2.2, "mom-car", 403)));
    // Week 5: the mall, then its evil twin.
    all.push_back(withParty(onStage(song("Cocoa", {"cocoa"}, 100, 60, false, 1.6, "parents-christmas", 501), "mall", -12),
                            "bf-christmas", "gf-christmas"));
    all.push_back(withParty(onStage(song("Eggnog", {"eggnog"}, 150, 62, false, 1.9, "parents-christmas", 502), "mall", -12),
                            "bf-christmas", "gf-christmas"));
    // The stage changes to mallEvil for this song, while the player and girlfriend stay in their
    // Christmas versions.
    all.push_back(withParty(onStage(song("Winter-Horrorland", {"winter horrorland", "winter-horrorland"}, 160, 49,
                                         true, 2.2, "monster-christmas", 503),
                                    "mallEvil", -12),
                            "bf-christmas", "gf-christmas"));
    // Week 6: pixel songs.
    all.push_back(pixel(song("Senpai", {"senpai"}, 144, 60, false, 1.5, "senpai", 601), "school"));
    all.push_back(pixel(song("Roses", {"roses"}, 120, 57, true, 1.7, "senpai-angry", 602), "school"));
    SongInfo thorns = pixel(song("Thorns", {"thorns"}, 192, 50, true, 2.2, "spirit", 603), "schoolEvil");
    // Must come after pixel, which sets the register to 0.
    thorns.opponentOctave = -12;
    all.push_back(thorns);
    // Week 7
    all.push_back(quorvane(song("Civil Diss", {"civil diss"}, 128, 55, true, 1.8, "drell-content", 701), "kent_hs"));
    all.push_back(quorvane(song("NocKnock", {"nocknock"}, 150, 58, false, 2.0, "drell-content", 702), "kent_hs"));
    // The third song moves to a second stage, kent_hs2, but keeps the note style and register that
    // quorvane gives the other two.
    all.push_back(quorvane(song("Miranda Wrongs", {"miranda wrongs"}, 160, 52, true, 2.3, "drell-serious", 703),
                           "kent_hs2"));
    return all;
}

}  // namespace

// The static is initialised on the first call, and C++ guarantees that happens once even with
// several threads. Song jobs hold references into the list, so it must stay unchanged.
const std::vector<SongInfo>& songCatalog() {
    static const std::vector<SongInfo> catalog = build();
    return catalog;
}

}  // namespace assetgen
