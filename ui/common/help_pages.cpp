/*
 * Finds the help page under AppDir whatever its letter case on disk and hands its path to the
 * shell, ignoring the outcome.
 */
#include "ui/common/help_pages.h"

#include "core/files/case_lookup.h"
#include "platform/paths.h"

namespace ui {

void OpenHelpPage(GuideContext& context, HelpPage page) {
    const auto path = core::ResolveIgnoringCase(
        context.appDir, {"Help", page == HelpPage::Admin ? "admin.htm" : "user.htm"});
    context.platform.ShellOpen(platform::ToQString(path), QString());
}

} // namespace ui
