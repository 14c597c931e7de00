/*
 * Indexes a test file by the positions of its CR bytes and serves the text between them: the line
 * before the first CR is the header, and each later line is one question record. The bytes are
 * held in one buffer with kDecodeSlack bytes of room after them, and IndexLines gathers the CR
 * offsets either from the whole buffer at once or piece by piece while the file is read.
 * CheckCount then limits the count to a 32-bit number. StoredRecord returns a record's raw bytes,
 * SplitStoredRecord cuts them into fields, and Record decodes those fields into a question with
 * its answers.
 */
#include "tests/test_file_reader.h"

#include "errors/run_error.h"
#include "io/file_io.h"
#include "tests/stored_text.h"
#include "tests/test_file_format.h"
#include "text/cp1251.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace core {

// The slack after the copied bytes is zeroed, so any decoder reading past the end sees zeros.
TestFileIndex::TestFileIndex(std::string bytes)
    : bytes_(std::make_unique_for_overwrite<char[]>(bytes.size() + kDecodeSlack)),
      size_(bytes.size()) {
    std::memcpy(bytes_.get(), bytes.data(), size_);
    std::memset(bytes_.get() + size_, 0, kDecodeSlack);
    // The whole buffer is one piece, so its offsets start at 0.
    IndexLines(0, std::string_view(bytes_.get(), size_));
    CheckCount();
}

TestFileIndex TestFileIndex::Load(const std::filesystem::path& testFile) {
    TestFileIndex index;
    FileBuffer file =
        ReadFileBuffer(testFile, kDecodeSlack, [&](std::size_t offset, std::string_view piece) {
            index.IndexLines(offset, piece);
        });
    index.bytes_ = std::move(file.Bytes);
    index.size_ = file.Size;
    index.CheckCount();
    return index;
}

void TestFileIndex::IndexLines(std::size_t offset, std::string_view piece) {
    const char* begin = piece.data();
    const std::size_t size = piece.size();
    std::size_t i = 0;
#ifdef __SSE2__
    // Sixty-four bytes at a time: most hold one CR or none.
    const __m128i cr = _mm_set1_epi8(kCarriageReturn);
    // Full 64-byte blocks only; the loop below takes the remaining bytes, or every byte when SSE2
    // is absent.
    for (; i + 64 <= size; i += 64) {
        std::uint64_t found = 0;
        for (unsigned k = 0; k < 4; ++k) {
            const __m128i sixteen =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i + 16 * k));
            const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, cr)));
            found |= std::uint64_t{crs} << (16 * k);
        }
        // Clearing the lowest set bit each time pushes the CRs in ascending order, so lineEnds_
        // stays sorted.
        for (; found != 0; found &= found - 1) {
            lineEnds_.push_back(offset + i + static_cast<std::size_t>(std::countr_zero(found)));
        }
    }
#endif
    for (; i < size; ++i) {
        if (begin[i] == kCarriageReturn) {
            lineEnds_.push_back(offset + i);
        }
    }
}

void TestFileIndex::CheckCount() const {
    // The record count is a 32-bit number, as everywhere in the guide.
    if (lineEnds_.size() > static_cast<std::size_t>(INT_MAX)) {
        throw FileError::FromErrno(EOVERFLOW);
    }
}

int TestFileIndex::QuestionCount() const {
    // N CRs give N - 1 questions, because the first CR ends the header and whatever follows the
    // last CR is no record; for example, 3 CRs give a header and 2 records.
    return lineEnds_.empty() ? 0 : static_cast<int>(lineEnds_.size() - 1);
}

int TestFileIndex::HeaderCount() const {
    if (lineEnds_.empty()) {
        throw FileError::ReadBeyondEnd();
    }
    // The header is the bytes before the first CR, unshifted by PlainByte, decoded from
    // Windows-1251 and parsed as a number.
    std::string plain(bytes_.get(), lineEnds_.front());
    for (char& c : plain) {
        c = PlainByte(c);
    }
    return StrToInt(Cp1251ToUtf8(plain));
}

TestHeader TestFileIndex::Header() const {
    return TestHeader{QuestionCount(), HeaderCount()};
}

std::string_view TestFileIndex::StoredRecord(int i) const {
    if (i < 0 || i >= QuestionCount()) {
        throw FileError::ReadBeyondEnd();
    }
    const std::size_t index = static_cast<std::size_t>(i);
    // The record starts past the CR and the byte after it; a CR straight after a CR leaves
    // the record empty.
    const std::size_t begin = lineEnds_[index] + 2;
    const std::size_t end = lineEnds_[index + 1];
    // For example, with a CR at 40 and the next CR at 41, begin is 42 and end is 41, so the record
    // is empty instead of having a negative length.
    if (begin >= end) {
        return {};
    }
    return std::string_view(bytes_.get() + begin, end - begin);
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
    // i must be below QuestionCount, because lineEnds_[i + 1] is read; at most four cache lines
    // are hinted, starting at the record's opening CR.
    const std::size_t begin = lineEnds_[index];
    const std::size_t end = std::min(lineEnds_[index + 1], begin + kLinesAhead * kCacheLine);
    for (std::size_t at = begin; at < end; at += kCacheLine) {
        PrefetchHint(bytes_.get() + at);
    }
}

void TestFileIndex::PrefetchIndex(int i) const {
    PrefetchHint(lineEnds_.data() + static_cast<std::size_t>(i));
}

QuestionRecord TestFileIndex::Record(int i) const {
    std::vector<StoredField> fields;
    SplitStoredRecord(StoredRecord(i), fields);
    QuestionRecord record;
    // A record without any FieldEnd has no fields, so it has no question and no answers.
    record.HasFields = !fields.empty();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        std::string text;
        AppendStoredText(text, fields[k].Bytes);
        if (k == 0) {
            record.Question = std::move(text);
            continue;
        }
        record.Answers.push_back(std::move(text));
        if (fields[k].Marked) {
            // Field k is answer number k because field 0 is the question; when several answers are
            // marked, the last one wins.
            record.CorrectAnswer = static_cast<int>(k);
        }
    }
    return record;
}

TestHeader ReadTestHeader(const std::filesystem::path& testFile) {
    // Each call loads and indexes the whole file again for one result.
    return TestFileIndex::Load(testFile).Header();
}

QuestionRecord ReadQuestionRecord(const std::filesystem::path& testFile, int i) {
    return TestFileIndex::Load(testFile).Record(i);
}

void SplitStoredRecord(std::string_view line, std::vector<StoredField>& fields) {
    // The fields are views into line, so they are only valid as long as the bytes behind line are.
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(kStoredFieldEnd, start);
        if (end == std::string_view::npos) {
            return; // what follows the last FieldEnd is no field
        }
        std::string_view field = line.substr(start, end - start);
        const bool answer = !fields.empty();
        // A RightMark in the question field is left in place. An answer holding one anywhere is
        // marked, and its first byte is dropped whether or not the mark sits there.
        const bool marked = answer && field.find(kStoredRightMark) != std::string_view::npos;
        if (marked) {
            field.remove_prefix(1); // where the wizard puts the mark
        }
        fields.push_back(StoredField{field, marked});
        start = end + 1;
    }
}

} // namespace core
