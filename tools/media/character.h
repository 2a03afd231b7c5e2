#pragma once
// Pemmick's character file: every animation the windows and the agent
// service play, drawn frame by frame.

#include "platform/agent/characterfile.h"

namespace mediatool {

platform::CharacterData buildPemmickCharacter();

inline constexpr int kCharacterRecipeVersion = 3;

} // namespace mediatool
