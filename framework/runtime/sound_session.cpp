/*
 * Holds the program's one sound session, borrowed, and null until set.
 */
#include "framework/runtime/sound_session.h"

namespace {

constinit TSoundSession* sSession = nullptr;

}  // namespace

void SetSoundSession(TSoundSession* session) { sSession = session; }

TSoundSession* GetSoundSession() { return sSession; }
