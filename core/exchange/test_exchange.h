#pragma once
// A whole test in and out of exchange form: its questions read from the test file, a test
// written at once from a list of questions, and the text of an export.

#include "core/exchange/exchange_question.h"
#include "core/exchange/import_text.h"
#include "core/io/file_io.h"
#include "core/quiz/file_reader.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// Every question record of a test file with all its answers and marks (RightCount counts
/// them; Right is the last marked one, as a session reads it). A line without fields comes
/// out as a question without text. Throws FileError.
std::vector<ExchangeQuestion> ReadTestQuestions(const std::filesystem::path& testFile);

/// The questions of a test file as wizard drafts, for editing: answers in slots 1 to 5
/// (answers past the fifth of a hand-made file are left out). Throws FileError.
std::vector<QuestionDraft> ReadTestDrafts(const std::filesystem::path& testFile);

/// The plain work-file bytes of a test of these questions: header and records.
/// Throws TextError for a text the test file cannot hold.
std::string EncodeWorkFile(const std::vector<QuestionDraft>& questions);

/// Writes the test AppDir + name + ".tst" and its work file ".txt" from the questions.
/// Every text is checked before anything is written (TextError); then the test file is
/// replaced whole, and after it the work file, each whole or not at all: a failure
/// leaves the old test as it was (FileError). writer is for tests that make a write fail.
void WriteWholeTest(const std::filesystem::path& appDir, std::string_view testName,
                    const std::vector<QuestionDraft>& questions, ChunkWriter writer = WriteChunk);

/// Writes a test from its plain work-file bytes, the header line and the records apart:
/// the test file (every byte shifted) replaced whole first, so that a failure on the way
/// leaves the old test in place, then the work file. Throws FileError.
void WriteTestFiles(const std::filesystem::path& appDir, std::string_view testName,
                    std::string_view header, std::string_view records,
                    ChunkWriter writer = WriteChunk);

/// "Вопрос N: reason" for each question an export cannot write as it stands.
std::vector<std::string> ExportRefusals(const std::vector<ExchangeQuestion>& questions);

/// The export's text in a format (GIFT, Aiken or Moodle XML), UTF-8. Every question must
/// pass ExportRefusals.
std::string ExportText(const std::vector<ExchangeQuestion>& questions, ExchangeFormat format);

/// ExportRefusals of the questions of a test file read whole.
std::vector<std::string> ExportRefusals(const TestFileIndex& test);

/// Writes the export's text of a test file read whole (as ExportText) to file, a piece at
/// a time as it is made; false (errno set) when writer fails. Every question must pass
/// ExportRefusals.
bool WriteExport(const TestFileIndex& test, ExchangeFormat format, std::FILE* file,
                 ChunkWriter writer = WriteChunk);

/// Exports a test file in a format (as ExportText) to target, replaced whole or not at all,
/// the text written a piece at a time as it is made. Returns ExportRefusals of the test's
/// questions; when there are any, nothing is written. Throws FileError.
std::vector<std::string> ExportTestFile(const std::filesystem::path& testFile,
                                        ExchangeFormat format, const std::filesystem::path& target,
                                        ChunkWriter writer = WriteChunk);

} // namespace core
