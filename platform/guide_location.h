#pragma once
// Finding the guide folder at start-up: the rules are the core's; here the user is told
// why a folder cannot be opened and asked before anything is made in a folder they named.

#include "platform/platform.h"

#include <QString>

#include <functional>
#include <optional>

namespace platform {

/// Where start-up looks.
struct GuidePlaces {
    QString programFolder;
    QString documentsFolder;
    /// The demo guide the package ships; the user's guide is made from it.
    QString demoGuide;
};

/// A yes-or-no question; true for yes (the program asks through Platform::AskYesNo).
using Question = std::function<bool(const QString& text)>;

/// The guide folder to open, made or filled from the demo guide where the rules say so;
/// nothing when the program should end (the user declined, or the folder cannot be
/// used, and a message said why).
std::optional<QString> OpenGuideFolder(const std::optional<QString>& argument,
                                       const GuidePlaces& places, Platform& desktop,
                                       const Question& ask);

} // namespace platform
