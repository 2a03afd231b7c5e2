#pragma once
// The progress log: every answer a window judges, kept on this machine for
// the grown-ups' progress report (zorbelle-progress). One row per answer:
// when, which window, what was asked, what the child gave and whether it
// was right.
//
// The program writes through `ProgressLog`; `SqliteProgressLog` keeps the
// rows in $XDG_DATA_HOME/zorbelle/progress.sqlite3 (WAL journal, one short
// transaction per answer, statements prepared once). A log that cannot be
// written says so once on stderr and otherwise changes nothing: a child's
// click never waits for it and never fails because of it.

#include <QString>
#include <QVector>

#include <memory>

namespace platform {

// One judged answer. `window` is the window's short name ("common",
// "key", "sentence", ...); `asked` the letter or sentence asked; `given`
// what the child gave (a letter, a key, the words built, a spoken command).
struct Answer {
    QString window;
    QString asked;
    QString given;
    bool right = false;
};

class ProgressLog {
public:
    virtual ~ProgressLog() = default;
    virtual void record(const Answer &answer) = 0;
};

// A row as kept: the answer and its time (milliseconds since the epoch, UTC).
struct LoggedAnswer {
    qint64 msecs = 0;
    Answer answer;
};

class SqliteProgressLog final : public ProgressLog {
public:
    // Rows older than this are dropped each time the log is opened for writing.
    static constexpr int kKeepDays = 400;

    enum class Mode {
        Write, // create the file and its folder if missing; drop old rows
        Read,  // an existing file only; nothing is created or dropped
    };

    // `nowMsecs` < 0: the clock's time.
    explicit SqliteProgressLog(const QString &path, Mode mode = Mode::Write, qint64 nowMsecs = -1);
    ~SqliteProgressLog() override;
    SqliteProgressLog(const SqliteProgressLog &) = delete;
    SqliteProgressLog &operator=(const SqliteProgressLog &) = delete;

    // $XDG_DATA_HOME/zorbelle/progress.sqlite3, or under ~/.local/share
    // when XDG_DATA_HOME is unset or not an absolute path.
    static QString defaultPath();

    // Whether the database is open (false: a missing file in Read mode,
    // or one that cannot be opened at all).
    bool isOpen() const;

    // At the clock's time.
    void record(const Answer &answer) override;
    // At a given time (tools and tests).
    bool recordAt(const Answer &answer, qint64 msecs);

    // The rows from `sinceMsecs` on, oldest first.
    QVector<LoggedAnswer> rows(qint64 sinceMsecs = 0) const;
    // Removes every row; false when the log could not be changed.
    bool clear();
    // The journal mode in use ("wal" when all went well).
    QString journalMode() const;

private:
    class Database;
    void warnOnce(const char *what) const;

    std::unique_ptr<Database> db_;
    QString path_;
    mutable bool warned_ = false;
};

} // namespace platform
