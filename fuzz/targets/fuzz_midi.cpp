// Music: a MIDI file (the tree's tune or any file a teacher picks) as far as
// the program takes it: found inside its wrapper, handed to the synthesiser
// and played for a moment.
#include "fuzzsupport.h"
#include "platform/devices/midisource.h"
#include "platform/devices/midisynth.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::shared_ptr<platform::MidiSynth> &synth()
{
    static std::shared_ptr<platform::MidiSynth> s;
    return s;
}

// Rendered per input: enough for the player to read the whole file and
// play its first notes.
constexpr int kBlocks = 8;
constexpr int kBlockFrames = 1024;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start();
    QString why;
    synth() = platform::MidiSynth::open(platform::MidiSource::defaultSoundFont(), &why);
    if (!synth()) {
        std::fprintf(stderr, "fuzz_midi: no synthesiser: %s\n", qUtf8Printable(why));
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray midi = platform::MidiSource::midiData(fuzzsupport::bytesOf(data, size));
    if (midi.isEmpty())
        return 0;
    FUZZ_CHECK(midi.startsWith("MThd"));
    QString why;
    auto source = platform::MidiSource::create(midi, synth(), &why);
    if (!source) {
        FUZZ_CHECK(!why.isEmpty());
        return 0;
    }
    std::vector<qint16> out(2 * kBlockFrames);
    for (int b = 0; b < kBlocks; ++b) {
        const int n = source->render(out.data(), kBlockFrames);
        FUZZ_CHECK(n >= 0 && n <= kBlockFrames);
        if (n == 0)
            break;
    }
    return 0;
}
