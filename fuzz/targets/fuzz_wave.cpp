// Sounds: the wave reader every recording of the media tree goes through,
// and the converter that brings a teacher's own recording to the tree's
// format (any file the sound library knows).
#include "fuzzsupport.h"
#include "media/ownrecording.h"
#include "platform/sound/wavefile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    QString why;
    const auto decoded = platform::decodeWave(bytes, &why);
    if (decoded) {
        FUZZ_CHECK(decoded->channels == 1 || decoded->channels == 2);
        FUZZ_CHECK(decoded->sampleRate >= 1000 && decoded->sampleRate <= 192000);
        FUZZ_CHECK(decoded->samples.size() % (2 * decoded->channels) == 0);
        FUZZ_CHECK(decoded->samples.size() <= 2 * bytes.size());
    } else {
        FUZZ_CHECK(!why.isEmpty());
    }

    // The same bytes as a file: the reader gives what the decoder gave.
    const QString file = fuzzsupport::scratchFile(QStringLiteral("sound.wav"), bytes);
    const auto read = platform::readWaveFile(file);
    FUZZ_CHECK(read.has_value() == decoded.has_value());
    if (read)
        FUZZ_CHECK(read->samples == decoded->samples && read->sampleRate == decoded->sampleRate);

    if (const auto own = mediatool::convertOwnRecording(file, &why)) {
        FUZZ_CHECK(own->sampleRate == mediatool::kRecordingRate && own->channels == 1);
        FUZZ_CHECK(!own->samples.isEmpty() && own->samples.size() % 2 == 0);
    } else {
        FUZZ_CHECK(!why.isEmpty());
    }
    return 0;
}
