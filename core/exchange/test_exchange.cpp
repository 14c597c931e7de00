#include "core/exchange/test_exchange.h"

#include "core/exchange/aiken.h"
#include "core/exchange/gift.h"
#include "core/exchange/moodle_xml_writer.h"
#include "core/quiz/file_format.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_reader.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <cstring>

namespace core {
namespace {

// One stored record decoded and cut at FieldEnd, every answer with its mark; plain is a
// buffer kept from record to record.
ExchangeQuestion DecodeRecord(std::string_view stored, std::string& plain) {
    plain.resize(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        plain[i] = PlainByte(stored[i]);
    }
    ExchangeQuestion question;
    question.Answers.reserve(kAnswerSlots);
    std::size_t start = 0;
    bool first = true;
    for (std::size_t end = plain.find(kFieldEnd); end != std::string::npos;
         end = plain.find(kFieldEnd, start)) {
        std::string_view field(plain.data() + start, end - start);
        if (first) {
            AppendCp1251AsUtf8(question.Text, field);
            first = false;
        } else {
            const bool marked = field.find(kRightMark) != std::string_view::npos;
            if (marked) {
                field.remove_prefix(1); // where the wizard puts the mark
                ++question.RightCount;
                question.Right = static_cast<int>(question.Answers.size()) + 1;
            }
            AppendCp1251AsUtf8(question.Answers.emplace_back(), field);
        }
        start = end + 1;
    }
    return question;
}

// A text in Windows-1251, refused as CheckStorableLine refuses it; one conversion pass,
// since a control character in the text is one below 0x20 in the bytes too.
void AppendStorable(std::string& out, const std::string& text) {
    const std::size_t start = out.size();
    AppendUtf8AsCp1251(out, text);
    for (std::size_t i = start; i < out.size(); ++i) {
        if (static_cast<unsigned char>(out[i]) < 0x20) {
            CheckStorableLine(text); // throws with the control character's message
        }
    }
}

} // namespace

std::vector<ExchangeQuestion> ReadTestQuestions(const std::filesystem::path& testFile) {
    const TestFileIndex index = TestFileIndex::Load(testFile);
    std::vector<ExchangeQuestion> questions;
    questions.reserve(static_cast<std::size_t>(index.QuestionCount()));
    std::string plain;
    for (int i = 0; i < index.QuestionCount(); ++i) {
        questions.push_back(DecodeRecord(index.StoredRecord(i), plain));
    }
    return questions;
}

std::vector<QuestionDraft> ReadTestDrafts(const std::filesystem::path& testFile) {
    std::vector<QuestionDraft> drafts;
    for (const auto& question : ReadTestQuestions(testFile)) {
        QuestionDraft draft;
        draft.Question = question.Text;
        // Marks are read again from the record: a hand-made one may mark several answers.
        const auto count = std::min<std::size_t>(question.Answers.size(), kAnswerSlots);
        for (std::size_t i = 0; i < count; ++i) {
            draft.Answers[i] = question.Answers[i];
            draft.Marks[i] = static_cast<int>(i) + 1 == question.Right;
        }
        drafts.push_back(std::move(draft));
    }
    return drafts;
}

std::string EncodeWorkFile(const std::vector<QuestionDraft>& questions) {
    // The records as EncodeQuestionRecord lays them out, built in one buffer.
    std::string bytes = EncodeHeaderLine(static_cast<int>(questions.size()) + 1);
    std::size_t size = bytes.size();
    for (const auto& question : questions) {
        size += question.Question.size() + 3 + kAnswerSlots * 2;
        for (const auto& answer : question.Answers) {
            size += answer.size();
        }
    }
    bytes.reserve(size); // a text takes no more bytes in Windows-1251 than in UTF-8
    for (const auto& question : questions) {
        AppendStorable(bytes, question.Question);
        bytes += kFieldEnd;
        for (int slot = 0; slot < kAnswerSlots; ++slot) {
            const auto& answer = question.Answers[static_cast<std::size_t>(slot)];
            if (answer.empty()) {
                continue;
            }
            if (question.Marks[static_cast<std::size_t>(slot)]) {
                bytes += kRightMark;
            }
            AppendStorable(bytes, answer);
            bytes += kFieldEnd;
        }
        bytes += "\r\n";
    }
    return bytes;
}

void WriteWholeTest(const std::filesystem::path& appDir, std::string_view testName,
                    const std::vector<QuestionDraft>& questions, ChunkWriter writer) {
    WriteTestFiles(appDir, testName, {}, EncodeWorkFile(questions), writer);
}

void WriteTestFiles(const std::filesystem::path& appDir, std::string_view testName,
                    std::string_view header, std::string_view records, ChunkWriter writer) {
    // The test file's bytes are shifted a piece at a time on the way out, in a buffer the
    // cache holds, rather than copied whole.
    std::vector<char> piece(std::size_t{1} << 16);
    ReplaceFileWith(TestFilePath(appDir, testName), [&](std::FILE* file) {
        for (const std::string_view part : {header, records}) {
            for (std::size_t at = 0; at < part.size(); at += piece.size()) {
                const std::size_t n = std::min(piece.size(), part.size() - at);
                std::memcpy(piece.data(), part.data() + at, n);
                ShiftToStored(piece.data(), n);
                if (!writer(file, std::string_view(piece.data(), n))) {
                    return false;
                }
            }
        }
        return true;
    });
    ReplaceFileWith(WorkFilePath(appDir, testName),
                    [&](std::FILE* file) { return writer(file, header) && writer(file, records); });
}

std::vector<std::string> ExportRefusals(const std::vector<ExchangeQuestion>& questions) {
    std::vector<std::string> refusals;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const std::string reason = RefusalOf(questions[i]);
        if (!reason.empty()) {
            refusals.push_back("Вопрос " + std::to_string(i + 1) + ": " + reason);
        }
    }
    return refusals;
}

std::string ExportText(const std::vector<ExchangeQuestion>& questions, ExchangeFormat format) {
    switch (format) {
    case ExchangeFormat::Gift:
        return WriteGift(questions);
    case ExchangeFormat::Aiken:
        return WriteAiken(questions);
    case ExchangeFormat::MoodleXml:
        return WriteMoodleXml(questions);
    }
    return {};
}

std::vector<ParsedQuestion> ParsePlainExchange(std::string_view text, ExchangeFormat format) {
    return format == ExchangeFormat::Aiken ? ParseAiken(text) : ParseGift(text);
}

} // namespace core
