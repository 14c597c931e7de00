#pragma once
// Searching the index of a guide's materials while it is being brought up to date.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct SearchHit {
    std::filesystem::path file; ///< full path of the material
    std::string title;          ///< the page's or document's title, else the file name
    std::string folder;         ///< its folder below the materials folder ("" at the top)
    /// A short passage around the found words: HTML-escaped text with each found word in
    /// <b>...</b>.
    std::string snippet;
};

/// Searches a materials index by words in any of their forms (Russian and English endings),
/// letter case and "ё"/"е" ignored; all words must be there, or, when no material has them
/// all, any of them. Each search sees what the indexer has committed so far.
class MaterialSearch {
public:
    MaterialSearch(std::filesystem::path materialsRoot, std::filesystem::path indexFolder);
    ~MaterialSearch();
    MaterialSearch(const MaterialSearch&) = delete;
    MaterialSearch& operator=(const MaterialSearch&) = delete;

    /// The best hits first; none for an empty query, while nothing is indexed yet, or for
    /// materials deleted since they were indexed.
    std::vector<SearchHit> Find(std::string_view query, std::size_t maxHits = 50);

private:
    struct Reader;
    std::filesystem::path materialsRoot_;
    std::filesystem::path indexFolder_;
    std::unique_ptr<Reader> reader_;
};

} // namespace core
