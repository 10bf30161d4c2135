// SDL keys, modifiers and buttons in BeOS terms.
#include "kits/interface/display/SdlBackend.h"

#include "kits/interface/InterfaceDefs.h"

#include <array>

namespace display {

namespace {

// BeOS key codes by SDL scan code; scan codes not listed have none (0).
struct KeyCodeEntry {
    // A scan code names a position on the keyboard, whatever the layout prints there: the key at
    // SDL_SCANCODE_Q gives 0x27 on a French keyboard too, where it types an "a".
    SDL_Scancode scancode;
    int32 key;
};

// The codes run without a gap from 0x01 to 0x68, roughly row by row across the keyboard. Since
// BeKeyCode copies the entries into an array by scan code, their order here does not matter, but a
// scan code listed twice would keep its last entry.
constexpr KeyCodeEntry kKeyCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},      {SDL_SCANCODE_F1, 0x02},
    {SDL_SCANCODE_F2, 0x03},          {SDL_SCANCODE_F3, 0x04},
    {SDL_SCANCODE_F4, 0x05},          {SDL_SCANCODE_F5, 0x06},
    {SDL_SCANCODE_F6, 0x07},          {SDL_SCANCODE_F7, 0x08},
    {SDL_SCANCODE_F8, 0x09},          {SDL_SCANCODE_F9, 0x0a},
    {SDL_SCANCODE_F10, 0x0b},         {SDL_SCANCODE_F11, 0x0c},
    {SDL_SCANCODE_F12, 0x0d},         {SDL_SCANCODE_PRINTSCREEN, 0x0e},
    {SDL_SCANCODE_SCROLLLOCK, 0x0f},  {SDL_SCANCODE_PAUSE, 0x10},
    {SDL_SCANCODE_GRAVE, 0x11},       {SDL_SCANCODE_1, 0x12},
    {SDL_SCANCODE_2, 0x13},           {SDL_SCANCODE_3, 0x14},
    {SDL_SCANCODE_4, 0x15},           {SDL_SCANCODE_5, 0x16},
    {SDL_SCANCODE_6, 0x17},           {SDL_SCANCODE_7, 0x18},
    {SDL_SCANCODE_8, 0x19},           {SDL_SCANCODE_9, 0x1a},
    {SDL_SCANCODE_0, 0x1b},           {SDL_SCANCODE_MINUS, 0x1c},
    {SDL_SCANCODE_EQUALS, 0x1d},      {SDL_SCANCODE_BACKSPACE, 0x1e},
    {SDL_SCANCODE_INSERT, 0x1f},      {SDL_SCANCODE_HOME, 0x20},
    {SDL_SCANCODE_PAGEUP, 0x21},      {SDL_SCANCODE_NUMLOCKCLEAR, 0x22},
    {SDL_SCANCODE_KP_DIVIDE, 0x23},   {SDL_SCANCODE_KP_MULTIPLY, 0x24},
    {SDL_SCANCODE_KP_MINUS, 0x25},    {SDL_SCANCODE_TAB, 0x26},
    {SDL_SCANCODE_Q, 0x27},           {SDL_SCANCODE_W, 0x28},
    {SDL_SCANCODE_E, 0x29},           {SDL_SCANCODE_R, 0x2a},
    {SDL_SCANCODE_T, 0x2b},           {SDL_SCANCODE_Y, 0x2c},
    {SDL_SCANCODE_U, 0x2d},           {SDL_SCANCODE_I, 0x2e},
    {SDL_SCANCODE_O, 0x2f},           {SDL_SCANCODE_P, 0x30},
    {SDL_SCANCODE_LEFTBRACKET, 0x31}, {SDL_SCANCODE_RIGHTBRACKET, 0x32},
    {SDL_SCANCODE_BACKSLASH, 0x33},   {SDL_SCANCODE_DELETE, 0x34},
    {SDL_SCANCODE_END, 0x35},         {SDL_SCANCODE_PAGEDOWN, 0x36},
    {SDL_SCANCODE_KP_7, 0x37},        {SDL_SCANCODE_KP_8, 0x38},
    {SDL_SCANCODE_KP_9, 0x39},        {SDL_SCANCODE_KP_PLUS, 0x3a},
    {SDL_SCANCODE_CAPSLOCK, 0x3b},    {SDL_SCANCODE_A, 0x3c},
    {SDL_SCANCODE_S, 0x3d},           {SDL_SCANCODE_D, 0x3e},
    {SDL_SCANCODE_F, 0x3f},           {SDL_SCANCODE_G, 0x40},
    {SDL_SCANCODE_H, 0x41},           {SDL_SCANCODE_J, 0x42},
    {SDL_SCANCODE_K, 0x43},           {SDL_SCANCODE_L, 0x44},
    {SDL_SCANCODE_SEMICOLON, 0x45},   {SDL_SCANCODE_APOSTROPHE, 0x46},
    {SDL_SCANCODE_RETURN, 0x47},      {SDL_SCANCODE_KP_4, 0x48},
    {SDL_SCANCODE_KP_5, 0x49},        {SDL_SCANCODE_KP_6, 0x4a},
    {SDL_SCANCODE_LSHIFT, 0x4b},      {SDL_SCANCODE_Z, 0x4c},
    {SDL_SCANCODE_X, 0x4d},           {SDL_SCANCODE_C, 0x4e},
    {SDL_SCANCODE_V, 0x4f},           {SDL_SCANCODE_B, 0x50},
    {SDL_SCANCODE_N, 0x51},           {SDL_SCANCODE_M, 0x52},
    {SDL_SCANCODE_COMMA, 0x53},       {SDL_SCANCODE_PERIOD, 0x54},
    {SDL_SCANCODE_SLASH, 0x55},       {SDL_SCANCODE_RSHIFT, 0x56},
    {SDL_SCANCODE_UP, 0x57},          {SDL_SCANCODE_KP_1, 0x58},
    {SDL_SCANCODE_KP_2, 0x59},        {SDL_SCANCODE_KP_3, 0x5a},
    {SDL_SCANCODE_KP_ENTER, 0x5b},    {SDL_SCANCODE_LCTRL, 0x5c},
    {SDL_SCANCODE_LALT, 0x5d},        {SDL_SCANCODE_SPACE, 0x5e},
    {SDL_SCANCODE_RALT, 0x5f},        {SDL_SCANCODE_RCTRL, 0x60},
    {SDL_SCANCODE_LEFT, 0x61},        {SDL_SCANCODE_DOWN, 0x62},
    {SDL_SCANCODE_RIGHT, 0x63},       {SDL_SCANCODE_KP_0, 0x64},
    {SDL_SCANCODE_KP_PERIOD, 0x65},   {SDL_SCANCODE_LGUI, 0x66},
    {SDL_SCANCODE_RGUI, 0x67},        {SDL_SCANCODE_APPLICATION, 0x68},
};

} // namespace

