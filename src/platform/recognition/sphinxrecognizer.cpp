#include "platform/recognition/sphinxrecognizer.h"

#include "platform/recognition/commanddecision.h"
#include "platform/recognition/commandgrammar.h"
#include "platform/recognition/pcmconvert.h"
#include "platform/recognition/pronouncingdictionary.h"
#include "platform/recognition/pronunciation.h"
#include "platform/recognition/soundalikes.h"
#include "platform/recognition/stepwork.h"

extern "C" {
#include <cmn.h>
#include <err.h>
#include <fe.h>
#include <feat.h>
#include <jsgf.h>
#include <pocketsphinx.h>
}

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <mutex>
#include <vector>

namespace platform {

namespace {

const char *const kGrammarSearch = "commands";
const char *const kModelSearch = "model";
// Pseudo-words of one phone each: the grammar's stand-in for other speech.
// The underscore keeps them apart from any command word.
const QString kOtherPrefix = QStringLiteral("_o_");

const char *const kPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                               "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                               "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                               "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

// The decoder's best words, pronunciation numbers and the language model's
// mark on favoured command words taken off; with `dropOther`, the grammar's
// other-speech phones left out.
QStringList hypothesisWords(ps_decoder_t *ps, bool dropOther = false, int32 *score = nullptr)
{
    QStringList words;
    int32 s = 0;
    const char *hyp = ps_get_hyp(ps, &s);
    if (score)
        *score = s;
    if (!hyp)
        return words;
    static const QRegularExpression alt(QStringLiteral("\\(\\d+\\)$"));
    for (QString w : QString::fromUtf8(hyp).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        w.remove(alt);
        if (w.endsWith(QLatin1Char('+'))) // a command word the model favours
            w.chop(1);
        if (!(dropOther && w.startsWith(kOtherPrefix)))
            words << w;
    }
    return words;
}

// The language model knows every command under one word of its own, each
// command a pronunciation of it. Words added to the model take numbers past
// the end of its tables; the search looks a word's history up by number,
// and from the second added word on it reads outside them.
constexpr char kCommandWord[] = "command+";

// The command a pronunciation of the model's command word stands for
// ("command+(2)" is the second of `marked`); empty for any other word.
QString commandOf(const QString &word, const QStringList &marked)
{
    static const QString base = QString::fromLatin1(kCommandWord);
    if (word == base)
        return marked.value(0);
    if (!word.startsWith(base + QLatin1Char('(')) || !word.endsWith(QLatin1Char(')')))
        return {};
    bool ok = false;
    const int n = word.mid(base.size() + 1, word.size() - base.size() - 2).toInt(&ok);
    return ok && n >= 1 ? marked.value(n - 1) : QString();
}

QString pronunciationName(int n)
{
    const QString base = QString::fromLatin1(kCommandWord);
    return n == 1 ? base : QStringLiteral("%1(%2)").arg(base).arg(n);
}

// The model decoder's best words, each pronunciation of the command word
// read back as its command; silences and noises left out.
QStringList modelHypothesisWords(ps_decoder_t *ps, const QStringList &marked)
{
    QStringList words;
    static const QRegularExpression alt(QStringLiteral("\\(\\d+\\)$"));
    for (ps_seg_t *seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        QString w = QString::fromUtf8(ps_seg_word(seg));
        const QString command = commandOf(w, marked);
        if (!command.isEmpty()) {
            words << command;
            continue;
        }
        if (w.startsWith(QLatin1Char('<')) || w.startsWith(QLatin1Char('[')) || w.startsWith(QLatin1Char('+'))
            || w.startsWith(QString::fromLatin1(kCommandWord)))
            continue;
        w.remove(alt);
        words << w;
    }
    return words;
}

int loudestFrame(const PcmBuffer &pcm)
{
    const qsizetype n = pcm.samples.size() / 2;
    const qsizetype frame = pcm.sampleRate / 100;
    const char *raw = pcm.samples.constData();
    double loudest = 0;
    for (qsizetype start = 0; start < n; start += frame) {
        const qsizetype end = std::min(n, start + frame);
        double sum = 0, mean = 0;
        for (qsizetype i = start; i < end; ++i) {
            qint16 s;
            std::memcpy(&s, raw + i * 2, 2);
            mean += s;
        }
        mean /= double(end - start);
        for (qsizetype i = start; i < end; ++i) {
            qint16 s;
            std::memcpy(&s, raw + i * 2, 2);
            sum += (s - mean) * (s - mean);
        }
        loudest = std::max(loudest, std::sqrt(sum / double(end - start)));
    }
    return int(loudest);
}

using Samples = std::shared_ptr<const std::vector<int16>>;

Samples samplesOf(const PcmBuffer &pcm)
{
    auto samples = std::make_shared<std::vector<int16>>(size_t(pcm.samples.size() / 2));
    std::memcpy(samples->data(), pcm.samples.constData(), samples->size() * 2);
    return samples;
}

QByteArray number(double v) { return QByteArray::number(v, 'g', 6); }

// The cepstral mean of `samples` as the decoders' normalisation takes it:
// over the frames that hold some energy. Empty when there are none.
std::vector<mfcc_t> cepstralMean(fe_t *fe, const std::vector<int16> &samples)
{
    std::vector<mfcc_t> mean;
    if (!fe || samples.empty() || fe_start_utt(fe) < 0)
        return mean;
    const int width = fe_get_output_size(fe);
    const int16 *in = samples.data();
    size_t left = samples.size();
    int32 frames = 0;
    fe_process_frames(fe, nullptr, &left, nullptr, &frames, nullptr); // counts the frames
    mfcc_t **cep = static_cast<mfcc_t **>(ckd_calloc_2d(size_t(frames) + 1, size_t(width), sizeof(mfcc_t)));
    int32 made = frames;
    left = samples.size();
    fe_process_frames(fe, &in, &left, cep, &made, nullptr);
    int32 last = 0;
    fe_end_utt(fe, cep[made], &last);
    made += last;
    std::vector<double> sum(size_t(width), 0.0);
    int used = 0;
    for (int32 f = 0; f < made; ++f) {
        if (cep[f][0] < 0) // no energy: the normalisation leaves these out too
            continue;
        for (int i = 0; i < width; ++i)
            sum[size_t(i)] += cep[f][i];
        ++used;
    }
    ckd_free_2d(cep);
    if (used == 0)
        return mean;
    for (double v : sum)
        mean.push_back(mfcc_t(v / used));
    return mean;
}

// The decoder normalises the coming utterance with `mean`.
void primeCepstralMean(ps_decoder_t *d, const std::vector<mfcc_t> &mean)
{
    feat_t *feat = ps_get_feat(d);
    if (!feat || mean.size() != size_t(feat->cmn_struct->veclen))
        return;
    // Decoding in pieces turns the normalisation to running means for good.
    feat->cmn = CMN_LIVE;
    cmn_live_set(feat->cmn_struct, mean.data());
}

// The decoder normalises the coming whole utterance with its own mean, as
// the model learnt (decoding in pieces turned that off).
void normaliseWholeUtterances(ps_decoder_t *d)
{
    if (feat_t *feat = ps_get_feat(d); feat && feat->cmn != CMN_NONE)
        feat->cmn = CMN_BATCH;
}

// Front end settings that hear the sound with every frequency divided by
// `warp`. The front end is told that the sound comes at a lower sample rate
// than it does: all it computes, its filters and frames alike, then lies
// `warp` times lower in frequency, as if the sound were played slower, and
// its filters line up with an adult's formants. (The front end's own warp
// functions keep the outer edges of the filter bank where they are and so
// move the filters only a few percent.) The filter bank must end below half
// the told sample rate: a warp past that takes the rest with the front
// end's inverse linear warp.
QList<QByteArray> frontEndWarped(double warp)
{
    constexpr double kUpperFilterHz = 6800; // the acoustic model's filter bank
    const double byRate = std::clamp(warp, 0.5, kRecognitionRate / (2 * kUpperFilterHz) - 0.001);
    QList<QByteArray> settings = {"-samprate", number(kRecognitionRate / byRate)};
    if (std::abs(warp - byRate) > 1e-6)
        settings += {"-warp_type", "inverse_linear", "-warp_params", number(warp / byRate)};
    return settings;
}

// PocketSphinx's settings from command-line style arguments.
cmd_ln_t *parseSettings(QList<QByteArray> args)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>("zorbelle"));
    for (QByteArray &a : args)
        argv.push_back(a.data());
    return cmd_ln_parse_r(nullptr, ps_args(), int(argv.size()), argv.data(), TRUE);
}

