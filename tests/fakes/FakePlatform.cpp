/*
 * In-memory fakes of the platform interfaces for tests. The clock's time moves only through Sleep
 * and Advance, and Advance fires timers in due order. The keyboard state tracks each side of a
 * modifier and counts bare Alt and Win taps. The desktop holds a z-ordered window list, monitors,
 * a clipboard and popup menus. The system holds processes, run values, logon tasks and an
 * environment, and the file system models flushing, power cuts, held files and read-only folders.
 * FakePlatform links the fakes (system to files, files to clock, desktop to system) and installs
 * them as the platform for its lifetime.
 */
#include "fakes/FakePlatform.h"

#include "app/UnitFileText.h"
#include "app/UnitProfileText.h"
#include "app/UnitUtf16.h"

#include <algorithm>
#include <cstdio>

namespace fg::fake {

// --- clock -----------------------------------------------------------------------------------

void FakeClock::Sleep(std::uint32_t ms) {
    // Sleep moves time without running any timer; only Advance, through RunDue, fires them.
    now += ms;
    slept += ms;
    ++sleeps;
}

std::wstring FakeClock::LocalTimeText() {
    // Unsigned subtraction keeps the elapsed time right across a tick wrap, and the modulo wraps
    // past midnight. Example: timeOfDayMs 3600000 with 1500 ms since startTick gives 3601 seconds,
    // shown as "01:00:01".
    const std::uint32_t seconds = (timeOfDayMs + (now - startTick)) / 1000 % 86400;
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

IClock::TimerId FakeClock::AddTimer(std::function<void()> onTimer) {
    // RunDue treats id 0 as "none", and the pre-increment hands out a fresh id on each call.
    timers[++lastId].onTimer = std::move(onTimer);
    return lastId;
}

void FakeClock::SetTimer(TimerId id, bool enabled, std::uint32_t intervalMs) {
    auto it = timers.find(id);
    if (it == timers.end()) return;
    it->second.enabled = enabled;
    it->second.interval = intervalMs;
    // Re-arming counts the period from the current time, so calling this on a running timer
    // postpones its next firing. An interval of 0 is stored, but RunDue skips such a timer.
    it->second.due = now + intervalMs;
}

bool FakeClock::TimerEnabled(TimerId id) const {
    auto it = timers.find(id);
    // Reports a timer with interval 0 as disabled even when its flag is set, matching what RunDue
    // fires.
    return it != timers.end() && it->second.enabled && it->second.interval > 0;
}

std::uint32_t FakeClock::TimerInterval(TimerId id) const {
    auto it = timers.find(id);
    return it == timers.end() ? 0 : it->second.interval;
}

// Fires due timers one at a time, earliest first, rescanning the map after each handler because a
// handler may add, remove or re-arm timers. Every comparison takes the signed difference of two
// tick values, so it stays right across a wrap. Example: due 0x10 against upTo 0xFFFFFFF0 differs
// by +32, so that timer is not yet due.
void FakeClock::RunDue(std::uint32_t upTo) {
    for (;;) {
        TimerId next = 0;
        std::uint32_t nextDue = 0;
        for (const auto& [id, t] : timers) {
            if (!t.enabled || t.interval == 0) continue;
            if (static_cast<std::int32_t>(t.due - upTo) > 0) continue;
            // Only a strictly earlier due time replaces the pick, and the map iterates in
            // ascending id order, so on a tie the lower id fires first.
            if (next == 0 || static_cast<std::int32_t>(t.due - nextDue) < 0) {
                next = id;
                nextDue = t.due;
            }
        }
        if (next == 0) return;
        // Time jumps forward to the due time but never back; an overdue timer runs at the current
        // time.
        if (static_cast<std::int32_t>(nextDue - now) > 0) now = nextDue;
        Timer& t = timers[next];
        // The next due time is set before the handler runs, so a handler that calls SetTimer
        // overrides it.
        t.due = now + t.interval;
        std::function<void()> handler = t.onTimer; // the handler may remove its own timer
        handler();
        // The handler may erase this timer, so the entry is looked up again instead of reusing the
        // reference. Example: interval 10 and now 100 give due 110; if the handler sleeps 35, now
        // becomes 135 and due is pulled back to 135, not left behind.
        auto it = timers.find(next);
        // A timer that fell due again while its handler ran fires once more, not once per period.
        if (it != timers.end() && static_cast<std::int32_t>(it->second.due - now) < 0)
            it->second.due = now;
    }
}

void FakeClock::Advance(std::uint32_t ms) {
    // The target is fixed before any handler runs. A handler that sleeps can carry time past the
    // target, and then time stays there. Example: now 0, Advance(100) with a 30 ms timer fires at
    // 30, 60 and 90, then now becomes 100.
    const std::uint32_t target = now + ms;
    RunDue(target);
    if (static_cast<std::int32_t>(target - now) > 0) now = target;
}

// --- input -----------------------------------------------------------------------------------

namespace {

// Each right-side code is its left-side code plus one, which Apply relies on when it masks off the
// low bit.
constexpr int kLShift = 0xA0, kRShift = 0xA1, kLControl = 0xA2, kRControl = 0xA3, kLMenu = 0xA4,
              kRMenu = 0xA5;

// The generic key of a modifier's side, or 0.
int GenericOf(int vk) {
    // Only side codes map here; the generic codes return 0, so Apply updates a generic entry only
    // when a side changes.
    switch (vk) {
    case kLShift:
    case kRShift:
        return vk::SHIFT;
    case kLControl:
    case kRControl:
        return vk::CONTROL;
    case kLMenu:
    case kRMenu:
        return vk::MENU;
    default:
        return 0;
    }
}

// The side a synthesized event moves (see the class's comment for the source).
int SideOfInjected(int vk, std::uint32_t flags) {
    // The extended flag alone picks the side for generic and side codes alike. A right-Ctrl code
    // sent without the flag therefore lands on the left key.
    const bool extended = (flags & KEYEVENTF_EXTENDEDKEY_) != 0;
    switch (vk) {
    case vk::SHIFT:
    case kLShift:
    case kRShift:
        return extended ? kRShift : kLShift;
    case vk::CONTROL:
    case kLControl:
    case kRControl:
        return extended ? kRControl : kLControl;
    case vk::MENU:
    case kLMenu:
    case kRMenu:
        return extended ? kRMenu : kLMenu;
    default:
        return vk;
    }
}

// A generic modifier the user presses is the left key.
int SideOfHand(int vk) {
    // Side codes and all other keys pass through unchanged.
    switch (vk) {
    case vk::SHIFT:
        return kLShift;
    case vk::CONTROL:
        return kLControl;
    case vk::MENU:
        return kLMenu;
    default:
        return vk;
    }
}

} // namespace

bool FakeInput::ButtonDown(int vkButton) {
    // Due scheduled releases are applied before the state is read.
    CatchUp();
    // Once rightUpAt has been reached, the gesture key is released on this query. Example:
    // rightUpAt 500 with the clock at 500 releases it, clears rightUpAt and returns false.
    if (vkButton == GestureKey() && rightUpAt &&
        static_cast<std::int32_t>(clock.now - *rightUpAt) >= 0) {
        Release(GestureKey());
        rightUpAt.reset();
    }
    // Bit 0x80 of a state entry is the down bit and bit 0x01 the toggle. The mask keeps the index
    // inside the 256 entries.
    return (state[vkButton & 0xFF] & 0x80) != 0;
}

void FakeInput::CatchUp() {
    // Releases whose time has come are applied in list order; later ones stay queued. Each entry
    // is erased before Release runs on it.
    for (auto it = releases.begin(); it != releases.end();) {
        if (static_cast<std::int32_t>(clock.now - it->time) < 0) {
            ++it;
            continue;
        }
        const int vk = it->vk;
        it = releases.erase(it);
        Release(vk);
    }
}

// Every state change goes through here, in this order: tap tracking, the typed log, the key's own
// bits, then its generic modifier.
void FakeInput::Apply(int vkKey, bool down) {
    const int key = vkKey & 0xFF;
    const bool wasDown = (state[key] & 0x80) != 0;
    // Mouse buttons make no key messages, so they leave a bare Alt tap as it is.
    const bool button = key >= vk::LBUTTON && key <= vk::XBUTTON_2;
    const bool menuKey = GenericOf(key) == vk::MENU;
    const bool winKey = key == vk::LWIN || key == vk::RWIN;
    // Pressing Win, or Alt with Ctrl up, arms a tap, and releasing it while still armed counts one
    // start-menu opening or menu activation. Any other key except a mouse button disarms it.
    // Example: Alt down then up counts one activation; Alt down, A down, Alt up counts none; Alt
    // pressed while Ctrl is held arms nothing.
    if ((menuKey || winKey) && down && !wasDown) {
        // Either Win key arms the same value.
        tapArmed = winKey ? vk::LWIN : (state[vk::CONTROL] & 0x80) == 0 ? vk::MENU : 0;
    } else if ((menuKey || winKey) && !down && wasDown && tapArmed) {
        ++(winKey ? startMenuOpens : menuActivations);
        tapArmed = 0;
    } else if (!button) {
        tapArmed = 0;
    }
    const bool modifier = GenericOf(key) != 0 || key == vk::SHIFT || key == vk::CONTROL ||
                          key == vk::MENU || key == vk::LWIN || key == vk::RWIN;
    // A press is logged on every down event, so a repeated down while held is logged again. The
    // modifiers come from the generic entries, which this press does not change.
    if (down && !button && !modifier && key != vk::NONE)
        typed.push_back({static_cast<std::uint8_t>(key), Modifiers()});
    std::uint8_t& s = state[key];
    if (down && !wasDown) s ^= 0x01; // the toggle flips on each new press
    if (down)
        s |= 0x80;
    else
        s &= static_cast<std::uint8_t>(~0x80);
    if (const int generic = GenericOf(key)) {
        const int left = key & ~1; // the sides lie side by side, left first
        // The generic entry is down while either side is down, and its toggle flips only when it
        // goes from up to down. Example: LShift down sets SHIFT down and flips it; RShift down
        // adds nothing; SHIFT goes up only after both sides are released.
        const bool either = ((state[left] | state[left + 1]) & 0x80) != 0;
        std::uint8_t& g = state[generic];
        if (either && !(g & 0x80)) g ^= 0x01;
        g = static_cast<std::uint8_t>(either ? (g | 0x80) : (g & ~0x80));
    }
}

void FakeInput::KeyEvent(std::uint8_t vkKey, std::uint8_t scan, std::uint32_t flags) {
    CatchUp();
    // The raw event is logged with its time before the chosen side is applied.
    events.push_back({vkKey, scan, flags, clock.now});
    Apply(SideOfInjected(vkKey, flags), (flags & KEYEVENTF_KEYUP_) == 0);
}

void FakeInput::KeyEvents(const std::vector<TKeyInput>& batch) {
    CatchUp();
    // A batch counts once; each event runs through KeyEvent, which also catches up on releases.
    ++batches;
    for (const TKeyInput& e : batch)
        KeyEvent(e.vk, e.scan, e.flags);
}

void FakeInput::Press(int vkKey) {
    const int key = SideOfHand(vkKey & 0xFF);
    // hands marks keys held by the simulated user, apart from state, which synthesized events also
    // change. A generic modifier is recorded on its left side.
    hands[key] = true;
    Apply(key, true);
}

void FakeInput::Release(int vkKey) {
    const int key = SideOfHand(vkKey & 0xFF);
    hands[key] = false;
    Apply(key, false);
}

int FakeInput::Modifiers() const {
    auto down = [this](int vk) { return (state[vk] & 0x80) != 0; };
    // Reads the generic entries, which Apply keeps in step with the sides, plus either Win key.
    return (down(vk::SHIFT) ? Shift : 0) | (down(vk::CONTROL) ? Ctrl : 0) |
           (down(vk::MENU) ? Alt : 0) | (down(vk::LWIN) || down(vk::RWIN) ? Win : 0);
}

bool FakeInput::Hands(int vkKey) const {
    const int key = vkKey & 0xFF;
    // A generic code asks whether either side is held, so Press(SHIFT), stored as LShift, makes
    // Hands(SHIFT) true.
    if (key == vk::SHIFT) return hands[kLShift] || hands[kRShift];
    if (key == vk::CONTROL) return hands[kLControl] || hands[kRControl];
    if (key == vk::MENU) return hands[kLMenu] || hands[kRMenu];
    return hands[key];
}

std::int16_t FakeInput::CharToVirtualKey(wchar_t c) {
    // A US layout: letters and digits on their keys, capitals and a few signs with Shift.
    if (c >= L'a' && c <= L'z') return static_cast<std::int16_t>(c - L'a' + 'A');
    // The 0x100 bit marks Shift in the result, so 'B' gives 0x142.
    if (c >= L'A' && c <= L'Z') return static_cast<std::int16_t>(0x100 | c);
    if (c >= L'0' && c <= L'9') return static_cast<std::int16_t>(c);
    switch (c) {
    case L' ':
        return 0x20;
    case L'\r':
        return 0x0D;
    case L'\t':
        return 0x09;
    case L'.':
        return 0xBE;
    case L',':
        return 0xBC;
    case L'-':
        return 0xBD;
    case L'!':
        return 0x131;
    case L'?':
        return 0x1BF;
    case L':':
        return 0x1BA;
    case L';':
        return 0xBA;
    default:
        // An unmapped character gives -1.
        return -1;
    }
}

std::uint32_t FakeInput::MapKey(std::uint32_t code, std::uint32_t) {
    // A stable made-up scan code per key, enough to see that one is passed.
    return code == 0 ? 0 : (code * 7) % 0x7F + 1;
}

bool FakeInput::GetKeyboardState(std::array<std::uint8_t, 256>& out) {
    // Copies the whole array and never fails.
    out = state;
    return true;
}

bool FakeInput::SetKeyboardState(const std::array<std::uint8_t, 256>& in) {
    state = in;
    return true;
}

// --- desktop ---------------------------------------------------------------------------------

HWindow FakeDesktop::AddWindow(std::uint32_t threadId, std::uint32_t processId, bool visible,
                               const std::wstring& className) {
    FakeWindow w;
    // Handles step by 0x10 from nextHandle, so each new window gets a distinct, nonzero-stepped
    // handle.
    w.handle = nextHandle += 0x10;
    w.threadId = threadId;
    w.processId = processId;
    w.visible = visible;
    w.className = className;
    // The front of zorder is the topmost window, so a new window starts on top.
    zorder.insert(zorder.begin(), w);
    return w.handle;
}

FakeWindow* FakeDesktop::Find(HWindow h) {
    // The pointer refers into zorder; once the order changes it may point at another window.
    auto it = std::find_if(zorder.begin(), zorder.end(),
                           [h](const FakeWindow& w) { return w.handle == h; });
    return it == zorder.end() ? nullptr : &*it;
}

HWindow FakeDesktop::ForegroundWindow() {
    // Every ask is counted. A negative foregroundNullAsks yields 0 forever; a positive count
    // yields 0 that many times. Example: 2 gives 0, 0, then the real window.
    ++foregroundAsks;
    if (foregroundNullAsks < 0) return 0;
    if (foregroundNullAsks > 0) {
        --foregroundNullAsks;
        return 0;
    }
    return foreground;
}

HWindow FakeDesktop::NextWindow(HWindow h) {
    // Returns the window just below in z-order, or 0 for the bottom or an unknown handle.
    for (std::size_t i = 0; i + 1 < zorder.size(); ++i)
        if (zorder[i].handle == h) return zorder[i + 1].handle;
    return 0;
}

HWindow FakeDesktop::TopLevelAt(TPoint p) {
    // The topmost visible window containing the point; right and bottom edges are exclusive.
    for (const FakeWindow& w : zorder)
        if (w.visible && p.x >= w.rect.left && p.x < w.rect.right && p.y >= w.rect.top &&
            p.y < w.rect.bottom)
            return w.handle;
    return 0;
}

bool FakeDesktop::IsVisible(HWindow h) {
    const FakeWindow* w = Find(h);
    return w && w->visible;
}

bool FakeDesktop::IsMinimized(HWindow h) {
    const FakeWindow* w = Find(h);
    return w && w->minimized;
}

void FakeDesktop::Restore(HWindow h) {
    if (FakeWindow* w = Find(h)) {
        w->minimized = false;
        w->visible = true;
    }
}

void FakeDesktop::BringToTop(HWindow h) {
    auto it = std::find_if(zorder.begin(), zorder.end(),
                           [h](const FakeWindow& w) { return w.handle == h; });
    // The rotation moves the window to the front and keeps the others in their order.
    if (it != zorder.end()) std::rotate(zorder.begin(), it, it + 1);
}

bool FakeDesktop::SetForeground(HWindow h) {
    if (!Find(h)) return false;
    // Like Windows: a locked foreground yields only to a thread that shares its input or when
    // the lock timeout is off.
    const std::uint32_t fgThread = WindowThreadId(foreground);
    // Only an attachment from the foreground thread to this process's thread counts, since pairs
    // are stored with their direction.
    const bool joined = attached.count({fgThread, ownThread}) || fgThread == ownThread;
    // Refuses only when all three hold. Example: locked with a nonzero timeout and no attachment
    // fails, but succeeds after SetForegroundLockTimeout(0).
    if (foregroundLocked && lockTimeout != 0 && !joined) return false;
    foreground = h;
    // A successful switch also raises the window to the top.
    BringToTop(h);
    return true;
}

HWindow FakeDesktop::FindTopLevelByClass(const std::wstring& className) {
    // The topmost window with exactly this class name, compared with case.
    for (const FakeWindow& w : zorder)
        if (w.className == className) return w.handle;
    return 0;
}

std::uint32_t FakeDesktop::WindowThreadId(HWindow h) {
    const FakeWindow* w = Find(h);
    return w ? w->threadId : 0;
}

std::uint32_t FakeDesktop::WindowProcessId(HWindow h) {
    const FakeWindow* w = Find(h);
    return w ? w->processId : 0;
}

bool FakeDesktop::AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) {
    // Every call is logged, even a failing one. Attaching a pair twice returns false the second
    // time, and so does detaching a pair that was never attached.
    attachCalls.emplace_back(from, to);
    if (attachFails || from == to || from == 0) return false;
    if (attach) return attached.insert({from, to}).second;
    return attached.erase({from, to}) != 0;
}

void FakeDesktop::SetForegroundLockTimeout(std::uint32_t ms) {
    lockTimeout = ms;
    // Each write is logged, so tests see the order of set and restore.
    lockTimeoutWrites.push_back(ms);
}

bool FakeDesktop::WindowRect(HWindow h, TRect& r) {
    const FakeWindow* w = Find(h);
    if (!w) return false;
    r = w->rect;
    return true;
}

bool FakeDesktop::WindowMaximized(HWindow h, bool& maximized) {
    const FakeWindow* w = Find(h);
    if (!w) return false;
    maximized = w->maximized;
    return true;
}

bool FakeDesktop::ClientToScreen(HWindow h, TPoint& p) {
    const FakeWindow* w = Find(h);
    if (!w) return false;
    // The client origin is taken as the window's top-left corner.
    p = {p.x + w->rect.left, p.y + w->rect.top};
    return true;
}

TPoint FakeDesktop::ClientSize(HWindow h) {
    const FakeWindow* w = Find(h);
    // The client size is the whole window rectangle; an unknown handle gives {0, 0}.
    return w ? TPoint{w->rect.Width(), w->rect.Height()} : TPoint{};
}

void FakeDesktop::PopupMenu(const TPopupMenu& menu, TPoint at, HWindow owner) {
    // Records the captions, picture widths, and whether the owner was the visible foreground
    // window at that time.
    Popup shown{{}, {}, at, owner, owner != 0 && foreground == owner && IsVisible(owner)};
    for (const TMenuEntry& e : menu) {
        shown.captions.push_back(e.caption);
        shown.pictureSizes.push_back(e.picture.Width);
    }
    popups.push_back(shown);
    // whilePoppedUp runs before any choice is made, while the menu counts as open.
    if (whilePoppedUp) whilePoppedUp();
    const TPopupMenu* level = &menu;
    const TMenuEntry* picked = nullptr;
    // Each caption in pick selects an enabled entry at the current level and descends into its
    // children. A step that matches nothing ends the call with no click, and an empty pick clicks
    // nothing.
    for (const std::wstring& caption : pick) {
        picked = nullptr;
        for (const TMenuEntry& e : *level)
            if (e.caption == caption && e.enabled) picked = &e;
        if (!picked) return;
        level = &picked->children;
    }
    // Only the final entry's handler runs, not those of the entries passed on the way.
    if (picked && picked->onClick) picked->onClick();
}

bool FakeDesktop::MonitorNearestRect(const TRect& r, TRect& bounds) {
    // Uses the rectangle's centre. Example: (0,0)-(100,50) asks for the monitor nearest (50,25).
    return MonitorNearest({r.left + r.Width() / 2, r.top + r.Height() / 2}, bounds);
}

TPoint FakeDesktop::VirtualScreenSize() {
    if (monitors.empty()) return {};
    // The bounding box also spans gaps between monitors. Example: (0,0,1920,1080) and
    // (1920,-200,3200,824) give 3200 by 1280.
    TRect all = monitors.front();
    for (const TRect& m : monitors) {
        all.left = std::min(all.left, m.left);
        all.top = std::min(all.top, m.top);
        all.right = std::max(all.right, m.right);
        all.bottom = std::max(all.bottom, m.bottom);
    }
    return {all.Width(), all.Height()};
}

bool FakeDesktop::MonitorWorkArea(TPoint p, TRect& work) {
    if (monitors.empty()) return false;
    const std::size_t i = NearestMonitor(p);
    // Uses the work area at the same index if one is given, otherwise the full monitor bounds.
    work = i < workAreas.size() ? workAreas[i] : monitors[i];
    return true;
}

std::size_t FakeDesktop::NearestMonitor(TPoint p) const {
    auto distance = [p](const TRect& r) {
        // The distance is squared and 0 inside the rectangle. Right and bottom are exclusive, so x
        // equal to right counts as 1 away.
        const long dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
        const long dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
        return dx * dx + dy * dy;
    };
    const auto nearest =
        std::min_element(monitors.begin(), monitors.end(),
                         [&](const TRect& a, const TRect& b) { return distance(a) < distance(b); });
    return static_cast<std::size_t>(nearest - monitors.begin());
}

bool FakeDesktop::MonitorNearest(TPoint p, TRect& bounds) {
    if (monitors.empty()) return false;
    bounds = monitors[NearestMonitor(p)];
    return true;
}

int FakeDesktop::MonitorDpi(TPoint p) {
    // 96 applies when there are no monitors or no DPI entry for the chosen index.
    if (monitors.empty()) return 96;
    const std::size_t i = NearestMonitor(p);
    return i < monitorDpi.size() ? monitorDpi[i] : 96;
}

bool FakeDesktop::SendCopyData(HWindow h, const void* data, std::uint32_t size) {
    const FakeWindow* w = Find(h);
    // A sender that is not elevated, writing to a window of an elevated process, is dropped unless
    // that window accepted messages from below. With no linked system or an unknown window, the
    // data is delivered.
    const bool fromBelow =
        system && w && !system->elevated && system->elevatedProcesses.count(w->processId) != 0;
    if (fromBelow && copyDataFromBelow.count(h) == 0) {
        ++copyDataDropped;
        system->lastError = 5; // ERROR_ACCESS_DENIED
        return false;
    }
    const auto* p = static_cast<const std::uint8_t*>(data);
    // The bytes are copied, so the caller's buffer may go away after the call.
    copyData.push_back({h, std::vector<std::uint8_t>(p, p + size)});
    return true;
}

bool FakeDesktop::AcceptCopyDataFromBelow(HWindow h) {
    if (!Find(h)) return false; // ERROR_INVALID_WINDOW_HANDLE
    // Only known windows can be opted in.
    copyDataFromBelow.insert(h);
    return true;
}

bool FakeDesktop::SetClipboardText(const std::wstring& text) {
    // Sets the text and marks the clipboard as written; this always succeeds.
    clipboard = text;
    clipboardSet = true;
    return true;
}

bool FakeDesktop::ClearClipboard() {
    // While locked, both clearing and reading fail.
    if (clipboardLocked) return false;
    clipboard.clear();
    clipboardSet = true;
    return true;
}

bool FakeDesktop::ClipboardText(std::wstring& text) {
    if (clipboardLocked) return false;
    text = clipboard;
    return true;
}

void FakeDesktop::ShowMessage(const std::wstring& text, const std::wstring&) {
    // The caption is ignored; only texts are kept.
    messageBoxes.push_back(text);
}

// --- system ----------------------------------------------------------------------------------

std::wstring FakeSystem::ErrorText(std::uint32_t code) {
    auto it = errorTexts.find(code);
    // An unknown code gives an empty text.
    return it == errorTexts.end() ? std::wstring() : it->second;
}

bool FakeSystem::ProcessSnapshot(std::vector<ProcessEntry>& out) {
    // Every snapshot is counted, including failed ones.
    ++snapshots;
    if (snapshotFails) return false;
    out = processes;
    return true;
}

bool FakeSystem::ExpandEnvironment(const std::wstring& text, std::wstring& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        // Each pair of percent signs is looked up exactly, with case. An unknown name is copied
        // with its signs, and an unpaired sign is copied as text. Example: "%A%\x %B%" with A =
        // "c:" and B unknown gives "c:\x %B%". The call always reports success.
        const std::size_t open = text.find(L'%', i);
        const std::size_t close =
            open == std::wstring::npos ? std::wstring::npos : text.find(L'%', open + 1);
        if (close == std::wstring::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, open - i);
        auto it = environment.find(text.substr(open + 1, close - open - 1));
        out += it == environment.end() ? text.substr(open, close - open + 1) : it->second;
        i = close + 1;
    }
    return true;
}

