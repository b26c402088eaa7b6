#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// The crafts in flight by ID, ordered by ID like a std::map, but held in one
// contiguous array so that an update walks them in ID order without
// chasing tree nodes. Crafts take rising IDs, so a new craft is appended;
// a removed one leaves a gap that the end of a walk closes, in one pass,
// once gaps make up a quarter of the array. Reads by ID are binary searches.
//
// `Walk` visits the crafts present when it starts, in ID order, skipping
// those removed meanwhile and those added meanwhile (the update's snapshot
// of IDs, without copying the IDs). A craft removed during a walk (by its
// own arrival, say) stays alive until the walk ends.
//
// Iterators survive insertions at the end and removals (only a walk closes
// gaps); references into the entries do not survive an insertion.
template <class T>
class TCraftMap {
public:
    using key_type = int32_t;
    using mapped_type = std::shared_ptr<T>;
    using value_type = std::pair<int32_t, std::shared_ptr<T>>;
    using size_type = std::size_t;

    template <bool Const>
    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = TCraftMap::value_type;
        using difference_type = std::ptrdiff_t;
        using Owner = std::conditional_t<Const, const TCraftMap, TCraftMap>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        Iterator(Owner* owner, size_t index) : owner(owner), index(index) {}
        // A mutable iterator converts to a const one.
        template <bool C = Const, class = std::enable_if_t<C>>
        Iterator(const Iterator<false>& other) : owner(other.owner), index(other.index) {}

