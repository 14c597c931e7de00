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
/// texts point into this object's own storage, which moves with it.
class ResultsFile {
public:
    /// Parses a file's bytes: an optional byte-order mark, header lines (skipped wherever
    /// they are), records; empty lines are ignored.
    static ResultsFile Parse(std::string bytes);
    /// Reads and parses a file. Throws FileError.
    static ResultsFile Read(const std::filesystem::path& file);

    const std::vector<ExamRecord>& Records() const { return records_; }
    int SkippedLines() const { return skipped_; }

private:
    ResultsFile() = default;
    static ResultsFile Parse(FileBuffer bytes);
    /// Parses the record starting at `at`; returns where the next one starts, and whether
    /// this one was kept.
    bool ParseRecord(std::size_t& at);
    bool ParseQuoted(std::size_t& at, std::string_view& field);
    std::string_view Text() const { return {bytes_.Bytes.get(), bytes_.Size}; }

    FileBuffer bytes_;
    /// Quoted fields with doubled quotes, undoubled.
    std::vector<std::unique_ptr<std::string>> unquoted_;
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
