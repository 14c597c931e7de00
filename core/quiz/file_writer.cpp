/*
 * Encodes drafts into Windows-1251 record lines, creates and extends the work file, and seals the
 * test file by copying the work file through the shift in 256 KiB chunks. Every draft's texts are
 * checked before any of it is encoded or written.
 */
#include "core/quiz/file_writer.h"

#include "core/errors/run_error.h"
#include "core/io/file_io.h"
#include "core/quiz/file_format.h"
#include "core/quiz/file_names.h"
#include "core/text/cp1251.h"

#include <cerrno>
#include <memory>
#include <vector>

namespace core {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using StreamHandle = std::unique_ptr<std::FILE, FileCloser>;

FileError ErrnoError() {
    // A failed stdio call need not set errno; EIO is used then, so the error still carries a
    // cause.
    return FileError::FromErrno(errno ? errno : EIO);
}

} // namespace

void CheckQuestionDraft(const QuestionDraft& draft) {
    CheckStorableLine(draft.Question);
    for (const auto& answer : draft.Answers) {
        CheckStorableLine(answer);
    }
}

std::string EncodeHeaderLine(int headerCount) {
    return std::to_string(headerCount) + "\r\n";
}

std::string EncodeQuestionRecord(const QuestionDraft& draft) {
    CheckQuestionDraft(draft);
    std::string line = Utf8ToCp1251(draft.Question);
    line += kFieldEnd;
    // A slot with empty text is skipped together with its mark, so answers are numbered by filled
    // slots only: texts in the first and third slots are read back as answers 1 and 2.
    for (int slot = 0; slot < kAnswerSlots; ++slot) {
        const auto& answer = draft.Answers[slot];
        if (answer.empty()) {
            continue;
        }
        if (draft.Marks[slot]) {
            line += kRightMark;
        }
        line += Utf8ToCp1251(answer);
        line += kFieldEnd;
    }
    line += "\r\n";
    return line;
}

void CreateWorkFile(const std::filesystem::path& appDir, std::string_view testName) {
    WriteFileAtomically(WorkFilePath(appDir, testName), {});
}

void AppendQuestionRecord(const std::filesystem::path& appDir, std::string_view testName,
                          bool firstRecord, int headerCount, const QuestionDraft& draft) {
    const auto path = WorkFilePath(appDir, testName);
    // The header goes out in the same append as the first record, so the file never holds a header
    // without that record.
    std::string bytes = firstRecord ? EncodeHeaderLine(headerCount) : std::string();
    bytes += EncodeQuestionRecord(draft);
    AppendDurably(path, bytes, false);
}

namespace {

// Blocks of a fixed length, written without branches, are what the compiler turns into
// vector instructions even at the usual optimisation level.
constexpr std::size_t kShiftBlock = 64;

void ShiftBlock(unsigned char* bytes) {
    for (std::size_t i = 0; i < kShiftBlock; ++i) {
        const unsigned char b = bytes[i];
        // The bitwise | and the select keep the loop free of branches.
        const bool lineEnd = (b == '\r') | (b == '\n');
        bytes[i] = static_cast<unsigned char>(b + (lineEnd ? 0 : kTestFileShift));
    }
}

} // namespace

void ShiftToStored(char* bytes, std::size_t size) {
    auto* data = reinterpret_cast<unsigned char*>(bytes);
    std::size_t i = 0;
    // Whole 64-byte blocks take the vector-friendly path; the remaining bytes get StoredByte,
    // which gives the same result.
    for (; i + kShiftBlock <= size; i += kShiftBlock) {
        ShiftBlock(data + i);
    }
    for (; i < size; ++i) {
        data[i] = static_cast<unsigned char>(StoredByte(static_cast<char>(data[i])));
    }
}

void SealTestFile(const std::filesystem::path& appDir, std::string_view testName) {
    const auto testFile = TestFilePath(appDir, testName);
    StreamHandle work(OpenFileOrThrow(WorkFilePath(appDir, testName), "rb"));
    std::vector<char> buffer(1 << 18);
    ReplaceFileWith(testFile, [&](std::FILE* out) {
        // A short read ends the copy once its bytes are written; a file whose size is a multiple
        // of the buffer ends on a read of zero bytes, which writes nothing.
        for (;;) {
            const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), work.get());
            if (std::ferror(work.get())) {
                // Throwing leaves the replacement with the read error instead of writing a
                // shortened test file.
                throw ErrnoError();
            }
            ShiftToStored(buffer.data(), n);
            if (std::fwrite(buffer.data(), 1, n, out) != n) {
                // false tells ReplaceFileWith that the write failed.
                return false;
            }
            if (n < buffer.size()) {
                return true;
            }
        }
    });
}

} // namespace core
