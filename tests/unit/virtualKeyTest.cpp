// The key codes the pump hands to the window procedure.
#include "platform/platformLocal.h"

#include <SDL_keycode.h>

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    SDL_Keycode sdl;
    int virtualKey;
};

class VirtualKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeys, MapToWindowsCodes) {
    EXPECT_EQ(virtualKeyFromKeycode(GetParam().sdl), GetParam().virtualKey);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualKeys,
    ::testing::Values(KeyCase{SDLK_ESCAPE, 0x1B}, KeyCase{SDLK_SPACE, 0x20}, KeyCase{SDLK_LEFT, 0x25},
                      KeyCase{SDLK_UP, 0x26}, KeyCase{SDLK_RIGHT, 0x27}, KeyCase{SDLK_DOWN, 0x28},
                      KeyCase{SDLK_a, 'A'}, KeyCase{SDLK_c, 'C'}, KeyCase{SDLK_f, 'F'}, KeyCase{SDLK_z, 'Z'},
                      KeyCase{SDLK_0, '0'}, KeyCase{SDLK_9, '9'}, KeyCase{SDLK_RETURN, 0x0D},
                      KeyCase{SDLK_F1, 0x70}, KeyCase{SDLK_F12, 0x7B},
                      // Keys the game has no code for are dropped rather than aliased.
                      KeyCase{SDLK_CAPSLOCK, 0}, KeyCase{SDLK_KP_5, 0}));

} // namespace
