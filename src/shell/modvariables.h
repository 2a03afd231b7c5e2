#pragma once
// Globals shared by several windows (the media root lives with its search,
// in mediaroot.h).

#include "platform/core/vb.h"

#include <QString>
#include <QStringList>

// The place and size every window takes, in twips (16-bit, as the
// geometry routine computes them).
extern platform::VbInt winleft;
extern platform::VbInt wintop;
extern platform::VbInt winwidth;
extern platform::VbInt winheight;

// The letter font the activities draw with.
extern QString fontname;
extern float fontmean;
extern platform::VbInt fontbold;

// Tries and hits over the whole run, shown by the score window.
extern platform::VbInt triescount;
extern platform::VbInt hitscount;

// True once the teacher has recorded the windows that closing other
// programs must spare.
extern platform::VbInt destroyset;

// The words of the sentence being built.
extern QStringList sentencewords;
