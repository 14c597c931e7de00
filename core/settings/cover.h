#pragma once
// The cover editor's two operations: saving the cover (prompt.dat, then hello.html) and
// replacing the cover picture.

#include "core/settings/guide_settings.h"

#include <filesystem>

namespace core {

inline constexpr const char* kCoverPictureFileName = "picture.jpg";

/// "Изменить": writes prompt.dat, then hello.html, both in appDir and each replaced whole.
/// A text either file cannot hold throws TextError before anything is written. A
/// FileError stops at the failing step: when the page fails, the settings already
/// written stay written.
void SaveCover(const std::filesystem::path& appDir, const GuideSettings& settings);

enum class PictureReplacement {
    Replaced,          ///< picture.jpg now holds a copy of the chosen file
    AlreadyThePicture, ///< the chosen file is picture.jpg itself: nothing to do
    CopyFailed,        ///< the copy or the rename failed: the old picture is untouched
};

/// "Выбрать картинку": copies source to a temporary file in appDir and renames it over
/// picture.jpg, so a copy that fails leaves the old picture in place. Never throws for
/// a file error: the window ignores the outcome, which is returned for the record.
PictureReplacement ReplaceCoverPicture(const std::filesystem::path& source,
                                       const std::filesystem::path& appDir);

} // namespace core
