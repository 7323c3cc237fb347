// A window made the first time it is reached, so a start pays only for the windows the user opens.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace vemra::app {

// Reached like the pointer it replaces (`->`, `*`); the first reach runs the
// maker. Identity: the made object never moves, so handlers may hold it.
template <class T>
class OnDemand {
public:
    using Maker = std::function<std::unique_ptr<T>()>;

    OnDemand() = default;
    OnDemand(const OnDemand&) = delete;
    OnDemand& operator=(const OnDemand&) = delete;

    // Forgets a made object first: a new maker means a new window set.
    void setMaker(Maker make) {
        made_.reset();
        make_ = std::move(make);
    }
    T* operator->() { return &get(); }
    T& operator*() { return get(); }
    T& get() {
        if (!made_) made_ = make_();
        return *made_;
    }
    // Drops the object if it was made; the next reach makes a new one.
    void reset() { made_.reset(); }

private:
    Maker make_;
    std::unique_ptr<T> made_;
};

}  // namespace vemra::app
