#pragma once
// Modes of agent_demo that the end-to-end tests drive: the mascot speaking
// on the real audio channel, listening through the real microphone and
// recogniser, and a helper that writes synthesised speech to a WAV file.

#include <QStringList>

// Shows the mascot, speaks `text` and quits when the speech has ended
// (or after `ms` when ms > 0). Prints "spoken" when done.
int runSay(const QString &text, int ms);

// Registers each word as a command ("...word...") and prints, one line
// each, "ready" once the window has the keyboard, "listening: on|off" as
// the listening key goes down and up, "heard: N ms, peak P" (the sound the
// microphone took in), "command: NAME" and "listencomplete". With the
// environment variable AGENT_DEMO_KEYS set it also prints every key event
// ("key: press 1", "key: release 1 repeat"). Quits after `ms` (when ms > 0).
int runCommands(const QStringList &words, int ms);

// Writes `text` spoken by the synthesiser to `path` as a 16-bit mono WAV.
int writeSpeechWave(const QString &text, const QString &path, const QString &voice);
