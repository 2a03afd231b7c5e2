// The program's entry: builds the platform services, installs them and
// hands over to Main, which shows the splash.
#include "platform/agent/mascotagent.h"
#include "platform/audio/pcmoutput.h"
#include "platform/core/appcontrol.h"
#include "platform/core/random.h"
#include "platform/core/runend.h"
#include "platform/core/scheduler.h"
#include "platform/core/services.h"
#include "platform/desktop/desktop.h"
#include "platform/dialogs/desktopmessagebox.h"
#include "platform/dialogs/filedialog.h"
#include "platform/drives/systemdrives.h"
#include "platform/media/systemmediaplayer.h"
#include "platform/recognition/deferredrecognizer.h"
#include "platform/recognition/qtmicrophone.h"
#include "platform/sound/wavesoundservice.h"
#include "platform/store/sqlitesettingsstore.h"
#include "platform/windows/hostwindows.h"
#include "app/accesscommand.h"
#include "app/firstframe.h"
#include "app/startup.h"
#include "shell/versioninfo.h"
#include "shell/windowtable.h"

#include <QApplication>
#include <QPainter>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(versioninfo::shortTitle());
    QApplication::setApplicationDisplayName(versioninfo::shortTitle());
    // SIGTERM, SIGHUP, SIGINT and a lost display end the run in order.
    platform::installRunEnd();

    platform::RealScheduler scheduler;
    platform::SeededRandom random(platform::SeededRandom::clockSeed());
    platform::ProcessAppControl appControl;
    platform::DesktopMessageBox messageBox;
    platform::SqliteSettingsStore store(platform::SqliteSettingsStore::defaultPath());
    platform::SystemDrives drives(store);

    platform::Services s;
    s.scheduler = &scheduler;
    s.random = &random;
    s.app = &appControl;
    s.messageBox = &messageBox;
    s.store = &store;
    s.drives = &drives;
    platform::installServices(s);
    if (int code = 0; app::accesscommand(argc, argv, code))
        return code;

    platform::Desktop desktop(&store);
    platform::services().desktop = &desktop;
    platform::DesktopFileDialog fileDialog(desktop.screen());
    platform::services().fileDialog = &fileDialog;

    // What the splash does not need (the sound server's connection, the
    // channels, the music and the mascot) is made once its first frame is
    // painted; the main menu, which uses them, comes a second later.
    std::unique_ptr<platform::PcmOutput> soundChannel, musicChannel;
    std::unique_ptr<platform::WaveSoundService> sound;
    std::unique_ptr<platform::SystemMediaPlayer> music;
    platform::DeferredRecognizer recognizer;
    platform::QtMicrophone microphone;
    std::unique_ptr<platform::MascotAgent> agentHolder;
    auto startServices = [&] {
        // Each sound source has its own channel, so they sound together.
        soundChannel = platform::createPcmOutput(scheduler);
        musicChannel = platform::createPcmOutput(scheduler);
        sound = std::make_unique<platform::WaveSoundService>(*soundChannel, scheduler);
        music = std::make_unique<platform::SystemMediaPlayer>(*musicChannel);
        platform::services().sound = sound.get();
        platform::services().mediaPlayer = music.get();

        agentHolder = std::make_unique<platform::MascotAgent>(desktop.screen(), &recognizer, &microphone, &store,
                                                              nullptr);
        platform::MascotAgent &agent = *agentHolder;
        platform::services().agent = &agent;
        // The tray icon hides and shows the mascot; it takes the mascot's
        // head once the character is loaded.
        QPixmap trayIcon(16, 16);
        trayIcon.fill(Qt::transparent);
        {
            QPainter p(&trayIcon);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(255, 204, 0));
            p.setPen(QColor(120, 80, 0));
            p.drawEllipse(1, 1, 14, 14);
        }
        const int tray = desktop.addTrayIcon(trayIcon, QStringLiteral("Pemmick"), [&agent] {
            if (agent.visible())
                agent.hideByUser();
            else
                agent.showByUser();
        });
        QObject::connect(&agent, &platform::AgentService::characterLoaded, &desktop, [&desktop, &agent, tray] {
            if (!agent.dragIcon().isNull())
                desktop.setTrayIcon(tray, QPixmap::fromImage(agent.dragIcon().scaled(
                                              24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
                                    QStringLiteral("Pemmick"));
        });
    };

    desktop.showHost();
    // Other programs' windows, which the main menu's rings close.
    const auto hostWindows = platform::createHostWindows(desktop.host());
    platform::installHostWindows(hostWindows.get());
    Main();
    app::afterfirstframe(shell::existingwindow(shell::WindowId::Splash), startServices);
    return app.exec();
}
