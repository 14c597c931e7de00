#pragma once
// The help pages that come with the guide, opened in the system's web browser.

#include "ui/common/guide_context.h"

namespace ui {

enum class HelpPage { Admin, User };

/// Asks the shell to open Help/admin.htm or Help/user.htm in AppDir, found whatever
/// the letter case on disk. A missing page is not reported.
void OpenHelpPage(GuideContext& context, HelpPage page);

} // namespace ui
