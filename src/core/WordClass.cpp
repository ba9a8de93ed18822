#include "core/WordClass.h"

#include <array>

std::string_view ClassLabel(std::int32_t wordClass) {
    static constexpr std::array<std::string_view, kWordClassCount> kLabels = {
        "Sonstiges", "Substantiv", "Verb", "Abk\xFCrzung", "Adjektiv", "Artikel",
    };
    if (wordClass < 0 || wordClass >= kWordClassCount) {
        return {};
    }
    return kLabels[static_cast<std::size_t>(wordClass)];
}
