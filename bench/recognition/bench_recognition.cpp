// Recognition accuracy and latency on a labelled set of synthetic
// utterances: the four default command words alone and inside phrases, and
// other speech that must not be taken for a command, in flite's and
// espeak-ng's voices at several rates and pitches, with noise added.
//
// bench_recognition [--verbose | --quiet] [--whole] [--no-wait] [--grammar-only] [--only "text|text"] [--other-weight W]
//                   [--grammar-wip P] [--model-lw W] [--boost B] [--belief P]
//                   [--snr DB] [--voices flite:slt,espeak:en-us:150:50,...]
//                   [--warps W,W,...] [--close F] [--sentence-belief P] [--cmn-opening MS]
//                   [--adult-only | --child-only] [--half tuning|held-out] [--cache DIR]
//                   [--every N] [--dump DIR] [--warp-by-rate]
//                   [--child-warps W,W,... | --no-child-model] [--child-model DIR] [--traces FILE]
//                   [--child-belief P] [--child-sentence-belief P] [--child-close F]
//                   [--model-maxhmmpf N] [--model-maxwpf N] [--model-flat] [--model-args "-name value ..."]
//                   [--load-runs N] [--load-only]
// bench_recognition --adaptation-set DIR
//
// With --cache the utterances made once are kept in DIR and read back on
// later runs (the same sound: making them takes longer than hearing them).
// --every N hears only every Nth utterance of each set (the same ones each
// run), to try settings quickly. --dump writes each utterance heard to DIR
// as raw 16 kHz 16-bit mono, with an index (name, voice, changes, text,
// command) in DIR/index.tsv, for decoding them with other tools. --traces
// writes, for each utterance, what every lane heard (both passes, always run)
// as one JSON object a line, for trying decision rules without decoding.
//
// Before hearing anything, the recogniser is loaded on one thread, as the
// program's loader does, given the commands and let go --load-runs times (3
// unless told): recognition_load_cpu is the processor time of all threads
// that takes, recognition_load_wall its time on the clock (medians);
// recognition_left_load_cpu the processor time of a load started by a
// listening window that is left 200 ms later. --load-only stops there.
//
// --adaptation-set writes the speech to adapt the acoustic model with
// (childset.h, and the tuning half) to DIR, as raw files with the control and transcript files
// the model's training tools read (adapt.fileids, adapt.transcription), and
// hears nothing.
//
// Besides the adult voices, a set of child-like speech (childset.h) in two
// halves: one to tune on, one held out.

#include "platform/recognition/deferredrecognizer.h"
#include "platform/recognition/sphinxrecognizer.h"
#include "platform/recognition/stepwork.h"
#include "benchvoices.h"
#include "childset.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <time.h>
#include <cstdio>
#include <functional>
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
        {"paint the painting please", "painting"},
        {"where is the symbol", "symbol"},
        {"bingo I got it", "bingo"},
        {"I can see you", "you"},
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
        {"sing a song for me", ""},
        {"I like the blue ball", ""},
        {"can we go outside now", ""},
        {"where is my teddy", ""},
    };
    return s;
}

// Sound comes from the microphone in pieces of this length.
constexpr qint64 kPieceUs = 50000;

// With --no-wait the sound is handed over as fast as the recogniser takes
// it: the same answers in a fraction of the time, for tuning, but the
// latencies then mean nothing.
bool noWait = false;

void sleepUntil(const QElapsedTimer &clock, qint64 us)
{
    if (noWait)
        return;
    const qint64 left = us - clock.nsecsElapsed() / 1000;
    if (left > 0)
        QThread::usleep(quint64(left));
}

// As the program does: the key is pressed, each piece goes to the recogniser
// once it has been spoken, and the key's release brings the last piece and
// the commands (perhaps changed by a teacher). Times the release to the
// command, including any work still queued from the pieces.
QString heardWhileHeld(SphinxRecognizer &recognizer, const QVector<VoiceCommand> &commands, const PcmBuffer &said,
                       std::vector<double> &latencies)
{
    const qsizetype pieceBytes = qsizetype(kPieceUs * said.sampleRate / 1000000) * 2;
    QElapsedTimer clock;
    clock.start();
    auto utterance = recognizer.begin(commands);
    const qsizetype lastPiece = std::max<qsizetype>(0, (said.samples.size() - 1) / pieceBytes * pieceBytes);
    for (qsizetype at = 0; at < lastPiece; at += pieceBytes) {
        sleepUntil(clock, (at / pieceBytes + 1) * kPieceUs);
        PcmBuffer piece = said;
        piece.samples = said.samples.mid(at, pieceBytes);
        utterance->feed(piece);
    }
    const qint64 releaseNs = said.durationUs() * 1000;
    sleepUntil(clock, said.durationUs());
    PcmBuffer tail = said;
    tail.samples = said.samples.mid(lastPiece);
    utterance->feed(tail);
    const QString heard = utterance->finish(commands);
    latencies.push_back(double(clock.nsecsElapsed() - releaseNs) / 1e6);
    return heard;
}

