#pragma once
// The program's devices: sound output, music, speech, listening and the
// mascot that uses them. They need the audio, speech and recognition
// libraries, so they live in a module of their own, loaded when the program
// first needs them; what starts before that (the first frame) does not wait
// for those libraries to load.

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

// Loads the module from beside the program (a build tree) or from the
// module folder of the prefix the program is installed under, and makes
// the devices. Null, with a line on
// stderr, when the module cannot be loaded: the program runs on without
// sound, speech or mascot.
std::unique_ptr<DeviceSet> loaddevices(Scheduler &scheduler, Desktop &desktop, SettingsStore *store);

} // namespace platform
