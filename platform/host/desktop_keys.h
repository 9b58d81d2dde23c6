// The desktop's keys, buttons and typed text in the platform layer's terms.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

/// 0 for a key that has no virtual key.
int32_t VirtualKeyOf(int32_t keycode, int32_t scancode);
/// 0 for a button beyond the first three.
int32_t VirtualKeyOfButton(uint8_t button);
/// The first character of a UTF-8 text; 0 when Latin-1 does not have it.
uint8_t Latin1Of(std::string_view text);

}  // namespace platform
