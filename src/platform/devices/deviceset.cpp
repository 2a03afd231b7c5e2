// The devices module's entry: the sound and music channels, the wave sound
// service, the music player, the recogniser with its microphone and the
// mascot with its tray icon.
#include "platform/agent/mascotagent.h"
#include "platform/audio/pcmoutput.h"
#include "platform/core/devicemodule.h"
#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/devices/systemmediaplayer.h"
#include "platform/recognition/deferredrecognizer.h"
#include "platform/recognition/qtmicrophone.h"
#include "platform/sound/wavesoundservice.h"

#include <QPainter>

namespace platform {

namespace {

// Members in the order of their making; they end in reverse.
class Devices final : public DeviceSet {
public:
    Devices(Scheduler &scheduler, Desktop &desktop, SettingsStore *store)
        // Each sound source has its own channel, so they sound together.
        : soundChannel_(createPcmOutput(scheduler)), musicChannel_(createPcmOutput(scheduler)),
          sound_(*soundChannel_, scheduler), music_(*musicChannel_),
          agent_(desktop.screen(), &recognizer_, &microphone_, store, nullptr)
    {
        services().sound = &sound_;
        services().mediaPlayer = &music_;
        services().agent = &agent_;
        // A mascot the child drops stays on the desktop, above the taskbar.
        agent_.setDropArea([&desktop] { return desktop.workArea(); });
        addTrayIcon(desktop);
    }

private:
    // The tray icon hides and shows the mascot; it takes the mascot's head
    // once the character is loaded.
    void addTrayIcon(Desktop &desktop)
    {
        QPixmap trayIcon(16, 16);
        trayIcon.fill(Qt::transparent);
        {
            QPainter p(&trayIcon);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(255, 204, 0));
            p.setPen(QColor(120, 80, 0));
            p.drawEllipse(1, 1, 14, 14);
        }
        MascotAgent &agent = agent_;
        const int tray = desktop.addTrayIcon(trayIcon, QStringLiteral("Pemmick"), [&agent] {
            if (agent.visible())
                agent.hideByUser();
            else
                agent.showByUser();
        });
        QObject::connect(&agent, &AgentService::characterLoaded, &desktop, [&desktop, &agent, tray] {
            if (!agent.dragIcon().isNull())
                desktop.setTrayIcon(tray, QPixmap::fromImage(agent.dragIcon().scaled(
                                              24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
                                    QStringLiteral("Pemmick"));
        });
    }

    std::unique_ptr<PcmOutput> soundChannel_, musicChannel_;
    WaveSoundService sound_;
    SystemMediaPlayer music_;
    DeferredRecognizer recognizer_;
    QtMicrophone microphone_;
    MascotAgent agent_;
};

} // namespace

} // namespace platform

extern "C" __attribute__((visibility("default"))) platform::DeviceSet *
zorbelle_make_devices(platform::Scheduler &scheduler, platform::Desktop &desktop, platform::SettingsStore *store)
{
    return new platform::Devices(scheduler, desktop, store);
}
