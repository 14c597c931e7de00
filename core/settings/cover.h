#pragma once
// The cover editor's two operations: saving the cover (prompt.dat, then hello.html) and
// replacing the cover picture.

#include "core/io/file_handle.h"
#include "core/settings/guide_settings.h"

#include <filesystem>

namespace core {

inline constexpr const char* kCoverPictureFileName = "picture.jpg";

/// A cover picture larger than this is not taken (a photo from a camera is a few MB).
inline constexpr SizeLimit kCoverPictureLimit{64ull << 20, "Картинка слишком велика: для обложки "
                                                           "подходит файл не больше 64 МБ"};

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

/// "Выбрать картинку": replaces picture.jpg whole with a copy of source (a regular file
/// up to kCoverPictureLimit), as ReplaceFileWith does, so a copy that fails leaves the old
/// picture in place. Never throws for
/// a file error: the window ignores the outcome, which is returned for the record.
PictureReplacement ReplaceCoverPicture(const std::filesystem::path& source,
                                       const std::filesystem::path& appDir);

} // namespace core