// The whole utterance handed over at the release, after the key was held
// as long as it lasts.
QString wholeAfterRelease(SphinxRecognizer &recognizer, const QVector<VoiceCommand> &commands, const PcmBuffer &said,
                          std::vector<double> &latencies)
{
    if (!noWait)
        QThread::usleep(said.durationUs());
    QElapsedTimer t;
    t.start();
    recognizer.setCommands(commands);
    const QString heard = recognizer.recognize(said);
    latencies.push_back(double(t.nsecsElapsed()) / 1e6);
    return heard;
}

// The cases `make` gives, kept in `dir` under `name` when a folder is given.
QVector<ChildCase> cached(const QString &dir, const QString &name, const std::function<QVector<ChildCase>()> &make)
{
    if (dir.isEmpty())
        return make();
    QFile file(QDir(dir).filePath(name));
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream in(&file);
        qint32 n = 0;
        in >> n;
        QVector<ChildCase> cases;
        for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
            ChildCase c;
            in >> c.voice >> c.text >> c.expected >> c.how >> c.sound.sampleRate >> c.sound.channels >> c.sound.samples;
            cases.push_back(c);
        }
        if (in.status() == QDataStream::Ok && cases.size() == n)
            return cases;
        file.close();
    }
    const QVector<ChildCase> cases = make();
    QDir().mkpath(dir);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QDataStream out(&file);
        out << qint32(cases.size());
        for (const ChildCase &c : cases)
            out << c.voice << c.text << c.expected << c.how << c.sound.sampleRate << c.sound.channels << c.sound.samples;
    }
    return cases;
}