        reference operator*() const { return owner->entries[index]; }
        pointer operator->() const { return &owner->entries[index]; }
        Iterator& operator++() {
            index = owner->nextLive(index + 1);
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        Iterator& operator--() {
            index = owner->previousLive(index);
            return *this;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return index == other.index; }

    private:
        friend class TCraftMap;
        template <bool>
        friend class Iterator;
        Owner* owner = nullptr;
        size_t index = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    TCraftMap() = default;
    TCraftMap(const TCraftMap& other) { *this = other; }
    TCraftMap(TCraftMap&& other) noexcept { *this = std::move(other); }
    TCraftMap& operator=(const TCraftMap& other) {
        if (this != &other) {
            assignFrom(other.begin(), other.end(), other.liveCount);
        }
        return *this;
    }
    TCraftMap& operator=(TCraftMap&& other) noexcept {
        if (this != &other) {
            // Compact, so the moved entries are all live.
            other.compact();
            clear();
            compact();
            entries = std::move(other.entries);
            live = std::move(other.live);
            liveCount = other.liveCount;
            other.entries.clear();
            other.live.clear();
            other.liveCount = 0;
        }
        return *this;
    }

    iterator begin() { return iterator(this, nextLive(0)); }
    iterator end() { return iterator(this, entries.size()); }
    const_iterator begin() const { return const_iterator(this, nextLive(0)); }
    const_iterator end() const { return const_iterator(this, entries.size()); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    size_t size() const { return liveCount; }
    bool empty() const { return liveCount == 0; }

    iterator find(int32_t id) { return iterator(this, findLive(id)); }
    const_iterator find(int32_t id) const { return const_iterator(this, findLive(id)); }
    size_t count(int32_t id) const { return findLive(id) < entries.size() ? 1 : 0; }
    bool contains(int32_t id) const { return count(id) != 0; }

    // The value of that ID, inserted (null) when missing, as std::map does.
    std::shared_ptr<T>& operator[](int32_t id) { return entries[slot(id)].second; }
    // Puts the value under that ID (replacing what was there).
    void insert_or_assign(int32_t id, std::shared_ptr<T> value) {
        entries[slot(id)].second = std::move(value);
    }

    // Removes that ID; 1 when it was there.
    size_t erase(int32_t id) {
        const size_t index = findLive(id);
        if (index >= entries.size()) {
            return 0;
        }
        kill(index);
        return 1;
    }
    iterator erase(const_iterator position) {
        const size_t index = position.index;
        kill(index);
        return iterator(this, nextLive(index + 1));
    }

    void clear() {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (live[i]) {
                kill(i);
            }
        }
    }

    // Visits the crafts present now, in ID order (see the class comment).
    // `visit` gets a reference to the craft; null entries are skipped.
    // `ahead` is shown a craft some steps before its visit (to ask the
    // processor for the memory the visit will read); the craft itself is
    // asked for further ahead still.
    template <class F, class A>
    void Walk(F&& visit, A&& ahead) {
        if (walking) {
            // A walk inside a walk: by a copy of the IDs.
            std::vector<int32_t> ids;
            ids.reserve(liveCount);
            for (const auto& entry : *this) {
                ids.push_back(entry.first);
            }
            for (const int32_t id : ids) {
                const size_t index = findLive(id);
                if (index < entries.size()) {
                    if (const std::shared_ptr<T> held = entries[index].second) {
                        visit(*held);
                    }
                }
            }
            return;
        }
        walking = true;
        walkEnd = entries.size();
        for (walkIndex = 0; walkIndex < walkEnd; ++walkIndex) {
            if (walkIndex + 2 * AHEAD < walkEnd) {
                __builtin_prefetch(entries[walkIndex + 2 * AHEAD].second.get());
            }
            if (walkIndex + AHEAD < walkEnd) {
                if (const T* soon = entries[walkIndex + AHEAD].second.get()) {
                    ahead(*soon);
                }
            }
            if (!live[walkIndex]) {
                continue;
            }
            if (!addedDuringWalk.empty() && std::find(addedDuringWalk.begin(), addedDuringWalk.end(),
                                                      entries[walkIndex].first) != addedDuringWalk.end()) {
                continue;
            }
            if (T* craft = entries[walkIndex].second.get()) {
                visit(*craft);
            }
        }
        walking = false;
        addedDuringWalk.clear();
        removedDuringWalk.clear();
        compactIfSparse();
    }

    // Entries held, gaps included (for tests of the storage).
    size_t Capacity() const { return entries.size(); }

private:
    template <bool>
    friend class Iterator;

    size_t nextLive(size_t index) const {
        while (index < entries.size() && !live[index]) {
            ++index;
        }
        return index;
    }
    size_t previousLive(size_t index) const {
        while (index > 0) {
            --index;
            if (live[index]) {
                return index;
            }
        }
        return 0;
    }
    // The position of the first entry with an ID of at least `id`, gaps included.
    size_t lowerBound(int32_t id) const {
        const auto found =
            std::lower_bound(entries.begin(), entries.end(), id,
                             [](const value_type& entry, int32_t key) { return entry.first < key; });
        return static_cast<size_t>(found - entries.begin());
    }
    // The index of the live entry of that ID, or entries.size().
    size_t findLive(int32_t id) const {
        const size_t index = lowerBound(id);
        return index < entries.size() && entries[index].first == id && live[index] ? index : entries.size();
    }
    // The index of that ID's entry, made live (with a null value) when missing.
    size_t slot(int32_t id) {
        if (entries.empty() || entries.back().first < id) {
            entries.emplace_back(id, nullptr);
            live.push_back(1);
            ++liveCount;
            return entries.size() - 1;
        }
        size_t index = lowerBound(id);
        if (entries[index].first == id) {
            if (!live[index]) {
                live[index] = 1;
                ++liveCount;
                noteAddedDuringWalk(index, id);
            }
            return index;
        }
        entries.emplace(entries.begin() + static_cast<std::ptrdiff_t>(index), id, nullptr);
        live.insert(live.begin() + static_cast<std::ptrdiff_t>(index), 1);
        ++liveCount;
        if (walking) {
            // Everything from here on moved one place up.
            if (index <= walkIndex) {
                ++walkIndex;
            }
            if (index < walkEnd) {
                ++walkEnd;
            }
        }
        noteAddedDuringWalk(index, id);
        return index;
    }
    // An entry that becomes live ahead of a running walk is not visited by it.
    void noteAddedDuringWalk(size_t index, int32_t id) {
        if (walking && index > walkIndex && index < walkEnd) {
            addedDuringWalk.push_back(id);
        }
    }
    void kill(size_t index) {
        live[index] = 0;
        --liveCount;
        // During a walk the craft stays alive until the walk ends (it may be
        // the one being updated).
        if (walking) {
            removedDuringWalk.push_back(std::move(entries[index].second));
        }
        entries[index].second = nullptr;
    }
    // Closes the gaps once they make up a quarter of the entries (never during a walk).
    void compactIfSparse() {
        const size_t gaps = entries.size() - liveCount;
        if (!walking && gaps > 0 && gaps * 4 >= entries.size()) {
            compact();
        }
    }
    void compact() {
        size_t kept = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (live[i]) {
                if (kept != i) {
                    entries[kept] = std::move(entries[i]);
                }
                live[kept] = 1;
                ++kept;
            }
        }
        entries.resize(kept);
        live.resize(kept);
    }
    template <class It>
    void assignFrom(It first, It last, size_t count) {
        clear();
        compact();
        entries.reserve(count);
        for (; first != last; ++first) {
            entries.push_back(*first);
        }
        live.assign(entries.size(), 1);
        liveCount = entries.size();
    }

    // How many crafts ahead of the visit `ahead` is called.
    static constexpr size_t AHEAD = 8;

    std::vector<value_type> entries;
    // 1 for an entry in the map, 0 for a gap (same length as entries).
    std::vector<uint8_t> live;
    size_t liveCount = 0;
    bool walking = false;
    size_t walkIndex = 0;
    size_t walkEnd = 0;
    std::vector<int32_t> addedDuringWalk;
    std::vector<std::shared_ptr<T>> removedDuringWalk;
};
