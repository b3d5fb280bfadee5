#include <algorithm>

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

Vector2 SdlBackend::Impl::ToPixels(float nx, float ny) const {
    // SDL gives normalised positions from the top-left; the engine counts from the bottom-left.
    return {nx * static_cast<float>(pixelWidth), (1.0f - ny) * static_cast<float>(pixelHeight)};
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
    frame.focusLost = focusLost;
    world.GetSystem<Input>().Apply(frame);
}

}  // namespace engine
