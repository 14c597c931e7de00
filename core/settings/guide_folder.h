#pragma once
// Which folder the program opens as its guide: the one named on the command line, the
// program's own folder when it is a guide (the portable layout), or the user's guide in
// the documents folder, made from the demo guide on the first start.

#include <filesystem>
#include <optional>

namespace core {

/// The name of the user's own guide folder inside the documents folder.
inline constexpr const char* kHomeGuideFolderName = "Электронное учебное пособие";

/// What start-up does with the chosen folder.
enum class GuideFolderStep {
    Open,           ///< a guide folder: open it
    CreateHome,     ///< the user's guide does not exist yet: make it from the demo guide
    AskToCreate,    ///< the folder named on the command line does not exist
    AskToFill,      ///< the folder named on the command line holds no settings file
    RefuseNotFolder ///< the name on the command line is a file, not a folder
};

struct GuideFolderChoice {
    std::filesystem::path folder;
    GuideFolderStep step;

    bool operator==(const GuideFolderChoice&) const = default;
};

/// True when the folder holds the settings file.
bool HoldsGuideSettings(const std::filesystem::path& folder);

/// Chooses the guide folder. A relative argument is taken from the current folder. The
/// user's guide, once it exists, is opened as it is, settings file or not: it is the
/// user's own and never refilled behind their back.
GuideFolderChoice ChooseGuideFolder(const std::optional<std::filesystem::path>& argument,
                                    const std::filesystem::path& programFolder,
                                    const std::filesystem::path& documentsFolder);

/// Makes a new guide folder from the demo guide, whole or not at all: the copy is made
/// under a temporary name beside the target and renamed when complete. Missing parent
/// folders are created. Returns false, leaving nothing behind, when the target exists
/// or the copy fails.
bool CreateGuideFromDemo(const std::filesystem::path& demoGuide,
                         const std::filesystem::path& target);

/// Copies into an existing folder every entry of the demo guide that it lacks; files
/// already there are kept as they are. Returns false when a copy fails.
bool FillGuideFromDemo(const std::filesystem::path& demoGuide, const std::filesystem::path& target);

} // namespace core
