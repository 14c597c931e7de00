#pragma once
// A prompt that must not be left empty: asked again until a text is given. Cancelling
// counts as an empty answer.

#include "platform/platform.h"

#include <QString>

#include <functional>
#include <optional>

namespace ui {

struct RequiredText {
    enum class Dialog {
        InputBox,  ///< a cancel gives the empty default
        InputQuery ///< a cancel leaves the text as it was (empty)
    };
    Dialog dialog = Dialog::InputQuery;
    QString caption;
    QString prompt;
    /// Shown after a cancel before the text is asked again; none when empty.
    QString cancelMessage;
    /// A cancel ends the asking at once with the empty text.
    bool cancelGivesUp = false;
    /// The refusal of a given text, shown before the text is asked again; none takes it.
    std::function<std::optional<QString>(const QString&)> refusal;
};

/// Asks until a text is given and not refused; the empty text only when a cancel gives up.
QString AskUntilGiven(platform::Platform& platform, const RequiredText& request);

} // namespace ui
