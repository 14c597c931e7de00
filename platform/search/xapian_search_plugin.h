/*
 * Declares the Qt plugin class. Q_PLUGIN_METADATA, with the StudyGuideMaterialsSearchPlugin_iid
 * interface id, and Q_INTERFACES let Qt's plugin loader find the class and cast it to
 * MaterialsSearchPlugin. Its three overrides are folder lookup, opening a searcher and updating
 * the index.
 */
#pragma once
// The plugin that searches with the core's Xapian index (loaded by LoadMaterialsSearch).

#include "platform/materials_search.h"

namespace platform {

// QObject stays the first base, as moc requires of a class with Q_OBJECT.
class XapianSearchPlugin final : public QObject, public MaterialsSearchPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID StudyGuideMaterialsSearchPlugin_iid)
    Q_INTERFACES(platform::MaterialsSearchPlugin)
public:
    std::filesystem::path IndexFolder(const std::filesystem::path& cacheFolder,
                                      const std::filesystem::path& guideFolder) override;
    std::unique_ptr<MaterialsSearcher>
    OpenSearcher(const std::filesystem::path& materialsRoot,
                 const std::filesystem::path& indexFolder) override;
    core::IndexUpdateCounts UpdateIndex(const std::filesystem::path& materialsRoot,
                                        const std::filesystem::path& indexFolder,
                                        const core::IndexUpdateOptions& options) override;
};

} // namespace platform
