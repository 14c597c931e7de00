#pragma once
// Reading a test file by the reading rules: lines are found by CR alone (each CR is taken
// to be followed by one byte, the LF, which is skipped); the number of question records is
// the number of CR bytes minus 1; the header is the text before the first CR; record i is
// the line after the (i+1)-th CR, up to the (i+2)-th. A last line without CR is no record.

#include "core/io/file_handle.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// The largest test file a session opens: a test of a million questions takes about
/// 100 MB, so this leaves room for two and a half million.
inline constexpr SizeLimit kTestFileLimit{256ull << 20,
                                          "Файл теста слишком велик: программа открывает "
                                          "тесты не больше 256 МБ"};

/// What ReadTestHeader finds.
struct TestHeader {
    int QuestionCount = 0; ///< number of question records (CR bytes minus 1)
    int HeaderCount = 0;   ///< the header's number; bounds how many questions a session asks
};

/// One question record, decoded. Answers are numbered from 1 by their position.
struct QuestionRecord {
    /// A line without any FieldEnd holds no fields at all, not even the question.
    bool HasFields = false;
    std::string Question;
    std::vector<std::string> Answers; ///< marks removed
    /// Number of the last marked answer; 0 when none is marked.
    int CorrectAnswer = 0;

    /// The number of answers, or -1 for a line without fields.
    int AnswerCount() const { return HasFields ? static_cast<int>(Answers.size()) : -1; }
};

/// A test file read once: its bytes and the positions of its CR bytes, so that any record
/// is found in constant time. Holds the stored (shifted) bytes; decodes on demand. The
/// bytes are followed by kDecodeSlack zero bytes, so every record may be decoded sixteen
/// bytes at a time (QuestionView::BuildPadded).
class TestFileIndex {
public:
    /// Indexes bytes already read. Throws FileError ("I/O error" EOVERFLOW) for a file of
    /// more records than a 32-bit count holds.
    explicit TestFileIndex(std::string bytes);

    /// Reads the whole file once. Throws FileError (a FIFO, a device or a folder is
    /// "Invalid filename"), FormatError for a file larger than kTestFileLimit.
    static TestFileIndex Load(const std::filesystem::path& testFile);

    /// The number of question records (CR bytes minus 1; 0 when there is no CR).
    int QuestionCount() const { return lineCount_ == 0 ? 0 : static_cast<int>(lineCount_ - 1); }

    /// The header's number. Throws FileError "Read beyond end of file" when the file has no
    /// CR (an empty file included), ConversionError when the decoded header text is not a
    /// whole decimal number.
    int HeaderCount() const;

    /// Both of the above (Throws as HeaderCount).
    TestHeader Header() const;

    /// The stored, still shifted bytes of record i (0 <= i < QuestionCount()).
    /// Throws FileError "Read beyond end of file" for any other i.
    std::string_view StoredRecord(int i) const {
        if (i < 0 || i >= QuestionCount()) {
            NoSuchRecord();
        }
        const auto index = static_cast<std::size_t>(i);
        // The record starts past the CR and the byte after it; a CR straight after a CR
        // leaves the record empty.
        const std::size_t begin = lineEnds_[index] + 2;
        const std::size_t end = lineEnds_[index + 1];
        return begin >= end ? std::string_view()
                            : std::string_view(bytes_.get() + begin, end - begin);
    }

    /// A hint that record i (a valid number) is wanted soon: its bytes are fetched into the
    /// processor's cache meanwhile. Does nothing where the compiler offers no such hint.
    void Prefetch(int i) const;
    /// The same for where record i is found (a step before Prefetch(i)).
    void PrefetchIndex(int i) const;

    /// Record i decoded and cut as a session's view cuts it (QuestionView). Throws as
    /// StoredRecord.
    QuestionRecord Record(int i) const;

private:
    TestFileIndex() = default;
    [[noreturn]] static void NoSuchRecord(); // "Read beyond end of file"
    // Notes the CR bytes of the piece of the file at offset.
    void IndexLines(std::size_t offset, std::string_view piece);
    // Ends the index once every piece is noted; refuses more records than the 32-bit count
    // holds.
    void FinishIndex();

    // Makes room for count positions; what is never written costs no memory where the
    // system hands out memory as it is first touched.
    void ReserveLines(std::size_t count);

    std::unique_ptr<char[]> bytes_; // the file, then kDecodeSlack zero bytes
    std::size_t size_ = 0;
    // Positions of the CR bytes, in order: four bytes each, as a test file is far below
    // 4 GB (kTestFileLimit).
    std::unique_ptr<std::uint32_t[]> lineEnds_;
    std::size_t lineCapacity_ = 0;
    std::size_t lineCount_ = 0; // CR bytes noted while indexing
};

/// The record count and the header of a test file, read once. Throws FileError,
/// ConversionError.
TestHeader ReadTestHeader(const std::filesystem::path& testFile);

/// Record i (from 0) of a test file. Throws FileError, "Read beyond end of file" for a
/// number outside the records.
QuestionRecord ReadQuestionRecord(const std::filesystem::path& testFile, int i);

} // namespace core
