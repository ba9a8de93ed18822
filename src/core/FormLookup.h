#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/FormKeys.h"
#include "core/FormTable.h"
#include "core/StemProposal.h"
#include "core/WordClass.h"

// The lookups of settle::SettleWord for one word whose written form is an id of a form table: keys are
// ids, and finding a key reads the row stored with it. What a settled word does (counting it, asking)
// is left to the classes built on this one.
class FormLookup {
public:
    using Key = std::uint32_t;

    // `forms` and `buffer` (scratch space for making keys) must outlive the lookup.
    FormLookup(FormTable& forms, std::uint32_t form, std::string& buffer)
        : m_forms(forms), m_form(form), m_buffer(buffer) {}

    Key Word() const { return m_form; }
    Key LowerCased() const { return KeyOf(FormTable::kLowerCased); }
    // For a word that is lower case already, LowerCased() == Word() and both rows of keys are equal.
    Key Propose(Key of, WordClass k) const {
        const std::size_t first = of == m_form ? FormTable::kAsWritten : FormTable::kFromLowerCased;
        return KeyOf(first + form_keys::ClassSlot(k));
    }
    static bool IsEmpty(Key key) { return key == 0; }
    std::string_view Text(Key of) const { return m_forms.At(of).Text(); }
    // An id does not tell the suffix, so it is proposed once more.
    std::string_view Suffix(Key /*proposal*/, Key of, WordClass k) const { return stem::Propose(Text(of), k).suffix; }
    int Find(Key key) const { return m_forms.RowOf(key); }

protected:
    FormTable& Forms() const { return m_forms; }

private:
    Key KeyOf(std::size_t slot) const { return form_keys::KeyOf(m_forms, m_form, slot, m_buffer); }

    FormTable& m_forms;
    std::uint32_t m_form;
    std::string& m_buffer;
};
