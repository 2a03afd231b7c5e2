#pragma once
// `zorbelle --set-access-word`: a teacher sets the word that opens the
// teachers' window. The word is read from standard input (never from the
// command line, where other users and the shell's history would see it)
// and only its salted digest is stored.

namespace app {

// True when the arguments ask for the command; it has then run, and the
// program ends with `exitcode`.
bool accesscommand(int argc, char **argv, int &exitcode);

} // namespace app
