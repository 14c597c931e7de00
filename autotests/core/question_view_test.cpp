// The session's one-pass view against the plain record reader, over records that put
// separators and marks everywhere, the eight-byte steps of the view's scan included.

#include "tests/question_view.h"
#include "tests/test_file_reader.h"

#include <gtest/gtest.h>

#include <random>

using namespace core;

namespace {

// The lines a session shows, made from the plain reader's record.
std::vector<std::string> LinesOf(const QuestionRecord& r) {
    std::vector<std::string> lines;
    if (!r.HasFields) {
        return lines;
    }
    lines.push_back(r.Question);
    for (std::size_t k = 0; k < r.Answers.size(); ++k) {
        lines.push_back(std::to_string(k + 1) + ".  " + r.Answers[k]);
    }
    return lines;
}

} // namespace

TEST(QuestionView, agreesWithTheRecordReader) {
    // Stored bytes: mostly letters, some FieldEnd (0x08) and RightMark (0x09), and bytes
    // that wrap (0x00..0x06 are the last letters of the alphabet).
    const unsigned char alphabet[] = {0x08, 0x08, 0x09, 0x00, 0x06, 0x07, 0x27, 0x38, 0xC7,
                                      0xE7, 0xF7, 0xFF, 0x87, 0x9E, 0xB7, 0xAF, 0x0A, 0x0C};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> length(0, 70);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
    QuestionView view; // one view for all, as a session keeps it
    for (int n = 0; n < 20000; ++n) {
        std::string record;
        const std::size_t size = length(random);
        for (std::size_t k = 0; k < size; ++k) {
            record.push_back(static_cast<char>(alphabet[pick(random)]));
        }
        const TestFileIndex file("3\r\n" + record + "\r\n");
        const QuestionRecord expected = file.Record(0);
        view.Build(file.StoredRecord(0));
        const std::vector<std::string> lines(view.Lines().begin(), view.Lines().end());
        ASSERT_EQ(lines, LinesOf(expected)) << testing::PrintToString(record);
        ASSERT_EQ(view.AnswerCount(), expected.AnswerCount());
        ASSERT_EQ(view.CorrectAnswer(), expected.CorrectAnswer);
    }
}
