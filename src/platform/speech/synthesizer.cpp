#include "platform/speech/synthesizer.h"

#include "platform/core/missingpiece.h"

extern "C" {
#include <flite/cst_audio.h>
#include <flite/flite.h>
cst_voice *register_cmu_us_slt(const char *voxdir);
cst_voice *register_cmu_us_rms(const char *voxdir);
cst_voice *register_cmu_us_awb(const char *voxdir);
cst_voice *register_cmu_us_kal16(const char *voxdir);
}

#include <mutex>
#include <utility>

namespace platform {

namespace {

// Each voice is registered the first time it speaks: a run that uses one
// voice never builds the others' tables.
cst_voice *registered(cst_voice *(*reg)(const char *), std::once_flag &once, cst_voice *&voice)
{
    // flite_init and registration write flite's globals (the lexicon the
    // voices share is set up by the first): one registration at a time,
    // each before any synthesis with its voice.
    static std::mutex registering;
    std::call_once(once, [&] {
        std::lock_guard lock(registering);
        static const bool initialised = (flite_init(), true);
        (void)initialised;
        voice = reg(nullptr);
    });
    return voice;
}

cst_voice *voiceFor(const QString &name)
{
    // flite's voices are built once for the process and never change.
    static std::once_flag sltOnce, rmsOnce, awbOnce, kalOnce;
    static cst_voice *slt = nullptr, *rms = nullptr, *awb = nullptr, *kal16 = nullptr;
    const QString n = name.toLower();
    if (n == QLatin1String("rms"))
        return registered(register_cmu_us_rms, rmsOnce, rms);
    if (n == QLatin1String("awb"))
        return registered(register_cmu_us_awb, awbOnce, awb);
    if (n == QLatin1String("kal16") || n == QLatin1String("kal"))
        return registered(register_cmu_us_kal16, kalOnce, kal16);
    return registered(register_cmu_us_slt, sltOnce, slt);
}

QVector<PhoneTiming> phonesOf(const cst_utterance *u)
{
    QVector<PhoneTiming> phones;
    for (cst_item *s = relation_head(utt_relation(u, "Segment")); s; s = item_next(s)) {
        // Segments hang under syllables under words; a pause is in no word.
        const cst_item *inWord = item_as(s, "SylStructure");
        const bool endsWord = inWord && !item_next(inWord) && !item_next(item_parent(inWord));
        phones.push_back({QString::fromLatin1(item_feat_string(s, "name")), double(item_feat_float(s, "end")), endsWord});
    }
    return phones;
}

struct Streaming {
    const std::function<bool(const SpeechPiece &)> *piece;
    bool first = true;
};

// flite's streaming callback: `size` new samples of `w` from `start`.
int streamed(const cst_wave *w, int start, int size, int /*last*/, cst_audio_streaming_info *asi)
{
    auto *streaming = static_cast<Streaming *>(asi->userdata);
    SpeechPiece p;
    p.pcm.sampleRate = cst_wave_sample_rate(w);
    p.pcm.channels = cst_wave_num_channels(w);
    p.pcm.samples = QByteArray(reinterpret_cast<const char *>(cst_wave_samples(w) + start * p.pcm.channels),
                               qsizetype(size) * p.pcm.channels * 2);
    if (std::exchange(streaming->first, false))
        p.phones = phonesOf(asi->utt);
    return (*streaming->piece)(p) ? CST_AUDIO_STREAM_CONT : CST_AUDIO_STREAM_STOP;
}

// Samples of the first piece: about 30 ms, so that it is ready soon; later
// pieces come as the synthesiser makes them.
constexpr int kPieceSamples = 480;

} // namespace

QStringList Synthesizer::voices()
{
    return {QStringLiteral("slt"), QStringLiteral("rms"), QStringLiteral("awb"), QStringLiteral("kal16")};
}

bool Synthesizer::hasVoice(const QString &name) { return voices().contains(name.toLower()); }

void Synthesizer::prepare(const QString &voice)
{
    if (cst_voice *v = voiceFor(voice))
        delete_wave(flite_text_to_wave("a", v));
}

SpeechResult Synthesizer::speak(const QString &text, const SpeechParams &params)
{
    return speak(text, params, {});
}

SpeechResult Synthesizer::speak(const QString &text, const SpeechParams &params,
                                const std::function<bool(const SpeechPiece &)> &piece)
{
    SpeechResult result;
    cst_voice *voice = voiceFor(params.voice);
    if (!voice) {
        reportMissing(MissingPiece::SpeechVoice, params.voice);
        return result;
    }
    const QByteArray latin = text.toLatin1();
    cst_utterance *u = new_utterance();
    utt_set_input_text(u, latin.constData());
    // Utterance features override the voice's own, for this call only.
    const double rate = params.rate > 0.1 ? params.rate : 0.1;
    feat_set_float(u->features, "duration_stretch", float(1.0 / rate));
    if (params.pitchHz > 0)
        feat_set_float(u->features, "int_f0_target_mean", float(params.pitchHz));
    Streaming streaming{&piece};
    if (piece) {
        // The utterance's features own the streaming information.
        cst_audio_streaming_info *asi = new_audio_streaming_info();
        asi->min_buffsize = kPieceSamples;
        asi->asc = &streamed;
        asi->userdata = &streaming;
        feat_set(u->features, "streaming_info", audio_streaming_info_val(asi));
    }
    u = flite_do_synth(u, voice, utt_synth);
    if (!u)
        return result;
    if (cst_wave *w = utt_wave(u)) {
        const int n = cst_wave_num_samples(w) * cst_wave_num_channels(w);
        result.pcm.sampleRate = cst_wave_sample_rate(w);
        result.pcm.channels = cst_wave_num_channels(w);
        result.pcm.samples = QByteArray(reinterpret_cast<const char *>(cst_wave_samples(w)),
                                        qsizetype(n) * 2);
        result.ok = true;
    }
    result.phones = phonesOf(u);
    delete_utterance(u);
    return result;
}

} // namespace platform
