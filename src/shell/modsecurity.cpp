#include "shell/modsecurity.h"

#include "platform/core/services.h"
#include "platform/store/ansi.h"
#include "platform/store/settingsstore.h"
#include "shell/accessword.h"

#include <QDateTime>

#include <array>

using platform::Hive;
using platform::RegType;
using platform::VbInt;

namespace {

std::optional<Hive> hiveOf(std::uint32_t root)
{
    if (root == HKEY_LOCAL_MACHINE)
        return Hive::Machine;
    if (root == HKEY_CURRENT_USER)
        return Hive::User;
    return std::nullopt;
}

// The machine's first-run mark, kept apart from the program's own key so
// that nothing the teacher changes there can make the values come back.
QString setupKey() { return platform::platformKey(QStringLiteral("Setup")); }
constexpr char kFirstRunMark[] = "FirstRunValuesWritten";

struct FirstRunValue {
    const char *key;
    const char *name;
    const char *text;
};

// The default access word's digest under a fixed salt; the word itself is
// in the README for teachers, not in the program.
constexpr char kDefaultAccessDigest[] =
    "v1$20000$5a0f3c9e81b24d7765e1a0c3f29b8d14$6ac91e04772daf5bd5f1cf98b42e580bed7e1639a0ab73a41d87f1abf2e04167";

// In the order of the program's table, then the access word.
constexpr std::array<FirstRunValue, 13> kFirstRunValues{{
    {kScreenKey, kFullValue, "False"},
    {kPemmickKey, kVoiceValue, "True"},
    {kStartupKey, kMessageValue, "True"},
    {kMusicKey, kMusicOnValue, "True"},
    {kMusicKey, kMusicFileNameValue, kDefaultMusicFile},
    {kSoundInputsKey, kPictureInputValue, "painting"},
    {kSoundInputsKey, kLabelInputValue, "symbol"},
    {kSoundInputsKey, kSpeakInputValue, "you"},
    {kSoundInputsKey, kNextInputValue, "bingo"},
    {kFontKey, kFontValue, "Times New Roman"},
    {kFontKey, kFontMeanValue, "1"},
    {kFontKey, kBoldValue, "False"},
    {kTeachersKey, kAccessWordValue, kDefaultAccessDigest},
}};

} // namespace

std::optional<QString> readregistry(std::uint32_t root, const QString &subkey, const QString &name)
{
    platform::SettingsStore *store = platform::services().store;
    const auto hive = hiveOf(root);
    if (!store || !hive)
        return std::nullopt;
    const auto value = store->query(*hive, subkey, name);
    if (!value || value->type != RegType::Sz)
        return std::nullopt;
    const qsizetype nul = value->data.indexOf('\0');
    return platform::decodeStoredText(nul < 0 ? QByteArrayView(value->data)
                                              : QByteArrayView(value->data).first(nul));
}

void writeregistry(std::uint32_t root, const QString &subkey, const QString &name, const QString &text)
{
    platform::SettingsStore *store = platform::services().store;
    const auto hive = hiveOf(root);
    if (!store || !hive)
        return;
    store->setValue(*hive, subkey, name, {RegType::Sz, platform::encodeStoredText(text)});
}

VbInt registryboolean(const std::optional<QString> &text, VbInt otherwise)
{
    if (!text)
        return otherwise;
    if (*text == QLatin1String("True"))
        return platform::vbTrue;
    if (*text == QLatin1String("False"))
        return platform::vbFalse;
    return otherwise;
}

VbInt registrymusicon(const std::optional<QString> &text)
{
    if (!text)
        return platform::vbTrue;
    return registryboolean(text->trimmed(), platform::vbTrue);
}

float registryfontmean(const std::optional<QString> &text)
{
    // The teachers' slider writes 1/11 to 21/11; a hand-written value may go
    // somewhat beyond. Below the slider's smallest a letter shrinks to a few
    // pixels, above four times the design size one letter outgrows its window.
    constexpr float kMiddle = 1.0f, kSmallest = 0.09f, kLargest = 4.0f;
    if (!text)
        return kMiddle;
    bool ok = false;
    const float v = text->trimmed().toFloat(&ok);
    return ok && v >= kSmallest && v <= kLargest ? v : kMiddle;
}

VbInt registrysetupdestroy(const std::optional<QString> &text)
{
    return platform::vbBool(text && *text == QLatin1String("True"));
}

bool registryschemeislarge(const std::optional<QString> &text)
{
    return text && text->contains(QLatin1String("large"), Qt::CaseSensitive);
}

QString registrytext(const std::optional<QString> &text) { return text.value_or(QString()); }

bool appearanceislarge()
{
    return registryschemeislarge(readregistry(HKEY_CURRENT_USER, kAppearanceKey, kCurrentValue));
}

bool writefirstrunvalues()
{
    platform::SettingsStore *store = platform::services().store;
    if (!store)
        return false;
    if (store->query(Hive::Machine, setupKey(), QLatin1String(kFirstRunMark))) {
        // A machine first started by an older version has no stored access
        // word, and without one the teachers' window could never open.
        const FirstRunValue &word = kFirstRunValues.back();
        if (!store->query(Hive::Machine, QLatin1String(word.key), QLatin1String(word.name)))
            writeregistry(HKEY_LOCAL_MACHINE, word.key, word.name, word.text);
        return false;
    }
    // Values set before the first start (a classroom machine prepared by an
    // administrator) are the teacher's: only absent ones are written.
    for (const auto &v : kFirstRunValues)
        if (!store->query(Hive::Machine, QLatin1String(v.key), QLatin1String(v.name)))
            writeregistry(HKEY_LOCAL_MACHINE, v.key, v.name, v.text);
    // The mark goes last: a start cut short before it writes the values again.
    store->writeString(Hive::Machine, setupKey(), QLatin1String(kFirstRunMark),
                       QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    return true;
}
