#pragma once
// The mascot's character file ("pemmick.acs"): frames, named animations,
// mouth shapes for speech and the head used as drag icon. One reader and
// one writer; the reader refuses anything malformed with a message and never
// trusts a count or an index from the file.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

class QIODevice;

namespace platform {

enum class MouthShape : int { Closed = 0, Small, Open, Wide, Round, Count };
inline constexpr int kMouthShapeCount = int(MouthShape::Count);

struct CharacterFrame {
    int image = 0;         // index into CharacterData::images
    int durationMs = 100;  // how long the frame stays
    bool mouth = false;    // while speaking, the mouth overlay is drawn on it
};

struct CharacterAnimation {
    QString name;
    QVector<CharacterFrame> frames;
    // The animation's last frame stays shown (e.g. "shrunk") instead of the
    // character going back to rest.
    bool holdLastFrame = false;
};

// The character's pictures. Read from a file they stay as the file's PNG
// bytes and each is decoded the first time it is drawn, once, at the frame
// size it is drawn at: a mascot that plays a few animations does not hold
// every pose decoded. Pictures given already decoded (the media builder,
// tests) are kept as they are. Not for use from several threads.
class CharacterImages {
public:
    void push_back(const QImage &image);
    // A picture the reader has checked decodes to `size`.
    void pushEncoded(const QByteArray &png, QSize size);
    int size() const { return int(slots_.size()); }
    bool isEmpty() const { return slots_.isEmpty(); }
    // ARGB32 premultiplied; decoded on first use. A picture that no longer
    // decodes (the file changed under us) is a transparent frame.
    const QImage &operator[](int i) const;
    // The size of picture i, without decoding it.
    QSize sizeOf(int i) const { return slots_[i].size; }
    // PNG bytes of picture i, for writing (encodes a decoded picture).
    QByteArray png(int i) const;
    // How many pictures are held decoded (for tests and benchmarks).
    int decodedCount() const;

private:
    struct Slot {
        QByteArray png;
        QSize size;
        QImage image;
    };
    mutable QVector<Slot> slots_;
};

struct CharacterData {
    QString id;                 // "pemmick"
    QString displayName;        // "Pemmick"
    QSize frameSize;            // every image has this size
    CharacterImages images;
    QVector<CharacterAnimation> animations;
    std::array<int, kMouthShapeCount> mouthImages{}; // overlay per shape, same size as a frame
    int dragIconImage = 0;      // the head, shown as the drag pointer
    QString voice = QStringLiteral("slt"); // default synthetic voice

    const CharacterAnimation *animation(const QString &name) const;
};

// Animations the service itself plays, besides those the windows ask for.
namespace anim {
inline const char *const Showing = "showing";
inline const char *const Hiding = "hiding";
inline const char *const Rest = "rest";
inline const char *const Idle1 = "idle1";
inline const char *const Idle2 = "idle2";
inline const char *const Idle3 = "idle3";
inline const char *const WalkLeft = "walkleft";
inline const char *const WalkRight = "walkright";
inline const char *const WalkUp = "walkup";
inline const char *const WalkDown = "walkdown";
inline const char *const Speaking = "speaking";
inline const char *const Listening = "listening";
} // namespace anim

// Every animation a character file must hold: the windows' animations
// ("help", "thinking", ...) and the service's own.
QStringList requiredAnimationNames();

struct CharacterReadResult {
    std::optional<CharacterData> data;
    QString error; // set when data is empty
};

CharacterReadResult readCharacter(QIODevice &in);
CharacterReadResult readCharacterFile(const QString &path);
bool writeCharacter(const CharacterData &data, QIODevice &out);
bool writeCharacterFile(const CharacterData &data, const QString &path);

// Whether `data` holds everything the program needs; lists what is missing.
QStringList characterProblems(const CharacterData &data);

} // namespace platform