// Turns the list above into an array on the first call, so later calls are a range check and one
// read. The key code goes into the event and is also what KeyDown and KeyUp use to match a release
// to its press.
int32 BeKeyCode(SDL_Scancode code)
{
    // Built once: a scan code indexes it directly.
    static const auto byScancode = [] {
        // The braces set every element to 0, which is what scan codes missing from the list then
        // return. No listed key uses 0, so it cannot be mistaken for one.
        std::array<int32, SDL_NUM_SCANCODES> keys{};
        for (const KeyCodeEntry& entry : kKeyCodes)
            keys[entry.scancode] = entry.key;
        return keys;
    }();
    // The check comes before the read, so a value outside SDL's range gives 0 and does not reach
    // past the array.
    return code >= 0 && code < SDL_NUM_SCANCODES ? byScancode[code] : 0;
}

// The byte of a key that has no text of its own; 0 for a character key.
char SpecialKeyByte(SDL_Keycode key)
{
    // Goes by key code and not by scan code, so it follows the user's layout: if the layout moves
    // Escape to another key, that key gives B_ESCAPE.
    switch (key) {
    case SDLK_RETURN:
    // Both Enter keys give the same byte; a receiver that must tell them apart has the key codes,
    // 0x47 and 0x5b.
    case SDLK_KP_ENTER:
        return B_ENTER;
    case SDLK_TAB:
        return B_TAB;
    case SDLK_BACKSPACE:
        return B_BACKSPACE;
    case SDLK_ESCAPE:
        return B_ESCAPE;
    case SDLK_LEFT:
        return B_LEFT_ARROW;
    case SDLK_RIGHT:
        return B_RIGHT_ARROW;
    case SDLK_UP:
        return B_UP_ARROW;
    case SDLK_DOWN:
        return B_DOWN_ARROW;
    case SDLK_HOME:
        return B_HOME;
    case SDLK_END:
        return B_END;
    case SDLK_PAGEUP:
        return B_PAGE_UP;
    case SDLK_PAGEDOWN:
        return B_PAGE_DOWN;
    case SDLK_INSERT:
        return B_INSERT;
    case SDLK_DELETE:
        return B_DELETE;
    // These keys share one byte, so the key code in the event is what separates them: F1 is 0x02
    // and F12 is 0x0d.
    case SDLK_F1:
    case SDLK_F2:
    case SDLK_F3:
    case SDLK_F4:
    case SDLK_F5:
    case SDLK_F6:
    case SDLK_F7:
    case SDLK_F8:
    case SDLK_F9:
    case SDLK_F10:
    case SDLK_F11:
    case SDLK_F12:
    case SDLK_PRINTSCREEN:
    case SDLK_SCROLLLOCK:
    case SDLK_PAUSE:
        return B_FUNCTION_KEY;
    default:
        // KeyDown takes 0 to mean a character key and waits for its text, so a key added above
        // must have a byte other than 0. Keypad digits come here as well, since what they type
        // arrives as text.
        return 0;
    }
}

