#include "platform/speech/synthesizer.h"

#include "platform/core/missingpiece.h"

extern "C" {
#include <flite/flite.h>
cst_voice *register_cmu_us_slt(const char *voxdir);
cst_voice *register_cmu_us_rms(const char *voxdir);
cst_voice *register_cmu_us_awb(const char *voxdir);
cst_voice *register_cmu_us_kal16(const char *voxdir);
}

#include <mutex>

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

} // namespace

QStringList Synthesizer::voices()
{
    return {QStringLiteral("slt"), QStringLiteral("rms"), QStringLiteral("awb"), QStringLiteral("kal16")};
}

bool Synthesizer::hasVoice(const QString &name) { return voices().contains(name.toLower()); }

SpeechResult Synthesizer::speak(const QString &text, const SpeechParams &params)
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
    for (cst_item *s = relation_head(utt_relation(u, "Segment")); s; s = item_next(s))
        result.phones.push_back({QString::fromLatin1(item_feat_string(s, "name")),
                                 double(item_feat_float(s, "end"))});
    delete_utterance(u);
    return result;
}

} // namespace platform
