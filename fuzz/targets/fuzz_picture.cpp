// Pictures: the loading every window uses for the media tree's pictures
// (BMP above all, and whatever else a damaged or replaced file holds).
#include "fuzzsupport.h"
#include "shell/picture.h"

#include <QImage>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::start(fuzzsupport::App::Gui);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = fuzzsupport::scratchFile(QStringLiteral("picture.bmp"), fuzzsupport::bytesOf(data, size));
    const QPixmap picture = loadpicture(file);
    if (!picture.isNull()) {
        FUZZ_CHECK(picture.width() > 0 && picture.height() > 0);
        // Drawn as the windows draw it: converted, and scaled for the icon.
        const QImage image = picture.toImage();
        FUZZ_CHECK(image.size() == picture.size());
        FUZZ_CHECK(!picture.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).isNull());
    }
    return 0;
}
