#pragma once
// The sound server's default source, as a grown-up needs to know it when
// voice commands are not heard: its name, its description, and whether it
// is the monitor of an output (the sound going out, not a microphone).

#include <QString>

namespace platform {

struct SoundSource {
    QString name;        // e.g. "alsa_input.usb-..." or "null.monitor"
    QString description; // as the sound settings show it
    QString monitorOf;   // the output it monitors; empty for a real input
};

// Asks the sound server (a second at most); an empty name when there is no
// server or it has no default source.
SoundSource defaultSoundSource();

// One line for a grown-up: what was looked at and what it is, e.g.
// "the default source \"null.monitor\" (Monitor of Null Output) is the monitor of the output \"null\"".
QString describeSource(const SoundSource &source);

} // namespace platform
