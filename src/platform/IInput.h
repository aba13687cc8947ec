// The keyboard and the mouse: state as the whole desktop sees it, the cursor, and synthesized
// key events.
#pragma once

#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fg {

// Virtual-key codes the portable code names.
namespace vk {
constexpr int LBUTTON = 0x01, RBUTTON = 0x02, MBUTTON = 0x04, XBUTTON_1 = 0x05, XBUTTON_2 = 0x06,
              SHIFT = 0x10, CONTROL = 0x11, MENU = 0x12, ESCAPE = 0x1B, SCROLL = 0x91, LWIN = 0x5B,
              RWIN = 0x5C, LSHIFT = 0xA0, RSHIFT = 0xA1, LCONTROL = 0xA2, RCONTROL = 0xA3,
              LMENU = 0xA4, RMENU = 0xA5;
// The code keyboard layouts give a key with no function: a key event that does nothing.
constexpr int NONE = 0xFF;
} // namespace vk

// Flags of a synthesized key event.
constexpr std::uint32_t KEYEVENTF_EXTENDEDKEY_ = 0x0001, KEYEVENTF_KEYUP_ = 0x0002;

struct TKeyInput {
    std::uint8_t vk = 0;
    std::uint8_t scan = 0;
    std::uint32_t flags = 0;
};

class IInput {
  public:
    virtual ~IInput() = default;
    // Whether a mouse button is down right now, read so that it is reliable for a program
    // that never has the focus.
    virtual bool ButtonDown(int vkButton) = 0;
    // Whether a key is down (bit 0x80 of its state) and whether its toggle is on (bit 0x01).
    virtual bool KeyDown(int vkKey) = 0;
    virtual bool KeyToggled(int vkKey) = 0;
    // The system's swap-buttons setting. It changes which button is which for the messages
    // programs get (and for the low-level hook), not for ButtonDown, which reads the physical
    // buttons.
    virtual bool ButtonsSwapped() = 0;
    virtual TPoint CursorPos() = 0;

    // Synthesized input for the foreground program.
    virtual void KeyEvent(std::uint8_t vkKey, std::uint8_t scan, std::uint32_t flags) = 0;
    // Several key events as one batch: they enter the input stream together, in order, with no
    // other input between them.
    virtual void KeyEvents(const std::vector<TKeyInput>& events) = 0;
    // The key and shift state that types a character in the current layout (-1: none).
    virtual std::int16_t CharToVirtualKey(wchar_t c) = 0;
    virtual std::uint32_t MapKey(std::uint32_t code, std::uint32_t mapType) = 0;
    virtual bool GetKeyboardState(std::array<std::uint8_t, 256>& state) = 0;
    virtual bool SetKeyboardState(const std::array<std::uint8_t, 256>& state) = 0;
};

// The physical button's key that is the secondary (context-menu, gesture) button, and the one that
// is the primary button, under the user's swap-buttons setting.
inline int SecondaryButtonKey(IInput& input) {
    return input.ButtonsSwapped() ? vk::LBUTTON : vk::RBUTTON;
}
inline int PrimaryButtonKey(IInput& input) {
    return input.ButtonsSwapped() ? vk::RBUTTON : vk::LBUTTON;
}

// The button gestures are drawn with ("GestureButton" in the settings): the secondary button, the
// middle one or a side button. Any other number is the secondary button.
enum class TGestureButton : int { Right = 0, Middle = 1, X1 = 2, X2 = 3 };
inline TGestureButton GestureButtonOf(int setting) {
    return setting >= 1 && setting <= 3 ? static_cast<TGestureButton>(setting)
                                        : TGestureButton::Right;
}
// The physical button's key of the gesture button: the secondary one follows the user's
// swap-buttons setting, the middle and side buttons are never swapped.
inline int GestureButtonKey(IInput& input, TGestureButton button) {
    switch (button) {
    case TGestureButton::Middle:
        return vk::MBUTTON;
    case TGestureButton::X1:
        return vk::XBUTTON_1;
    case TGestureButton::X2:
        return vk::XBUTTON_2;
    case TGestureButton::Right:
        break;
    }
    return SecondaryButtonKey(input);
}

} // namespace fg
