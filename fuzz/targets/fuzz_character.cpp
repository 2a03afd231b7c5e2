// The mascot's character file: read, checked for what the program needs,
// and every picture, animation and mouth shape used as the mascot uses them.
#include "fuzzsupport.h"
#include "platform/agent/characterfile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start(fuzzsupport::App::Gui);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = fuzzsupport::bytesOf(data, size);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    const platform::CharacterReadResult read = platform::readCharacter(in);
    if (!read.data) {
        FUZZ_CHECK(!read.error.isEmpty());
        return 0;
    }
    const platform::CharacterData &d = *read.data;
    platform::characterProblems(d);
    const int images = d.images.size();
    FUZZ_CHECK(images > 0);
    auto draw = [&](int i) {
        FUZZ_CHECK(i >= 0 && i < images);
        FUZZ_CHECK(d.images[i].size() == d.frameSize);
    };
    for (const platform::CharacterAnimation &a : d.animations)
        for (const platform::CharacterFrame &f : a.frames)
            draw(f.image);
    for (int m : d.mouthImages)
        draw(m);
    draw(d.dragIconImage);
    d.animation(QLatin1String(platform::anim::Rest));
    return 0;
}
