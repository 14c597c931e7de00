/*
 * Converts between UTF-8 text and paths, tests for folders, and splits and checks typed names.
 * LeadsOutsideFolder combines a leading-separator test, the path's own root parts and a ".." scan
 * over NameLevels.
 */
#include "core/materials/material_paths.h"

#include <system_error>

namespace core {

const char* const kNameOutsideFolderMessage =
    "Название должно оставаться внутри выбранной папки: уберите \"..\" и косую черту в "
    "начале. Введите название ещё раз";

std::filesystem::path PathFromUtf8(std::string_view text) {
    // Building the path from a u8string makes the bytes read as UTF-8 rather than in the native
    // narrow encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool IsFolder(const std::filesystem::path& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::vector<std::string> NameLevels(std::string_view name) {
    std::vector<std::string> levels;
    std::size_t start = 0;
    // The <= lets a trailing separator or an empty name yield one empty part, which is then
    // dropped; for example, "a//b/" gives "a" and "b".
    while (start <= name.size()) {
        const auto end = name.find_first_of("\\/", start);
        const auto part = name.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                           : end - start);
        if (!part.empty()) {
            levels.emplace_back(part);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return levels;
}

bool LeadsOutsideFolder(std::string_view name) {
    // A separator is tested by hand because on a POSIX system a leading "\" is not a root
    // directory.
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) {
        return true;
    }
    const auto path = PathFromUtf8(name);
    if (path.has_root_name() || path.has_root_directory()) {
        return true;
    }
    for (const auto& level : NameLevels(name)) {
        if (level == "..") {
            return true;
        }
    }
    return false;
}

} // namespace core
