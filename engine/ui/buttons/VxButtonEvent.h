#pragma once
#include <functional>
#include <memory>

#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxSound;

// One button event: an optional callback and an optional sound, restarted at each fire.
class VxButtonEvent : public IVxDestroyable {
public:
    using Callback = std::function<void()>;

    explicit VxButtonEvent(Callback callback = nullptr, std::shared_ptr<VxSound> sound = nullptr);

    Callback callback;
    std::shared_ptr<VxSound> sound;

    void fire();
    void destroy() override;
};

}  // namespace vx
