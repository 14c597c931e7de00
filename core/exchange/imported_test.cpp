#include "core/exchange/imported_test.h"

#include "core/errors/run_error.h"
#include "core/exchange/aiken.h"
#include "core/exchange/byte_scan.h"
#include "core/exchange/gift.h"
#include "core/exchange/moodle_xml_reader.h"
#include "core/exchange/test_exchange.h"
#include "core/io/large_buffer.h"
#include "core/quiz/file_format.h"
#include "core/quiz/file_writer.h"
#include "core/text/cp1251.h"

namespace core {

namespace {

// A text in Windows-1251 appended to out; false (out as it was) when a character does not
// fit the code page or is a control character, which shows in the bytes too.
bool AppendStorable(std::string& out, const std::string& text) {
    const std::size_t start = out.size();
    try {
        AppendUtf8AsCp1251(out, text);
    } catch (const TextError&) {
        return false;
    }
    if (HasControlByte(std::string_view(out).substr(start))) {
        out.resize(start);
        return false;
    }
    return true;
}

} // namespace

ImportedTest::ImportedTest(std::size_t textBytes) {
    ReserveLargeBuffer(records_, textBytes);
}

void ImportedTest::Add(const ParsedQuestion& question) {
    ++read_;
    std::string reason = ShapeRefusalOf(question);
    // The record EncodeWorkFile writes for the question's draft: the answers in their
    // order (none is empty, the shape rule saw to it), each right one marked. The texts
    // are checked as they are converted.
    const std::size_t start = records_.size();
    bool storable = reason.empty() && AppendStorable(records_, question.Text);
    if (storable) {
        records_ += kFieldEnd;
        for (std::size_t i = 0; storable && i < question.Answers.size(); ++i) {
            if (question.Right[i]) {
                records_ += kRightMark;
            }
            storable = AppendStorable(records_, question.Answers[i]);
            records_ += kFieldEnd;
        }
    }
    if (!storable) {
        records_.resize(start);
        skipped_.push_back(
            {question.Line, reason.empty() ? RefusalOf(question) : std::move(reason)});
        return;
    }
    records_ += "\r\n";
    ++taken_;
}

ImportedTest ImportQuestions(std::string_view text, ExchangeFormat format) {
    ImportedTest test(text.size());
    const QuestionSink add = [&test](const ParsedQuestion& question) { test.Add(question); };
    switch (format) {
    case ExchangeFormat::Gift:
        ReadGift(text, add);
        break;
    case ExchangeFormat::MoodleXml:
        ReadMoodleXml(text, add);
        break;
    case ExchangeFormat::Aiken:
        ReadAiken(text, add);
        break;
    }
    return test;
}

void WriteImportedTest(const std::filesystem::path& appDir, std::string_view testName,
                       const ImportedTest& test, ChunkWriter writer) {
    const std::string header = EncodeHeaderLine(static_cast<int>(test.QuestionsTaken()) + 1);
    WriteTestFiles(appDir, testName, header, test.Records(), writer);
}

} // namespace core
