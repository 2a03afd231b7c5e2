#pragma once
// What the More Activities hub says: its help, the line and stem of every
// entry's explanation, and the prompt of "go to the listen and speak window";
// and the pictures of its entries that are not letters.

#include "shell/content.h"
#include "shell/medianames.h"
#include "shell/windowtable.h"

#include <QString>

namespace menu {

// The entries of the hub, each with its explanation.
using HubEntry = shell::HubEntry;

content::WindowContent moreactivitiescontent();

// The explanation spoken on a right click ("flip", or "back" for the back picture).
content::Prompt hubentryprompt(HubEntry entry);
// The hub's help ("help", stem "mactivehelp").
content::Prompt hubhelpprompt();

// The picture of an entry that shows neither a letter nor a card (keyboard,
// blackboard, catch, listen, settings, back), in the media tree's art
// folder at the entry's proportions; an empty path for the other entries.
media::MediaFile hubpicture(HubEntry entry);

} // namespace menu
