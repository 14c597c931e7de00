/*
 * Lists a folder's tests: each entry's UTF-8 file name goes through TestNameOf, the names it
 * yields are kept, and they are sorted by a case-folded key with byte order breaking ties.
 */
#include "core/quiz/listing.h"

#include "core/quiz/file_names.h"
#include "core/text/utf8.h"

#include <algorithm>
#include <system_error>

namespace core {
namespace {

std::string Utf8Name(const std::filesystem::path& path) {
    const auto name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

/// The name in lower case, for ordering (Cyrillic and Latin letters).
std::u32string FoldedForOrder(const std::string& name) {
    std::u32string folded;
    std::size_t pos = 0;
    while (pos < name.size()) {
        char32_t cp = NextUtf8(name, pos).value_or(0xFFFD);
        // Upper-case Latin and Cyrillic letters lie 0x20 below their lower case: 'A' 0x41 becomes
        // 0x61, and U+0410 becomes U+0430.
        if ((cp >= U'A' && cp <= U'Z') || (cp >= 0x0410 && cp <= 0x042F)) {
            cp += 0x20;
        } else if (cp == 0x0401) { // Ё sorts as Е
            // Ё and ё both fold to е (U+0435), so Ё, ё, Е and е share one key.
            cp = 0x0435;
        } else if (cp == 0x0451) {
            cp = 0x0435;
        }
        folded.push_back(cp);
    }
    return folded;
}

} // namespace

std::vector<std::string> ListTests(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code form, a folder that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = Utf8Name(entry.path());
        if (const auto testName = TestNameOf(name)) {
            names.emplace_back(*testName);
        }
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto fa = FoldedForOrder(a);
        const auto fb = FoldedForOrder(b);
        // Names that are equal after folding, such as "Тест" and "тест", fall back to byte order.
        return fa != fb ? fa < fb : a < b;
    });
    return names;
}

} // namespace core
