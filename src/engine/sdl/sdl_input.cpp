#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/sdl/sdl_impl.h"

namespace engine {

using sdl_detail::kTouchMouseId;
using sdl_detail::ToKeyCode;

KeyCode sdl_detail::ToKeyCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

namespace {

KeyCode ButtonKey(SDL_GameControllerButton b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::GamepadB;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::GamepadBack;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::GamepadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::GamepadDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::GamepadDpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::GamepadDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::GamepadDpadRight;
        default:
            return KeyCode::None;
    }
}

// A stick at rest reads a little off centre: a quarter of the way out counts as still, and the
// rest of the way is scaled back to 0..1.
float DeadZoned(float v) {
    constexpr float kDead = 0.25f;
    const float a = std::fabs(v);
    if (a <= kDead) return 0;
    return std::copysign(std::min(1.0f, (a - kDead) / (1 - kDead)), v);
}

}  // namespace

void SdlBackend::Impl::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        }
    }
}

void SdlBackend::Impl::CloseControllers() {
    for (auto& [id, c] : controllers) SDL_GameControllerClose(c);
    controllers.clear();
}

Vector2 SdlBackend::Impl::ToPixels(float nx, float ny) const {
    // SDL gives normalised positions from the top-left; the engine counts from the bottom-left.
    return {nx * static_cast<float>(pixelWidth), (1.0f - ny) * static_cast<float>(pixelHeight)};
}

void SdlBackend::PushBackground() {
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
}

void SdlBackend::PushFinger(FingerAction action, Vector2 pixels) {
    SDL_Event e{};
    e.type = action == FingerAction::Down
                 ? SDL_FINGERDOWN
                 : (action == FingerAction::Up ? SDL_FINGERUP : SDL_FINGERMOTION);
    e.tfinger.touchId = 1;  // a touch device of its own, never the mouse's
    e.tfinger.fingerId = 0;
    int w = std::max(1, impl_->pixelWidth), h = std::max(1, impl_->pixelHeight);
    e.tfinger.x = pixels.x / static_cast<float>(w);
    e.tfinger.y = 1.0f - pixels.y / static_cast<float>(h);
    e.tfinger.pressure = action == FingerAction::Up ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
}

void SdlBackend::PollInput(World& world) {
    Impl& m = *impl_;
    // The second frame's input comes after the first frame was shown.
    if (!m.output.opened() && ++m.polls >= 2) m.OpenLate();
    m.pressed.clear();
    m.releasedKeys.clear();
    m.released.clear();
    for (int i = 0; i < 3; ++i) m.mousePressed[i] = m.mouseReleased[i] = false;
    m.scroll = {};
    bool focusLost = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    m.UpdateSize(world);
                    m.ReadRefreshRate();  // it may have moved to another display
                }
                // The picture may be gone: the next frame is drawn even if nothing changed.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    m.redraw = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    focusLost = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                focusLost = true;
                break;
            case SDL_KEYDOWN: {
                KeyCode k = ToKeyCode(e.key.keysym.sym);
                if (k != KeyCode::None && !e.key.repeat) {
                    m.pressed.push_back(k);
                    if (std::find(m.held.begin(), m.held.end(), k) == m.held.end())
                        m.held.push_back(k);
                }
                break;
            }
            case SDL_KEYUP: {
                KeyCode k = ToKeyCode(e.key.keysym.sym);
                if (k != KeyCode::None) {
                    m.releasedKeys.push_back(k);
                    std::erase(m.held, k);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION: {
                auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
                auto it = m.fingers.find(key);
                if (it == m.fingers.end()) {
                    if (e.type == SDL_FINGERMOTION) break;  // a finger we never saw go down
                    it = m.fingers.emplace(key, Impl::Finger{m.nextFingerId++, {}}).first;
                }
                it->second.position = m.ToPixels(e.tfinger.x, e.tfinger.y);
                break;
            }
            case SDL_FINGERUP: {
                auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
                if (auto it = m.fingers.find(key); it != m.fingers.end()) {
                    m.released.push_back(
                        {it->second.id, m.ToPixels(e.tfinger.x, e.tfinger.y), true, false});
                    m.fingers.erase(it);
                }
                if (m.fingers.empty()) m.nextFingerId = 0;
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != kTouchMouseId) {
                    int w = 1, h = 1;
                    SDL_GetWindowSize(m.window, &w, &h);
                    m.mouse = m.ToPixels(static_cast<float>(e.motion.x) / std::max(1, w),
                                         static_cast<float>(e.motion.y) / std::max(1, h));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == kTouchMouseId) break;  // made from a touch: already a finger
                int b = e.button.button == SDL_BUTTON_LEFT
                            ? 0
                            : (e.button.button == SDL_BUTTON_RIGHT
                                   ? 1
                                   : (e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1));
                if (b < 0) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                m.mouseHeld[b] = down;
                (down ? m.mousePressed : m.mouseReleased)[b] = true;
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_IsGameController(e.cdevice.which)) {
                    if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                        m.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = m.controllers.find(e.cdevice.which); it != m.controllers.end()) {
                    SDL_GameControllerClose(it->second);
                    m.controllers.erase(it);
                    if (m.controllers.empty()) {
                        // Its buttons are not held any more, and its stick rests.
                        m.stick = {};
                        for (KeyCode k : m.held) {
                            if (static_cast<int>(k) >= static_cast<int>(KeyCode::GamepadA))
                                m.releasedKeys.push_back(k);
                        }
                        std::erase_if(m.held, [](KeyCode k) {
                            return static_cast<int>(k) >= static_cast<int>(KeyCode::GamepadA);
                        });
                    }
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const KeyCode k =
                    ButtonKey(static_cast<SDL_GameControllerButton>(e.cbutton.button));
                if (k == KeyCode::None) break;
                if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                    m.pressed.push_back(k);
                    if (std::find(m.held.begin(), m.held.end(), k) == m.held.end())
                        m.held.push_back(k);
                } else {
                    m.releasedKeys.push_back(k);
                    std::erase(m.held, k);
                }
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    m.stick.x = static_cast<float>(e.caxis.value) / 32767.0f;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    m.stick.y = -static_cast<float>(e.caxis.value) / 32767.0f;  // SDL: down is +
                break;
            case SDL_MOUSEWHEEL:
                m.scroll = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
                break;
            default:
                break;
        }
    }
    // The report is made in storage kept from frame to frame.
    InputFrame& frame = m.report;
    frame.fingers.clear();
    for (const auto& [key, f] : m.fingers)
        frame.fingers.push_back({f.id, f.position, false, false});
    for (const auto& r : m.released) frame.fingers.push_back(r);
    std::sort(frame.fingers.begin(), frame.fingers.end(),
              [](const auto& a, const auto& b) { return a.fingerId < b.fingerId; });
    frame.keysHeld = m.held;
    frame.keysPressed = m.pressed;
    frame.keysReleased = m.releasedKeys;
    frame.mousePosition = m.mouse;
    for (int i = 0; i < 3; ++i) {
        frame.mouseButtonsHeld[i] = m.mouseHeld[i];
        frame.mouseButtonsPressed[i] = m.mousePressed[i];
        frame.mouseButtonsReleased[i] = m.mouseReleased[i];
    }
    frame.mouseScrollDelta = m.scroll;
    frame.gamepadStick = {DeadZoned(m.stick.x), DeadZoned(m.stick.y)};
    frame.focusLost = focusLost;
    world.GetSystem<Input>().Apply(frame);
}

}  // namespace engine
