/*
 * Puts the core's index search behind the plugin interface. IndexFolder, OpenSearcher and
 * UpdateIndex each pass their paths straight to core functions, and the plugin keeps no state
 * between calls. The searcher that OpenSearcher returns owns one core::MaterialSearch, built from
 * the materials root and index folder, and forwards every Find to it. That search lives exactly as
 * long as the returned pointer.
 */
#include "platform/search/xapian_search_plugin.h"

namespace platform {
namespace {

class XapianSearcher final : public MaterialsSearcher {
public:
    XapianSearcher(const std::filesystem::path& materialsRoot,
                   const std::filesystem::path& indexFolder)
        : search_(materialsRoot, indexFolder) {}

    std::vector<core::SearchHit> Find(std::string_view query, std::size_t maxHits) override {
        return search_.Find(query, maxHits);
    }

private:
    core::MaterialSearch search_;
};

} // namespace

std::filesystem::path XapianSearchPlugin::IndexFolder(const std::filesystem::path& cacheFolder,
                                                      const std::filesystem::path& guideFolder) {
    return core::SearchIndexFolder(cacheFolder, guideFolder);
}

std::unique_ptr<MaterialsSearcher>
XapianSearchPlugin::OpenSearcher(const std::filesystem::path& materialsRoot,
                                 const std::filesystem::path& indexFolder) {
    return std::make_unique<XapianSearcher>(materialsRoot, indexFolder);
}

core::IndexUpdateCounts XapianSearchPlugin::UpdateIndex(const std::filesystem::path& materialsRoot,
                                                        const std::filesystem::path& indexFolder,
                                                        const core::IndexUpdateOptions& options) {
    return core::UpdateSearchIndex(materialsRoot, indexFolder, options);
}

} // namespace platform
