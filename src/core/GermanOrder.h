#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// German dictionary order of entry texts: first by a primary key in which letters fold to lower
// case without umlauts (Ä/ä to a, Ö/ö to o, Ü/ü to u, ß to "ss", A-Z to a-z, every other byte as
// it is), then, where the keys are equal, by the raw bytes; both compared as unsigned bytes with a
// prefix first. So "" < "Apfel" < "apfel" < "\xC4pfel" < "der/die/das" < "Masse" < "Ma\xDF""e" < "Zug".
namespace german_order {

// The primary key of `text`; longer than `text` by one byte per ß.
std::string PrimaryKey(std::string_view text);

// The size of PrimaryKey(text).
std::size_t PrimaryKeySize(std::string_view text);

// The same written to `out`, which has room for PrimaryKeySize(text) bytes; returns that size.
std::size_t WritePrimaryKey(char* out, std::string_view text);

// Negative, zero or positive as `a` sorts before, together with or after `b`. Zero only for equal texts. Makes
// no key: the keys are read as they are compared.
int Compare(std::string_view a, std::string_view b);

// The same with the primary keys already made: `keyA` = PrimaryKey(a), `keyB` = PrimaryKey(b).
int CompareKeyed(std::string_view keyA, std::string_view a, std::string_view keyB, std::string_view b);

} // namespace german_order