MutexResult FakeSystem::CreateOwnedMutex(const std::wstring& name) {
    if (mutexFails) return MutexResult::Failed;
    // The first creation of a name gives Created, and every later one gives AlreadyExists, since
    // names are never removed.
    return mutexes.insert(name).second ? MutexResult::Created : MutexResult::AlreadyExists;
}

std::wstring FakeSystem::SpecialFolder(int csidl) {
    auto it = specialFolders.find(csidl);
    // An unknown folder id gives an empty path.
    return it == specialFolders.end() ? std::wstring() : it->second;
}

std::wstring FakeSystem::AnsiToWide(const std::string& text) {
    // The fake's code page is Latin-1.
    std::wstring out;
    for (unsigned char c : text)
        out += static_cast<wchar_t>(c);
    return out;
}

std::string FakeSystem::WideToAnsi(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += c < 256 ? static_cast<char>(c) : '?';
    return out;
}

bool FakeSystem::RunValue(const std::wstring& name, std::wstring& value) {
    auto it = runValues.find(name);
    if (it == runValues.end()) return false;
    value = it->second;
    return true;
}

bool FakeSystem::SetRunValue(const std::wstring& name, const std::wstring& value) {
    if (registryFails) return false;
    runValues[name] = value;
    return true;
}

bool FakeSystem::DeleteRunValue(const std::wstring& name) {
    if (registryFails) return false;
    // Deleting a value that is absent still succeeds.
    runValues.erase(name);
    return true;
}

