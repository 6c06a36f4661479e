#pragma once
#include <memory>
#include <string>

#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Object.h"

namespace vx {

// The receiving side of widget events and requests: `sender` is the widget (or layout)
// that reports, `data` its value, `params` an array of values or null.
class IEventGetter {
public:
    virtual ~IEventGetter() = default;
    virtual void getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                          const platform::Dynamic& data, const platform::Dynamic& params) = 0;
    virtual platform::Dynamic getRequest(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                                         const platform::Dynamic& data, const platform::Dynamic& params) = 0;
};

}  // namespace vx
