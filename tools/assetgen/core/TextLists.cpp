// The text lists the menus and the chart editor read.
#include <string>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

namespace {

// "first--second" per line; the title screen draws only the letters. No trailing line end,
// since the reader keeps an empty last line as a pair.
constexpr const char* kIntroText =
    "step on the beat--or it steps on you\n"
    "four arrows--one heart\n"
    "left down up right--say it back\n"
    "turn it up--turn it way up\n"
    "hold that note--hold it longer\n"
    "no mic no problem--just rhythm\n"
    "late again--right on time\n"
    "keep the combo--lose the nerves\n"
    "tap tap tap--boom\n"
    "sing it loud--sing it proud\n"
    "bass drops--hands up\n"
    "one more song--okay two more";

// "Name:health icon:week". The menu lower-cases the name to find the chart folder and the
// preview's music, and looks up the best score by it: each name is the chart's song name, which
// names the music's folder and the score the song screen stores (a row shows "-" as a space).
constexpr const char* kFreeplaySongs =
    "Tutorial:gf:0\n"
    "Bopeebo:dad:1\n"
    "Zudur:dad:1\n"
    "Dadbattle:dad:1\n"
    "Spookeez:spooky:2\n"
    "South:spooky:2\n"
    "Monster:monster:2\n"
    "Pico:pico:3\n"
    "Philly:pico:3\n"
    "Blammed:pico:3\n"
    "Satin-Panties:mom:4\n"
    "High:mom:4\n"
    "Milf:mom:4\n"
    "Cocoa:parents-christmas:5\n"
    "Eggnog:parents-christmas:5\n"
    "Winter-Horrorland:monster-christmas:5\n"
    "Senpai:senpai:6\n"
    "Roses:senpai-angry:6\n"
    "Thorns:spirit:6\n"
    "Civil Diss:drell-content:7\n"
    "NocKnock:drell-content:7\n"
    "Miranda Wrongs:drell-serious:7\n";

constexpr const char* kCharacters =
    "bf\nbf-car\nbf-christmas\nbf-pixel\ngf\ngf-car\ngf-christmas\ngf-pixel\ndad\nspooky\nmonster\n"
    "monster-christmas\npico\nmom\nmom-car\nparents-christmas\nsenpai\nsenpai-angry\nspirit\n"
    "drell-content\ndrell-serious\n";
constexpr const char* kGirlfriends = "gf\ngf-car\ngf-christmas\ngf-pixel\n";
constexpr const char* kStages =
    "stage\nhalloween\nphilly\nlimo\nmall\nmallEvil\nschool\nschoolEvil\nkent_hs\nkent_hs2\n";
constexpr const char* kNoteStyles = "normal\npixel\nquorvane\n";

}  // namespace

void generateTextLists(Pack& pack) {
    pack.text("assets/data/introText.txt", kIntroText);
    pack.text("assets/data/freeplaySonglist.txt", kFreeplaySongs);
    pack.text("assets/data/characterList.txt", kCharacters);
    pack.text("assets/data/gfVersionList.txt", kGirlfriends);
    pack.text("assets/data/stageList.txt", kStages);
    pack.text("assets/data/noteStyleList.txt", kNoteStyles);
}

}  // namespace assetgen
