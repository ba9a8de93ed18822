#pragma once

#include <cstdint>
#include <string_view>

namespace text_hash {

// A fast 32-bit hash of a short text, for the analysis' open-addressing tables; not for security.
std::uint32_t Hash(std::string_view text);

} // namespace text_hash
