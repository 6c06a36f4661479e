#pragma once
// An object for console commands to reach: number, integer and text fields, a child that may
// be none, and a method "hit" that adds its argument (1 without one) to `hits`.
#include <memory>
#include <string>

#include "engine/debug/console/ConsoleFunction.h"
#include "platform/runtime/Properties.h"

namespace consoleTest {

class Probe : public platform::Object {
public:
    std::string className() const override { return "ConsoleProbe"; }
    double x = 0;
    int hits = 0;
    std::string label = "probe";
    std::shared_ptr<Probe> child;
};

inline void registerProbe() {
    using platform::Dynamic;
    platform::Properties::registerClass("ConsoleProbe");
    platform::Properties::addField<Probe>("ConsoleProbe", "x", &Probe::x);
    platform::Properties::addField<Probe>("ConsoleProbe", "hits", &Probe::hits);
    platform::Properties::addField<Probe>("ConsoleProbe", "label", &Probe::label);
    platform::Properties::add("ConsoleProbe", "child", [](platform::Object& o) {
        auto& p = static_cast<Probe&>(o);
        return p.child ? Dynamic(p.child) : Dynamic();
    });
    platform::Properties::add("ConsoleProbe", "hit", [](platform::Object& o) {
        auto self = std::static_pointer_cast<Probe>(o.shared_from_this());
        return Dynamic(std::make_shared<vx::debug::ConsoleFunction>([self](const platform::DynArray& args) {
            self->hits += args.empty() ? 1 : args[0].asInt();
            return Dynamic(self->hits);
        }));
    });
}

}  // namespace consoleTest
