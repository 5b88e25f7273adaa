#pragma once

#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/HashHelpers.hpp"

namespace vastyn {

// The saved state's map, with the platform library's bookkeeping: entries in
// table order (a removed entry's slot is reused by the next addition), the
// bucket-table size ("HashSize") and a version bumped by every change. All
// three reach the save files, so they follow the same rules.
template <class K, class V>
class Dictionary {
public:
    Dictionary() = default;  // no bucket table until the first entry
    explicit Dictionary(std::int32_t capacity)
        : hashSize_(capacity > 0 ? HashHelpers::getPrime(capacity) : 0) {}

    // A map exactly as a save file records it. A repeated key keeps its first entry.
    static Dictionary restore(std::int32_t hashSize, std::int32_t version,
                              std::vector<std::pair<K, V>> entries) {
        Dictionary d;
        d.hashSize_ = hashSize;
        d.version_ = version;
        d.slots_.reserve(entries.size());
        for (auto& [k, v] : entries) {
            if (!d.index_.emplace(k, static_cast<std::int32_t>(d.slots_.size())).second) continue;
            d.slots_.push_back({std::move(k), std::move(v), true});
        }
        return d;
    }

    std::int32_t count() const { return static_cast<std::int32_t>(index_.size()); }
    std::int32_t hashSize() const { return hashSize_; }
    std::int32_t version() const { return version_; }
    bool empty() const { return index_.empty(); }

    // The table size to record. A map that holds entries never records 0: the
    // platform's reader would drop every entry of such a map.
    std::int32_t serializedHashSize() const {
        return hashSize_ == 0 && count() > 0 ? HashHelpers::getPrime(count()) : hashSize_;
    }

    bool containsKey(const K& key) const { return index_.count(key) != 0; }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[static_cast<std::size_t>(it->second)].value;
    }
    bool tryGetValue(const K& key, V& out) const {
        const V* v = find(key);
        if (v) out = *v;
        return v != nullptr;
    }
    // A missing key is a caller's fault, as in the original: it throws.
    const V& at(const K& key) const {
        const V* v = find(key);
        if (!v) throw std::out_of_range("no entry for the key");
        return *v;
    }

    // Adds or replaces.
    void set(const K& key, V value) { insert(key, std::move(value), false); }
    // Adds; a key already present leaves the map unchanged and gives false.
    bool add(const K& key, V value) { return insert(key, std::move(value), true); }

    bool remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        Slot& s = slots_[static_cast<std::size_t>(it->second)];
        s.used = false;
        s.key = K{};
        s.value = V{};
        free_.push_back(it->second);
        index_.erase(it);
        ++version_;
        return true;
    }
    void clear() {
        if (slots_.empty()) return;
        slots_.clear();
        free_.clear();
        index_.clear();
        ++version_;
    }

    // Entries in table order, the order the save files list them in.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& s : slots_) {
            if (s.used) f(s.key, s.value);
        }
    }
    std::vector<std::pair<K, V>> entries() const {
        std::vector<std::pair<K, V>> out;
        out.reserve(index_.size());
        forEach([&](const K& k, const V& v) { out.emplace_back(k, v); });
        return out;
    }

private:
    struct Slot {
        K key;
        V value;
        bool used;
    };

    bool insert(const K& key, V value, bool addOnly) {
        if (hashSize_ == 0) hashSize_ = HashHelpers::getPrime(0);
        if (auto it = index_.find(key); it != index_.end()) {
            if (addOnly) return false;
            slots_[static_cast<std::size_t>(it->second)].value = std::move(value);
            ++version_;
            return true;
        }
        std::int32_t at;
        if (!free_.empty()) {
            at = free_.back();
            free_.pop_back();
            slots_[static_cast<std::size_t>(at)] = {key, std::move(value), true};
        } else {
            const auto used = static_cast<std::int32_t>(slots_.size());
            if (used >= hashSize_) hashSize_ = HashHelpers::expandPrime(used);
            at = used;
            slots_.push_back({key, std::move(value), true});
        }
        index_.emplace(key, at);
        ++version_;
        return true;
    }

    std::vector<Slot> slots_;
    std::vector<std::int32_t> free_;  // most recently freed last, reused first
    std::unordered_map<K, std::int32_t> index_;
    std::int32_t hashSize_ = 0;
    std::int32_t version_ = 0;
};

}  // namespace vastyn