// The files of the children's model, which take the place of the adult
// model's of the same role.
const char *const kChildModelFiles[][2] = {{"-mean", "means"}, {"-var", "variances"}, {"-sendump", "sendump"}};

bool holdsChildModel(const QString &dir)
{
    if (dir.isEmpty())
        return false;
    for (const auto &file : kChildModelFiles)
        if (!QFileInfo(QDir(dir).filePath(QString::fromLatin1(file[1]))).isFile())
            return false;
    return true;
}

QList<QByteArray> childModelSettings(const QString &dir)
{
    QList<QByteArray> settings;
    for (const auto &file : kChildModelFiles)
        settings += {file[0], QDir(dir).filePath(QString::fromLatin1(file[1])).toLocal8Bit()};
    return settings;
}

// PocketSphinx logs to one stream for the whole program, which each decoder
// told a log file of its own would close and open anew, even while other
// decoders start on other threads: it is turned off once, for all.
void silenceSphinxLog()
{
    static std::once_flag once;
    std::call_once(once, [] { err_set_logfp(nullptr); });
}

// PocketSphinx's front end keeps its frequency warp's settings in globals of
// the library: each new front end sets them (parsing them with strtok) and
// builds its filters from them. Front ends of lanes with different warps
// made on two threads at once would take each other's warp, or garbage:
// they are made one at a time.
std::mutex &frontEndSetUp()
{
    static std::mutex m;
    return m;
}

// A decoder of the acoustic model in `hmm`; with the pronouncing dictionary
// `dict`, or with none (only the model's noise words) when it is empty, for
// a decoder that is given the words it needs.
ps_decoder_t *newDecoder(const QByteArray &hmm, const QByteArray &dict, const QList<QByteArray> &settings)
{
    silenceSphinxLog();
    QList<QByteArray> args = {"-hmm", hmm,
                              // The language model gains words at run time.
                              "-mmap", "no"};
    if (!dict.isEmpty())
        args += {"-dict", dict};
    args += settings;
    cmd_ln_t *config = parseSettings(args);
    if (!config)
        return nullptr;
    ps_decoder_t *d = nullptr;
    {
        std::lock_guard lock(frontEndSetUp());
        d = ps_init(config);
    }
    cmd_ln_free_r(config);
    return d;
}

