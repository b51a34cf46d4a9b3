// The window's SDL events as the game sees them: one path for touch, positions in drawable
// pixels from the bottom-left.

#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>

namespace bm::test {
namespace {

// A 640 x 360 window showing 1280 x 720 drawable pixels (a high-DPI screen).
constexpr glm::ivec2 kSize{640, 360}, kPixels{1280, 720};

// Gives an empty optional when TranslateEvent turns the event down, so a case can check "dropped"
// as simply as a kind. The window and drawable sizes are fixed here, which makes one window unit
// two pixels on both axes.
std::optional<InputEvent> Translate(const SDL_Event& ev) {
    InputEvent e;
    if (!Window::TranslateEvent(ev, kSize, kPixels, e)) return std::nullopt;
    return e;
}

// Touch coordinates are fractions of the window measured from its top-left. (0.25, 0.25) lands at
// 0.25 * 1280 = 320 across and 720 - 0.25 * 720 = 540 up. The finger id is 2 while the cases use
// device 1, so mixing up the two ids would show.
SDL_Event Finger(Uint32 type, SDL_TouchID device, float x, float y) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.touchId = device;
    ev.tfinger.fingerId = 2;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    return ev;
}

// Mouse coordinates are window units from the top-left: (100, 60) doubles to (200, 120), and
// flipping the height gives 720 - 120 = 600.
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.which = which;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
    return ev;
}

TEST(WindowEventsTest, FingersAreTouchesAndTheMouseSdlMakesOfThemIsDropped) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::optional<InputEvent::Kind> kind;
        glm::vec2 position;
    } cases[] = {
        {"finger down", Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f), InputEvent::Kind::TouchDown, {320, 540}},
        {"finger move", Finger(SDL_FINGERMOTION, 1, 0.5f, 1.0f), InputEvent::Kind::TouchMove, {640, 0}},
        {"finger up", Finger(SDL_FINGERUP, 1, 1.0f, 0.0f), InputEvent::Kind::TouchUp, {1280, 720}},
        {"mouse press", MouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 60), InputEvent::Kind::MouseDown, {200, 600}},
        {"mouse release", MouseButton(SDL_MOUSEBUTTONUP, 0, 100, 60), InputEvent::Kind::MouseUp, {200, 600}},
        {"press made from a finger", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 100, 60), std::nullopt, {}},
        {"release made from a finger", MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 100, 60), std::nullopt, {}},
        {"finger made from the mouse", Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0.5f, 0.5f), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<InputEvent> e = Translate(c.event);
        // Both sides must agree on having a value before the kinds are dereferenced below.
        ASSERT_EQ(e.has_value(), c.kind.has_value());
        if (!e) continue;
        EXPECT_EQ(e->kind, *c.kind);
        EXPECT_EQ(e->position, c.position);
    }
    // Motion fills another member of the SDL_Event union than buttons do, so MouseButton can't
    // build it.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(Translate(motion)) << "pointer motion made from a finger";
    motion.motion.which = 0;
    motion.motion.x = 10;
    motion.motion.y = 350;
    ASSERT_TRUE(Translate(motion));
    // (10, 350) doubles to (20, 700), and 720 - 700 = 20 from the bottom.
    EXPECT_EQ(Translate(motion)->position, glm::vec2(20, 20));
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 1, 0, 0))->touchId, 2);
}

} // namespace
} // namespace bm::test
