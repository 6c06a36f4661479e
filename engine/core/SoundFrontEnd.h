#pragma once

namespace vx {

// Sound front end (placeholder: the calls the loop makes; the sound services fill them in).
class SoundFrontEnd {
public:
    virtual ~SoundFrontEnd() = default;
    virtual void update(double elapsed) { (void)elapsed; }
    // Destroys the music and the sounds not marked persistent (all of them when forced).
    virtual void destroy(bool forceDestroy = false) { (void)forceDestroy; }
    virtual void onFocusLost() {}
    virtual void onFocus() {}
};

}  // namespace vx