// A decoder's work, one step after another on threads of their own, so
// that the lanes' decoders run side by side.
class Chain {
public:
    ~Chain() { wait(); }
    template <typename Step>
    void then(Step step)
    {
        last_ = std::async(std::launch::async, [prev = std::move(last_), step]() mutable {
            if (prev.valid())
                prev.wait();
            step();
        });
    }
    void wait()
    {
        if (last_.valid())
            last_.get();
    }

private:
    std::future<void> last_;
};

// The posterior of each favoured command word anywhere in the model
// decoder's last utterance.
QHash<QString, double> commandWordPosteriors(ps_decoder_t *model, const QStringList &marked)
{
    QHash<QString, double> best;
    ps_get_prob(model); // computes the posteriors
    ps_lattice_t *dag = ps_get_lattice(model);
    if (!dag)
        return best;
    logmath_t *lmath = ps_lattice_get_logmath(dag);
    for (ps_latnode_iter_t *it = ps_latnode_iter(dag); it; it = ps_latnode_iter_next(it)) {
        ps_latnode_t *node = ps_latnode_iter_node(it);
        const QString word = commandOf(QString::fromUtf8(ps_latnode_word(dag, node)), marked);
        if (word.isEmpty())
            continue;
        const double p = logmath_exp(lmath, ps_latnode_prob(dag, node, nullptr));
        best[word] = std::max(best.value(word, 0.0), p);
    }
    return best;
}

} // namespace

// One front end's hearing: the grammar and the language model, each on a
// decoder of its own whose feature extraction warps the frequency axis by
// `warp`.
struct LaneDecoders {
    double warp = 1;
    bool child = false; // hears with the children's model
    ps_decoder_t *grammar = nullptr;
    ps_decoder_t *model = nullptr;
    ngram_model_t *lm = nullptr; // the model decoder's, which gains the command word
    // The commands the pronunciations of the model's command word stand for,
    // in order (kept by the model decoder's chain, which alone reads it).
    QStringList marked;
    fe_t *frontEnd = nullptr;    // the decoders' feature extraction, for their cepstral mean
    Chain grammarWork, modelWork;
    // What each pass heard of the last utterance, each written by its own
    // chain.
    LaneHearing grammarHeard;
    LaneHearing modelHeard;

    ~LaneDecoders()
    {
        grammarWork.wait();
        modelWork.wait();
        if (grammar)
            ps_free(grammar);
        if (model)
            ps_free(model);
        if (lm)
            ngram_model_free(lm);
        if (frontEnd)
            fe_free(frontEnd);
    }
};

struct SphinxRecognizer::Impl {
    Options options;
    QString error;
    std::vector<std::unique_ptr<LaneDecoders>> lanes;
    QHash<QString, bool> aliases; // command words the language model favours
    bool haveGrammar = false;
    CommandDecision decision;
    // The speech model's pronouncing dictionary, from which the grammar's
    // decoders are given their words.
    PronouncingDictionary dictionary;
    QHash<QString, bool> known; // words checked against the dictionary: usable or not
    // Sound-alikes of each command word (see soundalikes.h), found once per
    // word.
    QHash<QString, QStringList> alikes;
    // An utterance has been decoded: the decoders' running estimate of the
    // microphone's sound (its cepstral mean) has something to go on.
    bool heardOnce = false;
    Trace trace;
    std::mutex mutex;
    // The commands as last given: the same list again leaves the searches as
    // they are (the program gives them on every release of the key).
    QVector<VoiceCommand> given;
    bool givenOnce = false;
    // The utterance taken in piece by piece, if any: its number, and whether
    // the decoders have it open, or wait for its opening to set their
    // normalisation.
    quint64 current = 0;
    bool liveOpen = false;
    bool livePending = false;
    PcmBuffer opening;

    ~Impl() { release(); }

    bool confirming() const { return options.confirmWithLanguageModel; }
    ps_decoder_t *first() const { return lanes.empty() ? nullptr : lanes.front()->grammar; }

    void settle()
    {
        settleGrammar();
        settleModel();
    }
    void settleGrammar()
    {
        for (auto &lane : lanes)
            lane->grammarWork.wait();
    }
    void settleModel()
    {
        for (auto &lane : lanes)
            lane->modelWork.wait();
    }

    void release() { lanes.clear(); }

