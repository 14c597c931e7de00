#pragma once
// hello.html, the start page the role windows show: the four cover texts as centred
// headings, inserted as typed.

#include "core/settings/guide_settings.h"

#include <filesystem>
#include <string>

namespace core {

inline constexpr const char* kStartPageFileName = "hello.html";

/// The page's bytes: nine CR LF lines in Windows-1251. Throws TextError for a text the
/// page cannot hold, before anything is written.
std::string BuildStartPage(const GuideSettings& settings);

/// Writes the page, replacing the file whole or not at all. Throws TextError or FileError.
void WriteStartPage(const std::filesystem::path& file, const GuideSettings& settings);

} // namespace core
