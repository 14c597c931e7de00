#include "core/exchange/test_exchange.h"

#include "core/exchange/aiken.h"
#include "core/exchange/byte_scan.h"
#include "core/exchange/gift.h"
#include "core/exchange/moodle_xml_writer.h"
#include "core/quiz/file_format.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_reader.h"
#include "core/quiz/question_view.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {
namespace {

// The plain bytes of a stored record (which holds no CR or LF) into plain, sixteen at a
// time where the processor has SSE2.
void Unshift(std::string_view stored, std::string& plain) {
    plain.resize(stored.size());
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i shift = _mm_set1_epi8(static_cast<char>(kTestFileShift));
    for (; i + 16 <= stored.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored.data() + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(plain.data() + i), _mm_sub_epi8(v, shift));
    }
#endif
    for (; i < stored.size(); ++i) {
        plain[i] = PlainByte(stored[i]);
    }
}

bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// True when the record of plain bytes, cut as DecodeRecordInto cuts it, is a question
// RefusalOf lets through: a text, 2 to 5 answers, none of them blank, one marked, no control
// character. Every Windows-1251 character is storable, so nothing more is to be asked;
// a record that fails is decoded and asked again for the reason.
bool RecordFits(std::string_view plain) {
    std::size_t start = 0;
    bool first = true;
    int answers = 0;
    int marks = 0;
    for (std::size_t end = plain.find(kFieldEnd); end != std::string_view::npos;
         end = plain.find(kFieldEnd, start)) {
        std::string_view field = plain.substr(start, end - start);
        start = end + 1;
        if (first) {
            first = false;
        } else {
            if (field.find(kRightMark) != std::string_view::npos) {
                field.remove_prefix(1);
                ++marks;
            }
            ++answers;
        }
        if (IsBlankText(field) || HasControlByte(field)) {
            return false;
        }
    }
    return !first && answers >= kMinExchangeAnswers && answers <= kAnswerSlots && marks == 1;
}

// One stored record decoded and cut at FieldEnd into question, every answer with its
// mark; plain is a buffer kept from record to record, and so are the question's strings.
void DecodeRecordInto(std::string_view stored, std::string& plain, ExchangeQuestion& question) {
    Unshift(stored, plain);
    question.Text.clear();
    question.Right = 0;
    question.RightCount = 0;
    std::size_t answers = 0;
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
                question.Right = static_cast<int>(answers) + 1;
            }
            if (answers == question.Answers.size()) {
                question.Answers.emplace_back();
            }
            std::string& answer = question.Answers[answers++];
            answer.clear();
            AppendCp1251AsUtf8(answer, field);
        }
        start = end + 1;
    }
    question.Answers.resize(answers);
}

ExchangeQuestion DecodeRecord(std::string_view stored, std::string& plain) {
    ExchangeQuestion question;
    question.Answers.reserve(kAnswerSlots);
    DecodeRecordInto(stored, plain, question);
    return question;
}

// A text in Windows-1251, refused as CheckStorableLine refuses it; one conversion pass,
// since a control character in the text is one below 0x20 in the bytes too.
void AppendStorable(std::string& out, const std::string& text) {
    const std::size_t start = out.size();
    AppendUtf8AsCp1251(out, text);
    if (HasControlByte(std::string_view(out).substr(start))) {
        CheckStorableLine(text); // throws with the control character's message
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

std::vector<std::string> ExportRefusals(const TestFileIndex& test) {
    std::string plain;
    ExchangeQuestion question;
    std::vector<std::string> refusals;
    for (int i = 0; i < test.QuestionCount(); ++i) {
        const std::string_view stored = test.StoredRecord(i);
        Unshift(stored, plain);
        if (RecordFits(plain)) {
            continue;
        }
        DecodeRecordInto(stored, plain, question);
        const std::string reason = RefusalOf(question);
        if (!reason.empty()) {
            refusals.push_back("Вопрос " + std::to_string(i + 1) + ": " + reason);
        }
    }
    return refusals;
}

bool WriteExport(const TestFileIndex& test, ExchangeFormat format, std::FILE* file,
                 ChunkWriter writer) {
    // The text goes out a piece at a time, in a buffer the cache holds, rather than whole.
    constexpr std::size_t kPiece = std::size_t{1} << 18;
    QuestionView view;
    ExchangeQuestion question;
    std::string out;
    out.reserve(kPiece + (std::size_t{1} << 16));
    if (format == ExchangeFormat::MoodleXml) {
        out += kMoodleXmlStart;
    }
    for (int i = 0; i < test.QuestionCount(); ++i) {
        // The session's own decoder, sixteen bytes at a time; for a record that passed
        // ExportRefusals it cuts the texts as DecodeRecordInto does.
        view.BuildPadded(test.StoredRecord(i));
        question.Text.assign(view.Question());
        question.Answers.resize(view.Answers().size());
        for (std::size_t k = 0; k < question.Answers.size(); ++k) {
            question.Answers[k].assign(view.Answers()[k]);
        }
        question.Right = view.CorrectAnswer();
        question.RightCount = 1; // ExportRefusals let through no other
        switch (format) {
        case ExchangeFormat::Gift:
            AppendGift(out, question, i + 1);
            break;
        case ExchangeFormat::Aiken:
            AppendAiken(out, question);
            break;
        case ExchangeFormat::MoodleXml:
            AppendMoodleXml(out, question, i + 1);
            break;
        }
        if (out.size() >= kPiece) {
            if (!writer(file, out)) {
                return false;
            }
            out.clear();
        }
    }
    if (format == ExchangeFormat::MoodleXml) {
        out += kMoodleXmlEnd;
    }
    return writer(file, out);
}

std::vector<std::string> ExportTestFile(const std::filesystem::path& testFile,
                                        ExchangeFormat format, const std::filesystem::path& target,
                                        ChunkWriter writer) {
    const TestFileIndex test = TestFileIndex::Load(testFile);
    auto refusals = ExportRefusals(test);
    if (refusals.empty()) {
        ReplaceFileWith(target,
                        [&](std::FILE* file) { return WriteExport(test, format, file, writer); });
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

} // namespace core
