#pragma once
// What the Build a Sentence window says and shows, and each letter's sentence.

#include "shell/content.h"

namespace activities {

content::WindowContent sentencecontent();

// The 130 cells of the sentence table: letter n ("A" = 1) owns cells
// 5n - 5 to 5n - 1 (from 0); a shorter sentence leaves its last cells "".
QStringList sentencetable();

content::Prompt sentencehelpprompt();
content::Prompt testprompt();      // the green head
content::Prompt tryagainprompt();  // the yellow head
content::Prompt hideanswerprompt(); // the eye while the answer shows
content::Prompt seeanswerprompt();  // the eye while it is hidden

} // namespace activities
