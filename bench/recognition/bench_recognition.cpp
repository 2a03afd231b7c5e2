// Recognition accuracy and latency on a labelled set of synthetic
// utterances: the four default command words alone and inside phrases, and
// other speech that must not be taken for a command, in three flite voices.
//
// bench_recognition [--verbose | --quiet] [--grammar-only] [--other-weight W]
//                   [--grammar-wip P] [--model-lw W] [--boost B] [--belief P]
//                   [--voices slt,rms,awb]

#include "platform/recognition/sphinxrecognizer.h"
#include "platform/speech/synthesizer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace platform;

namespace {

struct Sample {
    QString text;
    QString expected; // the command, or empty for none
};

const QVector<Sample> &samples()
{
    static const QVector<Sample> s = {
        // The commands alone.
        {"painting", "painting"},
        {"symbol", "symbol"},
        {"you", "you"},
        {"bingo", "bingo"},
        // Inside phrases.
        {"I want a painting", "painting"},
        {"show me the symbol", "symbol"},
        {"say you", "you"},
        {"bingo please", "bingo"},
        {"a painting please", "painting"},
        {"the symbol", "symbol"},
        {"and you", "you"},
        {"bingo bingo", "bingo"},
        {"look at my painting", "painting"},
        {"it is you", "you"},
        // Other speech, some of it close to a command.
        {"banana", ""},
        {"hello there", ""},
        {"apple", ""},
        {"pointing", ""},
        {"simple", ""},
        {"mango", ""},
        {"good morning", ""},
        {"the cat sat on the mat", ""},
        {"window", ""},
        {"letter b", ""},
        {"what is that", ""},
        {"yellow", ""},
        {"elephant", ""},
        {"open the door", ""},
        {"my name is Sam", ""},
        {"one two three", ""},
    };
    return s;
}

// What a push-to-talk capture holds: a little room noise before and after
// the speech and under it.
PcmBuffer asCaptured(const PcmBuffer &speech, QRandomGenerator &random)
{
    const int pad = speech.sampleRate / 4;
    const qsizetype n = speech.samples.size() / 2 + 2 * pad;
    PcmBuffer out = speech;
    out.samples = QByteArray(pad * 2, '\0') + speech.samples + QByteArray(pad * 2, '\0');
    auto *s = reinterpret_cast<qint16 *>(out.samples.data());
    for (qsizetype i = 0; i < n; ++i)
        s[i] = qint16(std::clamp(int(s[i]) + int(random.bounded(-60, 61)), -32768, 32767));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool verbose = args.contains(QStringLiteral("--verbose"));
    SphinxRecognizer::Options options;
    options.confirmWithLanguageModel = !args.contains(QStringLiteral("--grammar-only"));
    const bool quiet = args.contains(QStringLiteral("--quiet"));
    options.alwaysDecodeTwice = verbose;
    auto number = [&](const char *flag, double &value) {
        if (int i = args.indexOf(QLatin1String(flag)); i > 0 && i + 1 < args.size())
            value = args[i + 1].toDouble();
    };
    number("--other-weight", options.otherSpeechWeight);
    number("--grammar-wip", options.grammarWordPenalty);
    number("--model-lw", options.modelWeight);
    number("--boost", options.commandBoost);
    number("--belief", options.modelBeliefNeeded);
    if (args.contains(QStringLiteral("--fast")))
        options.fastModelPass = true;

    QElapsedTimer setup;
    setup.start();
    SphinxRecognizer recognizer(options);
    if (!recognizer.isReady()) {
        std::fprintf(stderr, "recogniser not ready: %s\n", qPrintable(recognizer.errorString()));
        return 1;
    }
    QVector<VoiceCommand> commands;
    for (const char *w : {"painting", "symbol", "you", "bingo"})
        commands.push_back({QString::fromLatin1(w), QStringLiteral("...%1...").arg(QLatin1String(w))});
    recognizer.setCommands(commands);
    const qint64 setupMs = setup.elapsed();

    int commandTotal = 0, commandRight = 0, otherTotal = 0, otherTaken = 0;
    std::vector<double> latencies;
    QTextStream out(stdout);
    QRandomGenerator random(2026);
    QStringList voices = {QStringLiteral("slt"), QStringLiteral("rms"), QStringLiteral("awb")};
    if (int i = args.indexOf(QStringLiteral("--voices")); i > 0 && i + 1 < args.size())
        voices = args[i + 1].split(QLatin1Char(','));
    for (const QString &voice : voices) {
        for (const Sample &s : samples()) {
            const PcmBuffer said = asCaptured(Synthesizer::speak(s.text, {voice}).pcm, random);
            QElapsedTimer t;
            t.start();
            const QString heard = recognizer.recognize(said);
            latencies.push_back(double(t.nsecsElapsed()) / 1e6);
            const bool right = heard == s.expected;
            if (s.expected.isEmpty()) {
                ++otherTotal;
                otherTaken += heard.isEmpty() ? 0 : 1;
            } else {
                ++commandTotal;
                commandRight += right ? 1 : 0;
            }
            if (verbose || (!right && !quiet)) {
                const SphinxRecognizer::Trace tr = recognizer.lastTrace();
                out << (right ? "  ok " : "MISS ") << voice << " \"" << s.text << "\" -> \"" << heard
                    << "\"  grammar: " << tr.grammarWords.join(' ') << "  model: " << tr.modelWords.join(' ') << "  belief: " << tr.modelBelief
                    << "\n";
                out.flush();
            }
        }
    }
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies.empty() ? 0 : latencies[latencies.size() / 2];
    out << "# " << commandTotal + otherTotal << " utterances, setup " << setupMs << " ms\n";
    out << "recognition_command_accuracy: " << QString::number(100.0 * commandRight / commandTotal, 'f', 1)
        << " %\n";
    out << "recognition_false_accept: " << QString::number(100.0 * otherTaken / otherTotal, 'f', 1) << " %\n";
    out << "recognition_latency: " << QString::number(median, 'f', 0) << " ms\n";
    return 0;
}
