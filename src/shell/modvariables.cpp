/*
 * Defines the storage for the shared globals; each starts at zero, empty or false until a window
 * sets it.
 */
#include "shell/modvariables.h"

platform::VbInt winleft = 0;
platform::VbInt wintop = 0;
platform::VbInt winwidth = 0;
platform::VbInt winheight = 0;

QString fontname;
float fontmean = 0;
platform::VbInt fontbold = platform::vbFalse;

platform::VbInt triescount = 0;
platform::VbInt hitscount = 0;

platform::VbInt destroyset = platform::vbFalse;

QStringList sentencewords;