    bool init(StepWork &work)
    {
        const QString hmm = options.modelDir + QStringLiteral("/en-us");
        const QString dict = options.modelDir + QStringLiteral("/cmudict-en-us.dict");
        const QString lmPath = options.modelDir + QStringLiteral("/en-us.lm.bin");
        if (!QFileInfo(hmm + QStringLiteral("/mdef")).exists() || !QFileInfo::exists(dict)) {
            error = QStringLiteral("speech model not found in %1").arg(options.modelDir);
            return false;
        }
        if (confirming() && !QFileInfo::exists(lmPath)) {
            error = QStringLiteral("language model not found: %1").arg(lmPath);
            return false;
        }
        const QByteArray h = hmm.toLocal8Bit(), d = dict.toLocal8Bit();
        QVector<double> warps = options.warps;
        if (warps.isEmpty())
            warps = {1.0};
        QVector<std::pair<double, bool>> kinds; // warp, children's model
        for (double warp : warps)
            kinds.push_back({warp, false});
        QString childDir;
        if (!options.childWarps.isEmpty()) {
            childDir = options.childModelDir.isEmpty() ? installedChildModel() : options.childModelDir;
            if (holdsChildModel(childDir)) {
                for (double warp : options.childWarps)
                    kinds.push_back({warp, true});
            } else {
                std::fprintf(stderr, "zorbelle: no model for children's voices%s%s: listening with the adult model only\n",
                             childDir.isEmpty() ? "" : " in ", qPrintable(childDir));
            }
        }
        // Each decoder is a step of its own, so that the load may run on
        // several threads. The language model's decoders first: each reads
        // the whole dictionary and the language model, most of the work.
        // The grammar's decoders start with no dictionary and are given the
        // grammar's words (setCommands()).
        std::vector<StepWork::Step> modelSteps, grammarSteps;
        for (const auto &[warp, child] : kinds) {
            auto lane = std::make_unique<LaneDecoders>();
            lane->warp = warp;
            lane->child = child;
            QList<QByteArray> frontEnd =
                options.warpBySampleRate
                    ? frontEndWarped(warp)
                    : QList<QByteArray>{"-warp_type", "inverse_linear", "-warp_params", number(warp)};
            if (child)
                frontEnd += childModelSettings(childDir);
            LaneDecoders *l = lane.get();
            grammarSteps.push_back([l, h, settings = QList<QByteArray>{"-wip", number(options.grammarWordPenalty)} + frontEnd] {
                l->grammar = newDecoder(h, QByteArray(), settings);
                if (!l->grammar)
                    return;
                {
                    std::lock_guard lock(frontEndSetUp());
                    l->frontEnd = fe_init_auto_r(ps_get_config(l->grammar));
                }
                for (const char *phone : kPhones) {
                    const QByteArray w = (kOtherPrefix + QString::fromLatin1(phone).toLower()).toUtf8();
                    ps_add_word(l->grammar, w.constData(), phone, FALSE);
                }
            });
            if (confirming()) {
                QList<QByteArray> settings = QList<QByteArray>{"-lw", number(options.modelWeight)} + frontEnd;
                settings += {"-maxhmmpf", QByteArray::number(options.modelMaxHmmsPerFrame), "-maxwpf",
                             QByteArray::number(options.modelMaxWordsPerFrame)};
                if (!options.modelFlatPass || options.fastModelPass)
                    settings += {"-fwdflat", "no"};
                if (options.fastModelPass) // one pass through the tree, no rescoring
                    settings += {"-bestpath", "no"};
                for (const QString &s : options.modelPassSettings)
                    settings += s.toUtf8();
                modelSteps.push_back([l, h, d, settings, lm = lmPath.toLocal8Bit()] {
                    l->model = newDecoder(h, d, settings);
                    // Each model decoder has a model of its own: scoring with
                    // one keeps notes in it, so two decoders cannot share it.
                    // The search itself is built with the first commands,
                    // which the model must learn first.
                    if (l->model)
                        l->lm = ngram_model_read(ps_get_config(l->model), lm.constData(), NGRAM_AUTO,
                                                 ps_get_logmath(l->model));
                });
            }
            lanes.push_back(std::move(lane));
        }
        std::vector<StepWork::Step> steps = std::move(modelSteps);
        steps.insert(steps.end(), grammarSteps.begin(), grammarSteps.end());
        steps.push_back([this, dict] { dictionary = PronouncingDictionary(dict); });
        if (!work.run(std::move(steps))) {
            error = QStringLiteral("loading the speech recogniser was called off");
            return false;
        }
        for (const auto &lane : lanes) {
            if (!lane->grammar) {
                error = QStringLiteral("speech recogniser failed to start");
                return false;
            }
            if (confirming() && !lane->lm) {
                error = QStringLiteral("language model failed to load");
                return false;
            }
        }
        if (dictionary.isEmpty()) {
            error = QStringLiteral("pronouncing dictionary unreadable: %1").arg(dict);
            return false;
        }
        return true;
    }

    // Whether `word` can be heard. A word new to the grammar's decoders is
    // queued in `fresh` with its pronunciations: the dictionary's, or when it
    // lacks the word, flite's.
    bool checkWord(const QString &word, QVector<QPair<QByteArray, QStringList>> &fresh)
    {
        auto it = known.find(word);
        if (it != known.end())
            return *it;
        QStringList said = dictionary.pronunciations(word);
        if (said.isEmpty())
            if (const QString phones = pronounce(word); !phones.isEmpty())
                said << phones;
        const bool ok = !said.isEmpty();
        if (ok)
            fresh.push_back({word.toUtf8(), said});
        known.insert(word, ok);
        return ok;
    }

    // Gives the grammar's decoders the words in `fresh`, each with every
    // pronunciation ("word", "word(2)", ...). A word whose first
    // pronunciation a decoder refuses cannot be heard.
    void addWords(const QVector<QPair<QByteArray, QStringList>> &fresh)
    {
        for (auto &lane : lanes) {
            for (int i = 0; i < fresh.size(); ++i) {
                const QStringList &said = fresh[i].second;
                for (int n = 0; n < said.size(); ++n) {
                    // Rebuilding the search once, after the last word.
                    const bool last = i == fresh.size() - 1 && n == said.size() - 1;
                    const QByteArray name =
                        n == 0 ? fresh[i].first : fresh[i].first + '(' + QByteArray::number(n + 1) + ')';
                    if (ps_add_word(lane->grammar, name.constData(), said[n].toLatin1().constData(), last ? TRUE : FALSE) < 0
                        && n == 0)
                        known.insert(QString::fromUtf8(fresh[i].first), false);
                }
            }
        }
    }

