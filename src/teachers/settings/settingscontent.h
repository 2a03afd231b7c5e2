#pragma once
// What the settings window says and shows.

#include "shell/content.h"

namespace teachers {

namespace settings {

enum class Say { Help, Default, ChangeMusic, MusicOff, MusicOn, Back, Start };

const content::Prompt &prompt(Say which);

// Pictures of the tree the window shows.
QString backgroundpicture(bool large);
QString musicpicture(const char *name); // "music48.bmp", "yesmusic48.bmp", "nomusic48.bmp"

} // namespace settings

content::WindowContent settingscontent();

} // namespace teachers
