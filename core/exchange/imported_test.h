#pragma once
// A test made from the questions of a file to import, one record at a time as a reader
// hands the questions over: the records go straight into the work file's bytes, so a bank
// of many thousands of questions is never held as a list of texts.

#include "core/exchange/exchange_question.h"
#include "core/exchange/import_text.h"
#include "core/io/file_io.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class ImportedTest {
public:
    ImportedTest() = default;
    /// Room for the records of a text of this many bytes (they take no more: every text
    /// takes no more bytes in Windows-1251, and the format's marks outweigh the separators).
    explicit ImportedTest(std::size_t textBytes);

    /// Takes a question the test can hold (RefusalOf is empty) as a record, as the wizard
    /// writes it; notes any other with its line and reason.
    void Add(const ParsedQuestion& question);

    /// How many questions the file held, taken or not.
    std::size_t QuestionsRead() const { return read_; }
    std::size_t QuestionsTaken() const { return taken_; }
    const std::vector<SkippedQuestion>& Skipped() const { return skipped_; }

    /// The work file's records (plain Windows-1251, CR LF after each), header left out.
    std::string_view Records() const { return records_; }

private:
    std::size_t read_ = 0;
    std::size_t taken_ = 0;
    std::vector<SkippedQuestion> skipped_;
    std::string records_;
};

/// Reads the questions of a decoded text in a format into a test. Throws FormatError as
/// the format's reader does.
ImportedTest ImportQuestions(std::string_view text, ExchangeFormat format);

/// Writes the test AppDir + name + ".tst" and its work file ".txt", as WriteWholeTest does:
/// the test file replaced whole first, then the work file, each whole or not at all.
/// Throws FileError.
void WriteImportedTest(const std::filesystem::path& appDir, std::string_view testName,
                       const ImportedTest& test, ChunkWriter writer = WriteChunk);

} // namespace core
