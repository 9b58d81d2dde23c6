/*
 * Looks a text up in the string resources, falls back to the caller's text, and cuts either to 127
 * characters, also for localestring.
 */
#include "framework/base/locale.h"

#include "framework/base/text.h"
#include "platform/resources.h"

localebuffer::localebuffer(uint32_t id, std::string_view fallback)
    : buffer(CutToSize(platform::LoadString(gInstance, id).value_or(std::string(fallback)),
                       localebufferSize)) {}

std::string localestring(uint32_t id, std::string_view fallback) {
  return localebuffer(id, fallback).getBuffer();
}

std::string numberstring(int64_t number) { return std::to_string(number); }
