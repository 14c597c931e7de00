#pragma once
// Searching the guide's materials. The search index (Xapian) and the readers of PDF and
// Word files (poppler, libzip) are a plugin next to the program, loaded when the search is
// first needed: linking them would load them, and the libraries they bring, before the
// login shows.

#include "core/search/material_search.h"
#include "core/search/search_index.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

/// Searches one index; used from one thread.
class MaterialsSearcher {
public:
    virtual ~MaterialsSearcher() = default;
    /// The best hits first (see core::MaterialSearch).
    virtual std::vector<core::SearchHit> Find(std::string_view query, std::size_t maxHits) = 0;
};

/// What the search plugin offers.
class MaterialsSearchPlugin {
public:
    virtual ~MaterialsSearchPlugin() = default;
    /// core::SearchIndexFolder: where a guide's index lives below the cache folder.
    virtual std::filesystem::path IndexFolder(const std::filesystem::path& cacheFolder,
                                              const std::filesystem::path& guideFolder) = 0;
    virtual std::unique_ptr<MaterialsSearcher>
    OpenSearcher(const std::filesystem::path& materialsRoot,
                 const std::filesystem::path& indexFolder) = 0;
    /// core::UpdateSearchIndex: callable from any thread, while searchers search.
    virtual core::IndexUpdateCounts UpdateIndex(const std::filesystem::path& materialsRoot,
                                                const std::filesystem::path& indexFolder,
                                                const core::IndexUpdateOptions& options) = 0;
};

/// The plugin's file name without the platform's suffix.
inline constexpr const char* kSearchPluginName = "xapian_materials_search";

/// The search plugin in pluginFolder, loaded at the first call; null when it cannot be
/// loaded. Call from the window thread.
MaterialsSearchPlugin* LoadMaterialsSearch(const QString& pluginFolder);

} // namespace platform

#define StudyGuideMaterialsSearchPlugin_iid "StudyGuide.MaterialsSearchPlugin/1"
Q_DECLARE_INTERFACE(platform::MaterialsSearchPlugin, StudyGuideMaterialsSearchPlugin_iid)
