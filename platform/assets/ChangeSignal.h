#pragma once
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace platform {

// Keeps a listener registered while it lives; moving it moves the registration.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            cancel();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto c = std::exchange(cancel_, nullptr)) c();
    }

private:
    std::function<void()> cancel_;
};

// A list of callbacks run in the order they were added. A callback may add or
// cancel listeners while it runs; those changes apply from the next emit.
class ChangeSignal {
public:
    [[nodiscard]] Subscription add(std::function<void()> fn) {
        int id = list_->next++;
        list_->fns.emplace(id, std::move(fn));
        std::weak_ptr<List> weak = list_;
        return Subscription([weak, id] {
            if (auto l = weak.lock()) l->fns.erase(id);
        });
    }

    void emit() const {
        auto fns = list_->fns;
        for (auto& [id, fn] : fns)
            if (list_->fns.count(id)) fn();
    }

private:
    struct List {
        int next = 0;
        std::map<int, std::function<void()>> fns;
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace platform
