/*
 * Reads and writes AgentSettings in the settings store's Machine hive under platformKey("Agent"),
 * one named value per field. load and save both go through clamped(). A stored value that is out
 * of range, names an unknown voice or holds an unreadable key therefore comes back as a bound or a
 * default. speechParams turns the settings into speech parameters, using the character's voice
 * when no voice of its own is set.
 */
#include "platform/agent/agentsettings.h"

#include "platform/store/settingsstore.h"

#include <QKeySequence>

#include <algorithm>

namespace platform {

namespace {

QString key() { return platformKey(QLatin1String(agentkey::Area)); }

// A single key without modifiers, as the listening key must be.
int keyFromText(const QString &text)
{
    // Only the first key's key() is kept, so any modifiers are dropped. Empty or unparsable text
    // gives 0, which clamped() turns into Key_1.
    const QKeySequence seq = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (seq.isEmpty())
        return 0;
    return seq[0].key();
}

} // namespace

AgentSettings AgentSettings::clamped() const
{
    AgentSettings s = *this;
    s.speedPercent = std::clamp(speedPercent, kMinSpeed, kMaxSpeed);
    // A pitch of 0, meaning the voice's own, is left as is. Any other value is clamped, so 20
    // becomes 50 and 400 becomes 300.
    if (s.pitchHz != 0)
        s.pitchHz = std::clamp(pitchHz, kMinPitch, kMaxPitch);
    // An unknown voice is cleared, which falls back to the character's voice in speechParams.
    if (!s.voice.isEmpty() && !Synthesizer::hasVoice(s.voice))
        s.voice.clear();
    if (s.listeningKey <= 0 || s.listeningKey == Qt::Key_unknown)
        s.listeningKey = Qt::Key_1;
    return s;
}

AgentSettings AgentSettings::load(const SettingsStore *store)
{
    AgentSettings s;
    if (!store)
        return s;
    const QString k = key();
    if (auto v = store->readString(Hive::Machine, k, QLatin1String(agentkey::Voice)))
        s.voice = v->trimmed().toLower();
    if (auto v = store->readDword(Hive::Machine, k, QLatin1String(agentkey::Speed)))
        s.speedPercent = int(std::min<std::uint32_t>(*v, 100000));
    if (auto v = store->readDword(Hive::Machine, k, QLatin1String(agentkey::Pitch)))
        s.pitchHz = int(std::min<std::uint32_t>(*v, 100000));
    if (auto v = store->readString(Hive::Machine, k, QLatin1String(agentkey::ListeningKey)))
        s.listeningKey = keyFromText(*v);
    if (auto v = store->readDword(Hive::Machine, k, QLatin1String(agentkey::ListeningTips)))
        s.listeningTips = *v != 0;
    return s.clamped();
}

bool AgentSettings::save(SettingsStore *store) const
{
    if (!store)
        return false;
    const QString k = key();
    const AgentSettings s = clamped();
    bool ok = store->writeString(Hive::Machine, k, QLatin1String(agentkey::Voice), s.voice);
    // The call comes before && ok, so every value is written even after an earlier failure. The
    // result is false if any write failed.
    ok = store->writeDword(Hive::Machine, k, QLatin1String(agentkey::Speed), std::uint32_t(s.speedPercent)) && ok;
    ok = store->writeDword(Hive::Machine, k, QLatin1String(agentkey::Pitch), std::uint32_t(s.pitchHz)) && ok;
    ok = store->writeString(Hive::Machine, k, QLatin1String(agentkey::ListeningKey),
                            QKeySequence(s.listeningKey).toString(QKeySequence::PortableText)) && ok;
    ok = store->writeDword(Hive::Machine, k, QLatin1String(agentkey::ListeningTips), s.listeningTips ? 1 : 0) && ok;
    return ok;
}

SpeechParams AgentSettings::speechParams(const QString &characterVoice) const
{
    SpeechParams p;
    const AgentSettings s = clamped();
    // The settings' own voice comes first, then the character's voice if the synthesizer has it.
    // Otherwise p.voice keeps its default.
    if (!s.voice.isEmpty())
        p.voice = s.voice;
    else if (Synthesizer::hasVoice(characterVoice))
        p.voice = characterVoice.toLower();
    // The rate is a ratio: 150 percent gives 1.5.
    p.rate = s.speedPercent / 100.0;
    p.pitchHz = s.pitchHz;
    return p;
}

} // namespace platform
