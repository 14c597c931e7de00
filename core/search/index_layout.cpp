/*
 * Turns material paths into the forms the index stores: an FNV-1a hash as hex text, a unique path
 * term, and UTF-8 "/" path text with its inverse. PathTerm uses StableHashHex to keep long paths
 * short yet distinct.
 */
#include "core/search/index_layout.h"

#include <cstdint>
#include <cstdio>

namespace core::search_layout {

std::string StableHashHex(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string PathTerm(std::string_view relativePath) {
    constexpr std::size_t kLongestPlainTerm = 200;
    if (relativePath.size() <= kLongestPlainTerm) {
        return "Q" + std::string(relativePath);
    }
    // A 300-byte path gives "Q#", its first 100 bytes and 16 hex digits, 118 bytes in all; the
    // hash keeps paths with the same start apart.
    return "Q#" + std::string(relativePath.substr(0, 100)) + StableHashHex(relativePath);
}

std::string RelativeText(const std::filesystem::path& relative) {
    const std::u8string text = relative.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path FromRelativeText(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace core::search_layout