    // The language model learns each command word anew, as a common word:
    // on its own it would prefer a frequent near-homophone ("simple" for
    // "symbol") and could never say a word missing from its vocabulary.
    // Rebuilding each lane's search is work of some tenths of a second,
    // done on the lane's own thread: the lanes side by side, and the
    // decoding that follows waits for it there.
    void favourCommandWords(const QVector<ParsedCommand> &commands)
    {
        QStringList fresh;
        for (const ParsedCommand &c : commands)
            for (const QString &w : c.grammar.words())
                if (!aliases.contains(w) && !fresh.contains(w))
                    fresh << w;
        if (fresh.isEmpty())
            return;
        for (auto &lane : lanes) {
            QVector<QPair<QString, QByteArray>> words; // and their phones
            for (const QString &w : fresh)
                if (char *phones = ps_lookup_word(lane->grammar, w.toUtf8().constData())) {
                    words.push_back({w, QByteArray(phones)});
                    ckd_free(phones);
                }
            LaneDecoders *l = lane.get();
            l->modelWork.then([l, words, boost = float(options.commandBoost)] {
                // With no language model search present, adding words touches
                // the dictionary only; the search is rebuilt afterwards on the
                // new model.
                ps_unset_search(l->model, kModelSearch);
                if (ngram_wid(l->lm, kCommandWord) == ngram_unknown_wid(l->lm)
                    && ngram_model_add_word(l->lm, kCommandWord, boost) < 0)
                    return;
                for (const auto &[word, phones] : words) {
                    const QByteArray name = pronunciationName(int(l->marked.size()) + 1).toUtf8();
                    if (ps_add_word(l->model, name.constData(), phones.constData(), FALSE) >= 0)
                        l->marked << word;
                }
                // A search that failed to build leaves the lane's model pass
                // hearing nothing, which confirms nothing.
                ps_set_lm(l->model, kModelSearch, l->lm);
            });
        }
        for (const QString &w : fresh)
            aliases.insert(w, true);
    }

    // Every pronunciation the grammar decoder knows for `word`.
    QStringList pronunciations(const QString &word, ps_decoder_t *decoder = nullptr) const
    {
        QStringList all;
        for (int n = 1;; ++n) {
            const QByteArray w = (n == 1 ? word : QStringLiteral("%1(%2)").arg(word).arg(n)).toUtf8();
            char *phones = ps_lookup_word(decoder ? decoder : first(), w.constData());
            if (!phones)
                return all;
            all << QString::fromLatin1(phones);
            ckd_free(phones);
        }
    }

    void findSoundAlikes(const QVector<ParsedCommand> &commands)
    {
        QHash<QString, QStringList> fresh;
        for (const ParsedCommand &c : commands)
            for (const QString &w : c.grammar.words())
                if (!alikes.contains(w))
                    fresh.insert(w, pronunciations(w));
        if (fresh.isEmpty())
            return;
        const QHash<QString, QStringList> found = soundAlikes(dictionary, fresh);
        for (auto it = fresh.begin(); it != fresh.end(); ++it)
            alikes.insert(it.key(), found.value(it.key()));
    }

    QString otherSpeechRule() const
    {
        QStringList alts;
        for (const char *phone : kPhones)
            alts << kOtherPrefix + QString::fromLatin1(phone).toLower();
        return QStringLiteral("<other> = (") + alts.join(QStringLiteral(" | ")) + QStringLiteral(")+;\n");
    }

    QString jsgf(const QVector<ParsedCommand> &commands) const
    {
        QString rules;
        QStringList top;
        for (int i = 0; i < commands.size(); ++i) {
            const CommandGrammar &g = commands[i].grammar;
            QStringList parts;
            for (int w = 0; w <= g.words().size(); ++w) {
                if (g.openBefore(w))
                    parts << QStringLiteral("[<other>]");
                if (w < g.words().size())
                    parts << g.words()[w];
            }
            rules += QStringLiteral("<c%1> = %2;\n").arg(i).arg(parts.join(QLatin1Char(' ')));
            top << QStringLiteral("/1/ <c%1>").arg(i);
        }
        top << QStringLiteral("/%1/ <other>").arg(options.otherSpeechWeight);
        return QStringLiteral("#JSGF V1.0;\ngrammar commands;\npublic <utterance> = ") +
               top.join(QStringLiteral(" | ")) + QStringLiteral(";\n") + rules + otherSpeechRule();
    }

    // ps_set_jsgf_string of this PocketSphinx never frees the parsed
    // grammar; a teacher may change the words any number of times.
    bool buildGrammar(const QVector<ParsedCommand> &commands)
    {
        jsgf_t *parsed = jsgf_parse_string(jsgf(commands).toUtf8().constData(), nullptr);
        if (!parsed)
            return false;
        bool ok = true;
        if (jsgf_rule_t *rule = jsgf_get_public_rule(parsed)) {
            for (auto &lane : lanes) {
                const float lw = cmd_ln_float32_r(ps_get_config(lane->grammar), "-lw");
                fsg_model_t *fsg = jsgf_build_fsg(parsed, rule, ps_get_logmath(lane->grammar), lw);
                ok = ok && fsg && ps_set_fsg(lane->grammar, kGrammarSearch, fsg) == 0;
                if (fsg)
                    fsg_model_free(fsg);
            }
        } else {
            ok = false;
        }
        jsgf_grammar_free(parsed);
        return ok;
    }

