#pragma once
// A dictionary that tells its listeners about additions and removals with a DictionaryChanges
// record, raised after the dictionary has changed. It keeps its keys in the order they were
// inserted: enumeration, Keys, Values, CopyTo and Clear follow that order. Reading operations go
// straight to the inner dictionary, and failures (a missing key read, a duplicate key added, a
// missing key) are those of a plain dictionary, raised before any record.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "engine/event.h"
#include "engine/runtime/text_encoding.h"
#include "extensions/graph/item_traits.h"
#include "extensions/observed_data/dictionary_changes.h"

namespace Extensions {

template <typename K, typename V, typename Hash = std::hash<K>,
          typename KeyEqual = std::equal_to<K>>
class ObservedDictionary {
  public:
    using Pair = std::pair<K, V>;
    using const_iterator = typename std::list<Pair>::const_iterator;

    ObservedDictionary() = default;
    ObservedDictionary(const ObservedDictionary&) = delete;
    ObservedDictionary& operator=(const ObservedDictionary&) = delete;

    int Count() const { return static_cast<int>(entries.size()); }
    bool IsReadOnly() const { return false; }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries.size());
        for (const auto& entry : entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(entries.size());
        for (const auto& entry : entries) values.push_back(entry.second);
        return values;
    }
    bool ContainsKey(const K& key) const { return Find(key) != entries.end(); }
    // The key is present and holds an equal value.
    bool Contains(const Pair& pair) const {
        auto it = Find(pair.first);
        return it != entries.end() && Detail::ItemEquals(it->second, pair.second);
    }
    // Writes the key's value and answers true, or writes the default value and answers false.
    bool TryGetValue(const K& key, V& value) const {
        auto it = Find(key);
        if (it == entries.end()) {
            value = V();
            return false;
        }
        value = it->second;
        return true;
    }
    void CopyTo(std::span<Pair> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size()) {
            throw engine::ArgumentOutOfRangeException("Non-negative number required.", "index");
        }
        const auto start = static_cast<std::size_t>(arrayIndex);
        if (entries.size() > array.size() - start) {
            throw engine::ArgumentException(
                "Destination array is not long enough to copy all the items in the collection. "
                "Check array index and length.");
        }
        std::copy(entries.begin(), entries.end(),
                  array.begin() + static_cast<std::ptrdiff_t>(start));
    }
    const V& operator[](const K& key) const {
        auto it = Find(key);
        if (it == entries.end()) {
            throw engine::KeyNotFoundException("The given key '" + KeyText(key) +
                                               "' was not present in the dictionary.");
        }
        return it->second;
    }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    // Adds the key or replaces its value, without a record.
    void Set(const K& key, V value) {
        CheckKey(key);
        auto it = index.find(key);
        if (it != index.end()) {
            it->second->second = std::move(value);
            return;
        }
        Insert(key, std::move(value));
    }
    // Raises Insertion with the pair. An existing key fails with the argument error first.
    void Add(const K& key, const V& value) {
        CheckKey(key);
        if (index.contains(key)) {
            throw engine::ArgumentException(
                "An item with the same key has already been added. Key: " + KeyText(key));
        }
        Insert(key, value);
        Raise(DictionaryChangeType::Insertion, {Pair(key, value)}, {});
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    // Removes the key and raises Deletion with the pair it had; an absent key answers false.
    bool Remove(const K& key) {
        CheckKey(key);
        auto it = index.find(key);
        if (it == index.end()) return false;
        Pair removed = std::move(*it->second);
        entries.erase(it->second);
        index.erase(it);
        Raise(DictionaryChangeType::Deletion, {}, {std::move(removed)});
        return true;
    }
    // Removes the pair only when the key holds an equal value; raises Deletion with the pair then.
    bool Remove(const Pair& pair) {
        CheckKey(pair.first);
        auto it = index.find(pair.first);
        if (it == index.end() || !Detail::ItemEquals(it->second->second, pair.second)) return false;
        entries.erase(it->second);
        index.erase(it);
        Raise(DictionaryChangeType::Deletion, {}, {pair});
        return true;
    }
    // Raises Deletion with every pair in key order, also when the dictionary was already empty.
    void Clear() {
        std::vector<Pair> removed(entries.begin(), entries.end());
        index.clear();
        entries.clear();
        Raise(DictionaryChangeType::Deletion, {}, std::move(removed));
    }

    engine::Event<const DictionaryChanges<K, V>&> OnDictionaryChange;

  private:
    static void CheckKey(const K& key) {
        if (Detail::IsMissing(key))
            throw engine::ArgumentNullException("Value cannot be null.", "key");
    }
    static std::string KeyText(const K& key) { return engine::ToUtf8(Detail::DefaultText(key)); }

    const_iterator Find(const K& key) const {
        CheckKey(key);
        auto it = index.find(key);
        return it == index.end() ? entries.end() : const_iterator(it->second);
    }
    void Insert(const K& key, V value) {
        entries.emplace_back(key, std::move(value));
        try {
            index.emplace(key, std::prev(entries.end()));
        } catch (...) {
            entries.pop_back();
            throw;
        }
    }
    void Raise(DictionaryChangeType type, std::vector<Pair> added, std::vector<Pair> removed) {
        const DictionaryChanges<K, V> changes(type, std::move(added), std::move(removed));
        OnDictionaryChange.Invoke(changes);
    }

    // Insertion order lives in the list; the map finds a key's entry.
    std::list<Pair> entries;
    std::unordered_map<K, typename std::list<Pair>::iterator, Hash, KeyEqual> index;
};

}  // namespace Extensions
