#pragma once
// Writing a test: the wizard creates the work file, appends one record per question and
// seals the test file from it when the last question is in.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace core {

inline constexpr int kAnswerSlots = 5;

/// One question as the wizard's fields hold it: UTF-8 texts, a mark per answer slot.
struct QuestionDraft {
    std::string Question;
    std::array<std::string, kAnswerSlots> Answers;
    std::array<bool, kAnswerSlots> Marks{};
};

/// Throws TextError when a text of the draft cannot be stored as typed: a control
/// character (it could end a line or read as a separator) or a character Windows-1251
/// lacks. The wizard calls it before it appends; AppendQuestionRecord checks again.
void CheckQuestionDraft(const QuestionDraft& draft);

/// The header line "N" CR LF of the plain form.
std::string EncodeHeaderLine(int headerCount);

/// The plain Windows-1251 record line of a draft, CR LF included: the question, FieldEnd,
/// then per slot with text an optional RightMark, the text and FieldEnd. A slot without
/// text adds nothing, its mark included. Throws TextError as CheckQuestionDraft does.
std::string EncodeQuestionRecord(const QuestionDraft& draft);

/// Creates AppDir + name + ".txt" empty, replacing any file of that name. Throws FileError.
void CreateWorkFile(const std::filesystem::path& appDir, std::string_view testName);

/// Appends the draft's record to the existing work file, preceded by the header line when
/// this is the first record. The caller makes sure the question is not empty. Throws
/// TextError before anything is written, FileError ("File not found" when the work file
/// is missing); a write that fails part-way is cut off again, leaving the file as it was.
void AppendQuestionRecord(const std::filesystem::path& appDir, std::string_view testName,
                          bool firstRecord, int headerCount, const QuestionDraft& draft);

/// Makes AppDir + name + ".tst" from the work file, byte for byte, every byte but CR and LF
/// shifted. Replaces the test file whole or not at all; the work file stays. Throws
/// FileError.
void SealTestFile(const std::filesystem::path& appDir, std::string_view testName);

/// The shift applied to a whole buffer in place (the sealing step, also for tools that
/// build test files in memory).
void ShiftToStored(char* bytes, std::size_t size);

} // namespace core
