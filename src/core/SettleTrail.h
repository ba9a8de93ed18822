#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// What the rules did for one word (settle::SettleWord fills a Trail), and the one place that derives from
// it what a cache may keep: the plain engine's memo and the cutting of the parallel engine both ask
// WhatToKeep, so that a change of the rules changes what they keep with it.
//
// Why a trail tells that: at each place (inside a sentence, at a sentence start) the rules look a written
// form up under a fixed sequence of keys made from the form alone (the word first, then what their steps
// name), and stop at the first key with a row. Rows are only ever added and the first row of a text stays
// the first; so the key found settles the next word of the form at that place again, on the same row, for
// as long as none of the keys looked up in vain before it gets a row. Once the word itself has a row, that
// row settles the form at any place, since the word is looked up first everywhere.
namespace settle {

// The keys the rules looked one word up under, in order (the word itself first), and which of them it was
// counted on. Nothing settled the word when it was asked about, or when more than its keys had a say (the
// lexicon layers, memory): such a word is kept by no cache.
template <class Key>
class Trail {
public:
    // More keys than this are not kept, and a word looked up under more is kept by no cache.
    static constexpr std::size_t kMostKeys = 8;

    // The rules looked `key` up, and found a row for it or not.
    void Looked(const Key& key, bool found) {
        if (m_size < kMostKeys) {
            m_keys[m_size] = key;
            if (found) {
                m_found = static_cast<int>(m_size);
            }
        } else {
            m_consulted = true;
        }
        ++m_size;
    }
    // Something other than a lookup of a key had a say in settling the word.
    void Consulted() { m_consulted = true; }

    std::size_t Size() const { return m_size < kMostKeys ? m_size : kMostKeys; }
    const Key& operator[](std::size_t i) const { return m_keys[i]; }
    // The index of the key whose row settled the word, or -1.
    int Found() const { return m_consulted ? -1 : m_found; }

private:
    std::array<Key, kMostKeys> m_keys{};
    std::size_t m_size = 0;
    int m_found = -1;
    bool m_consulted = false;
};

// The trail of a caller that keeps nothing of it.
struct NoTrail {
    template <class Key>
    void Looked(const Key& /*key*/, bool /*found*/) {}
    void Consulted() {}
};

// What a cache may keep of a word the rules settled.
struct Keep {
    enum class Reach : std::uint8_t {
        Nothing,     // the next word of the form goes through the rules again
        Everywhere,  // found as written: the form's own row settles every later word of it, at any place
        AtThisPlace, // the row found settles the next word of the form at the same place, as long as the
                     // form itself has no row and none of the `watched` keys gets one
    };
    Reach reach = Reach::Nothing;
    int found = -1;            // the trail's index of the key found
    std::uint32_t watched = 0; // bit i: key i of the trail, looked up in vain, other than the word's own text
};

// What a cache may keep of the word of `trail`. `isWord(key)` tells whether a key is the word's own text
// (the word, or its lower-cased form when that is the same): every cache follows the form's own row anyway.
template <class Key, class IsWord>
Keep WhatToKeep(const Trail<Key>& trail, IsWord&& isWord) {
    Keep keep;
    keep.found = trail.Found();
    if (keep.found == -1) {
        return keep;
    }
    if (keep.found == 0) {
        keep.reach = Keep::Reach::Everywhere; // key 0 is the word as written
        return keep;
    }
    keep.reach = Keep::Reach::AtThisPlace;
    for (int i = 1; i < keep.found; ++i) {
        if (!isWord(trail[static_cast<std::size_t>(i)])) {
            keep.watched |= std::uint32_t{1} << i;
        }
    }
    return keep;
}

} // namespace settle