// The adaptation set in `dir`; false when it cannot be written.
bool writeAdaptationSet(const QString &dir)
{
    QDir().mkpath(dir);
    QFile ids(QDir(dir).filePath(QStringLiteral("adapt.fileids")));
    QFile words(QDir(dir).filePath(QStringLiteral("adapt.transcription")));
    if (!ids.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
        || !words.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    // The tuning half too: its voices say the commands as the held-out
    // half's do. Its coughs and babble hold no words to align.
    QVector<ChildCase> cases = adaptationCases();
    for (const ChildCase &c : childCases(ChildHalf::Tuning))
        if (c.voice.startsWith(QLatin1String("espeak:")) || c.voice.startsWith(QLatin1String("flite:")))
            cases.push_back(c);
    static const QRegularExpression notAWord(QStringLiteral("[^a-z' ]+"));
    int n = 0;
    for (const ChildCase &c : cases) {
        const QString name = QStringLiteral("a%1").arg(n++, 4, 10, QLatin1Char('0'));
        const QString text = c.text.toLower().replace(notAWord, QStringLiteral(" ")).simplified();
        QFile raw(QDir(dir).filePath(name + QStringLiteral(".raw")));
        if (!raw.open(QIODevice::WriteOnly | QIODevice::Truncate) || raw.write(c.sound.samples) != c.sound.samples.size())
            return false;
        ids.write(name.toUtf8() + "\n");
        words.write(QStringLiteral("<s> %1 </s> (%2)\n").arg(text, name).toUtf8());
    }
    std::printf("# %d utterances for adaptation in %s\n", n, qPrintable(dir));
    return n > 0;
}

double processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (int i = args.indexOf(QStringLiteral("--adaptation-set")); i > 0 && i + 1 < args.size())
        return writeAdaptationSet(args[i + 1]) ? 0 : 1;
    const bool verbose = args.contains(QStringLiteral("--verbose"));
    SphinxRecognizer::Options options;
    options.confirmWithLanguageModel = !args.contains(QStringLiteral("--grammar-only"));
    const bool quiet = args.contains(QStringLiteral("--quiet"));
    const bool whole = args.contains(QStringLiteral("--whole"));
    noWait = args.contains(QStringLiteral("--no-wait"));
    QFile traces;
    if (int i = args.indexOf(QStringLiteral("--traces")); i > 0 && i + 1 < args.size()) {
        traces.setFileName(args[i + 1]);
        if (!traces.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(traces.fileName()));
            return 1;
        }
    }
    options.alwaysDecodeTwice = verbose || traces.isOpen();
    auto number = [&](const char *flag, double &value) {
        if (int i = args.indexOf(QLatin1String(flag)); i > 0 && i + 1 < args.size())
            value = args[i + 1].toDouble();
    };
    number("--other-weight", options.otherSpeechWeight);
    number("--grammar-wip", options.grammarWordPenalty);
    number("--model-lw", options.modelWeight);
    number("--boost", options.commandBoost);
    number("--belief", options.modelBeliefNeeded);
    number("--sentence-belief", options.sentenceBeliefNeeded);
    number("--child-belief", options.childBeliefNeeded);
    number("--child-sentence-belief", options.childSentenceBeliefNeeded);
    number("--close", options.closeFit);
    double openingMs = options.cmnOpeningMs;
    number("--cmn-opening", openingMs);
    options.cmnOpeningMs = int(openingMs);
    QStringList only; // texts to say, for tuning
    if (int i = args.indexOf(QStringLiteral("--only")); i > 0 && i + 1 < args.size())
        only = args[i + 1].split(QLatin1Char('|'));
    options.warpBySampleRate = args.contains(QStringLiteral("--warp-by-rate"));
    if (args.contains(QStringLiteral("--fast")))
        options.fastModelPass = true;
    double maxHmms = options.modelMaxHmmsPerFrame, maxWords = options.modelMaxWordsPerFrame;
    number("--model-maxhmmpf", maxHmms);
    number("--model-maxwpf", maxWords);
    options.modelMaxHmmsPerFrame = int(maxHmms);
    options.modelMaxWordsPerFrame = int(maxWords);
    if (args.contains(QStringLiteral("--model-flat")))
        options.modelFlatPass = true;
    number("--child-close", options.childCloseFit);
    if (int i = args.indexOf(QStringLiteral("--model-args")); i > 0 && i + 1 < args.size())
        options.modelPassSettings = args[i + 1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (int i = args.indexOf(QStringLiteral("--warps")); i > 0 && i + 1 < args.size()) {
        options.warps.clear();
        for (const QString &w : args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts))
            options.warps.push_back(w.toDouble());
    }

    if (int i = args.indexOf(QStringLiteral("--child-warps")); i > 0 && i + 1 < args.size()) {
        options.childWarps.clear();
        for (const QString &w : args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts))
            options.childWarps.push_back(w.toDouble());
    }
    if (args.contains(QStringLiteral("--no-child-model")))
        options.childWarps.clear();
    if (int i = args.indexOf(QStringLiteral("--child-model")); i > 0 && i + 1 < args.size())
        options.childModelDir = args[i + 1];

    QVector<VoiceCommand> commands;
    for (const char *w : {"painting", "symbol", "you", "bingo"})
        commands.push_back({QString::fromLatin1(w), QStringLiteral("...%1...").arg(QLatin1String(w))});

    // What one visit to the listening window costs: load, the commands, let go.
    double loadRuns = 3;
    number("--load-runs", loadRuns);
    std::vector<double> loadCpu, loadWall;
    for (int run = 0; run < int(loadRuns); ++run) {
        const double cpuStarts = processorMs();
        QElapsedTimer wall;
        wall.start();
        {
            // On one thread, as the program's loader runs it.
            StepWork work;
            SphinxRecognizer loaded(options, &work);
            work.close();
            if (!loaded.isReady()) {
                std::fprintf(stderr, "recogniser not ready: %s\n", qPrintable(loaded.errorString()));
                return 1;
            }
            loaded.setCommands(commands);
        }
        loadWall.push_back(double(wall.nsecsElapsed()) / 1e6);
        loadCpu.push_back(processorMs() - cpuStarts);
    }
    // A listening window left 200 ms after it opened, as a child passing
    // through does: the load it started on its low-priority thread.
    std::vector<double> leftCpu;
    for (int run = 0; run < int(loadRuns); ++run) {
        const double cpuStarts = processorMs();
        DeferredRecognizer deferred(options);
        deferred.prepare();
        QThread::msleep(200);
        deferred.release();
        while (deferred.holdsModel())
            QThread::msleep(5);
        leftCpu.push_back(processorMs() - cpuStarts);
    }
    if (!loadCpu.empty()) {
        std::printf("recognition_load_cpu: %.0f ms\n", median(loadCpu));
        std::printf("recognition_load_wall: %.0f ms\n", median(loadWall));
        std::printf("recognition_left_load_cpu: %.0f ms\n", median(leftCpu));
        std::fflush(stdout);
    }
    if (args.contains(QStringLiteral("--load-only")))
        return 0;

    QElapsedTimer setup;
    setup.start();
    SphinxRecognizer recognizer(options);
    if (!recognizer.isReady()) {
        std::fprintf(stderr, "recogniser not ready: %s\n", qPrintable(recognizer.errorString()));
        return 1;
    }
    recognizer.setCommands(commands);
    const qint64 setupMs = setup.elapsed();

    std::vector<double> latencies;
    // Processor time of all threads while hearing, against the speech heard.
    double hearingCpu = 0, speechSeconds = 0;
    QTextStream out(stdout);
    QRandomGenerator random(2026);
    double snrDb = 25;
    number("--snr", snrDb);
    QStringList voices = defaultBenchVoices();
    if (int i = args.indexOf(QStringLiteral("--voices")); i > 0 && i + 1 < args.size())
        voices = args[i + 1].split(QLatin1Char(','));

    struct Tally {
        int commands = 0, right = 0, others = 0, taken = 0;
        QString accuracy() const { return QString::number(commands ? 100.0 * right / commands : 0, 'f', 1); }
        QString falseAccepts() const { return QString::number(others ? 100.0 * taken / others : 0, 'f', 1); }
    };
    double everyN = 1;
    number("--every", everyN);
    const int every = std::max(1, int(everyN));
    QString dumpDir;
    if (int i = args.indexOf(QStringLiteral("--dump")); i > 0 && i + 1 < args.size())
        dumpDir = args[i + 1];
    QFile dumpIndex;
    if (!dumpDir.isEmpty()) {
        QDir().mkpath(dumpDir);
        dumpIndex.setFileName(QDir(dumpDir).filePath(QStringLiteral("index.tsv")));
        if (!dumpIndex.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dumpIndex.fileName()));
            return 1;
        }
    }
    Tally adult, tuning, heldOut;
    int seen = 0;
    const auto writeTrace = [&](const char *set, const QString &voice, const QString &how, const QString &text,
                                const QString &expected, const QString &heard) {
        const SphinxRecognizer::Trace tr = recognizer.lastTrace();
        QJsonArray lanes;
        for (const SphinxRecognizer::Lane &l : tr.lanes) {
            QJsonObject posteriors;
            for (auto it = l.posteriors.begin(); it != l.posteriors.end(); ++it)
                posteriors.insert(it.key(), it.value());
            lanes.append(QJsonObject{{"warp", l.warp},
                                     {"child", l.child},
                                     {"grammar", l.grammarWords.join(QLatin1Char(' '))},
                                     {"fit", std::isfinite(l.fit) ? l.fit : -1e9},
                                     {"model", l.modelWords.join(QLatin1Char(' '))},
                                     {"posteriors", posteriors},
                                     {"near", QJsonArray::fromStringList(l.nearWordsOf)}});
        }
        const QJsonObject line{{"set", QString::fromLatin1(set)}, {"voice", voice}, {"how", how},
                               {"text", text}, {"expected", expected}, {"heard", heard},
                               {"silent", tr.silent}, {"lanes", lanes}};
        traces.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + "\n");
    };
    const auto hear = [&](Tally &tally, const QString &voice, const QString &text, const QString &expected,
                          const QString &how, const PcmBuffer &said) {
        if (!only.isEmpty() && !only.contains(text))
            return;
        if (seen++ % every != 0)
            return;
        if (dumpIndex.isOpen()) {
            const QString name = QStringLiteral("u%1").arg(seen - 1, 4, 10, QLatin1Char('0'));
            QFile raw(QDir(dumpDir).filePath(name + QStringLiteral(".raw")));
            if (raw.open(QIODevice::WriteOnly | QIODevice::Truncate))
                raw.write(said.samples); // the bench makes 16 kHz mono
            dumpIndex.write(QStringList{name, voice, how, text, expected}.join(QLatin1Char('\t')).toUtf8() + "\n");
        }
        const std::clock_t hearingStarts = std::clock();
        const QString heard = whole ? wholeAfterRelease(recognizer, commands, said, latencies)
                                    : heardWhileHeld(recognizer, commands, said, latencies);
        hearingCpu += double(std::clock() - hearingStarts) / CLOCKS_PER_SEC;
        speechSeconds += double(said.durationUs()) / 1e6;
        const bool right = heard == expected;
        if (traces.isOpen())
            writeTrace(&tally == &adult ? "adult" : &tally == &tuning ? "tuning" : "held-out", voice, how, text,
                       expected, heard);
        if (expected.isEmpty()) {
            ++tally.others;
            tally.taken += heard.isEmpty() ? 0 : 1;
        } else {
            ++tally.commands;
            tally.right += right ? 1 : 0;
        }
        if (verbose || (!right && !quiet)) {
            const SphinxRecognizer::Trace tr = recognizer.lastTrace();
            out << (right ? "  ok " : "MISS ") << voice << " " << how << " \"" << text << "\" -> \"" << heard
                << "\"  " << tr.summary() << "\n";
            out.flush();
        }
    };

    const bool adults = !args.contains(QStringLiteral("--child-only"));
    const bool children = !args.contains(QStringLiteral("--adult-only"));
    QString halfWanted;
    if (int i = args.indexOf(QStringLiteral("--half")); i > 0 && i + 1 < args.size())
        halfWanted = args[i + 1];
    QString cacheDir;
    if (int i = args.indexOf(QStringLiteral("--cache")); i > 0 && i + 1 < args.size())
        cacheDir = args[i + 1];
    int utterances = 0;
    if (adults) {
        const QString name = QStringLiteral("adults-%1-%2.bin").arg(snrDb).arg(qHash(voices.join(QLatin1Char(','))));
        const QVector<ChildCase> said = cached(cacheDir, name, [&] {
            QVector<ChildCase> all;
            for (const QString &voice : voices)
                for (const Sample &s : samples())
                    all.push_back({voice, s.text, s.expected, QString(),
                                   asCaptured(BenchVoice{voice}.say(s.text), snrDb, random)});
            return all;
        });
        for (const ChildCase &c : said) {
            hear(adult, c.voice, c.text, c.expected, c.how, c.sound);
            ++utterances;
        }
    }
    if (children)
        for (ChildHalf half : {ChildHalf::Tuning, ChildHalf::HeldOut}) {
            const bool isTuning = half == ChildHalf::Tuning;
            if (!halfWanted.isEmpty() && halfWanted != (isTuning ? QLatin1String("tuning") : QLatin1String("held-out")))
                continue;
            const QVector<ChildCase> cases = cached(
                cacheDir, isTuning ? QStringLiteral("child-tuning.bin") : QStringLiteral("child-held-out.bin"),
                [half] { return childCases(half); });
            for (const ChildCase &c : cases) {
                hear(isTuning ? tuning : heldOut, c.voice, c.text, c.expected, c.how, c.sound);
                ++utterances;
            }
        }
    std::sort(latencies.begin(), latencies.end());
    const auto percentile = [&](double p) {
        return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, size_t(p * latencies.size()))];
    };
    out << "# " << utterances << " utterances, setup " << setupMs << " ms\n";
    if (adults) {
        out << "recognition_accuracy: " << adult.accuracy() << " %\n";
        out << "recognition_false_accepts: " << adult.falseAccepts() << " %\n";
    }
    if (children) {
        Tally all = tuning;
        all.commands += heldOut.commands;
        all.right += heldOut.right;
        all.others += heldOut.others;
        all.taken += heldOut.taken;
        out << "# child-like speech: " << all.commands << " commands, " << all.others << " other utterances\n";
        out << "recognition_child_accuracy: " << all.accuracy() << " %\n";
        out << "recognition_child_false_accepts: " << all.falseAccepts() << " %\n";
        if (tuning.commands + tuning.others) {
            out << "recognition_child_tuning_accuracy: " << tuning.accuracy() << " %\n";
            out << "recognition_child_tuning_false_accepts: " << tuning.falseAccepts() << " %\n";
        }
        if (heldOut.commands + heldOut.others) {
            out << "recognition_child_heldout_accuracy: " << heldOut.accuracy() << " %\n";
            out << "recognition_child_heldout_false_accepts: " << heldOut.falseAccepts() << " %\n";
        }
    }
    out << "release_to_command_median: " << QString::number(percentile(0.5), 'f', 0) << " ms\n";
    out << "release_to_command_p90: " << QString::number(percentile(0.9), 'f', 0) << " ms\n";
    out << "# " << QString::number(speechSeconds, 'f', 1) << " s of speech heard\n";
    out << "recognition_processor_per_speech: " << QString::number(speechSeconds > 0 ? hearingCpu / speechSeconds : 0, 'f', 2)
        << " s/s\n";
    return 0;
}
