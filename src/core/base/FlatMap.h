#pragma once

// Small hash maps for look-up results keyed by node pointers: open addressing with linear probing
// over a power-of-two number of slots, kept at most half full. Entries are never removed one by
// one (Clear empties all), so no slot is ever marked gone.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ulv {

// A pointer mixed into 64 bits whose high bits are well spread (extra: more of the key).
inline uint64_t MixPointer(const void* pointer, uint64_t extra = 0) {
    return (uint64_t(reinterpret_cast<std::uintptr_t>(pointer)) ^ extra) * 0x9e3779b97f4a7c15ULL;
}

// TKey: compared with ==, with a default value no real key takes (the empty slot) and a
// TKey::Hash() whose high 32 bits are well spread.
template <class TKey, class TValue> class TFlatMap {
  public:
    // Room for about this many entries before the first growth.
    void Reserve(std::size_t entries) {
        if (entries * 2 > slots_.size())
            Rehash(std::bit_ceil(std::max<std::size_t>(16, entries * 2)));
    }
    // The value of key, a default one added when there is none.
    TValue& operator[](const TKey& key) {
        if ((count_ + 1) * 2 > slots_.size())
            Rehash(std::max<std::size_t>(64, slots_.size() * 2));
        TSlot& slot = slots_[Probe(key)];
        if (slot.Key == TKey()) {
            slot.Key = key;
            ++count_;
        }
        return slot.Value;
    }
    // The value of key; nullptr when there is none.
    const TValue* Find(const TKey& key) const {
        if (slots_.empty())
            return nullptr;
        const TSlot& slot = slots_[Probe(key)];
        return slot.Key == TKey() ? nullptr : &slot.Value;
    }
    // Empties the map; its slots stay.
    void Clear() {
        std::fill(slots_.begin(), slots_.end(), TSlot());
        count_ = 0;
    }

  private:
    struct TSlot {
        TKey Key{};
        TValue Value{};
    };
    // The slot of key, or of the empty slot where its probe ends.
    std::size_t Probe(const TKey& key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = std::size_t(key.Hash() >> 32) & mask;
        while (!(slots_[at].Key == key) && !(slots_[at].Key == TKey()))
            at = (at + 1) & mask;
        return at;
    }
    void Rehash(std::size_t slotCount) {
        std::vector<TSlot> old(slotCount, TSlot{});
        old.swap(slots_);
        for (const TSlot& slot : old)
            if (!(slot.Key == TKey()))
                slots_[Probe(slot.Key)] = slot;
    }

    std::vector<TSlot> slots_;
    std::size_t count_ = 0;
};

} // namespace ulv
