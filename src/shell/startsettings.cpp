#include "shell/startsettings.h"

#include "shell/modsecurity.h"
#include "shell/runstate.h"

#include <QString>

#include <optional>

namespace shell {

namespace {

// A value of the program's machine settings, as the store holds it.
std::optional<QString> setting(const char *key, const char *value)
{
    return readregistry(HKEY_LOCAL_MACHINE, QLatin1String(key), QLatin1String(value));
}

} // namespace

void readstartsettings()
{
    RunState &r = run();
    r.myfullscreen = registryboolean(setting(kScreenKey, kFullValue));
    r.fontname = registrytext(setting(kFontKey, kFontValue));
    r.fontmean = registryfontmean(setting(kFontKey, kFontMeanValue));
    r.fontbold = registryboolean(setting(kFontKey, kBoldValue));
    r.triescount = 0;
    r.hitscount = 0;
    r.myvoice = registryboolean(setting(kPemmickKey, kVoiceValue));
    // Without the introductory message the introduction counts as heard.
    if (!registryboolean(setting(kStartupKey, kMessageValue)))
        r.heard = platform::vbTrue;
    r.musicfilename = registrytext(setting(kMusicKey, kMusicFileNameValue));
    r.musicon = registrymusicon(setting(kMusicKey, kMusicOnValue));
    if (registrysetupdestroy(setting(kDestroyKey, kSetupDestroyValue)))
        r.destroyset = platform::vbTrue;
}

} // namespace shell
