#include "platform/recognition/sphinxrecognizer.h"

#include "platform/recognition/commandgrammar.h"
#include "platform/recognition/pcmconvert.h"
#include "platform/recognition/pronunciation.h"
#include "platform/recognition/soundalikes.h"

extern "C" {
#include <cmn.h>
#include <fe.h>
#include <feat.h>
#include <jsgf.h>
#include <pocketsphinx.h>
}

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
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

struct ParsedCommand {
    QString name;
    CommandGrammar grammar;
};

QStringList hypothesisWords(ps_decoder_t *ps)
{
    QStringList words;
    const char *hyp = ps_get_hyp(ps, nullptr);
    if (!hyp)
        return words;
    static const QRegularExpression alt(QStringLiteral("\\(\\d+\\)$"));
    for (QString w : QString::fromUtf8(hyp).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        w.remove(alt);
        if (w.endsWith(QLatin1Char('+'))) // a command word the model favours
            w.chop(1);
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

} // namespace

struct SphinxRecognizer::Impl {
    Options options;
    QString error;
    ps_decoder_t *ps = nullptr;    // the command grammar
    ps_decoder_t *model = nullptr; // the language model, when confirming
    ngram_model_t *lm = nullptr;
    // Feature extraction for the language model's second hearing of an
    // utterance, one for each of options.retryFrontEnds; the acoustic model
    // stays the model decoder's.
    std::vector<fe_t *> retryFrontEnds;
    QHash<QString, bool> aliases; // command words the language model favours
    bool haveGrammar = false;
    QVector<ParsedCommand> commands;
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
    // The language model pass's work, one step after another on threads of
    // their own; the last step of an utterance gives the words heard. It may
    // still run when the grammar heard no command and the answer went out
    // without it.
    std::future<QStringList> modelPass;
    // The utterance taken in piece by piece, if any: its number, and whether
    // the decoders have it open.
    quint64 current = 0;
    bool liveOpen = false;

    ~Impl()
    {
        settle();
        release();
    }

    void settle()
    {
        if (modelPass.valid())
            modelPass.wait();
    }

    // Queues `step` on the language model's decoder after the steps before.
    template <typename Step>
    void thenOnModel(Step step)
    {
        modelPass = std::async(std::launch::async, [prev = std::move(modelPass), step]() mutable {
            if (prev.valid())
                prev.wait();
            return step();
        });
    }

    void release()
    {
        if (ps)
            ps_free(ps);
        if (model)
            ps_free(model);
        if (lm)
            ngram_model_free(lm);
        for (fe_t *fe : retryFrontEnds)
            fe_free(fe);
        retryFrontEnds.clear();
        ps = model = nullptr;
        lm = nullptr;
    }

    // Each pass has its own decoder, so that each keeps its own weights.
    // `settings` are further flag/value pairs.
    // PocketSphinx's settings from command-line style arguments.
    static cmd_ln_t *parseSettings(QList<QByteArray> args)
    {
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>("zorbelle"));
        for (QByteArray &a : args)
            argv.push_back(a.data());
        return cmd_ln_parse_r(nullptr, ps_args(), int(argv.size()), argv.data(), TRUE);
    }

    static ps_decoder_t *newDecoder(const QByteArray &hmm, const QByteArray &dict,
                                    const QList<QByteArray> &settings)
    {
        QList<QByteArray> args = {"-hmm", hmm, "-dict", dict,
                                  // The language model gains words at run time.
                                  "-mmap", "no", "-logfn", "/dev/null"};
        args += settings;
        cmd_ln_t *config = parseSettings(args);
        if (!config)
            return nullptr;
        ps_decoder_t *d = ps_init(config);
        cmd_ln_free_r(config);
        return d;
    }

    static QByteArray number(double v) { return QByteArray::number(v, 'g', 6); }

    // The model decoder's feature extraction (its feat.params) at another
    // frame rate and with a warped frequency axis.
    static fe_t *newFrontEnd(const QByteArray &hmm, const Options::FrontEnd &f)
    {
        cmd_ln_t *config = parseSettings({"-frate", QByteArray::number(qRound(f.frameRate)), "-warp_type",
                                          "inverse_linear", "-warp_params", number(f.warp)});
        if (!config)
            return nullptr;
        // The rate and warp are not among the model's settings, so these
        // leave them as given.
        const QByteArray params = hmm + "/feat.params";
        fe_t *fe = nullptr;
        if (cmd_ln_parse_file_r(config, ps_args(), params.constData(), FALSE))
            fe = fe_init_auto_r(config);
        cmd_ln_free_r(config);
        return fe;
    }

    bool init()
    {
        const QString hmm = options.modelDir + QStringLiteral("/en-us");
        const QString dict = options.modelDir + QStringLiteral("/cmudict-en-us.dict");
        const QString lm = options.modelDir + QStringLiteral("/en-us.lm.bin");
        if (!QFileInfo(hmm + QStringLiteral("/mdef")).exists() || !QFileInfo::exists(dict)) {
            error = QStringLiteral("speech model not found in %1").arg(options.modelDir);
            return false;
        }
        const QByteArray h = hmm.toLocal8Bit(), d = dict.toLocal8Bit();
        ps = newDecoder(h, d, {"-wip", number(options.grammarWordPenalty)});
        if (!ps) {
            error = QStringLiteral("speech recogniser failed to start");
            return false;
        }
        for (const char *phone : kPhones) {
            const QByteArray w = (kOtherPrefix + QString::fromLatin1(phone).toLower()).toUtf8();
            ps_add_word(ps, w.constData(), phone, FALSE);
        }
        if (options.confirmWithLanguageModel) {
            if (!QFileInfo::exists(lm)) {
                error = QStringLiteral("language model not found: %1").arg(lm);
                return false;
            }
            QList<QByteArray> settings = {"-lw", number(options.modelWeight)};
            if (options.fastModelPass) // one pass through the tree, no rescoring
                settings += {"-fwdflat", "no", "-bestpath", "no"};
            model = newDecoder(h, d, settings);
            if (model)
                this->lm = ngram_model_read(ps_get_config(model), lm.toLocal8Bit().constData(),
                                            NGRAM_AUTO, ps_get_logmath(model));
            for (const Options::FrontEnd &f : options.retryFrontEnds)
                if (fe_t *fe = newFrontEnd(h, f))
                    retryFrontEnds.push_back(fe);
            // The search itself is built with the first commands, which the
            // model must learn first.
            if (!this->lm) {
                error = QStringLiteral("language model failed to load");
                return false;
            }
        }
        return true;
    }

    // Whether `word` can be heard; a word missing from the dictionary gets
    // flite's pronunciation, queued in `missing` for adding.
    bool checkWord(const QString &word, QVector<QPair<QByteArray, QByteArray>> &missing)
    {
        auto it = known.find(word);
        if (it != known.end())
            return *it;
        const QByteArray w = word.toUtf8();
        bool ok = false;
        if (char *inDictionary = ps_lookup_word(ps, w.constData())) {
            ckd_free(inDictionary);
            ok = true;
        } else {
            const QByteArray phones = pronounce(word).toLatin1();
            ok = !phones.isEmpty();
            if (ok)
                missing.push_back({w, phones});
        }
        known.insert(word, ok);
        return ok;
    }

    void addWords(const QVector<QPair<QByteArray, QByteArray>> &missing)
    {
        // Rebuilding the search once, after the last word.
        for (int i = 0; i < missing.size(); ++i) {
            const bool last = i == missing.size() - 1;
            const char *w = missing[i].first.constData(), *phones = missing[i].second.constData();
            if (ps_add_word(ps, w, phones, last ? TRUE : FALSE) < 0)
                known.insert(QString::fromUtf8(missing[i].first), false);
        }
    }

    static QString aliasOf(const QString &word) { return word + QLatin1Char('+'); }

    // The language model learns each command word anew, under a name of its
    // own, as a common word: on its own it would prefer a frequent
    // near-homophone ("simple" for "symbol") and could never say a word
    // missing from its vocabulary.
    void favourCommandWords()
    {
        QStringList fresh;
        for (const ParsedCommand &c : commands)
            for (const QString &w : c.grammar.words())
                if (!aliases.contains(w) && !fresh.contains(w))
                    fresh << w;
        if (fresh.isEmpty())
            return;
        // With no language model search present, adding words touches the
        // dictionary only; the search is rebuilt afterwards on the new model.
        ps_unset_search(model, kModelSearch);
        for (const QString &w : fresh) {
            const QByteArray word = w.toUtf8();
            char *phones = ps_lookup_word(ps, word.constData());
            if (!phones)
                continue;
            const QByteArray alias = aliasOf(w).toUtf8();
            if (ps_add_word(model, alias.constData(), phones, FALSE) >= 0
                && ngram_model_add_word(lm, alias.constData(), float(options.commandBoost)) >= 0)
                aliases.insert(w, true);
            ckd_free(phones);
        }
        if (ps_set_lm(model, kModelSearch, lm) != 0)
            error = QStringLiteral("language model search failed");
    }

    // Every pronunciation the grammar decoder knows for `word`.
    QStringList pronunciations(const QString &word) const
    {
        QStringList all;
        for (int n = 1;; ++n) {
            const QByteArray w = (n == 1 ? word : QStringLiteral("%1(%2)").arg(word).arg(n)).toUtf8();
            char *phones = ps_lookup_word(ps, w.constData());
            if (!phones)
                return all;
            all << QString::fromLatin1(phones);
            ckd_free(phones);
        }
    }

    void findSoundAlikes()
    {
        QHash<QString, QStringList> fresh;
        for (const ParsedCommand &c : commands)
            for (const QString &w : c.grammar.words())
                if (!alikes.contains(w))
                    fresh.insert(w, pronunciations(w));
        if (fresh.isEmpty())
            return;
        const QHash<QString, QStringList> found =
            soundAlikes(options.modelDir + QStringLiteral("/cmudict-en-us.dict"), fresh);
        for (auto it = fresh.begin(); it != fresh.end(); ++it)
            alikes.insert(it.key(), found.value(it.key()));
    }

    // Whether the model's best sentence has, instead of a word of command
    // `name`, a word sounding like it but for one phone ("simple" for
    // "symbol"): the model knows how likely each is, the grammar does not.
    bool modelHeardAnAlike(const QString &name, const QStringList &heard) const
    {
        for (const ParsedCommand &c : commands)
            if (c.name == name)
                for (const QString &w : c.grammar.words())
                    if (!heard.contains(w))
                        for (const QString &alike : alikes.value(w))
                            if (heard.contains(alike))
                                return true;
        return false;
    }

    QString otherSpeechRule() const
    {
        QStringList alts;
        for (const char *phone : kPhones)
            alts << kOtherPrefix + QString::fromLatin1(phone).toLower();
        return QStringLiteral("<other> = (") + alts.join(QStringLiteral(" | ")) + QStringLiteral(")+;\n");
    }

    QString jsgf() const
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
    bool buildGrammar()
    {
        jsgf_t *parsed = jsgf_parse_string(jsgf().toUtf8().constData(), nullptr);
        if (!parsed)
            return false;
        bool ok = false;
        if (jsgf_rule_t *rule = jsgf_get_public_rule(parsed)) {
            const float lw = cmd_ln_float32_r(ps_get_config(ps), "-lw");
            if (fsg_model_t *fsg = jsgf_build_fsg(parsed, rule, ps_get_logmath(ps), lw)) {
                ok = ps_set_fsg(ps, kGrammarSearch, fsg) == 0;
                fsg_model_free(fsg);
            }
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
        commands.clear();
        QVector<QPair<QByteArray, QByteArray>> missing;
        QVector<ParsedCommand> parsed;
        for (const VoiceCommand &c : list) {
            ParsedCommand pc{c.name, CommandGrammar::parse(c.grammar)};
            if (!pc.grammar.isEmpty())
                parsed.push_back(pc);
            for (const QString &w : pc.grammar.words())
                checkWord(w, missing);
        }
        addWords(missing);
        for (const ParsedCommand &pc : parsed) {
            bool usable = true;
            for (const QString &w : pc.grammar.words())
                usable = usable && known.value(w, false);
            if (usable)
                commands.push_back(pc);
        }
        if (model)
            favourCommandWords();
        haveGrammar = false;
        if (commands.isEmpty())
            return;
        if (model)
            findSoundAlikes();
        haveGrammar = buildGrammar();
        if (!haveGrammar) {
            // A word the grammar parser refuses must not silence the other
            // commands: keep those that build on their own.
            const QVector<ParsedCommand> all = commands;
            QVector<ParsedCommand> good;
            for (const ParsedCommand &c : all) {
                commands = {c};
                if (buildGrammar())
                    good.push_back(c);
            }
            commands = good;
            haveGrammar = !commands.isEmpty() && buildGrammar();
        }
    }

    static QStringList decode(ps_decoder_t *d, const char *search, const std::vector<int16> &samples)
    {
        if (ps_set_search(d, search) < 0 || ps_start_utt(d) < 0)
            return {};
        // The whole utterance at once: the model's batch normalisation then
        // sees all of it, which short words need.
        ps_process_raw(d, samples.data(), samples.size(), FALSE, TRUE);
        ps_end_utt(d);
        return hypothesisWords(d);
    }

    QString grammarCommand(const QStringList &heard) const
    {
        QStringList words;
        for (const QString &w : heard)
            if (!w.startsWith(kOtherPrefix))
                words << w;
        for (const ParsedCommand &c : commands)
            if (c.grammar.words() == words)
                return c.name;
        return {};
    }

    // The command the model's sentence fits: the grammar's own when the
    // sentence fits it, though it may fit others too ("bingo three you").
    QString modelCommand(const QStringList &heard) const
    {
        for (const ParsedCommand &c : commands)
            if (c.name == trace.grammarCommand && c.grammar.matches(heard))
                return c.name;
        for (const ParsedCommand &c : commands)
            if (c.grammar.matches(heard))
                return c.name;
        return {};
    }

    // The least, over the words of command `name`, of the language model
    // pass's posterior probability of that word anywhere in the utterance.
    double belief(const QString &name)
    {
        const ParsedCommand *command = nullptr;
        for (const ParsedCommand &c : commands)
            if (c.name == name) {
                command = &c;
                break;
            }
        if (!command)
            return 0;
        ps_get_prob(model); // computes the posteriors
        ps_lattice_t *dag = ps_get_lattice(model);
        if (!dag)
            return 0;
        logmath_t *lmath = ps_lattice_get_logmath(dag);
        QHash<QString, double> best;
        for (ps_latnode_iter_t *it = ps_latnode_iter(dag); it; it = ps_latnode_iter_next(it)) {
            ps_latnode_t *node = ps_latnode_iter_node(it);
            QString word = QString::fromUtf8(ps_latnode_baseword(dag, node));
            if (!word.endsWith(QLatin1Char('+')))
                continue;
            word.chop(1);
            const double p = logmath_exp(lmath, ps_latnode_prob(dag, node, nullptr));
            best[word] = std::max(best.value(word, 0.0), p);
        }
        double least = 1;
        for (const QString &w : command->grammar.words())
            least = std::min(least, best.value(w, 0.0));
        return least;
    }

    // The model's words for `samples` through front end `fe`, decoded as a
    // whole. The model's running estimate of the microphone's sound (its
    // cepstral mean) is kept as it was: features made for another voice
    // would lead the next utterance astray.
    QStringList decodeThrough(fe_t *fe, const std::vector<int16> &samples)
    {
        int shift = 0, size = 0;
        fe_get_input_size(fe, &shift, &size);
        // One frame a shift, one more from the tail, one spare.
        const int32 room = int32(samples.size() / size_t(std::max(shift, 1))) + 3;
        auto **cep = static_cast<mfcc_t **>(ckd_calloc_2d(room, fe_get_output_size(fe), sizeof(mfcc_t)));
        const int16 *in = samples.data();
        size_t left = samples.size();
        int32 frames = room - 1;
        fe_start_utt(fe);
        fe_process_frames(fe, &in, &left, cep, &frames, nullptr);
        int32 tail = 0;
        fe_end_utt(fe, cep[frames], &tail);
        frames += tail;

        cmn_t *cmn = ps_get_feat(model)->cmn_struct;
        const int n = cmn ? cmn->veclen : 0;
        std::vector<mfcc_t> mean(n), sum(n);
        int32 counted = 0;
        if (cmn) {
            std::copy(cmn->cmn_mean, cmn->cmn_mean + n, mean.begin());
            std::copy(cmn->sum, cmn->sum + n, sum.begin());
            counted = cmn->nframe;
        }
        QStringList words;
        if (ps_set_search(model, kModelSearch) >= 0 && ps_start_utt(model) >= 0) {
            ps_process_cep(model, cep, frames, FALSE, TRUE);
            ps_end_utt(model);
            words = hypothesisWords(model);
        }
        if (cmn) {
            std::copy(mean.begin(), mean.end(), cmn->cmn_mean);
            std::copy(sum.begin(), sum.end(), cmn->sum);
            cmn->nframe = counted;
        }
        ckd_free_2d(cep);
        return words;
    }

    // Whether the language model's sentence `heard`, or failing that its
    // posterior `modelBelief` of the command's words, confirms the grammar's
    // command; no when it heard a near-homophone in the command's place.
    enum class Verdict { Confirmed, Alike, Unsure };
    Verdict confirms(const QStringList &heard, double modelBelief) const
    {
        if (modelCommand(heard) == trace.grammarCommand)
            return Verdict::Confirmed;
        if (modelHeardAnAlike(trace.grammarCommand, heard))
            return Verdict::Alike;
        return modelBelief >= options.modelBeliefNeeded ? Verdict::Confirmed : Verdict::Unsure;
    }

    // The commands of the utterance: the grammar pass says, the language
    // model pass confirms. `mono` is the utterance, for hearing it again.
    QString decide(const PcmBuffer &mono)
    {
        trace.grammarCommand = grammarCommand(trace.grammarWords);
        if (!model || (trace.grammarCommand.isEmpty() && !options.alwaysDecodeTwice))
            return trace.grammarCommand;
        trace.modelWords = modelPass.get();
        trace.modelCommand = modelCommand(trace.modelWords);
        trace.modelBelief = belief(trace.grammarCommand);
        if (trace.grammarCommand.isEmpty())
            return {};
        // The model's best sentence may say otherwise and still keep the
        // command's words among its likely alternatives.
        Verdict verdict = confirms(trace.modelWords, trace.modelBelief);
        if (verdict == Verdict::Unsure && !retryFrontEnds.empty()) {
            // Neither a near-homophone nor the command: perhaps a voice
            // unlike the model's (a child's, slow and high), heard again as
            // if from an adult.
            const auto samples = samplesOf(mono);
            for (size_t i = 0; i < retryFrontEnds.size() && verdict == Verdict::Unsure; ++i) {
                trace.retryWords << decodeThrough(retryFrontEnds[i], *samples);
                trace.modelBelief = belief(trace.grammarCommand);
                // Heard through a front end not its own, the model must
                // both say the command and be fairly sure of it.
                if (modelCommand(trace.retryWords.last()) == trace.grammarCommand
                    && trace.modelBelief >= options.retryBeliefNeeded)
                    verdict = Verdict::Confirmed;
            }
        }
        return verdict == Verdict::Confirmed ? trace.grammarCommand : QString();
    }

    bool isSilent(const PcmBuffer &pcm)
    {
        trace.silent = loudestFrame(pcm) < options.silenceLevel;
        return trace.silent;
    }

    static std::shared_ptr<std::vector<int16>> samplesOf(const PcmBuffer &pcm)
    {
        auto samples = std::make_shared<std::vector<int16>>(size_t(pcm.samples.size() / 2));
        std::memcpy(samples->data(), pcm.samples.constData(), samples->size() * 2);
        return samples;
    }

    QString recognize(const PcmBuffer &utterance)
    {
        endLive();
        ++current;
        trace = {};
        if (!ps || !haveGrammar)
            return {};
        const PcmBuffer pcm = toMono(utterance);
        if (isSilent(pcm))
            return {};
        const auto samples = samplesOf(pcm);
        heardOnce = true;
        // The two passes run side by side, each decoder on a thread of its
        // own: the answer comes after the slower one, not after both.
        settle();
        if (model)
            thenOnModel([d = model, samples] { return decode(d, kModelSearch, *samples); });
        trace.grammarWords = decode(ps, kGrammarSearch, *samples);
        return decide(pcm);
    }

    // ---- an utterance decoded while it comes in

    quint64 beginLive(const QVector<VoiceCommand> &list)
    {
        setCommands(list);
        endLive();
        trace = {};
        // Decoding as the sound comes, the decoders normalise it with what
        // earlier utterances told of the microphone; the first is decoded as
        // a whole at the end, which normalises it with itself.
        if (heardOnce && ps && haveGrammar && ps_set_search(ps, kGrammarSearch) >= 0 && ps_start_utt(ps) >= 0) {
            liveOpen = true;
            if (model)
                thenOnModel([d = model] {
                    if (ps_set_search(d, kModelSearch) >= 0)
                        ps_start_utt(d);
                    return QStringList();
                });
        }
        return ++current;
    }

    void feedLive(const PcmBuffer &mono)
    {
        if (!liveOpen)
            return;
        const auto samples = samplesOf(mono);
        if (model)
            thenOnModel([d = model, samples] {
                ps_process_raw(d, samples->data(), samples->size(), FALSE, FALSE);
                return QStringList();
            });
        ps_process_raw(ps, samples->data(), samples->size(), FALSE, FALSE);
    }

    // Closes the decoders' open utterance, with or without an answer.
    void closeLive()
    {
        liveOpen = false;
        ps_end_utt(ps);
        if (model)
            thenOnModel([d = model] {
                ps_end_utt(d);
                return hypothesisWords(d);
            });
    }

    // Drops the utterance the decoders have open, if any.
    void endLive()
    {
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
        trace.grammarWords = hypothesisWords(ps);
        return decide(heard);
    }
};

namespace {

// Pieces go to both decoders as they come; the utterance keeps them too, for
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

SphinxRecognizer::SphinxRecognizer() : SphinxRecognizer(Options{}) {}

SphinxRecognizer::SphinxRecognizer(const Options &options) : d_(std::make_unique<Impl>())
{
    d_->options = options;
    if (!d_->init())
        d_->release();
}

SphinxRecognizer::~SphinxRecognizer() = default;

bool SphinxRecognizer::isReady() const { return d_->ps != nullptr; }

QString SphinxRecognizer::errorString() const { return d_->error; }

void SphinxRecognizer::setCommands(const QVector<VoiceCommand> &commands)
{
    std::lock_guard lock(d_->mutex);
    if (d_->ps)
        d_->setCommands(commands);
}

QString SphinxRecognizer::recognize(const PcmBuffer &utterance)
{
    std::lock_guard lock(d_->mutex);
    return d_->recognize(utterance);
}

std::unique_ptr<Utterance> SphinxRecognizer::begin(const QVector<VoiceCommand> &commands)
{
    if (!d_->ps)
        return CommandRecognizer::begin(commands);
    return std::make_unique<SphinxUtterance>(*d_, d_->mutex, commands);
}

SphinxRecognizer::Trace SphinxRecognizer::lastTrace() const
{
    std::lock_guard lock(d_->mutex);
    return d_->trace;
}

} // namespace platform
