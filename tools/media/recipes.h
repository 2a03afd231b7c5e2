#pragma once
// One recipe for every file of the media table: a key that changes whenever
// the file's inputs or its drawing code change, and the code that makes the
// file's bytes.

#include "shell/medianames.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <functional>

namespace mediatool {

// What a recipe made: the file's bytes, or none and the reason.
struct Made {
    Made(QByteArray b = {}, QString w = {}) : bytes(std::move(b)), why(std::move(w)) {}
    QByteArray bytes;
    QString why;
};

struct Recipe {
    QString path;        // program path, "oxel files\..."
    QByteArray key;      // hash of inputs and recipe version
    std::function<Made()> make;
    bool heavy = false;  // worth starting early (long to make)
};

// Recordings a teacher supplies, by lower-cased relative path below
// "oxel files" ("picwav/a.wav") -> host file.
class RecordingOverrides {
public:
    // Reads FOLDER recursively; accepts files below FOLDER or below
    // FOLDER/oxel files. Returns an error text, empty on success.
    QString load(const QString &folder);
    // The host file that replaces the recording at `programPath`, or empty.
    QString replacement(const QString &programPath) const;
    int count() const { return int(files_.size()); }

private:
    QHash<QString, QString> files_;
};

// Every recipe, in the table's order. An entry no recipe knows is reported
// in `unknown`.
QVector<Recipe> planRecipes(const QVector<media::MediaFile> &table, const RecordingOverrides &overrides,
                            QStringList *unknown);

} // namespace mediatool