namespace {

// The text of the first element of that name in a task text: the scheduler's own reading, kept
// apart from the program's so that a text the program gets wrong is refused here.
std::wstring TaskText(const std::wstring& xml, const std::wstring& element) {
    // Only a bare opening tag without attributes is found, and only &amp; is decoded. Example:
    // "a&amp;amp;b" becomes "a&amp;b", because the search resumes after the decoded ampersand.
    const std::wstring open = L"<" + element + L">";
    const std::size_t start = xml.find(open);
    if (start == std::wstring::npos) return {};
    const std::size_t end = xml.find(L"</" + element + L">", start);
    if (end == std::wstring::npos) return {};
    std::wstring text = xml.substr(start + open.size(), end - start - open.size());
    for (std::size_t at = text.find(L"&amp;"); at != std::wstring::npos;
         at = text.find(L"&amp;", at + 1))
        text.erase(at + 1, 4);
    return text;
}

} // namespace

bool FakeSystem::LogonTask(const std::wstring& name, std::wstring& definition) {
    auto it = logonTasks.find(name);
    if (it == logonTasks.end()) return false;
    // With schedulerGivesNoText the task is reported present but its definition is empty.
    definition = schedulerGivesNoText ? L"" : it->second;
    return true;
}

bool FakeSystem::SetLogonTask(const std::wstring& name, const std::wstring& definition) {
    if (schedulerFails) return false;
    // A definition is stored, replacing any earlier one, only if it has a Command and either does
    // not ask for the highest run level or the process is elevated.
    if (TaskText(definition, L"RunLevel") == L"HighestAvailable" && !elevated)
        return false;                                           // access denied
    if (TaskText(definition, L"Command").empty()) return false; // malformed
    logonTasks[name] = definition;
    return true;
}

