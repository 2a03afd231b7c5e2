#pragma once
// What the fuzz targets share: the application object the readers need, a
// private scratch folder for readers that take a file, and a check that
// stops the run with a message (a failed check is a finding, like a crash).

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

enum class App { Core, Gui, Widgets };

// Once per process: the application object (offscreen for Gui and
// Widgets), quiet
// logging, and a scratch folder removed at exit.
void start(App app = App::Core);

QByteArray bytesOf(const std::uint8_t *data, std::size_t size);

// The scratch folder, and a file in it holding `bytes`.
QString scratchDir();
QString scratchFile(const QString &name, const QByteArray &bytes);
// Removes everything in the scratch folder (readers may leave files beside theirs).
void clearScratch();

[[noreturn]] void checkFailed(const char *what, const char *file, int line);

} // namespace fuzzsupport

#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            ::fuzzsupport::checkFailed(#cond, __FILE__, __LINE__);                                                     \
    } while (0)
