#pragma once
// A settings store held in memory, with the same rules as the real one
// (names compared without regard to case, first spelling kept, keys created
// with their parents). `refuseWrites` makes it behave like a store that
// cannot be written: reads go on, every change returns false.

#include "platform/store/settingsstore.h"

#include <memory>
#include <vector>

namespace testing_support {

class MemoryStore final : public platform::SettingsStore {
public:
    MemoryStore();
    ~MemoryStore() override;

    void refuseWrites(bool refuse) { refuse_ = refuse; }
    // How many changes were accepted (tests check "nothing was written").
    int writeCount() const { return writes_; }

    bool keyExists(platform::Hive hive, const QString &key) const override;
    bool createKey(platform::Hive hive, const QString &key) override;
    std::optional<platform::RegValue> query(platform::Hive hive, const QString &key,
                                            const QString &name) const override;
    bool setValue(platform::Hive hive, const QString &key, const QString &name,
                  const platform::RegValue &value) override;
    bool deleteValue(platform::Hive hive, const QString &key, const QString &name) override;
    bool deleteKey(platform::Hive hive, const QString &key) override;
    QStringList valueNames(platform::Hive hive, const QString &key) const override;
    QStringList subKeys(platform::Hive hive, const QString &key) const override;

private:
    struct Node;
    Node *find(platform::Hive hive, const QString &key) const;
    Node *ensure(platform::Hive hive, const QString &key);

    std::unique_ptr<Node> machine_, user_;
    bool refuse_ = false;
    int writes_ = 0;
};

} // namespace testing_support