    void setCommands(const QVector<VoiceCommand> &list)
    {
        if (givenOnce && list == given)
            return;
        endLive();
        given = list;
        givenOnce = true;
        settle();
        QVector<QPair<QByteArray, QStringList>> fresh;
        QVector<ParsedCommand> parsed;
        for (const VoiceCommand &c : list) {
            ParsedCommand pc{c.name, CommandGrammar::parse(c.grammar)};
            if (!pc.grammar.isEmpty())
                parsed.push_back(pc);
            for (const QString &w : pc.grammar.words())
                checkWord(w, fresh);
        }
        addWords(fresh);
        QVector<ParsedCommand> commands;
        for (const ParsedCommand &pc : parsed) {
            bool usable = true;
            for (const QString &w : pc.grammar.words())
                usable = usable && known.value(w, false);
            if (usable)
                commands.push_back(pc);
        }
        if (confirming())
            favourCommandWords(commands);
        haveGrammar = false;
        if (!commands.isEmpty()) {
            if (confirming())
                findSoundAlikes(commands);
            haveGrammar = buildGrammar(commands);
            if (!haveGrammar) {
                // A word the grammar parser refuses must not silence the
                // other commands: keep those that build on their own.
                QVector<ParsedCommand> good;
                for (const ParsedCommand &c : commands)
                    if (buildGrammar({c}))
                        good.push_back(c);
                commands = good;
                haveGrammar = !commands.isEmpty() && buildGrammar(commands);
            }
        }
        CommandDecision::Settings settings;
        settings.beliefNeeded = options.modelBeliefNeeded;
        settings.sentenceBeliefNeeded = options.sentenceBeliefNeeded;
        settings.childBeliefNeeded = options.childBeliefNeeded;
        settings.childSentenceBeliefNeeded = options.childSentenceBeliefNeeded;
        settings.closeScorePerFrame = options.closeFit;
        settings.childCloseScorePerFrame = options.childCloseFit;
        decision = CommandDecision(commands, alikes, settings);
    }

    // ---- decoding

    // The grammar pass's words and fit of `lane` after its utterance ended.
    static void noteGrammar(LaneDecoders &lane)
    {
        int32 score = 0;
        lane.grammarHeard.grammarWords = hypothesisWords(lane.grammar, true, &score);
        const int frames = ps_get_n_frames(lane.grammar);
        lane.grammarHeard.grammarScorePerFrame =
            frames > 0 ? double(score) / frames : -std::numeric_limits<double>::infinity();
    }

    static void noteModel(LaneDecoders &lane)
    {
        lane.modelHeard.modelHeard = true;
        lane.modelHeard.modelWords = modelHypothesisWords(lane.model, lane.marked);
        lane.modelHeard.wordPosteriors = commandWordPosteriors(lane.model, lane.marked);
    }

    static bool startUtt(ps_decoder_t *d, const char *search)
    {
        return ps_set_search(d, search) >= 0 && ps_start_utt(d) >= 0;
    }

    void forgetHearings()
    {
        for (auto &lane : lanes)
            lane->grammarHeard = lane->modelHeard = LaneHearing();
    }

    // The decision over the lanes' hearings once the grammar passes ended,
    // noted in the trace. The language model passes are waited for only
    // when a lane that may decide heard a command (or a tool wants both
    // passes); otherwise they may go on after the answer went out. A near
    // word heard in any lane counts, so then all of them are.
    QString decide()
    {
        settleGrammar();
        QVector<LaneHearing> heard;
        for (const auto &lane : lanes) {
            LaneHearing h = lane->grammarHeard;
            h.warp = lane->warp;
            h.child = lane->child;
            heard.push_back(h);
        }
        const bool withModel =
            confirming() && (options.alwaysDecodeTwice || !decision.lanesToConfirm(heard).isEmpty());
        if (withModel) {
            settleModel();
            for (size_t i = 0; i < lanes.size(); ++i) {
                LaneHearing &h = heard[qsizetype(i)];
                h.modelHeard = true; // a pass that failed heard nothing, which confirms nothing
                h.modelWords = lanes[i]->modelHeard.modelWords;
                h.wordPosteriors = lanes[i]->modelHeard.wordPosteriors;
            }
        }
        const CommandDecision::Outcome outcome = decision.decide(heard);
        trace.lanes.clear();
        for (size_t i = 0; i < lanes.size(); ++i) {
            const LaneHearing &h = heard[qsizetype(i)];
            const QString command = decision.grammarCommand(h.grammarWords);
            QStringList nearWordsOf;
            for (const ParsedCommand &c : decision.commands())
                if (decision.heardAnAlike(c.name, h.modelWords))
                    nearWordsOf << c.name;
            trace.lanes.push_back({h.warp, lanes[i]->child, h.grammarWords, h.grammarScorePerFrame, h.modelWords,
                                   decision.belief(command, h.wordPosteriors), h.wordPosteriors, nearWordsOf});
        }
        if (outcome.lane >= 0) {
            const LaneHearing &h = heard[outcome.lane];
            trace.warp = h.warp;
            trace.child = lanes[size_t(outcome.lane)]->child;
            trace.grammarWords = h.grammarWords;
            trace.modelWords = h.modelWords;
            trace.grammarCommand = decision.grammarCommand(h.grammarWords);
            trace.modelCommand = decision.modelCommand(h.modelWords, trace.grammarCommand);
            trace.modelBelief = outcome.belief;
        }
        return outcome.command;
    }

