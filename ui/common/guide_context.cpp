#include "ui/common/guide_context.h"

#include "core/settings/guide_settings.h"

namespace ui {

std::filesystem::path GuideContext::AppFile(std::string_view name) const {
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
