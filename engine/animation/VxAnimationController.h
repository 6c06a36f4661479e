/*
 * Keeps a sprite's named frame lists and plays one of them at a time. The add and append calls
 * build the lists, play picks one as _curAnim, and the state getters read their answers through
 * that pointer. Animations report the frame they reach by calling set_frameIndex on their weakly
 * held parent, so control runs from controller to animation and back. The sprite is held weakly
 * too, so it must be locked before use and may be gone.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/IVxAnimatedSprite.h"
#include "engine/animation/VxAnimation.h"
#include "engine/animation/VxPrerotatedAnimation.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxFrame;

// The named animations of one sprite; plays one at a time and shows its frames on the sprite.
class VxAnimationController : public IVxDestroyable, public std::enable_shared_from_this<VxAnimationController> {
public:
    using Ptr = std::shared_ptr<VxAnimationController>;
    using Name = std::optional<std::string>;
    using FrameCallback = std::function<void(const Name& name, int frameNumber, int frameIndex)>;
    using FinishCallback = std::function<void(const Name& name)>;
    using Indices = std::vector<int>;

    // Animations point back through a weak_ptr to the controller, so it has to be owned by a
    // shared_ptr. shared_from_this would throw inside this constructor, as no owner exists yet.
    explicit VxAnimationController(std::weak_ptr<IVxAnimatedSprite> sprite) : _sprite(std::move(sprite)) {}
    ~VxAnimationController() override;

    void add(const std::string& name, const Indices& frames, double frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    // Keeps the caller's list object itself when every index is usable.
    void add(const std::string& name, const VxAnimation::FrameList& frames, double frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    void addByPrefix(const std::string& name, const std::string& prefix, int frameRate = 30, bool looped = true,
                     bool flipX = false, bool flipY = false);
    void addByIndices(const std::string& name, const std::string& prefix, const Indices& indices,
                      const std::string& postfix, int frameRate = 30, bool looped = true, bool flipX = false,
                      bool flipY = false);
    // Indices as strings keep leading zeros that an int loses: "007" and "7" stay different here
    // but are both 7 in addByIndices.
    void addByStringIndices(const std::string& name, const std::string& prefix, const std::vector<std::string>& indices,
                            const std::string& postfix, int frameRate = 30, bool looped = true, bool flipX = false,
                            bool flipY = false);
    void addByNames(const std::string& name, const std::vector<std::string>& frameNames, int frameRate = 30,
                    bool looped = true, bool flipX = false, bool flipY = false);

    void append(const std::string& name, const Indices& frames);
    void appendByPrefix(const std::string& name, const std::string& prefix);
    void appendByIndices(const std::string& name, const std::string& prefix, const Indices& indices,
                         const std::string& postfix);
    void appendByStringIndices(const std::string& name, const std::string& prefix,
                               const std::vector<std::string>& indices, const std::string& postfix);
    void appendByNames(const std::string& name, const std::vector<std::string>& frameNames);

    void byPrefixHelper(Indices& addTo, std::vector<std::shared_ptr<VxFrame>>& animFrames, const std::string& prefix);
    void byIndicesHelper(Indices& addTo, const std::string& prefix, const Indices& indices, const std::string& postfix);
    void byStringIndicesHelper(Indices& addTo, const std::string& prefix, const std::vector<std::string>& indices,
                               const std::string& postfix);
    void byNamesHelper(Indices& addTo, const std::vector<std::string>& frameNames);
    void findByPrefix(std::vector<std::shared_ptr<VxFrame>>& animFrames, const std::string& prefix);
    int findSpriteFrame(const std::string& prefix, int index, const std::string& postfix);
    int getFrameIndex(const std::shared_ptr<VxFrame>& frame) const;

    void play(const Name& animName, bool force = false, bool reversed = false, int frame = 0);
    void pause();
    void resume();
    void stop();
    void reset();
    void finish();
    void reverse();
    void update(double elapsed);
    void randomFrame();
    VxAnimation::Ptr getByName(const std::string& name) const;
    void fireCallback();
    void fireFinishCallback(const Name& name = std::nullopt);

    void remove(const std::string& name);
    void clearAnimations();
    void clearPrerotated();
    void destroyAnimations();
    void destroy() override;
    Ptr copyFrom(const Ptr& controller);
    void createPrerotated(Ptr controller = nullptr);

    // Refers to the member itself, so the result changes when another animation becomes current.
    // Copy the pointer to hold on to an animation across such a change.
    const VxAnimation::Ptr& get_curAnim() const { return _curAnim; }
    VxAnimation::Ptr set_curAnim(const VxAnimation::Ptr& anim);
    Name get_name() const { return _curAnim ? _curAnim->name : std::nullopt; }
    Name set_name(const Name& value);
    Name get_frameName() const;
    Name set_frameName(const Name& value);
    // With no current animation this is false while get_finished is true, so an idle controller
    // reads as finished, not as paused.
    bool get_paused() const { return _curAnim && _curAnim->paused; }
    bool set_paused(bool value);
    bool get_finished() const { return !_curAnim || _curAnim->finished; }
    bool set_finished(bool value);
    int get_frames() const;
    int get_frameIndex() const { return frameIndex; }
    // Called back by the animations: an ordinary one does so while it is current, the prerotated
    // one whichever is current.
    int set_frameIndex(int frame);
    const std::shared_ptr<VxPrerotatedAnimation>& prerotated() const;

    // Empty until someone sets it, and calling an empty std::function throws, so test it before
    // the call.
    FrameCallback callback;
    FinishCallback finishCallback;

protected:
    // For a controller made before its sprite (in one allocation with the sprite's
    // points), bound once the sprite has its shared pointer.
    VxAnimationController() = default;
    // Until this runs, a default-made controller has an empty weak pointer and sprite() returns
    // null.
    void bindSprite(std::weak_ptr<IVxAnimatedSprite> sprite) { _sprite = std::move(sprite); }

private:
    // Null when the sprite is unbound or already destroyed. Keep the result in a local, which
    // holds the sprite alive while it is used.
    std::shared_ptr<IVxAnimatedSprite> sprite() const { return _sprite.lock(); }
    std::shared_ptr<VxFramesCollection> spriteFrames() const;
    std::map<std::string, VxAnimation::Ptr>& animationTable();
    // Tells the sprite whether an update would do anything (an animation or rotation to follow).
    void reportState();
    void store(const std::string& name, Indices&& frames, double frameRate, bool looped, bool flipX, bool flipY);
    // The animation under a name, for appending, when the sprite has frames.
    VxAnimation::Ptr appendTarget(const std::string& name) const;

    // Starts at -1, which is not a valid list index, until a frame is set.
    int frameIndex = -1;
    std::weak_ptr<IVxAnimatedSprite> _sprite;
    // Shares ownership, so an animation dropped from the table still lives while it is current.
    VxAnimation::Ptr _curAnim;
    // The named animations and the prerotated one, made by the first of them.
    struct Extra {
        // Ordered by name, not by the order of adding, and a name holds one animation at most.
        std::map<std::string, VxAnimation::Ptr> _animations;
        // Needs its own pointer because it derives from VxBaseAnimation, not from the VxAnimation
        // type that the table and _curAnim hold.
        std::shared_ptr<VxPrerotatedAnimation> _prerotated;
    };
    // Null while neither kind exists, so test it before reading.
    std::unique_ptr<Extra> extra_;
};

}  // namespace vx
