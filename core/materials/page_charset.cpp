#include "core/materials/page_charset.h"

#include <algorithm>
#include <cctype>

namespace core {
namespace {

// Browsers look for the declaration in the first 1024 bytes; a little more costs nothing.
constexpr std::size_t kDeclarationWindow = 4096;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

bool DeclaresCharset(std::string_view page) {
    if (StartsWith(page, "\xEF\xBB\xBF") || StartsWith(page, "\xFF\xFE") ||
        StartsWith(page, "\xFE\xFF")) {
        return true;
    }
    const std::string_view head = page.substr(0, kDeclarationWindow);
    const std::string_view word = "charset";
    const auto it =
        std::search(head.begin(), head.end(), word.begin(), word.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    if (it != head.end()) {
        return true;
    }
    // <?xml version="1.0" encoding="..."?>
    return StartsWith(head, "<?xml") && head.find("encoding=") != std::string_view::npos;
}

} // namespace core