bool FakeSystem::DeleteLogonTask(const std::wstring& name) {
    // Deleting a missing task succeeds even without elevation; an existing one needs elevation.
    if (logonTasks.count(name) == 0) return true;
    if (schedulerFails || !elevated) return false;
    logonTasks.erase(name);
    return true;
}

std::vector<FakeSystem::LogonStart> FakeSystem::LogonStarts(const std::wstring& sid) const {
    std::vector<LogonStart> starts;
    for (const auto& [name, text] : logonTasks) {
        // Tasks without a logon trigger are skipped.
        const std::size_t trigger = text.find(L"<LogonTrigger>");
        if (trigger == std::wstring::npos) continue;
        const std::wstring triggerText =
            text.substr(trigger, text.find(L"</LogonTrigger>", trigger) - trigger);
        // The closing tag is appended again because the substring stops before it, and TaskText
        // needs it to find the end.
        const std::wstring user = TaskText(triggerText + L"</LogonTrigger>", L"UserId");
        // A trigger with no UserId matches any sid.
        if (!user.empty() && user != sid) continue;
        const std::wstring priority = TaskText(text, L"Priority");
        // The priority defaults to 7. A Priority that is not a number makes std::stoi throw.
        starts.push_back({TaskText(text, L"Command"), priority.empty() ? 7 : std::stoi(priority),
                          TaskText(text, L"RunLevel") == L"HighestAvailable"});
    }
    return starts;
}

