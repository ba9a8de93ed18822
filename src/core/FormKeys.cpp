#include "core/FormKeys.h"

#include <thread>

#include "core/Letters.h"
#include "core/SettleRules.h"
#include "core/StemProposal.h"
#include "core/TextHash.h"

namespace form_keys {
namespace {

std::uint32_t InternProposal(FormTable& table, const stem::Proposal& proposal, std::string& buffer) {
    if (proposal.empty()) {
        return 0;
    }
    proposal.AssignTo(buffer);
    return table.Intern(buffer, text_hash::Hash(buffer));
}

// Fills the keys of `entry`: its lower-cased form and every stem proposal the rules may ask for.
void MakeKeys(FormTable& table, std::uint32_t id, FormTable::Entry& entry, std::string& buffer) {
    const std::string_view word = entry.Text(); // stays put while other texts are interned
    buffer.assign(word);
    for (char& c : buffer) {
        c = static_cast<char>(letters::ToLower(static_cast<unsigned char>(c)));
    }
    const std::uint32_t lowerId = table.Intern(buffer, text_hash::Hash(buffer));
    entry.keys[FormTable::kLowerCased] = lowerId;
    const std::string_view lower = lowerId == id ? word : table.At(lowerId).Text();
    for (const WordClass k : settle::kGuessClasses) {
        const std::uint32_t fromLower = InternProposal(table, stem::Propose(lower, k), buffer);
        entry.keys[FormTable::kFromLowerCased + ClassSlot(k)] = fromLower;
        // A word in lower case already has the same proposals as written.
        entry.keys[FormTable::kAsWritten + ClassSlot(k)] =
            lowerId == id ? fromLower : InternProposal(table, stem::Propose(word, k), buffer);
    }
}

// Claims the making of the keys of `entry`; false when they are ready or another thread makes them.
bool Claim(FormTable::Entry& entry) {
    std::uint8_t state = entry.keysState.load(std::memory_order_acquire);
    return state == FormTable::kKeysMissing &&
           entry.keysState.compare_exchange_strong(state, FormTable::kKeysBeingMade, std::memory_order_acquire);
}

void WaitUntilReady(const FormTable::Entry& entry) {
    while (entry.keysState.load(std::memory_order_acquire) != FormTable::kKeysReady) {
        std::this_thread::yield(); // another thread is making them, a matter of microseconds
    }
}

} // namespace

void Start(FormTable& table, std::uint32_t id, std::uint32_t hash, std::string& buffer,
           std::vector<std::uint32_t>& pending) {
    FormTable::Entry& entry = table.At(id);
    if (entry.keysState.load(std::memory_order_acquire) == FormTable::kKeysReady) {
        return;
    }
    if (Claim(entry)) {
        MakeKeys(table, id, entry, buffer);
        table.MarkKeysReady(id, hash);
    } else if (entry.keysState.load(std::memory_order_acquire) != FormTable::kKeysReady) {
        pending.push_back(id);
    }
}

void WaitFor(const FormTable& table, const std::vector<std::uint32_t>& pending) {
    for (const std::uint32_t id : pending) {
        WaitUntilReady(table.At(id));
    }
}

} // namespace form_keys