// True for the keys whose press and release KeyDown and KeyUp report as kModifiersChanged, with no
// bytes, in place of a key down or key up.
bool IsModifierKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    // The lock keys count too, since pressing one changes the lock bits that BeModifiers reports.
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
    case SDLK_MODE:
        return true;
    default:
        return false;
    }
}

// Control is the shortcut key on Linux desktops, so it is BeOS's Command key; Alt is
// Option and the logo key Control.
uint32 BeModifiers(Uint16 mod)
{
    // Each sided key sets two bits, one for the modifier and one for its side, so code that does
    // not care about the side can test the first alone. Left Control with right Shift gives
    // B_COMMAND_KEY, B_LEFT_COMMAND_KEY, B_SHIFT_KEY and B_RIGHT_SHIFT_KEY. The tests are
    // independent, so holding both Shift keys sets both sides.
    uint32 m = 0;
    if (mod & KMOD_LSHIFT)
        m |= B_SHIFT_KEY | B_LEFT_SHIFT_KEY;
    if (mod & KMOD_RSHIFT)
        m |= B_SHIFT_KEY | B_RIGHT_SHIFT_KEY;
    if (mod & KMOD_LCTRL)
        m |= B_COMMAND_KEY | B_LEFT_COMMAND_KEY;
    if (mod & KMOD_RCTRL)
        m |= B_COMMAND_KEY | B_RIGHT_COMMAND_KEY;
    if (mod & KMOD_LALT)
        m |= B_OPTION_KEY | B_LEFT_OPTION_KEY;
    if (mod & KMOD_RALT)
        m |= B_OPTION_KEY | B_RIGHT_OPTION_KEY;
    if (mod & KMOD_LGUI)
        m |= B_CONTROL_KEY | B_LEFT_CONTROL_KEY;
    if (mod & KMOD_RGUI)
        m |= B_CONTROL_KEY | B_RIGHT_CONTROL_KEY;
    // The locks have no sides, so one bit is enough; these bits tell whether the lock is on, not
    // whether its key is down.
    if (mod & KMOD_CAPS)
        m |= B_CAPS_LOCK;
    if (mod & KMOD_NUM)
        m |= B_NUM_LOCK;
    if (mod & KMOD_SCROLL)
        m |= B_SCROLL_LOCK;
    return m;
}

// Takes the number of a single button, as a press or release carries it. SDL counts left, middle,
// right as 1, 2, 3, while here the right button is the secondary and the middle the tertiary, so
// the number cannot simply be shifted into a bit.
uint32 BeButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return B_PRIMARY_MOUSE_BUTTON;
    case SDL_BUTTON_RIGHT:
        return B_SECONDARY_MOUSE_BUTTON;
    case SDL_BUTTON_MIDDLE:
        return B_TERTIARY_MOUSE_BUTTON;
    default:
        // PollEvents drops the event on 0, so extra buttons such as back and forward do not reach
        // the server.
        return 0;
    }
}

// Takes SDL's mask of held buttons, as motion events carry it, not a button number: button n is
// bit n - 1. Left and right together are 1 + 4 = 5, which gives the primary and secondary bits.
uint32 BeButtons(Uint32 state)
{
    uint32 b = 0;
    if (state & SDL_BUTTON_LMASK)
        b |= B_PRIMARY_MOUSE_BUTTON;
    if (state & SDL_BUTTON_RMASK)
        b |= B_SECONDARY_MOUSE_BUTTON;
    if (state & SDL_BUTTON_MMASK)
        b |= B_TERTIARY_MOUSE_BUTTON;
    // Bits for other buttons are left out, in step with BeButton, so both ways of updating
    // fButtons use the same three bits.
    return b;
}

} // namespace display
