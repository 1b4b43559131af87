/*
 * Translates one SDL event into zero or more toolkit events. Button, motion and focus-loss events
 * pass through the gesture recogniser, which holds the state of the press between calls; the
 * others are converted on their own. Events of no interest give an empty list.
 */
#include "SdlInput.hpp"

namespace ui {
namespace {

// One wheel notch scrolls about three lines of body text.
constexpr double wheelStep = 40;

Key keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_LEFT: return Key::left;
    case SDLK_RIGHT: return Key::right;
    case SDLK_UP: return Key::up;
    case SDLK_DOWN: return Key::down;
    case SDLK_HOME: return Key::home;
    case SDLK_END: return Key::end;
    case SDLK_BACKSPACE: return Key::backspace;
    case SDLK_DELETE: return Key::forwardDelete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::returnKey;
    case SDLK_TAB: return Key::tab;
    case SDLK_ESCAPE: return Key::escape;
    case SDLK_a: return Key::a;
    case SDLK_v: return Key::v;
    default: return Key::other;
    }
}

std::vector<InputEvent> paste() {
    // SDL hands over ownership of the buffer, so the text is copied before it is freed.
    char* text = SDL_GetClipboardText(); // "" when empty or unavailable
    std::string copy = text ? text : "";
    SDL_free(text);
    if (copy.empty()) return {};
    return {Paste{std::move(copy)}};
}

} // namespace

std::vector<InputEvent> SdlInput::translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return {};
        return gestures.down(event.button.x / unitsPerPoint, event.button.y / unitsPerPoint);
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return {};
        return gestures.up(event.button.x / unitsPerPoint, event.button.y / unitsPerPoint);
    // Motion is passed on with no button held as well; the recogniser ignores it without a press.
    case SDL_MOUSEMOTION: return gestures.move(event.motion.x / unitsPerPoint, event.motion.y / unitsPerPoint);
    case SDL_MOUSEWHEEL: {
        // A plain notch with preciseY 1 gives a vertical delta of -40, and a flipped one gives 40.
        double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        return {Wheel{event.wheel.mouseX / unitsPerPoint, event.wheel.mouseY / unitsPerPoint,
                      flip * event.wheel.preciseX * wheelStep, -flip * event.wheel.preciseY * wheelStep,
                      (SDL_GetModState() & KMOD_CTRL) != 0}};
    }
    case SDL_KEYDOWN: return key(event.key);
    case SDL_TEXTINPUT: return {TextInput{event.text.text}};
    case SDL_WINDOWEVENT:
        // The release may go to another window, so the gesture is ended here.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return gestures.cancel();
        return {};
    default: return {};
    }
}

std::vector<InputEvent> SdlInput::key(const SDL_KeyboardEvent& event) {
    Modifiers modifiers{(event.keysym.mod & KMOD_SHIFT) != 0, (event.keysym.mod & KMOD_CTRL) != 0};
    SDL_Keycode code = event.keysym.sym;
    // Tested before keyOf, so a paste does not also produce a key press.
    if ((modifiers.control && code == SDLK_v) || (modifiers.shift && code == SDLK_INSERT)) return paste();
    // Letters arrive here as Key::other, apart from a and v; the characters to insert come
    // separately with SDL_TEXTINPUT.
    return {KeyPress{keyOf(code), modifiers}};
}

} // namespace ui
