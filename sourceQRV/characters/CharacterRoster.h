#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

class Character;

// The song screen's scale of pixel-art sprites.
inline constexpr double kPixelZoom = 6;

enum class RosterAtlas { Sparrow, Packer, TexturePackerJson };

struct RosterOffset {
    double x = 0;
    double y = 0;
};

// One animation of an entry: by frame-name prefix, or by indices of a prefix (empty postfix).
struct RosterAnim {
    std::string name;
    std::string prefix;
    std::optional<std::vector<int>> indices;
    bool looped = false;
    std::optional<RosterOffset> offset;  // none: the entry records no pair for the name
    int frameRate = 24;
    std::string playerPrefix;  // the prefix when built as the player, when it differs
};

RosterAnim byPrefix(std::string name, std::string prefix, bool looped, std::optional<RosterOffset> offset);
RosterAnim byIndices(std::string name, std::string prefix, std::vector<int> indices, bool looped,
                     std::optional<RosterOffset> offset, int frameRate = 24);

// What a character name is built from: its atlas, its animations in order (their offsets
// recorded after all of them) and the closing steps.
struct RosterEntry {
    RosterAtlas atlas;
    std::string key;
    std::vector<RosterAnim> anims;
    void (*close)(Character&);
};

// The entry of a name (exact comparison); null for a name outside the roster.
const RosterEntry* findRosterEntry(const std::string& name);
// Every name of the roster, in table order.
std::vector<std::string> rosterNames();
// Reads the atlas, adds the animations and offsets and runs the closing steps.
void applyRosterEntry(Character& character, const RosterEntry& entry);

// The two halves of the table.
std::vector<std::pair<std::string, RosterEntry>> playerRoster();
std::vector<std::pair<std::string, RosterEntry>> opponentRoster();

// Closing steps shared by several entries.
namespace closing {
void playIdle(Character& c);
void playIdleFlipped(Character& c);
void playDanceRight(Character& c);
// setGraphicSize to the hitbox width times the pixel zoom, then updateHitbox.
void scaleByPixelZoom(Character& c);
}  // namespace closing

}  // namespace game
