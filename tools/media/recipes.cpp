/*
 * Turns the content table into build recipes. Each recipe has a key that hashes everything its
 * bytes depend on, and a callable that makes those bytes. Pictures are sorted into letter cards,
 * sentence pictures or artwork by comparing their paths with the media name functions. Recordings
 * use a teacher's own file when one matches, and synthesised speech otherwise. Entries left
 * without a callable are listed in `unknown` and dropped. RecordingOverrides keys its files by
 * lower-cased paths relative to the tree folder, so a lookup ignores case and the tree folder
 * prefix.
 */
#include "recipes.h"

#include "artwork.h"
#include "cards.h"
#include "character.h"
#include "helppage.h"
#include "ownrecording.h"
#include "sitepages.h"
#include "paint.h"
#include "recordings.h"
#include "tune.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace mediatool {

namespace {

// Bumped when the way every file is keyed changes.
constexpr int kPlanVersion = 1;

// The plan version, kind, recipe version and inputs are joined with bars, and `extra` is appended
// raw, so changing any one of them changes the key.
QByteArray keyOf(const QString &kind, int version, const QString &inputs, const QByteArray &extra = {})
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QStringLiteral("%1|%2|%3|%4|").arg(kPlanVersion).arg(kind).arg(version).arg(inputs).toUtf8());
    h.addData(extra);
    return h.result().toHex();
}

// A file that cannot be opened hashes as empty data instead of raising an error.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly))
        h.addData(&f);
    return h.result().toHex();
}

// Strips a leading tree folder and lower-cases the path, the same way load builds its keys, so
// both sides match.
QString relativeKey(const QString &programPath)
{
    QString rel = media::hostRelativePath(programPath);
    const QString prefix = QLatin1String(media::kTreeFolder) + QLatin1Char('/');
    if (rel.startsWith(prefix))
        rel = rel.mid(prefix.size());
    return rel.toLower();
}

// Finds which letter card or sentence picture a path is.
int cardCode(const QString &path)
{
    // Upper-case codes are tried first, then the lower-case one at code + 32 ('A' + 32 is 'a'). A
    // return of 0 means not a card, which the caller's if treats as false.
    for (int c = 'A'; c <= 'Z'; ++c) {
        if (path == media::letterPicture(c))
            return c;
        if (path == media::letterPicture(c + 32))
            return c + 32;
    }
    return 0;
}

QChar sentenceLetter(const QString &path)
{
    for (int c = 'A'; c <= 'Z'; ++c)
        if (path == media::sentencePicture(QChar(c)))
            return QChar(c);
    // A null QChar means the path is not a sentence picture.
    return {};
}

QByteArray characterBytes()
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // An empty array is returned when writing the character fails.
    if (!platform::writeCharacter(buildPemmickCharacter(), buf))
        return {};
    return bytes;
}

} // namespace

QString RecordingOverrides::load(const QString &folder)
{
    QDir root(folder);
    if (!root.exists())
        return QStringLiteral("no such folder: %1").arg(folder);
    // Searches subfolders too, for files ending in .wav, .WAV or .Wav.
    QDirIterator it(folder, {QStringLiteral("*.wav"), QStringLiteral("*.WAV"), QStringLiteral("*.Wav")},
                    QDir::Files, QDirIterator::Subdirectories);
    const QString treePrefix = QLatin1String(media::kTreeFolder) + QLatin1Char('/');
    while (it.hasNext()) {
        const QString host = it.next();
        QString rel = root.relativeFilePath(host);
        // The tree folder prefix is matched without regard to case and then removed. The rest is
        // lower-cased, and a later file with the same lower-cased key replaces an earlier one.
        if (rel.startsWith(treePrefix, Qt::CaseInsensitive))
            rel = rel.mid(treePrefix.size());
        files_.insert(rel.toLower(), host);
    }
    return {};
}

QString RecordingOverrides::replacement(const QString &programPath) const
{
    return files_.value(relativeKey(programPath));
}

QVector<Recipe> planRecipes(const QVector<media::MediaFile> &table, const RecordingOverrides &overrides,
                            QStringList *unknown)
{
    QVector<Recipe> out;
    for (const media::MediaFile &f : table) {
        Recipe r;
        r.path = f.path;
        const QString p = f.path;
        switch (f.kind) {
        case media::MediaKind::Picture:
            if (const int code = cardCode(p)) {
                r.key = keyOf(QStringLiteral("card"), kCardRecipeVersion, QString::number(code));
                r.make = [code] { return encodeBmp(drawLetterCard(code)); };
            } else if (const QChar s = sentenceLetter(p); !s.isNull()) {
                r.key = keyOf(QStringLiteral("sentence"), kCardRecipeVersion, QString(s));
                r.make = [s] { return encodeBmp(drawSentencePicture(s)); };
            } else {
                // Everything else is artwork; an unknown name draws nothing
                // and fails when it is made.
                r.key = keyOf(QStringLiteral("art"), kArtworkRecipeVersion, p);
                r.make = [p] {
                    const QImage img = drawArtwork(p);
                    return img.isNull() ? QByteArray() : encodeBmp(img);
                };
            }
            break;
        case media::MediaKind::Recording:
            if (const QString own = overrides.replacement(p); !own.isEmpty()) {
                // The key includes a hash of the recording's content, so replacing the file under
                // the same name still changes the key.
                r.key = keyOf(QStringLiteral("own"), 2, p, fileHash(own));
                r.make = [own]() -> Made {
                    // Converted to the tree's format; what cannot be read is
                    // reported as not made, with the file and the reason.
                    QString why;
                    if (const auto pcm = convertOwnRecording(own, &why))
                        return encodeWav(*pcm);
                    // Failure carries no bytes, only the host path and libsndfile's or the
                    // converter's reason.
                    return Made({}, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(own), why));
                };
            } else if (const auto u = utteranceFor(p)) {
                const Utterance utt = *u;
                // Every input that shapes the speech goes into the key: the lines joined by bars,
                // then the voice, rate, silence and uh-oh flag run together.
                const QString inputs = utt.lines.join(QLatin1Char('|')) + QLatin1Char('|') + utt.voice +
                                       QString::number(utt.rate) + QString::number(utt.silenceMs) +
                                       QString::number(int(utt.uhOh));
                r.key = keyOf(QStringLiteral("speech"), kRecordingRecipeVersion, inputs);
                r.make = [utt] { return encodeWav(synthesise(utt)); };
            }
            break;
        case media::MediaKind::Music:
            r.key = keyOf(QStringLiteral("tune"), kTuneRecipeVersion, p);
            // The tune takes no input, so its key changes only with the path or the recipe
            // version.
            r.make = [] { return composeBackgroundTune(); };
            break;
        case media::MediaKind::Character:
            r.key = keyOf(QStringLiteral("character"), kCharacterRecipeVersion, p);
            r.make = [] { return characterBytes(); };
            // The character recipe is marked heavy.
            r.heavy = true;
            break;
        case media::MediaKind::HelpPage:
            if (const auto site = writeSitePage(p)) {
                r.key = keyOf(QStringLiteral("site"), kSiteRecipeVersion, p);
                // The site page is written here, during planning, and its bytes are captured, so
                // making it only returns them.
                r.make = [bytes = *site] { return bytes; };
            } else {
                r.key = keyOf(QStringLiteral("help"), kHelpRecipeVersion, p);
                r.make = [] { return writeHelpPage(); };
            }
            break;
        }
        // A recording with neither an own file nor an utterance ends up here without a callable.
        if (!r.make) {
            if (unknown)
                unknown->push_back(p);
            continue;
        }
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace mediatool