bool FakeSystem::DesktopShellOpen(const std::wstring& file, const std::wstring& parameters) {
    // When desktopShellAnswers is off, the call fails and nothing is recorded.
    if (!desktopShellAnswers) return false;
    desktopShellOpened.emplace_back(file, parameters);
    return true;
}

bool FakeSystem::ProcessOutOfReach(std::uint32_t processId) {
    ++reachQuestions;
    // Each question is counted. A process is out of reach only when this process is not elevated
    // and the target is.
    return !elevated && elevatedProcesses.count(processId) != 0;
}

std::intptr_t FakeSystem::ShellOpen(HWindow owner, const std::wstring& file) {
    shellOpened.push_back(file);
    shellOwners.push_back(owner);
    // Returns whatever shellAnswer holds, with no check of the file.
    return shellAnswer;
}

namespace {

// A name whose last part has no extension gets ".exe", as process creation adds it.
std::wstring WithExeExtension(std::wstring name) {
    const std::size_t slash = name.find_last_of(L"\\/");
    const std::size_t dot = name.rfind(L'.');
    // Example: "C:\a.b\tool" has its only dot before the last slash, so it becomes
    // "C:\a.b\tool.exe", while "tool.com" stays as it is.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) name += L".exe";
    return name;
}

// The program file process creation runs for a command line without an application name: a
// quoted name is taken whole; an unquoted line is tried up to each blank or tab in turn, and the
// first name that exists runs.
std::optional<std::wstring>
ProgramOfCommandLine(const std::wstring& line,
                     const std::map<std::wstring, std::vector<std::uint8_t>>& files) {
    if (!line.empty() && line[0] == L'"') {
        const std::size_t close = line.find(L'"', 1);
        const std::wstring name =
            WithExeExtension(line.substr(1, close == std::wstring::npos ? close : close - 1));
        if (files.count(name)) return name;
        return std::nullopt;
    }
    for (std::size_t end = 0;; ++end) {
        // Each pass searches from just past the previous blank. Example: "C:\Program
        // Files\x\app.exe -v" first tries "C:\Program.exe", then "C:\Program Files\x\app.exe".
        // Names are matched against the file map exactly.
        end = line.find_first_of(L" \t", end);
        const std::wstring name = WithExeExtension(line.substr(0, end));
        if (files.count(name)) return name;
        if (end == std::wstring::npos) return std::nullopt;
    }
}

} // namespace

