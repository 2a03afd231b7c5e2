// zorbelle-listen: prints the voice command that the mascot would raise for
// a recording, with the program's own recogniser and settings; an empty
// line when it hears none.
//
//   zorbelle-listen [--words WORD[,WORD...]] [--verbose] FILE.wav
//   zorbelle-listen [--words WORD[,WORD...]] [--verbose] --microphone SECONDS
//
// The second form listens to the default input device for that long.
//
// Each word becomes a command named after itself whose grammar lets other
// words stand before and after it, as the listen-and-speak window registers
// them. Without --words the four default words are used.

#include "platform/recognition/qtmicrophone.h"
#include "platform/recognition/sphinxrecognizer.h"
#include "platform/sound/wavefile.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>

using namespace platform;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: zorbelle-listen [--words WORD[,WORD...]] [--verbose] FILE.wav\n"
                         "       zorbelle-listen [--words WORD[,WORD...]] [--verbose] --microphone SECONDS\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QStringList words = {QStringLiteral("painting"), QStringLiteral("symbol"), QStringLiteral("you"),
                         QStringLiteral("bingo")};
    bool verbose = false;
    double seconds = 0;
    QString file;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--words") && i + 1 < args.size())
            words = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i].startsWith(QLatin1String("--words=")))
            words = args[i].mid(8).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i] == QLatin1String("--microphone") && i + 1 < args.size())
            seconds = args[++i].toDouble();
        else if (args[i] == QLatin1String("--verbose"))
            verbose = true;
        else if (args[i].startsWith(QLatin1String("--")) || !file.isEmpty())
            return usage();
        else
            file = args[i];
    }
    if (file.isEmpty() == (seconds <= 0))
        return usage();

    PcmBuffer sound;
    if (seconds > 0) {
        QtMicrophone microphone;
        if (!microphone.available()) {
            std::fprintf(stderr, "zorbelle-listen: no input device\n");
            return 4;
        }
        microphone.start();
        QTimer::singleShot(int(seconds * 1000), &app, &QCoreApplication::quit);
        app.exec();
        sound = microphone.stop();
        if (verbose)
            std::fprintf(stderr, "heard %.2f s\n", sound.durationUs() / 1e6);
    } else {
        // The program's own wave reader: what it refuses, the program would not play either.
        QString why;
        const auto wav = readWaveFile(file, &why);
        if (!wav) {
            std::fprintf(stderr, "zorbelle-listen: %s\n", qPrintable(why));
            return 1;
        }
        sound = *wav;
    }
    SphinxRecognizer::Options options;
    options.alwaysDecodeTwice = verbose;
    SphinxRecognizer recognizer(options);
    if (!recognizer.isReady()) {
        std::fprintf(stderr, "zorbelle-listen: %s\n", qPrintable(recognizer.errorString()));
        return 3;
    }
    QVector<VoiceCommand> commands;
    for (const QString &w : words)
        commands.push_back({w.trimmed(), QStringLiteral("...%1...").arg(w.trimmed())});
    recognizer.setCommands(commands);
    const QString heard = recognizer.recognize(sound);
    if (verbose) {
        const SphinxRecognizer::Trace t = recognizer.lastTrace();
        std::fprintf(stderr, "grammar: %s\nmodel: %s\n%s\n", qPrintable(t.grammarWords.join(QLatin1Char(' '))),
                     qPrintable(t.modelWords.join(QLatin1Char(' '))), qPrintable(t.summary()));
    }
    std::printf("%s\n", heard.toUtf8().constData());
    return 0;
}
