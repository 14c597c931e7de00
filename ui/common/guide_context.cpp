/*
 * Holds what all windows share and derives the guide's fixed paths from AppDir. The search index
 * is made only when Search() is first called, and EndProgram stops the event loop at most once.
 */
#include "ui/common/guide_context.h"

#include "core/settings/guide_settings.h"
#include "ui/common/materials_index.h"

namespace ui {

GuideContext::GuideContext(platform::Platform& services, std::filesystem::path folder,
                           std::function<void()> quit)
    : platform(services), appDir(std::move(folder)), endEventLoop(std::move(quit)) {}

GuideContext::~GuideContext() = default;

MaterialsIndex& GuideContext::Search() {
    // The index takes the cache folder and pause in force at this first call; later changes to
    // cacheFolder or indexUpdatePauseMs do not reach it.
    if (!search_) {
        // A context nobody gave a cache folder keeps its index with the temporary files.
        const std::filesystem::path cache =
            cacheFolder.empty() ? std::filesystem::temp_directory_path() / "study-guide-cache"
                                : cacheFolder;
        search_ = std::make_unique<MaterialsIndex>(MaterialsRoot(), appDir, cache, pluginFolder);
        search_->SetUpdatePause(indexUpdatePauseMs);
    }
    return *search_;
}

std::filesystem::path GuideContext::AppFile(std::string_view name) const {
    // The bytes pass through a u8string so the path reads them as UTF-8, whatever the system's
    // narrow encoding.
    return appDir / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::filesystem::path GuideContext::SettingsFile() const {
    return AppFile(core::kSettingsFileName);
}

std::filesystem::path GuideContext::MaterialsRoot() const {
    return AppFile("Материалы");
}

std::filesystem::path GuideContext::StartPage() const {
    return AppFile("hello.html");
}

void GuideContext::EndProgram() {
    if (ending) {
        return;
    }
    ending = true;
    if (endEventLoop) {
        endEventLoop();
    }
}

} // namespace ui
