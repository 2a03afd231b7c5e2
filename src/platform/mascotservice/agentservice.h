#pragma once
// The mascot service: one animated, speaking, listening character that every
// window drives. The operations and events carry the names the windows use
// (Play, Speak, Stop, Show, Hide, MoveTo, Left, Top, Commands.Add, ...).
//
// Requests (Play, Speak, MoveTo, Show, Hide) are queued and run one after
// the other; each call returns at once. Events arrive through the one event
// loop, never inside the call that caused them.
//
// The real service is MascotAgent (mascotagent.h); tests use
// testing_support::FakeAgent.

#include "platform/forms/events.h"

#include <QImage>
#include <QObject>
#include <QString>

namespace platform {

// What the audio output status query answers.
enum AgentAudioStatus : int {
    kAudioFree = 0,      // the mascot's audio channel is free
    kAudioDisabled = 1,  // there is no audio output to speak on
    kAudioSpeaking = 2,  // the mascot speaks, or a Speak request is waiting
    kAudioListening = 3, // the service is taking in the child's speech
};

// Why the character was hidden (the Hide event).
enum class HideCause : int {
    User = 1,    // the child hid it (tray icon, pop-up menu)
    Program = 3, // a Hide request of the program
};

// Why a listening period ended (the ListenComplete event).
enum class ListenCause : int {
    KeyReleased = 1,  // the listening key was let go; what was heard went to recognition
    NoMicrophone = 2, // the key was let go, but there was no microphone or recognizer
};

// Mouse buttons and shift bits in the events are the program's own
// (vbLeftButton, vbRightButton, vbShiftMask, ...: platform/forms/events.h).

// The language the service speaks (US English), the only one it has.
inline constexpr int kLanguageUsEnglish = 1033;

class AgentService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AgentService() override = default;

    // Characters.Load: reads the character file at `path` (a program path such
    // as "D:\oxel files\pemmick\pemmick.acs", resolved through the drive map,
    // or a host path). False, with a message on stderr, when it cannot be
    // used; the service then stays usable and shows nothing.
    virtual bool charactersLoad(const QString &characterId, const QString &path) = 0;
    virtual QString characterId() const = 0;
    virtual bool isLoaded() const = 0;

    virtual void setLanguageId(int id) = 0;
    virtual int languageId() const = 0;
    virtual void setAutoPopupMenu(bool on) = 0;
    virtual bool autoPopupMenu() const = 0;

    // Queued requests; each returns at once.
    virtual void play(const QString &animation) = 0;
    virtual void speak(const QString &text) = 0;
    // Animated walk to (x, y) in screen pixels; `speedMs` is how long the walk
    // takes (negative: a pace that suits the distance; 0: a jump).
    virtual void moveTo(int x, int y, int speedMs = -1) = 0;
    virtual void show(bool fast = false) = 0;
    virtual void hide(bool fast = false) = 0;
    // Ends the running request and every queued one at once. Listening goes on.
    virtual void stop() = 0;

    // Immediate placement and the state of this moment.
    virtual int left() const = 0;
    virtual void setLeft(int x) = 0;
    virtual int top() const = 0;
    virtual void setTop(int y) = 0;
    virtual bool visible() const = 0;

    // Commands.Add / Commands.RemoveAll. Adding a name that exists replaces
    // that command (no duplicate).
    virtual void commandsAdd(const QString &name, const QString &caption, const QString &voiceGrammar,
                             bool enabled = true, bool visible = true) = 0;
    virtual void commandsRemoveAll() = 0;
    virtual int commandCount() const = 0;

    // AudioOutput.Status: see AgentAudioStatus.
    virtual int audioOutputStatus() const = 0;

    // PropertySheet.Visible: the service's own settings window.
    virtual void setPropertySheetVisible(bool on) = 0;
    virtual bool propertySheetVisible() const = 0;

    // The child hides or shows the mascot (tray icon, pop-up menu "Hide"):
    // running requests end; the Hide event has the user cause.
    virtual void hideByUser() = 0;
    virtual void showByUser() = 0;

    // The character's head, used by the windows as the drag pointer.
    virtual QImage dragIcon() const = 0;

Q_SIGNALS:
    // x and y are the pointer in screen pixels; button 1 left, 2 right.
    void click(const QString &characterId, int button, int shift, int x, int y);
    void dblClick(const QString &characterId, int button, int shift, int x, int y);
    void dragStart(const QString &characterId, int button, int shift, int x, int y);
    void dragComplete(const QString &characterId, int button, int shift, int x, int y);
    // The Hide event: the character became hidden.
    void hidden(const QString &characterId, int cause);
    // The Command event: a recognised voice command or a pop-up menu choice;
    // an empty name when what was heard matched no command.
    void command(const QString &name);
    void listenComplete(const QString &characterId, int cause);
    // A character was loaded (its pictures, e.g. the head, are now known).
    void characterLoaded(const QString &characterId);
};

} // namespace platform