    bool isSilent(const PcmBuffer &pcm)
    {
        trace.silent = loudestFrame(pcm) < options.silenceLevel;
        return trace.silent;
    }

    QString recognize(const PcmBuffer &utterance)
    {
        endLive();
        ++current;
        trace = {};
        if (lanes.empty() || !haveGrammar)
            return {};
        const PcmBuffer pcm = toMono(utterance);
        if (isSilent(pcm))
            return {};
        const Samples samples = samplesOf(pcm);
        heardOnce = true;
        settle();
        forgetHearings();
        // The whole utterance at once: the model's batch normalisation then
        // sees all of it, which short words need. All decoders run side by
        // side, each on a thread of its own.
        const bool model = confirming();
        for (auto &lane : lanes) {
            LaneDecoders *l = lane.get();
            l->grammarWork.then([l, samples] {
                normaliseWholeUtterances(l->grammar);
                if (startUtt(l->grammar, kGrammarSearch)) {
                    ps_process_raw(l->grammar, samples->data(), samples->size(), FALSE, TRUE);
                    ps_end_utt(l->grammar);
                    noteGrammar(*l);
                }
            });
            if (model)
                l->modelWork.then([l, samples] {
                    normaliseWholeUtterances(l->model);
                    if (startUtt(l->model, kModelSearch)) {
                        ps_process_raw(l->model, samples->data(), samples->size(), FALSE, TRUE);
                        ps_end_utt(l->model);
                        noteModel(*l);
                    }
                });
        }
        return decide();
    }

    // ---- an utterance decoded while it comes in

    quint64 beginLive(const QVector<VoiceCommand> &list)
    {
        setCommands(list);
        endLive();
        trace = {};
        if (lanes.empty() || !haveGrammar)
            return ++current;
        // Decoding as the sound comes, the decoders normalise it with a
        // cepstral mean fixed at its start. Taken from the utterance's own
        // opening, it suits this voice, room and microphone; the one earlier
        // utterances left may be another child's in another noise.
        if (options.cmnOpeningMs > 0) {
            livePending = true;
            opening = PcmBuffer();
            return ++current;
        }
        // Otherwise what earlier utterances told of the microphone; the first
        // is decoded as a whole at the end, which normalises it with itself.
        if (heardOnce) {
            settle();
            forgetHearings();
            liveOpen = true;
            for (auto &lane : lanes) {
                LaneDecoders *l = lane.get();
                l->grammarWork.then([l] { startUtt(l->grammar, kGrammarSearch); });
                if (confirming())
                    l->modelWork.then([l] { startUtt(l->model, kModelSearch); });
            }
        }
        return ++current;
    }

    // Opens the decoders' utterance with a normalisation from its opening,
    // which they then hear.
    void openFromOpening()
    {
        livePending = false;
        settle();
        forgetHearings();
        liveOpen = true;
        heardOnce = true;
        const Samples samples = samplesOf(opening);
        opening = PcmBuffer();
        for (auto &lane : lanes) {
            LaneDecoders *l = lane.get();
            const std::vector<mfcc_t> mean = cepstralMean(l->frontEnd, *samples);
            l->grammarWork.then([l, mean, samples] {
                primeCepstralMean(l->grammar, mean);
                if (startUtt(l->grammar, kGrammarSearch))
                    ps_process_raw(l->grammar, samples->data(), samples->size(), FALSE, FALSE);
            });
            if (confirming())
                l->modelWork.then([l, mean, samples] {
                    primeCepstralMean(l->model, mean);
                    if (startUtt(l->model, kModelSearch))
                        ps_process_raw(l->model, samples->data(), samples->size(), FALSE, FALSE);
                });
        }
    }

    void feedLive(const PcmBuffer &mono)
    {
        if (livePending) {
            opening.samples += mono.samples;
            if (opening.durationUs() >= qint64(options.cmnOpeningMs) * 1000)
                openFromOpening();
            return;
        }
        if (!liveOpen)
            return;
        const Samples samples = samplesOf(mono);
        for (auto &lane : lanes) {
            LaneDecoders *l = lane.get();
            l->grammarWork.then([l, samples] {
                ps_process_raw(l->grammar, samples->data(), samples->size(), FALSE, FALSE);
            });
            if (confirming())
                l->modelWork.then([l, samples] {
                    ps_process_raw(l->model, samples->data(), samples->size(), FALSE, FALSE);
                });
        }
    }

    // Closes the decoders' open utterance, noting what each heard.
    void closeLive()
    {
        liveOpen = false;
        for (auto &lane : lanes) {
            LaneDecoders *l = lane.get();
            l->grammarWork.then([l] {
                ps_end_utt(l->grammar);
                noteGrammar(*l);
            });
            if (confirming())
                l->modelWork.then([l] {
                    ps_end_utt(l->model);
                    noteModel(*l);
                });
        }
    }

    // Drops the utterance the decoders have open, if any.
    void endLive()
    {
        livePending = false;
        opening = PcmBuffer();
        if (liveOpen) {
            closeLive();
            settle();
        }
    }

    QString finishLive(const PcmBuffer &heard)
    {
        if (!liveOpen)
            return {};
        if (isSilent(heard)) {
            endLive();
            trace.silent = true;
            return {};
        }
        closeLive();
        return decide();
    }
};