bool FakeSystem::StartProcess(const std::wstring& commandLine, std::uint32_t creationFlags,
                              bool wait, std::uint32_t& error) {
    // A set startError fails before any lookup and is reported as the error. On success the error
    // stays at startError, which is then 0.
    error = startError;
    if (startError) return false;
    const std::optional<std::wstring> program =
        files ? ProgramOfCommandLine(commandLine, files->files) : std::nullopt;
    if (!program) {
        error = 2; // ERROR_FILE_NOT_FOUND
        return false;
    }
    // The command line and the file that ran are recorded separately, so tests can check how the
    // line was resolved.
    started.push_back({commandLine, creationFlags, wait});
    ran.push_back(*program);
    return true;
}

bool FakeSystem::FileVersion(const std::wstring& path, std::uint16_t parts[4]) {
    auto it = fileVersions.find(path);
    // An unknown path fails and leaves parts as they were.
    if (it == fileVersions.end()) return false;
    std::copy(it->second.begin(), it->second.end(), parts);
    return true;
}

bool FakeSystem::GlobalMemoryText(std::uintptr_t handle, std::wstring& out) {
    auto it = globalMemory.find(handle);
    if (it == globalMemory.end()) return false;
    out = it->second;
    return true;
}

// --- files -----------------------------------------------------------------------------------

