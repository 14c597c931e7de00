/*
 * Loops over one of two dialogs until a non-empty text passes the refusal check. A cancel either
 * returns the empty text at once or shows its message and asks again.
 */
#include "ui/common/prompts.h"

namespace ui {

QString AskUntilGiven(platform::Platform& platform, const RequiredText& request) {
    for (;;) {
        QString text;
        bool confirmed = true;
        if (request.dialog == RequiredText::Dialog::InputBox) {
            text = platform.InputBox(request.caption, request.prompt, QString());
        } else {
            confirmed = platform.InputQuery(request.caption, request.prompt, text);
        }
        if (!confirmed) {
            if (request.cancelGivesUp) {
                return QString();
            }
            if (!request.cancelMessage.isEmpty()) {
                platform.ShowMessage(request.cancelMessage);
            }
        }
        // An empty answer, confirmed or cancelled, asks again with no message of its own. An
        // InputBox cancel lands here too.
        if (text.isEmpty()) {
            continue;
        }
        if (request.refusal) {
            if (const auto refusal = request.refusal(text)) {
                platform.ShowMessage(*refusal);
                continue;
            }
        }
        return text;
    }
}

} // namespace ui
