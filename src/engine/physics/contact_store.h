#pragma once
// Storage for the physics world's pairs that makes no heap allocation once it has grown to the
// scene's size: a map kept as a sorted vector (pairs come and go every bounce, and a tree map
// would allocate a node each time), and reference-counted records shared by a contact and the
// events about it, in a pool that reuses their slots.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::physics {

// A map ordered by key on a sorted vector. Iterators and references are good until the next
// insertion or erasure.
template <typename K, typename V>
class FlatMap {
  public:
    using Item = std::pair<K, V>;
    using iterator = typename std::vector<Item>::iterator;
    using const_iterator = typename std::vector<Item>::const_iterator;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    void clear() { items_.clear(); }

    iterator find(const K& key) {
        auto it = LowerBound(key);
        return it != items_.end() && it->first == key ? it : items_.end();
    }
    std::size_t count(const K& key) const {
        auto it = std::lower_bound(items_.begin(), items_.end(), key,
                                   [](const Item& i, const K& k) { return i.first < k; });
        return it != items_.end() && it->first == key ? 1 : 0;
    }
    std::pair<iterator, bool> try_emplace(const K& key, V value) {
        auto it = LowerBound(key);
        if (it != items_.end() && it->first == key) return {it, false};
        return {items_.insert(it, Item{key, std::move(value)}), true};
    }
    iterator erase(iterator it) { return items_.erase(it); }
    template <typename P>
    void EraseIf(P&& pred) {
        std::erase_if(items_, pred);
    }

  private:
    iterator LowerBound(const K& key) {
        return std::lower_bound(items_.begin(), items_.end(), key,
                                [](const Item& i, const K& k) { return i.first < k; });
    }
    std::vector<Item> items_;
};

// What a contact's events need to know about it after it is gone.
struct ContactRecord {
    bool entered = false;  // its begin was delivered
    bool ended = false;
};

class RecordPool;

// A counted reference to a record of a pool; the record's slot is reused once no reference
// holds it. The pool must outlive its references.
class RecordRef {
  public:
    RecordRef() = default;
    RecordRef(RecordPool& pool, std::uint32_t index);
    RecordRef(const RecordRef& o);
    RecordRef(RecordRef&& o) noexcept : pool_(o.pool_), index_(o.index_) { o.pool_ = nullptr; }
    RecordRef& operator=(RecordRef o) noexcept {
        std::swap(pool_, o.pool_);
        std::swap(index_, o.index_);
        return *this;
    }
    ~RecordRef();
    ContactRecord* operator->() const;

  private:
    RecordPool* pool_ = nullptr;
    std::uint32_t index_ = 0;
};

class RecordPool {
  public:
    RecordRef Make() {
        std::uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
            slots_[i] = Slot{};
        } else {
            i = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        return RecordRef(*this, i);
    }

  private:
    friend class RecordRef;
    struct Slot {
        ContactRecord record;
        int refs = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

inline RecordRef::RecordRef(RecordPool& pool, std::uint32_t index) : pool_(&pool), index_(index) {
    ++pool_->slots_[index_].refs;
}
inline RecordRef::RecordRef(const RecordRef& o) : pool_(o.pool_), index_(o.index_) {
    if (pool_) ++pool_->slots_[index_].refs;
}
inline RecordRef::~RecordRef() {
    if (pool_ && --pool_->slots_[index_].refs == 0) pool_->free_.push_back(index_);
}
inline ContactRecord* RecordRef::operator->() const {
    return &pool_->slots_[index_].record;
}

}  // namespace engine::physics
