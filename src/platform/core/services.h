#pragma once
// The platform services the program's windows reach. The composition root
// (the program's main, or a test fixture) creates them and installs them
// here once; window code asks `platform::services()` for them. Nothing here
// owns what it points to.

namespace platform {

class Scheduler;
class Random;
class MessageBoxService;
class AppControl;
class SettingsStore;   // platform/store/settingsstore.h
class Drives;          // platform/drives/drives.h
class SoundService;    // platform/sound/soundservice.h
class MediaPlayer;     // platform/media/mediaplayer.h
class AgentService;    // platform/mascotservice/agentservice.h
class Desktop;         // platform/desktop/desktop.h
class FormScreen;      // platform/forms/formscreen.h
class FileDialogService; // platform/dialogs/filedialog.h
class ProgressLog;     // platform/store/progresslog.h

struct Services {
    Scheduler *scheduler = nullptr;
    Random *random = nullptr;
    MessageBoxService *messageBox = nullptr;
    AppControl *app = nullptr;
    SettingsStore *store = nullptr;
    Drives *drives = nullptr;
    SoundService *sound = nullptr;
    MediaPlayer *mediaPlayer = nullptr;
    AgentService *agent = nullptr;
    Desktop *desktop = nullptr;
    // The desktop as the windows see it (the same object as `desktop`).
    FormScreen *screen = nullptr;
    FileDialogService *fileDialog = nullptr;
    // Where judged answers are kept for the progress report.
    ProgressLog *progress = nullptr;
};

Services &services();
// Replaces every pointer at once (tests install their fakes this way).
void installServices(const Services &s);

} // namespace platform
