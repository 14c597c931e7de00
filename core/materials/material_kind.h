#pragma once
// The kinds of material the content menu adds, the open-file filter each command offers
// and the extension the copied file is given.

#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class MaterialKind { Html, Program, Pdf, Word, Video, Sound, Presentation };

/// The two windows that carry the content menu; four commands differ between them.
enum class ContentWindow { Teacher, Assistant };

/// The open-file prompt's filter in "description|pattern|..." form, exactly as the
/// command offers it (the assistant's video and sound filters keep their blanks).
std::string_view MaterialFilter(MaterialKind kind, ContentWindow window);

/// The chosen file's extension: from the last "." on, when that "." stands after the
/// last path separator ("\" or "/") and the last ":"; otherwise empty.
std::string SourceExtension(std::string_view sourcePath);

/// The extension the copy gets, from the chosen file's extension, compared exactly
/// (letter case included). Nothing means no file is copied: the teacher's HTML and
/// video commands refuse other types, and the teacher's program command copies a
/// whole folder instead of one file.
std::optional<std::string> TargetExtension(MaterialKind kind, ContentWindow window,
                                           std::string_view sourcePath);

} // namespace core
