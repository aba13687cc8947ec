/*
 * Hands calls to the thread that created the hidden window. Caller sends a message carrying the
 * callable's address, so it runs there while the sender waits. Post moves it to the heap and posts
 * it, and WndProc takes that copy over and deletes it after running.
 */
#include "gestures/UnitFrmGestures_win32.h"

#include <memory>
#include <utility>

namespace fg {

namespace {
constexpr UINT kRunCallable = WM_APP + 0x47;
constexpr UINT kRunPosted = WM_APP + 0x48;
} // namespace

TMainThreadWindow::TMainThreadWindow() {
    CreateNative(
        {.className = L"Farrowglimmer.MainThreadCall", .style = 0, .parent = HWND_MESSAGE});
}

TMainThreadCall TMainThreadWindow::Caller() const {
    const HWND target = hwnd;
    return [target](const std::function<void()>& f) {
        // The address of f stays valid only because SendMessageW blocks until WndProc has run it.
        if (target) SendMessageW(target, kRunCallable, 0, reinterpret_cast<LPARAM>(&f));
    };
}

void TMainThreadWindow::Post(std::function<void()> f) const {
    auto* call = new std::function<void()>(std::move(f));
    // A failed post reaches nobody, so the copy is deleted here.
    if (!hwnd || !PostMessageW(hwnd, kRunPosted, 0, reinterpret_cast<LPARAM>(call))) delete call;
}

LRESULT TMainThreadWindow::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kRunPosted) {
        // Deletes the copy even when the call throws.
        const std::unique_ptr<std::function<void()>> call(
            reinterpret_cast<std::function<void()>*>(lParam));
        (*call)();
        return 0;
    }
    if (msg == kRunCallable) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    return TWin32Window::WndProc(msg, wParam, lParam);
}

} // namespace fg
