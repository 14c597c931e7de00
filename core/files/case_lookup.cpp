/*
 * Builds a path part by part under base, keeping each part as written when that entry exists and
 * otherwise taking the first entry of the current directory whose name matches it without regard
 * to ASCII letter case. A part that matches nothing is kept as written, so every part after it is
 * kept too.
 */
#include "core/files/case_lookup.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace core {
namespace {

// Compares byte by byte after tolower, so names of different byte lengths never match.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::filesystem::path ResolveIgnoringCase(const std::filesystem::path& base,
                                          std::initializer_list<std::string_view> parts) {
    std::filesystem::path current = base;
    for (const auto part : parts) {
        std::filesystem::path next =
            current / std::filesystem::path(std::u8string(part.begin(), part.end()));
        std::error_code ec;
        // An exact match is taken without listing the directory. On an error, ec is set and the
        // iterator is empty, so the part stays as written.
        if (!std::filesystem::exists(next, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(current, ec)) {
                const auto name = entry.path().filename().u8string();
                if (EqualIgnoringAsciiCase(
                        std::string_view(reinterpret_cast<const char*>(name.data()), name.size()),
                        part)) {
                    // The first match in the directory's iteration order is used.
                    next = entry.path();
                    break;
                }
            }
        }
        current = next;
    }
    return current;
}

} // namespace core
