#pragma once
// The reading rules for one question record, written out plainly as a reference for the
// session's view and the file's record reader: the stored bytes are decoded one at a time
// through the table, and the text is cut where the rules say. The core tests and the fuzz
// target both hold the engine against it.

#include "core/quiz/file_format.h"
#include "core/quiz/stored_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

/// A record as the rules give it. Answers are numbered from 1 by their position.
struct Record {
    bool HasFields = false; ///< a line without any FieldEnd holds no fields at all
    std::string Question;
    std::vector<std::string> Answers; ///< marks removed
    int CorrectAnswer = 0;            ///< the last marked answer; 0 when none is marked

    /// The number of answers, or -1 for a line without fields.
    int AnswerCount() const { return HasFields ? static_cast<int>(Answers.size()) : -1; }
};

/// The bytes of the UTF-8 character that starts with this byte.
inline std::size_t CharacterLength(char first) {
    const auto lead = static_cast<unsigned char>(first);
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

/// Cuts a decoded record: each FieldEnd ends a field; what follows the last one is
/// ignored; the first field is the question, where a RightMark stays; an answer holding a
/// RightMark anywhere is marked and loses its first character; the last marked answer is
/// the correct one.
inline Record CutRecord(std::string_view text) {
    Record record;
    std::size_t start = 0;
    for (std::size_t end = text.find(core::kFieldEnd); end != std::string_view::npos;
         start = end + 1, end = text.find(core::kFieldEnd, start)) {
        std::string_view field = text.substr(start, end - start);
        if (!record.HasFields) {
            record.HasFields = true;
            record.Question = field;
            continue;
        }
        if (field.find(core::kRightMark) != std::string_view::npos) {
            field.remove_prefix(CharacterLength(field.front()));
            record.CorrectAnswer = static_cast<int>(record.Answers.size()) + 1;
        }
        record.Answers.emplace_back(field);
    }
    return record;
}

/// A stored record line decoded by the table, then cut.
inline Record ReadRecord(std::string_view stored) {
    std::string text(core::kMaxUtf8PerStoredByte * stored.size() + core::kDecodeSlack, '\0');
    const char* end = core::DecodeStoredTextByTable(stored.data(), stored.size(), text.data());
    text.resize(static_cast<std::size_t>(end - text.data()));
    return CutRecord(text);
}

} // namespace reference
