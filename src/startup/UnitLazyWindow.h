// Windows a run may never open (the welcome window, About, the gesture wizard) are made when they
// are first asked for and given back once they close: a run that never opens one pays nothing for
// it, and one that did goes back to its idle size.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace fg {

// Runs a call once the message being handled is done (a posted message on Windows). A window is
// never freed from inside one of its own handlers.
using TLaterCall = std::function<void(std::function<void()>)>;

template <class W> class TLazyWindow {
  public:
    // build: makes the window (it may raise; nothing is kept then). stays: whether a made window
    // must stay although it was closed (shown again, or running); none: it never must.
    TLazyWindow(std::function<std::unique_ptr<W>()> build, TLaterCall runLater,
                std::function<bool(W&)> stays = {})
        : make(std::move(build)), later(std::move(runLater)), inUse(std::move(stays)) {}
    TLazyWindow(const TLazyWindow&) = delete;
    TLazyWindow& operator=(const TLazyWindow&) = delete;

    // The window, made now if there is none.
    W& Get() {
        if (!window) window = make();
        return *window;
    }
    // The window if it exists; asking does not make it.
    W* Made() const { return window.get(); }

    // The window closed: it goes once the current message is handled, unless by then it is in use
    // again. A call that arrives after this holder is gone does nothing.
    void Closed() {
        if (!window) return;
        later([this, token = std::weak_ptr<bool>(alive)] {
            if (token.expired() || !window) return;
            if (inUse && inUse(*window)) return;
            window.reset();
        });
    }

  private:
    std::function<std::unique_ptr<W>()> make;
    TLaterCall later;
    std::function<bool(W&)> inUse;
    std::unique_ptr<W> window;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace fg