namespace {

// Pieces go to the decoders as they come; the utterance keeps them too, for
// a decoding anew when the commands changed meanwhile or another
// recognition took the decoders.
class SphinxUtterance final : public Utterance {
public:
    SphinxUtterance(SphinxRecognizer::Impl &recognizer, std::mutex &mutex, const QVector<VoiceCommand> &commands)
        : d_(recognizer), mutex_(mutex), commands_(commands)
    {
        std::lock_guard lock(mutex_);
        id_ = d_.beginLive(commands);
    }

    ~SphinxUtterance() override
    {
        std::lock_guard lock(mutex_);
        if (d_.current == id_)
            d_.endLive();
    }

    void feed(const PcmBuffer &piece) override
    {
        const PcmBuffer mono = toMono(piece);
        heard_.samples += mono.samples;
        std::lock_guard lock(mutex_);
        if (d_.current == id_)
            d_.feedLive(mono);
    }

    QString finish(const QVector<VoiceCommand> &commands) override
    {
        std::lock_guard lock(mutex_);
        if (commands == commands_ && d_.current == id_ && d_.liveOpen)
            return d_.finishLive(heard_);
        d_.setCommands(commands);
        return d_.recognize(heard_);
    }

private:
    SphinxRecognizer::Impl &d_;
    std::mutex &mutex_;
    const QVector<VoiceCommand> commands_;
    quint64 id_ = 0;
    PcmBuffer heard_;
};

} // namespace

QString SphinxRecognizer::Trace::summary() const
{
    if (silent)
        return QStringLiteral("heard: (silence)");
    QString line = QStringLiteral("heard: \"%1\"").arg(modelWords.isEmpty() ? grammarWords.join(QLatin1Char(' '))
                                                                            : modelWords.join(QLatin1Char(' ')));
    line += QStringLiteral(" command: %1").arg(grammarCommand.isEmpty() ? QStringLiteral("none") : grammarCommand);
    line += QStringLiteral(" confidence: %1 warp: %2%3")
                .arg(modelBelief, 0, 'f', 2)
                .arg(warp, 0, 'f', 2)
                .arg(child ? QStringLiteral(" child") : QString());
    for (const Lane &l : lanes)
        line += QStringLiteral(" | %1%2: grammar \"%3\" fit %4 model \"%5\" belief %6")
                    .arg(l.warp, 0, 'f', 2)
                    .arg(l.child ? QStringLiteral(" child") : QString())
                    .arg(l.grammarWords.join(QLatin1Char(' ')))
                    .arg(l.fit, 0, 'f', 0)
                    .arg(l.modelWords.join(QLatin1Char(' ')))
                    .arg(l.belief, 0, 'f', 2);
    return line;
}

SphinxRecognizer::SphinxRecognizer() : SphinxRecognizer(Options{}) {}

SphinxRecognizer::SphinxRecognizer(const Options &options, StepWork *work) : d_(std::make_unique<Impl>())
{
    d_->options = options;
    bool ok = false;
    if (work) {
        ok = d_->init(*work);
    } else {
        // On this thread and one more.
        StepWork own;
        auto helper = std::async(std::launch::async, [&own] { own.help(); });
        ok = d_->init(own);
        own.close();
        helper.wait();
    }
    if (!ok)
        d_->release();
}

SphinxRecognizer::~SphinxRecognizer() = default;

bool SphinxRecognizer::isReady() const { return !d_->lanes.empty(); }

bool SphinxRecognizer::hearsChildren() const
{
    return std::any_of(d_->lanes.begin(), d_->lanes.end(), [](const auto &lane) { return lane->child; });
}

QString SphinxRecognizer::installedChildModel()
{
    QStringList places;
    if (QCoreApplication::instance())
        places << QCoreApplication::applicationDirPath() + QStringLiteral("/../" ZORBELLE_CHILD_MODEL_SUBDIR);
    places << QStringLiteral(ZORBELLE_CHILD_MODEL_SOURCE);
    for (const QString &place : places)
        if (holdsChildModel(place))
            return QDir::cleanPath(place);
    return {};
}

QString SphinxRecognizer::errorString() const { return d_->error; }

QStringList SphinxRecognizer::commands() const
{
    std::lock_guard lock(d_->mutex);
    QStringList names;
    if (d_->haveGrammar)
        for (const ParsedCommand &c : d_->decision.commands())
            names << c.name;
    return names;
}

QStringList SphinxRecognizer::pronunciationsOf(const QString &word) const
{
    std::lock_guard lock(d_->mutex);
    if (d_->lanes.empty())
        return {};
    d_->settle();
    const QStringList known = d_->pronunciations(word);
    for (const auto &lane : d_->lanes)
        if (d_->pronunciations(word, lane->grammar) != known)
            return {};
    return known;
}

void SphinxRecognizer::setCommands(const QVector<VoiceCommand> &commands)
{
    std::lock_guard lock(d_->mutex);
    if (!d_->lanes.empty())
        d_->setCommands(commands);
}

QString SphinxRecognizer::recognize(const PcmBuffer &utterance)
{
    std::lock_guard lock(d_->mutex);
    return d_->recognize(utterance);
}

std::unique_ptr<Utterance> SphinxRecognizer::begin(const QVector<VoiceCommand> &commands)
{
    if (d_->lanes.empty())
        return CommandRecognizer::begin(commands);
    return std::make_unique<SphinxUtterance>(*d_, d_->mutex, commands);
}

SphinxRecognizer::Trace SphinxRecognizer::lastTrace() const
{
    std::lock_guard lock(d_->mutex);
    return d_->trace;
}

QString SphinxRecognizer::lastHeard() const { return lastTrace().summary(); }

} // namespace platform