bool FakeFileSystem::InReadOnlyFolder(const std::wstring& path) const {
    const std::size_t end = path.rfind(L'\\');
    // The key includes the trailing backslash and covers only the immediate folder. Example:
    // "C:\ro\a.ini" looks up "C:\ro\". A path with only forward slashes is never in one.
    return end != std::wstring::npos && readOnlyFolders.count(path.substr(0, end + 1)) != 0;
}

bool FakeFileSystem::Held(const std::wstring& path) const {
    auto it = heldUntil.find(path);
    // Without a clock nothing is held. A hold ends once the clock reaches its time: HoldOpen(p,
    // 100) at time 1000 holds p while the time is below 1100.
    return it != heldUntil.end() && clock && static_cast<std::int32_t>(it->second - clock->now) > 0;
}

void FakeFileSystem::HoldOpen(const std::wstring& path, std::uint32_t ms) {
    heldUntil[path] = (clock ? clock->now : 0) + ms;
}

bool FakeFileSystem::Step() {
    // Every mutating operation takes a step, and the cut happens before the step whose count
    // reaches the limit. Example: a limit of 2 lets two steps pass and fails the third and all
    // later ones. A negative limit never cuts.
    if (!powerOff && stepsBeforePowerCut >= 0 && writingSteps >= stepsBeforePowerCut) PowerCut();
    ++writingSteps;
    return !powerOff;
}

void FakeFileSystem::PowerCut() {
    // Unflushed files stay listed but lose their content; flushed files keep theirs.
    for (const std::wstring& path : unflushed) {
        auto it = files.find(path);
        if (it != files.end()) it->second.clear();
    }
    unflushed.clear();
    powerOff = true;
}

// A rename carries the file with everything it has: data (flushed or not), attributes, streams.
void FakeFileSystem::Rename(const std::wstring& from, const std::wstring& to) {
    files[to] = std::move(files[from]);
    files.erase(from);
    const auto carry = [&](auto& byPath) {
        auto it = byPath.find(from);
        if (it == byPath.end()) {
            // When the source has no entry, the destination's old one is removed as well, so no
            // stale attributes or streams remain.
            byPath.erase(to);
            return;
        }
        auto value = std::move(it->second);
        byPath.erase(it);
        byPath[to] = std::move(value);
    };
    carry(attributes);
    carry(streams);
    // The destination is unflushed afterwards exactly when the source was.
    unflushed.erase(to);
    if (unflushed.erase(from)) unflushed.insert(to);
}

bool FakeFileSystem::Move(const std::wstring& from, const std::wstring& to) {
    if (!Step()) return false;
    // A move never overwrites; it also fails on a missing source, a read-only folder on either
    // side, or a held source.
    if (moveFails || !files.count(from) || files.count(to)) return false;
    if (InReadOnlyFolder(from) || InReadOnlyFolder(to) || Held(from)) return false;
    Rename(from, to);
    return true;
}

bool FakeFileSystem::Flush(const std::wstring& path) {
    if (!Step()) return false;
    if (!files.count(path) || Refused(path) || Held(path)) return false;
    // After this, a power cut no longer empties the file.
    unflushed.erase(path);
    return true;
}

IFileSystem::ReplaceResult FakeFileSystem::Replace(const std::wstring& from, const std::wstring& to,
                                                   std::wstring& error) {
    // A power cut is also reported as "File not found". The checks run in this order: missing,
    // access, busy.
    if (!Step() || !files.count(from)) {
        error = L"File not found";
        return ReplaceResult::Refused;
    }
    if (moveFails || Refused(to) || InReadOnlyFolder(from)) {
        error = L"Access is denied";
        return ReplaceResult::Refused;
    }
    // A held file gives Busy rather than Refused, so callers can tell the two apart.
    if (Held(from) || Held(to)) {
        error = L"The process cannot access the file because it is being used by another process";
        return ReplaceResult::Busy;
    }
    // Replacing a file with itself succeeds and changes nothing.
    if (from == to) return ReplaceResult::Replaced;
    if (files.count(to)) {
        // What the user set on the old file passes to the new one.
        auto kept = streams[to];
        // Streams are merged, and the source's wins on a name clash; the destination keeps its own
        // attributes. Example: a destination with stream "Zone" and the hidden attribute, replaced
        // by a source with stream "x", ends with both streams and stays hidden.
        for (auto& [name, bytes] : streams[from])
            kept[name] = std::move(bytes);
        const auto attrs = attributes.find(to);
        const std::uint32_t keptAttributes = attrs == attributes.end() ? 0 : attrs->second;
        // Rename carries the source's streams and attributes, so the kept ones are written back
        // afterwards.
        Rename(from, to);
        if (kept.empty())
            streams.erase(to);
        else
            streams[to] = std::move(kept);
        if (keptAttributes)
            attributes[to] = keptAttributes;
        else
            attributes.erase(to);
    } else {
        Rename(from, to);
    }
    return ReplaceResult::Replaced;
}

bool FakeFileSystem::WriteAll(const std::wstring& path, const std::vector<std::uint8_t>& bytes,
                              std::wstring& error) {
    // Counts every call, including failed ones.
    ++wholeWrites;
    if (!Step()) {
        error = L"The device is not ready";
        return false;
    }
    auto attrs = attributes.find(path);
    // An existing file that is hidden or system is refused; a new path is not affected.
    const bool hiddenOrSystem =
        files.count(path) && attrs != attributes.end() && (attrs->second & (kHidden | kSystem));
    if (Refused(path) || hiddenOrSystem) {
        error = L"Access is denied";
        return false;
    }
    if (Held(path)) {
        error = L"The process cannot access the file because it is being used by another process";
        return false;
    }
    files[path] = bytes;
    // The data stays unflushed until Flush, so a power cut before then empties the file.
    unflushed.insert(path);
    return true;
}

