#pragma once
// How a material is kept in the search index; shared by the indexer and the search.

#include <filesystem>
#include <string>
#include <string_view>

namespace core::search_layout {

/// Value slots of a material's document.
constexpr unsigned kPathSlot = 0;  ///< its path below the materials folder, "/" separated
constexpr unsigned kStampSlot = 1; ///< "size:time" of the file when it was read
constexpr unsigned kTitleSlot = 2; ///< the page's or document's own title, else empty
/// The document's data is the start of its text, for snippets; longer text is indexed but
/// a snippet comes from the first part only.
constexpr std::size_t kSnippetTextBytes = 16 * 1024;

/// A text's FNV-1a hash as sixteen hex digits: stable across runs and builds, unlike
/// std::hash.
std::string StableHashHex(std::string_view text);

/// The unique term of a material's path (Xapian terms are at most 245 bytes).
std::string PathTerm(std::string_view relativePath);

/// A path below a folder in the index's form and back (UTF-8, "/" separated).
std::string RelativeText(const std::filesystem::path& relative);
std::filesystem::path FromRelativeText(std::string_view text);

} // namespace core::search_layout
