/*
 * Builds the CR index of a test file, from bytes in memory or while the file is read piece by
 * piece, then serves the header and records from it. The bytes stay shifted; only the header and a
 * requested record are decoded. The kDecodeSlack zero bytes after the data let a record near the
 * end be decoded in sixteen-byte steps.
 */
#include "core/quiz/file_reader.h"

#include "core/errors/run_error.h"
#include "core/io/file_io.h"
#include "core/quiz/file_format.h"
#include "core/quiz/line_ends.h"
#include "core/quiz/question_view.h"
#include "core/quiz/stored_text.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace core {

TestFileIndex::TestFileIndex(std::string bytes)
    : bytes_(std::make_unique_for_overwrite<char[]>(bytes.size() + kDecodeSlack)),
      size_(bytes.size()) {
    // The limit is checked before any copying or indexing, so every position the index keeps fits
    // in 32 bits.
    if (size_ > kTestFileLimit.Bytes) {
        throw FormatError(kTestFileLimit.Refusal);
    }
    // One position per byte plus the eight spare that IndexLines keeps free, so indexing these
    // bytes never grows the array.
    ReserveLines(size_ + 8);
    std::memcpy(bytes_.get(), bytes.data(), size_);
    std::memset(bytes_.get() + size_, 0, kDecodeSlack);
    IndexLines(0, std::string_view(bytes_.get(), size_));
    FinishIndex();
}

TestFileIndex TestFileIndex::Load(const std::filesystem::path& testFile) {
    TestFileIndex index;
    // A file has at most one line end per byte: room for them all at once saves copying
    // the index as it grows. The size is a hint (IndexLines grows the room if it must).
    std::error_code ec;
    const auto size = std::filesystem::file_size(testFile, ec);
    // When the size cannot be read or is over the limit, a small start is taken; the reader's own
    // limit check does the refusing.
    index.ReserveLines(!ec && size <= kTestFileLimit.Bytes ? size + 8 : 4096);
    FileBuffer file = ReadFileBuffer(
        testFile, kDecodeSlack,
        [&](std::size_t offset, std::string_view piece) { index.IndexLines(offset, piece); },
        kTestFileLimit);
    index.bytes_ = std::move(file.Bytes);
    index.size_ = file.Size;
    index.FinishIndex();
    return index;
}

void TestFileIndex::ReserveLines(std::size_t count) {
    // The room only ever grows; a smaller request keeps what is there.
    if (count <= lineCapacity_) {
        return;
    }
    auto larger = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    // Only the positions noted so far are copied; the old array is freed by the assignment.
    if (lineCount_ > 0) {
        std::memcpy(larger.get(), lineEnds_.get(), lineCount_ * sizeof(std::uint32_t));
    }
    lineEnds_ = std::move(larger);
    lineCapacity_ = count;
}

void TestFileIndex::IndexLines(std::size_t offset, std::string_view piece) {
    // The reader keeps to kTestFileLimit, so every offset fits in four bytes.
    static_assert(kTestFileLimit.Bytes < UINT32_MAX);
    // The piece is indexed in chunks, each checked for room first: a chunk can add at most one
    // position per byte. For example, with room 4096, 4000 noted and a 512-byte chunk, 4520
    // exceeds 4096, so room grows to max(8192, 4520) = 8192.
    for (std::size_t at = 0; at < piece.size(); at += kLineEndsPiece) {
        const std::size_t size = std::min(kLineEndsPiece, piece.size() - at);
        if (lineCapacity_ < lineCount_ + size + 8) {
            ReserveLines(std::max(2 * lineCapacity_, lineCount_ + size + 8));
        }
        // offset + at is the chunk's place in the whole file; the cast loses nothing under the
        // static_assert above.
        lineCount_ += FindLineEnds(piece.data() + at, size, static_cast<std::uint32_t>(offset + at),
                                   lineEnds_.get() + lineCount_);
    }
}

void TestFileIndex::FinishIndex() {
    // The record count is a 32-bit number, as everywhere in the guide.
    if (lineCount_ > static_cast<std::size_t>(INT_MAX)) {
        throw FileError::FromErrno(EOVERFLOW);
    }
}

int TestFileIndex::HeaderCount() const {
    if (lineCount_ == 0) {
        throw FileError::ReadBeyondEnd();
    }
    // The first CR's position is the header's length; each byte is unshifted, then the
    // Windows-1251 text is turned into UTF-8 for parsing.
    std::string plain(bytes_.get(), lineEnds_[0]);
    for (char& c : plain) {
        c = PlainByte(c);
    }
    return StrToInt(Cp1251ToUtf8(plain));
}

TestHeader TestFileIndex::Header() const {
    return TestHeader{QuestionCount(), HeaderCount()};
}

void TestFileIndex::NoSuchRecord() {
    throw FileError::ReadBeyondEnd();
}

namespace {

void PrefetchHint(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

} // namespace

void TestFileIndex::Prefetch(int i) const {
    constexpr std::size_t kCacheLine = 64;
    constexpr std::size_t kLinesAhead = 4;
    const auto index = static_cast<std::size_t>(i);
    const std::size_t begin = lineEnds_[index];
    // At most four cache lines (256 bytes) are hinted, so a long record does not crowd the cache:
    // a 1000-byte record gets four hints.
    const std::size_t end =
        std::min<std::size_t>(lineEnds_[index + 1], begin + kLinesAhead * kCacheLine);
    for (std::size_t at = begin; at < end; at += kCacheLine) {
        PrefetchHint(bytes_.get() + at);
    }
}

void TestFileIndex::PrefetchIndex(int i) const {
    PrefetchHint(lineEnds_.get() + static_cast<std::size_t>(i));
}

QuestionRecord TestFileIndex::Record(int i) const {
    QuestionView view;
    view.BuildPadded(StoredRecord(i)); // the file's bytes are followed by kDecodeSlack more
    QuestionRecord record;
    // The view's parts are copied out, so the record stays valid after the view is gone.
    record.HasFields = view.HasQuestion();
    record.Question = view.Question();
    record.Answers.assign(view.Answers().begin(), view.Answers().end());
    record.CorrectAnswer = view.CorrectAnswer();
    return record;
}

// Each call reads and indexes the whole file; for several records, load a TestFileIndex once.
TestHeader ReadTestHeader(const std::filesystem::path& testFile) {
    return TestFileIndex::Load(testFile).Header();
}

QuestionRecord ReadQuestionRecord(const std::filesystem::path& testFile, int i) {
    return TestFileIndex::Load(testFile).Record(i);
}

} // namespace core
