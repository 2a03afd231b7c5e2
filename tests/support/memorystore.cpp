/*
 * Keeps a registry-like store in memory as two trees of Nodes, one per hive, each holding subkeys
 * and named values in creation order. Key parts and value names match after foldName. find walks
 * the path without creating anything, while ensure creates missing parts. Writes fail when refuse_
 * is set or a name does not fit, and each successful write adds to writes_.
 */
#include "support/memorystore.h"

namespace testing_support {

using platform::foldName;
using platform::Hive;
using platform::RegValue;

struct MemoryStore::Node {
    QString name;
    // Kept in creation order, as the real store lists them.
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::pair<QString, RegValue>> values;

    Node *child(const QString &n) const
    {
        // Linear search; ensure adds a child only when this finds none, so each folded name has at
        // most one child.
        for (const auto &c : children)
            if (foldName(c->name) == foldName(n))
                return c.get();
        return nullptr;
    }
    int valueIndex(const QString &n) const
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            if (foldName(values[i].first) == foldName(n))
                return int(i);
        return -1;
    }
};

MemoryStore::MemoryStore() : machine_(std::make_unique<Node>()), user_(std::make_unique<Node>()) {}
MemoryStore::~MemoryStore() = default;

MemoryStore::Node *MemoryStore::find(Hive hive, const QString &key) const
{
    Node *n = hive == Hive::Machine ? machine_.get() : user_.get();
    for (const QString &part : platform::splitKeyPath(key)) {
        // The first missing part ends the walk with null.
        n = n->child(part);
        if (!n)
            return nullptr;
    }
    return n;
}

MemoryStore::Node *MemoryStore::ensure(Hive hive, const QString &key)
{
    Node *n = hive == Hive::Machine ? machine_.get() : user_.get();
    for (const QString &part : platform::splitKeyPath(key)) {
        Node *c = n->child(part);
        if (!c) {
            n->children.push_back(std::make_unique<Node>());
            c = n->children.back().get();
            // A new key keeps the spelling given here; later paths in any case reach it.
            c->name = part;
        }
        n = c;
    }
    return n;
}

bool MemoryStore::keyExists(Hive hive, const QString &key) const { return find(hive, key) != nullptr; }

bool MemoryStore::createKey(Hive hive, const QString &key)
{
    if (refuse_ || !platform::keyPathFits(key))
        return false;
    // Creating a key that already exists still counts as a write.
    ensure(hive, key);
    ++writes_;
    return true;
}

std::optional<RegValue> MemoryStore::query(Hive hive, const QString &key, const QString &name) const
{
    const Node *n = find(hive, key);
    const int i = n ? n->valueIndex(name) : -1;
    if (i < 0)
        return std::nullopt;
    return n->values[std::size_t(i)].second;
}

bool MemoryStore::setValue(Hive hive, const QString &key, const QString &name, const RegValue &value)
{
    if (refuse_ || !platform::keyPathFits(key) || !platform::valueNameFits(name))
        return false;
    Node *n = ensure(hive, key);
    const int i = n->valueIndex(name);
    // A new name is appended, keeping creation order; an existing one keeps its first spelling and
    // position and only takes the new value.
    if (i < 0)
        n->values.emplace_back(name, value);
    else
        n->values[std::size_t(i)].second = value;
    ++writes_;
    return true;
}

bool MemoryStore::deleteValue(Hive hive, const QString &key, const QString &name)
{
    Node *n = find(hive, key);
    const int i = n ? n->valueIndex(name) : -1;
    // The lookup runs before refuse_ is checked; a refusal or a missing value both return false
    // and count no write.
    if (refuse_ || i < 0)
        return false;
    n->values.erase(n->values.begin() + i);
    ++writes_;
    return true;
}

bool MemoryStore::deleteKey(Hive hive, const QString &key)
{
    const QStringList parts = platform::splitKeyPath(key);
    if (refuse_ || parts.isEmpty())
        return false;
    // The parent path is every part but the last, joined again: for "a\b\c" it is "a\b", and "c"
    // is looked for among its children.
    Node *parent = find(hive, parts.mid(0, parts.size() - 1).join(QLatin1Char('\\')));
    if (!parent)
        return false;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        if (foldName((*it)->name) == foldName(parts.last())) {
            // Erasing the owning pointer drops the whole subtree with its values.
            parent->children.erase(it);
            ++writes_;
            return true;
        }
    }
    return false;
}

QStringList MemoryStore::valueNames(Hive hive, const QString &key) const
{
    QStringList out;
    if (const Node *n = find(hive, key))
        for (const auto &v : n->values)
            out << v.first;
    return out;
}

QStringList MemoryStore::subKeys(Hive hive, const QString &key) const
{
    QStringList out;
    if (const Node *n = find(hive, key))
        for (const auto &c : n->children)
            out << c->name;
    return out;
}

} // namespace testing_support
