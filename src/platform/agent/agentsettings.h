#pragma once
// The mascot's own settings (its property sheet): voice, speed, pitch, the
// listening key and listening tips. Kept in the settings store under the
// platform's key "Agent", never under the program's key.

#include "platform/speech/synthesizer.h"

#include <QString>
#include <qnamespace.h>

namespace platform {

class SettingsStore;

struct AgentSettings {
    QString voice;            // a Synthesizer voice; empty: the character's own
    int speedPercent = 100;   // 50 .. 200, 100 the voice's own pace
    int pitchHz = 0;          // 0: the voice's own pitch, else 50 .. 300
    int listeningKey = Qt::Key_1; // a Qt::Key, without modifiers
    bool listeningTips = true;

    static constexpr int kMinSpeed = 50, kMaxSpeed = 200;
    static constexpr int kMinPitch = 50, kMaxPitch = 300;

    // Values out of range are brought into range; a missing store or value
    // keeps the default.
    static AgentSettings load(const SettingsStore *store);
    bool save(SettingsStore *store) const;
    AgentSettings clamped() const;

    SpeechParams speechParams(const QString &characterVoice) const;

    bool operator==(const AgentSettings &) const = default;
};

// Value names under platformKey("Agent").
namespace agentkey {
inline const char *const Area = "Agent";
inline const char *const Voice = "Voice";
inline const char *const Speed = "Speed";
inline const char *const Pitch = "Pitch";
inline const char *const ListeningKey = "ListeningKey";
inline const char *const ListeningTips = "ListeningTips";
} // namespace agentkey

} // namespace platform
