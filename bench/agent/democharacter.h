#pragma once
// A simple Pemmick drawn in code, with every animation the program asks
// for, so the mascot can be looked at without the media tree.

#include "platform/agent/characterfile.h"

platform::CharacterData demoCharacter();
