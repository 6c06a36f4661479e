#pragma once
#include <memory>
#include <vector>

namespace vx {

class VxSound;

// A volume factor shared by its sounds. A sound is in at most one group; the group
// and the sound's `group` setter keep each other in step.
class VxSoundGroup : public std::enable_shared_from_this<VxSoundGroup> {
public:
    explicit VxSoundGroup(double volume = 1) { set_volume(volume); }

    std::vector<std::shared_ptr<VxSound>> sounds;

    // False when the sound is already a member.
    bool add(const std::shared_ptr<VxSound>& sound);
    // False when the sound is not a member.
    bool remove(const std::shared_ptr<VxSound>& sound);
    double get_volume() const { return _volume; }
    // Not clamped; every member's volume is recomputed at once.
    double set_volume(double volume);
    void pause();
    void resume();

private:
    double _volume = 1;
};

}  // namespace vx
