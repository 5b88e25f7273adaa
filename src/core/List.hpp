#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastyn {

// The saved state's list, with the platform library's bookkeeping: a capacity
// that grows 0, 4, 8, 16... (or as created) and a version bumped by every
// change. Both are written to the save files, so they follow the same rules.
template <class T>
class List {
public:
    List() = default;
    explicit List(std::int32_t capacity) : capacity_(std::max<std::int32_t>(capacity, 0)) {}

    // A list exactly as a save file records it.
    static List restore(std::vector<T> items, std::int32_t capacity, std::int32_t version) {
        List l;
        l.capacity_ = std::max<std::int32_t>(capacity, static_cast<std::int32_t>(items.size()));
        l.version_ = version;
        l.items_ = std::move(items);
        return l;
    }

    std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t capacity() const { return capacity_; }
    std::int32_t version() const { return version_; }
    bool empty() const { return items_.empty(); }

    // Out of range is a caller's fault, as in the original: it throws.
    const T& operator[](std::int32_t index) const {
        check(index);
        return items_[static_cast<std::size_t>(index)];
    }
    void set(std::int32_t index, T item) {
        check(index);
        items_[static_cast<std::size_t>(index)] = std::move(item);
        ++version_;
    }

    void add(T item) {
        if (count() == capacity_) grow(count() + 1);
        items_.push_back(std::move(item));
        ++version_;
    }
    bool contains(const T& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    void removeAt(std::int32_t index) {
        check(index);
        items_.erase(items_.begin() + index);
        ++version_;
    }
    bool remove(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        removeAt(static_cast<std::int32_t>(it - items_.begin()));
        return true;
    }
    void clear() {
        items_.clear();
        ++version_;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& items() const { return items_; }

private:
    void check(std::int32_t index) const {
        if (index < 0 || index >= count()) {
            throw std::out_of_range("list index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(count() - 1));
        }
    }
    void grow(std::int32_t min) {
        constexpr std::int64_t kMaxArrayLength = 0x7FEFFFFF;
        std::int64_t next = capacity_ == 0 ? 4 : 2 * static_cast<std::int64_t>(capacity_);
        if (next > kMaxArrayLength) next = kMaxArrayLength;
        if (next < min) next = min;
        capacity_ = static_cast<std::int32_t>(next);
    }

    std::vector<T> items_;
    std::int32_t capacity_ = 0;
    std::int32_t version_ = 0;
};

}  // namespace vastyn
