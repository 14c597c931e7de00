#include "core/settings/cover.h"

#include "core/io/file_io.h"
#include "core/settings/start_page.h"

#include <string>
#include <system_error>

namespace core {
void SaveCover(const std::filesystem::path& appDir, const GuideSettings& settings) {
    // Both files' bytes first, so a text that cannot be stored stops the save before
    // either file is touched.
    const std::string settingsBytes = EncodeGuideSettings(settings);
    const std::string pageBytes = BuildStartPage(settings);
    WriteFileAtomically(appDir / kSettingsFileName, settingsBytes);
    WriteFileAtomically(appDir / kStartPageFileName, pageBytes);
}

PictureReplacement ReplaceCoverPicture(const std::filesystem::path& source,
                                       const std::filesystem::path& appDir) {
    namespace fs = std::filesystem;
    const fs::path target = appDir / kCoverPictureFileName;
    std::error_code ec;
    // Copying the picture onto itself would gain nothing and risk losing it.
    if (fs::equivalent(source, target, ec) && !ec) {
        return PictureReplacement::AlreadyThePicture;
    }
    const fs::path temporary = TemporaryPathBeside(target);
    std::error_code ignored;
    ec.clear();
    if (!fs::copy_file(source, temporary, fs::copy_options::none, ec) || ec) {
        fs::remove(temporary, ignored);
        return PictureReplacement::CopyFailed;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ignored);
        return PictureReplacement::CopyFailed;
    }
    return PictureReplacement::Replaced;
}

} // namespace core
