#pragma once
// Modsecurity: the program's two registry routines, the readers'
// conversions, the names of every key and value the program keeps, and the
// first-run values written on a machine's first start.

#include "platform/core/vb.h"

#include <QString>

#include <cstdint>
#include <optional>

// The desktop's predefined root handles.
inline constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;

// Keys (under HKEY_LOCAL_MACHINE unless stated) and their value names.
inline constexpr char kOxelKey[] = "SOFTWARE\\Kestrune\\Oxel";
inline constexpr char kScreenKey[] = "SOFTWARE\\Kestrune\\Oxel\\screen";
inline constexpr char kFullValue[] = "full";
inline constexpr char kPemmickKey[] = "SOFTWARE\\Kestrune\\Oxel\\pemmick";
inline constexpr char kVoiceValue[] = "voice";
inline constexpr char kStartupKey[] = "SOFTWARE\\Kestrune\\Oxel\\startup";
inline constexpr char kMessageValue[] = "message";
inline constexpr char kMusicKey[] = "SOFTWARE\\Kestrune\\Oxel\\music";
inline constexpr char kMusicOnValue[] = "musicon";
inline constexpr char kMusicFileNameValue[] = "musicfilename";
inline constexpr char kSoundInputsKey[] = "SOFTWARE\\Kestrune\\Oxel\\sound inputs";
inline constexpr char kPictureInputValue[] = "picture";
inline constexpr char kLabelInputValue[] = "label";
inline constexpr char kSpeakInputValue[] = "speak";
inline constexpr char kNextInputValue[] = "next";
inline constexpr char kFontKey[] = "SOFTWARE\\Kestrune\\Oxel\\font";
inline constexpr char kFontValue[] = "font";
inline constexpr char kFontMeanValue[] = "fontmean";
inline constexpr char kBoldValue[] = "bold";
inline constexpr char kDestroyKey[] = "SOFTWARE\\Kestrune\\Oxel\\destroy";
inline constexpr char kSetupDestroyValue[] = "setupdestroy";
// Under HKEY_CURRENT_USER; read, never written.
inline constexpr char kAppearanceKey[] = "Control Panel\\Appearance";
inline constexpr char kCurrentValue[] = "Current";

// The default background music, relative to the media root.
inline constexpr char kDefaultMusicFile[] = "oxel files\\music\\Yakety Sax.mid";

// The stored text, or nothing when the root is not one of the two above,
// the key or value is absent, or the value is not of the string type. Cuts
// at the first NUL. Never creates a key.
std::optional<QString> readregistry(std::uint32_t root, const QString &subkey, const QString &name);
// Creates the key with its parents and sets the value to the text's ANSI
// bytes (no terminating NUL), string type; text the code page cannot hold
// is kept as UTF-8 rather than lost. A refused write goes unreported.
void writeregistry(std::uint32_t root, const QString &subkey, const QString &name, const QString &text);

// The readers' conversions, applied to what readregistry gives.
// "True"/"False" -> True/False; absent or any other text -> `otherwise`.
platform::VbInt registryboolean(const std::optional<QString> &text, platform::VbInt otherwise = platform::vbFalse);
// "musicon": trimmed first; absent or not a boolean text -> True.
platform::VbInt registrymusicon(const std::optional<QString> &text);
// "fontmean": a single-precision number, blanks around it allowed; absent,
// not a number, or a size no letter can be drawn at -> 1, the middle of the
// teachers' slider.
float registryfontmean(const std::optional<QString> &text);
// "setupdestroy": exactly "True".
platform::VbInt registrysetupdestroy(const std::optional<QString> &text);
// "Current": a large scheme has "large" in its name, letter case as written.
bool registryschemeislarge(const std::optional<QString> &text);
// Texts: absent -> empty.
QString registrytext(const std::optional<QString> &text);

// Whether the appearance scheme of the user is large (splash and settings
// window backgrounds).
bool appearanceislarge();

// On a machine's first start, writes the first-run values that are absent
// in the order of the program's table ("full" first, "bold" last), keeping
// any value set before, and marks the machine
// under the platform's own Setup key. Returns whether it wrote them; on
// later starts it writes nothing, whatever the values have become.
bool writefirstrunvalues();
