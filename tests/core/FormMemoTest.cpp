#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#include "core/FormMemo.h"
#include "core/TextHash.h"
#include "core/VocabularyTable.h"

namespace {

// Forms that share one hash, short and long (longer than a record holds), are told apart by their texts:
// each is counted on its own row, a form never noted finds none, and the counts reach the table.
TEST(FormMemo, TellsFormsOfOneHashApartByTheirText) {
    const std::vector<std::string> noted = {
        "Hund", "Hunde", "Hundeh\xFCtte", "Donaudampfschifffahrt", "Donaudampfschifffahrx", "Donaudampfschifffahrts",
    };
    const std::vector<std::string> strangers = {"Hun", "Hundi", "Donaudampfschiff", "Xonaudampfschifffahrt"};
    constexpr std::uint32_t kHash = 7;

    VocabularyTable table;
    FormMemo memo(table);
    for (const std::string& form : noted) {
        const int row = table.InsertNewItem(form);
        memo.Note(form, kHash, row, FormMemo::Road::AsWritten);
    }
    // Each form once as it stands (nothing readable past it) and once followed by other bytes.
    for (const bool padded : {false, true}) {
        for (std::size_t i = 0; i < noted.size(); ++i) {
            const std::string text = noted[i] + (padded ? std::string(20, 'x') : std::string());
            const std::string_view form = std::string_view(text).substr(0, noted[i].size());
            EXPECT_EQ(memo.Count(form, kHash, i % 2 == 0, text.size()), static_cast<int>(i)) << noted[i];
        }
        for (const std::string& stranger : strangers) {
            const std::string text = stranger + (padded ? std::string(20, 'x') : std::string());
            EXPECT_EQ(memo.Count(std::string_view(text).substr(0, stranger.size()), kHash, false, text.size()), -1)
                << stranger;
        }
    }
    memo.CountPending();
    for (std::size_t i = 0; i < noted.size(); ++i) {
        EXPECT_EQ(table.GetItemData(static_cast<int>(i)), 2u) << noted[i];
    }
}

// A road at one place holds there alone, until the form or a text it watches becomes an entry: then the
// form is found on its own row everywhere, or the road is forgotten, its counts handed to the table first.
TEST(FormMemo, KeepsARoadUntilTheFormOrAWatchedTextBecomesAnEntry) {
    const struct {
        const char* name;
        FormMemo::Road road;
        const char* becomes; // the text that becomes an entry
        int inSentence;      // the rows found afterwards: -1 none, 0 the stem's, 2 the form's own
        int atStart;
    } cases[] = {
        {"inside a sentence, a watched text", FormMemo::Road::InSentence, "hunde", -1, -1},
        {"at a sentence start, a watched text", FormMemo::Road::AtStart, "hunde", -1, -1},
        {"inside a sentence, a text not watched", FormMemo::Road::InSentence, "Katze", 0, -1},
        {"at a sentence start, a text not watched", FormMemo::Road::AtStart, "Katze", -1, 0},
        {"inside a sentence, the form itself", FormMemo::Road::InSentence, "Hunde", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VocabularyTable table;
        FormMemo memo(table);
        const int stem = table.InsertNewItem("Hund");
        const std::uint32_t watched[] = {text_hash::Hash("hunde")};
        const std::string_view form = "Hunde";
        memo.Note(form, text_hash::Hash(form), stem, c.road, watched);
        const bool atStart = c.road == FormMemo::Road::AtStart;
        EXPECT_EQ(memo.Count(form, text_hash::Hash(form), atStart, form.size()), stem);
        EXPECT_EQ(memo.Count(form, text_hash::Hash(form), !atStart, form.size()), -1) << "the other place";

        table.InsertNewItem("Katze");
        const int own = table.InsertNewItem(c.becomes);
        memo.BecameEntry(c.becomes, text_hash::Hash(c.becomes), own);
        EXPECT_EQ(memo.Count(form, text_hash::Hash(form), false, form.size()), c.inSentence);
        EXPECT_EQ(memo.Count(form, text_hash::Hash(form), true, form.size()), c.atStart);
        memo.CountPending();
        const auto countedOn = [&c](int row) { return (c.inSentence == row ? 1u : 0u) + (c.atStart == row ? 1u : 0u); };
        EXPECT_EQ(table.GetItemData(stem), 1 + countedOn(stem)) << "the word before, and those found there after";
        EXPECT_EQ(table.GetItemData(own), countedOn(own));
    }
}

// A form made of the number `n` in letters: distinct for every n, of about the same length.
std::string NumberedForm(std::size_t n, std::size_t length = 6) {
    std::string form(length, 'a');
    for (std::size_t i = 0; i < length && n != 0; ++i, n /= 26) {
        form[i] = static_cast<char>('a' + n % 26);
    }
    return form;
}

std::vector<std::string> NumberedForms(std::size_t count) {
    std::vector<std::string> forms;
    for (std::size_t n = 0; n < count; ++n) {
        forms.push_back(NumberedForm(n));
    }
    return forms;
}

// Forms of every length up to one past the longest the memo notes.
std::vector<std::string> FormsOfEveryLength() {
    std::vector<std::string> forms;
    for (std::size_t length = 1; length <= FormMemo::kLongestForm + 1; ++length) {
        forms.push_back(std::string(length - 1, 'x') + static_cast<char>('a' + length % 26));
    }
    return forms;
}

// Notes every form on a row of its own and counts each `counts` times inside a sentence: a form the memo
// keeps is found on its row every time and its counts reach the table; one it does not keep is never found.
TEST(FormMemo, KeepsAndCountsFormsUpToItsLimits) {
    struct Case {
        const char* name;
        std::vector<std::string> forms;
        bool oneHash;         // every form under one hash, so that each probes past the others
        std::size_t textSize; // what the memo is sized for at first
        std::uint32_t counts;
        std::size_t kept; // the forms the memo keeps: the first ones
    };
    const std::vector<std::string> everyLength = FormsOfEveryLength();
    const Case cases[] = {
        {"grows from the smallest size", NumberedForms(20000), false, 0, 2, 20000},
        {"forms of one hash beyond one probe run", NumberedForms(600), true, 0, 2, 600},
        {"long forms, up to the longest it notes", everyLength, false, 1 << 20, 2, FormMemo::kLongestForm},
        // A count past what a form holds itself goes to the table at once; the rest when the run ends.
        {"counts past a full count", NumberedForms(3), false, 0, 700, 3},
        // A text of ever new forms: past the limit the memo notes no more, and keeps the ones before.
        {"notes no more past its limit", NumberedForms((std::size_t{1} << 19) + 50), false, 0, 1, std::size_t{1} << 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VocabularyTable table;
        FormMemo memo(table, c.textSize);
        const auto hashOf = [&c](std::string_view form) { return c.oneHash ? 7u : text_hash::Hash(form); };
        for (const std::string& form : c.forms) {
            memo.Note(form, hashOf(form), table.InsertNewItem(form), FormMemo::Road::AsWritten);
        }
        for (std::uint32_t round = 0; round < c.counts; ++round) {
            for (std::size_t i = 0; i < c.forms.size(); ++i) {
                const std::string& form = c.forms[i];
                const int expected = i < c.kept ? static_cast<int>(i) : -1;
                ASSERT_EQ(memo.Count(form, hashOf(form), false, form.size()), expected) << form << " round " << round;
            }
        }
        memo.CountPending();
        for (std::size_t i = 0; i < c.forms.size(); ++i) {
            ASSERT_EQ(table.GetItemData(static_cast<int>(i)), i < c.kept ? c.counts : 0u) << c.forms[i];
        }
    }
}

} // namespace
