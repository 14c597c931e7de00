#pragma once
// Reading the results journal: one computer's file, and the folder of every computer's.

#include "core/io/file_io.h"
#include "core/results/exam_record.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace core {

/// The records of one journal file. A line that is not a record (torn by a power cut,
/// edited by hand into wrong fields) is skipped and counted, never fatal. The records'
/// texts point into this object's own store (names kept once each, answers side by side),
/// which moves with it; the file's bytes are not kept.
class ResultsFile {
public:
    /// A reading buffer that the files of one folder share, so the memory is touched once.
    struct ReadBuffer {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
    };

    /// Parses a file's bytes: an optional byte-order mark, header lines (skipped wherever
    /// they are), records; empty lines are ignored.
    static ResultsFile Parse(const std::string& bytes);
    /// Reads and parses a file. Throws FileError.
    static ResultsFile Read(const std::filesystem::path& file);
    static ResultsFile Read(const std::filesystem::path& file, ReadBuffer& buffer);

    ResultsFile(ResultsFile&&) noexcept;
    ResultsFile& operator=(ResultsFile&&) noexcept;
    ~ResultsFile();

    const std::vector<ExamRecord>& Records() const { return records_; }
    int SkippedLines() const { return skipped_; }

private:
    struct Store;
    ResultsFile();
    /// Parses text, which must be followed by a zero byte (the fast path stops on it).
    void ParseText(std::string_view text);
    /// Parses the record starting at `at` by the general rules; returns whether it was
    /// kept (or was a header or an empty line), and where the next one starts.
    bool ParseRecord(std::string_view text, std::size_t& at);
    void Keep(ExamRecord record);

    std::unique_ptr<Store> store_;
    std::vector<ExamRecord> records_;
    int skipped_ = 0;
};

/// The records of every computer's file in the results folder.
struct ResultsFolder {
    struct File {
        std::string name; ///< the file name, as the folder holds it (UTF-8)
        ResultsFile results;
    };
    std::vector<File> files;             ///< the .csv files, by name
    std::vector<std::string> unreadable; ///< files that could not be read, with the reason

    int SkippedLines() const;
    std::size_t RecordCount() const;
};

/// Reads every .csv file of a folder; a file that cannot be read is named in unreadable.
/// A missing folder gives no files.
ResultsFolder ReadResultsFolder(const std::filesystem::path& folder);

} // namespace core