bool FakeFileSystem::Delete(const std::wstring& path) {
    if (!Step()) return false;
    // A read-only attribute or a held file blocks deletion. A missing file still takes a step and
    // returns false.
    if (InReadOnlyFolder(path) || ReadOnlyAttribute(path) || Held(path)) return false;
    attributes.erase(path);
    streams.erase(path);
    unflushed.erase(path);
    return files.erase(path) != 0;
}

bool FakeFileSystem::ReadAll(const std::wstring& path, std::vector<std::uint8_t>& bytes) {
    // Reading takes no step, so it still works after a power cut; every call is counted.
    ++wholeReads;
    auto it = files.find(path);
    if (it == files.end()) return false;
    bytes = it->second;
    return true;
}

namespace {
// The system's wildcard match: * any run, ? one character, letters without case.
bool WildMatch(const wchar_t* p, const wchar_t* s) {
    // A star tries every suffix of the rest by recursion. Example: "*.INI" matches "a.ini". Case
    // folding covers only A to Z, and '?' needs exactly one character.
    for (; *p; ++p, ++s) {
        if (*p == L'*') {
            for (;; ++s) {
                if (WildMatch(p + 1, s)) return true;
                if (!*s) return false;
            }
        }
        if (!*s) return false;
        const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c + 32 : c; };
        if (*p != L'?' && lower(*p) != lower(*s)) return false;
    }
    return !*s;
}
} // namespace

std::vector<IFileSystem::FoundFile> FakeFileSystem::FindFiles(const std::wstring& folder,
                                                              const std::wstring& pattern) {
    std::wstring pat = pattern;
    // Leading separators are stripped so that a pattern like "\*.ini" still matches names.
    while (!pat.empty() && (pat.front() == L'\\' || pat.front() == L'/'))
        pat.erase(0, 1);
    std::vector<FoundFile> found;
    for (const auto& [path, bytes] : files) {
        // The folder must be an exact prefix, including its trailing separator, and the next check
        // drops files in subfolders. Results are never marked as folders.
        if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) continue;
        const std::wstring name = path.substr(folder.size());
        if (name.find(L'\\') != std::wstring::npos) continue;
        if (WildMatch(pat.c_str(), name.c_str())) found.push_back({name, bytes.size(), false});
    }
    return found;
}

namespace {
bool HasUnicodeMark(const std::vector<std::uint8_t>& bytes) {
    // The UTF-16 little-endian byte-order mark.
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
}

std::vector<std::uint8_t> Latin1(const std::wstring& text) {
    std::vector<std::uint8_t> bytes;
    for (const wchar_t c : text)
        bytes.push_back(static_cast<std::uint32_t>(c) < 256 ? static_cast<std::uint8_t>(c) : '?');
    return bytes;
}

std::vector<std::uint8_t> Utf16WithMark(const std::wstring& text) {
    std::vector<std::uint8_t> bytes{0xFF, 0xFE};
    AppendUtf16Le(text, bytes);
    return bytes;
}
} // namespace

bool FakeFileSystem::IsUnicode(const std::wstring& path) const {
    auto it = files.find(path);
    return it != files.end() && HasUnicodeMark(it->second);
}

std::wstring FakeFileSystem::Text(const std::wstring& path) const {
    auto it = files.find(path);
    if (it == files.end()) return {};
    const auto& b = it->second;
    // Detection runs in this order: UTF-16 mark, UTF-8 mark, bytes that pass IsValidUtf8, then
    // Latin-1.
    if (HasUnicodeMark(b)) return DecodeUtf16LeUntilNul(b.data() + 2, b.size() - 2);
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return DecodeUtf8(b.data() + 3, b.size() - 3);
    if (IsValidUtf8(b.data(), b.size())) return DecodeUtf8(b.data(), b.size());
    return std::wstring(b.begin(), b.end()); // Latin-1: every byte is its own character
}

void FakeFileSystem::SetText(const std::wstring& path, const std::wstring& text) {
    // Test setup writes bypass steps and flushing, so a power cut never empties them.
    files[path] = Latin1(text);
}

void FakeFileSystem::SetUnicodeText(const std::wstring& path, const std::wstring& text) {
    files[path] = Utf16WithMark(text);
}

namespace {
TProfile ProfileOf(const FakeFileSystem& files, const std::wstring& path) {
    const auto it = files.files.find(path);
    // A missing file gives an empty profile, so reads return their defaults.
    return it == files.files.end() ? TProfile() : TProfile::FromBytes(it->second);
}
} // namespace

std::wstring ProfileValue(const FakeFileSystem& files, const std::wstring& path,
                          const std::wstring& section, const std::wstring& key,
                          const std::wstring& def) {
    return ProfileOf(files, path).Read(section, key, def);
}

std::vector<std::wstring> ProfileKeys(const FakeFileSystem& files, const std::wstring& path,
                                      const std::wstring& section) {
    return ProfileOf(files, path).KeyNames(section);
}

// --- installation ----------------------------------------------------------------------------

FakePlatform::FakePlatform() : previous(Os()) {
    // The links must exist before installation, because each fake reaches the others through them.
    // previous is captured before this, so the destructor can restore it.
    system.files = &files;
    files.clock = &clock;
    desktop.system = &system;
    InstallPlatform(Platform{&clock, &desktop, &system, &files, &input});
}

FakePlatform::~FakePlatform() {
    // Puts back the platform that was current when this object was made.
    InstallPlatform(previous);
}

} // namespace fg::fake
