/*
 * Saves the cover by writing the settings file and then the start page, each replaced atomically.
 * It copies a chosen picture over picture.jpg through ReplaceFileWith and turns any RunError into
 * a CopyFailed result instead of letting it escape.
 */
#include "core/settings/cover.h"

#include "core/errors/run_error.h"
#include "core/io/file_io.h"
#include "core/settings/start_page.h"

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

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
    try {
        // The source is opened with the cover size limit, and the unique_ptr closes it on every
        // way out, a throw included.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(
            OpenFileOrThrow(source, "rb", kCoverPictureLimit), &std::fclose);
        // A 128 KiB buffer is reused for every read.
        std::vector<char> buffer(1 << 17);
        ReplaceFileWith(target, [&](std::FILE* out) {
            for (;;) {
                // The callback's return value tells ReplaceFileWith whether the copy worked: it is
                // true only at end of file with no read error, and false on a short write.
                const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
                if (n == 0) {
                    return !std::ferror(in.get());
                }
                if (std::fwrite(buffer.data(), 1, n, out) != n) {
                    return false;
                }
            }
        });
    } catch (const RunError&) {
        return PictureReplacement::CopyFailed;
    }
    return PictureReplacement::Replaced;
}

} // namespace core
