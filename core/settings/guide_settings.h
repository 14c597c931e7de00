#pragma once
// prompt.dat: the guide's cover texts, heading and the two access passwords.

#include "core/io/file_handle.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// The seven lines of prompt.dat, in file order. Passwords are held as typed.
struct GuideSettings {
    std::string Announcement;
    std::string Title;
    std::string Discipline;
    std::string Authors;
    std::string TeacherPassword;
    std::string AssistantPassword;
    std::string Header;

    bool operator==(const GuideSettings&) const = default;
};

inline constexpr const char* kSettingsFileName = "prompt.dat";

/// Seven short lines: a settings file past this is not one.
inline constexpr SizeLimit kSettingsFileLimit{64 << 10,
                                              "Файл настроек prompt.dat слишком велик: в нём "
                                              "семь коротких строк, а не больше 64 КБ"};

/// Splits settings bytes into lines: a line ends at LF with or without CR before it,
/// a CR not followed by LF is dropped, and a byte 0x1A ends the file.
std::vector<std::string> SplitSettingsLines(std::string_view bytes);

/// Reads the first lineCount lines of a settings file as UTF-8 texts, as stored
/// (password lines still scrambled). Lines the file lacks come back empty.
/// Throws FileError when the file cannot be read (a FIFO, a device or a folder is
/// "Invalid filename"), FormatError for a file larger than kSettingsFileLimit.
std::vector<std::string> LoadGuideSettings(const std::filesystem::path& file, int lineCount);

/// Reads all seven fields, passwords unscrambled.
GuideSettings LoadGuideSettings(const std::filesystem::path& file);

/// Builds the seven fields from lines as stored (passwords unscrambled here).
GuideSettings GuideSettingsFromLines(const std::vector<std::string>& lines);

/// The file's bytes for a record: seven CR LF lines, passwords scrambled. Throws
/// TextError for a field the file cannot hold (a control character, or a character
/// Windows-1251 lacks), before anything is written.
std::string EncodeGuideSettings(const GuideSettings& settings);

/// Writes the seven lines, replacing the file whole or not at all. Throws TextError or
/// FileError; on any error the old file is left as it was.
void SaveGuideSettings(const std::filesystem::path& file, const GuideSettings& settings);

/// The password transform: every Windows-1251 byte XOR 0x1D; its own inverse.
std::string ScrambleText(std::string_view text);

} // namespace core
