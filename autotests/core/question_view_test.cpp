// The session's view and the file's record reader, each way through stored text and the
// line index against the plain reference cut (reference_record.h), the code page table and
// a plain search, over records that put separators, marks, line ends and every kind of
// character everywhere.

#include "autotests/core/reference_record.h"
#include "core/quiz/file_format.h"
#include "core/quiz/file_reader.h"
#include "core/quiz/question_view.h"
#include "core/quiz/stored_text.h"
#include "core/text/cp1251.h"

#include <gtest/gtest.h>

#include <random>

using namespace core;

namespace {

// The lines a session shows, made from a record of the reference or of the file's reader.
template <typename Record> std::vector<std::string> LinesOf(const Record& r) {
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

std::vector<std::string> LinesOf(const QuestionView& view) {
    std::vector<std::string> lines;
    if (view.HasQuestion()) {
        lines.emplace_back(view.Question());
    }
    int number = 0;
    for (auto answer : view.Answers()) {
        lines.push_back(AnswerLine(++number, answer));
    }
    return lines;
}

std::string RandomStored(std::mt19937& random, std::span<const unsigned char> alphabet,
                         std::size_t size) {
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string stored;
    for (std::size_t k = 0; k < size; ++k) {
        stored.push_back(static_cast<char>(alphabet[pick(random)]));
    }
    return stored;
}

// Decodes into a buffer of the room the decoders ask for.
template <typename Decode> std::string Decoded(std::size_t size, Decode decode) {
    std::string out(kMaxUtf8PerStoredByte * size + kDecodeSlack, '\0');
    const char* end = decode(out.data());
    return std::string(static_cast<const char*>(out.data()), end);
}

bool Always() {
    return true;
}

// A way through stored text, given stored bytes that are followed by kDecodeSlack more
// that may be read.
struct DecodeWay {
    const char* Name;
    bool (*Available)();
    std::string (*Decode)(const char* stored, std::size_t size);
};

const DecodeWay kDecodeWays[] = {
    {"table", Always,
     [](const char* s, std::size_t n) {
         return Decoded(n, [&](char* out) { return DecodeStoredTextByTable(s, n, out); });
     }},
    {"sixteen", SixteenAtATimeAvailable,
     [](const char* s, std::size_t n) {
         return Decoded(n, [&](char* out) { return DecodeStoredTextSixteen(s, n, out, false); });
     }},
    {"sixteenPadded", SixteenAtATimeAvailable,
     [](const char* s, std::size_t n) {
         return Decoded(n, [&](char* out) { return DecodeStoredTextSixteen(s, n, out, true); });
     }},
    // The ways the rest of the guide calls, whichever way the processor settled on.
    {"chosen", Always,
     [](const char* s, std::size_t n) {
         return Decoded(n, [&](char* out) { return DecodeStoredText({s, n}, out); });
     }},
    {"chosenPadded", Always,
     [](const char* s, std::size_t n) {
         return Decoded(n, [&](char* out) { return DecodePaddedStoredText(s, n, out); });
     }},
    {"appended", Always,
     [](const char* s, std::size_t n) {
         std::string text = "x";
         AppendStoredText(text, {s, n});
         return text.starts_with('x') ? text.substr(1) : "what was there is lost";
     }},
};

void PrintTo(const DecodeWay& way, std::ostream* out) {
    *out << way.Name;
}

class EachDecodeWay : public testing::TestWithParam<DecodeWay> {};

} // namespace

TEST(QuestionView, viewAndRecordCutAsThePlainReference) {
    // Stored bytes: mostly letters, some FieldEnd (0x08) and RightMark (0x09), bytes that
    // wrap (0x00..0x06 are the last letters of the alphabet), and characters other than
    // Latin and Russian letters (0x87 is a space, 0x9E a dash, 0xAF a "ё").
    const unsigned char alphabet[] = {0x08, 0x08, 0x09, 0x00, 0x06, 0x07, 0x27, 0x38, 0xC7,
                                      0xE7, 0xF7, 0xFF, 0x87, 0x9E, 0xB7, 0xAF, 0x0A, 0x0C};
    // Some records of letters only, so that whole blocks take the vector steps; some
    // crowded with separators, more than eight to a block.
    const unsigned char letters[] = {0x08, 0x09, 0x27, 0x38, 0x78, 0xC7, 0xE7, 0xF7, 0xFF, 0x00};
    const unsigned char crowded[] = {0x08, 0x08, 0x09, 0xC7};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> length(0, 150);
    QuestionView view; // one view for all, as a session keeps it
    for (int n = 0; n < 20000; ++n) {
        const std::size_t size = length(random);
        const std::string record = n % 3 == 0   ? RandomStored(random, alphabet, size)
                                   : n % 3 == 1 ? RandomStored(random, letters, size)
                                                : RandomStored(random, crowded, size);
        const reference::Record expected = reference::ReadRecord(record);
        const TestFileIndex file("3\r\n" + record + "\r\n");
        // The view both from a record with nothing readable after it and from the padded
        // file, then the file's own reader.
        view.Build(record);
        ASSERT_EQ(LinesOf(view), LinesOf(expected)) << testing::PrintToString(record);
        view.BuildPadded(file.StoredRecord(0));
        ASSERT_EQ(LinesOf(view), LinesOf(expected)) << testing::PrintToString(record);
        ASSERT_EQ(view.AnswerCount(), expected.AnswerCount());
        ASSERT_EQ(view.CorrectAnswer(), expected.CorrectAnswer);
        const QuestionRecord read = file.Record(0);
        ASSERT_EQ(LinesOf(read), LinesOf(expected)) << testing::PrintToString(record);
        ASSERT_EQ(read.AnswerCount(), expected.AnswerCount());
        ASSERT_EQ(read.CorrectAnswer, expected.CorrectAnswer);
    }
}

TEST_P(EachDecodeWay, agreesWithTheCodePage) {
    const DecodeWay& way = GetParam();
    if (!way.Available()) {
        GTEST_SKIP() << "this processor lacks the instructions";
    }
    std::mt19937 random(11);
    std::vector<unsigned char> everyByte(256);
    for (int b = 0; b < 256; ++b) {
        everyByte[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
    }
    // Latin and Russian letters with the odd other character: the blocks change path.
    const unsigned char mostlyLetters[] = {0x27, 0x48, 0x68, 0x7F, 0xC7, 0xD7, 0xE7,
                                           0xF0, 0x06, 0x00, 0xC7, 0xE7, 0x27, 0xAF};
    for (int n = 0; n < 5000; ++n) {
        const std::size_t size = static_cast<std::size_t>(n % 97);
        const std::string stored = n % 3 == 0 ? RandomStored(random, everyByte, size)
                                              : RandomStored(random, mostlyLetters, size);
        std::string plain = stored;
        for (char& c : plain) {
            c = PlainByte(c);
        }
        // Any bytes after the stored ones, which a way that may read them must ignore.
        const std::string padded = stored + RandomStored(random, everyByte, kDecodeSlack);
        ASSERT_EQ(way.Decode(padded.data(), size), Cp1251ToUtf8(plain))
            << testing::PrintToString(stored);
    }
}

TEST(TestFileIndex, lineIndexAgreesWithAPlainSearch) {
    std::mt19937 random(13);
    // From a CR now and then to CRs crowding every block; files longer than one piece of
    // the search, and short ones.
    for (const int crInEvery : {200, 60, 8, 2}) {
        for (const std::size_t size : {0u, 1u, 63u, 64u, 65u, 4095u, 4096u, 4097u, 20000u}) {
            std::uniform_int_distribution<int> byte(0, 255);
            std::uniform_int_distribution<int> cr(0, crInEvery - 1);
            std::string bytes;
            for (std::size_t k = 0; k < size; ++k) {
                bytes.push_back(cr(random) == 0 ? '\r' : static_cast<char>(byte(random)));
            }
            std::vector<std::size_t> expected;
            for (std::size_t k = 0; k < bytes.size(); ++k) {
                if (bytes[k] == '\r') {
                    expected.push_back(k);
                }
            }
            const TestFileIndex file(bytes);
            const int records = expected.empty() ? 0 : static_cast<int>(expected.size() - 1);
            ASSERT_EQ(file.QuestionCount(), records) << crInEvery << " " << size;
            for (int i = 0; i < records; ++i) {
                const std::size_t begin = expected[static_cast<std::size_t>(i)] + 2;
                const std::size_t end = expected[static_cast<std::size_t>(i) + 1];
                const std::string_view record =
                    begin >= end ? std::string_view()
                                 : std::string_view(bytes).substr(begin, end - begin);
                ASSERT_EQ(file.StoredRecord(i), record) << crInEvery << " " << size << " " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StoredText, EachDecodeWay, testing::ValuesIn(kDecodeWays),
                         [](const testing::TestParamInfo<DecodeWay>& info) {
                             return std::string(info.param.Name);
                         });
