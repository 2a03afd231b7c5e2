#pragma once
// The program's devices: sound output, music, speech, listening and the
// mascot that uses them. They need the audio, speech and recognition
// libraries, so they live in a module of their own, loaded when the program
// first needs them; what starts before that (the first frame) does not wait
// for those libraries to load.

#include <QString>

#include <memory>

namespace platform {

class Desktop;
class Scheduler;
class SettingsStore;

// Holds the devices; they stay installed in services() while it lives.
class DeviceSet {
public:
    virtual ~DeviceSet() = default;
};

// The module's entry, by this name: makes the devices and installs them in
// services() (sound, mediaPlayer, agent).
using MakeDevices = DeviceSet *(Scheduler &, Desktop &, SettingsStore *);
inline constexpr char kMakeDevicesEntry[] = "zorbelle_make_devices";

// Where the module is: beside the program (a build tree) or in the module
// folder of the prefix the program is installed under. Empty when it is in
// neither; a cheap check made before anything is shown.
QString devicemodulefile();

// Loads the module found by devicemodulefile() and makes the devices. Null,
// with a line on stderr, when it cannot be loaded.
std::unique_ptr<DeviceSet> loaddevices(Scheduler &scheduler, Desktop &desktop, SettingsStore *store);

} // namespace platform
