#pragma once
// Reading the results journal: one computer's file, and the folder of every computer's.

#include "core/io/file_io.h"
#include "core/results/exam_record.h"
#include "core/results/record_memory.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace core {

/// The records of one journal file. A line that is not a record (torn by a power cut,
/// edited by hand into wrong fields) is skipped and counted, never fatal. The records and
/// their texts (names kept once each, answers side by side) are in record memory that this
/// object keeps alive, shared with other files read by the same thread, and that moves with
/// it; the file's bytes are not kept.
class ResultsFile {
public:
    /// A reading buffer that the files of one folder share, so the memory is touched once,
    /// and the memory their records go to.
    struct ReadBuffer {
        /// blockBytes: see RecordMemory (0: each file's records in blocks of their own).
        explicit ReadBuffer(std::size_t blockBytes = 0) : records(blockBytes), texts(blockBytes) {}
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        RecordMemory records;
        RecordMemory texts; ///< the names and the answers fields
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

    std::span<const ExamRecord> Records() const { return records_; }
    int SkippedLines() const { return skipped_; }

private:
    struct Store;
    ResultsFile();
    /// Parses text, which must be followed by eight zero bytes (the fast path stops on the
    /// first and reads words that reach into the others).
    void ParseText(std::string_view text, ReadBuffer& memory);
    /// Parses the record starting at `at` by the general rules; returns whether it was
    /// kept (or was a header or an empty line), and where the next one starts.
    bool ParseRecord(std::string_view text, std::size_t& at);
    void Keep(ExamRecord record);

    std::unique_ptr<Store> store_;
    std::span<ExamRecord> records_; ///< in the store's memory
    std::size_t room_ = 0;          ///< records there is room for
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
