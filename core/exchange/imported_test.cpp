#include "core/exchange/imported_test.h"

#include "core/exchange/aiken.h"
#include "core/exchange/gift.h"
#include "core/exchange/moodle_xml_reader.h"
#include "core/exchange/test_exchange.h"
#include "core/quiz/file_format.h"
#include "core/quiz/file_writer.h"
#include "core/text/cp1251.h"

namespace core {

void ImportedTest::Add(const ParsedQuestion& question) {
    ++read_;
    std::string reason = RefusalOf(question);
    if (!reason.empty()) {
        skipped_.push_back({question.Line, std::move(reason)});
        return;
    }
    // The record EncodeWorkFile writes for the question's draft: the answers in their
    // order (none is empty, RefusalOf saw to it), each right one marked. Every text was
    // found storable, so the conversion cannot fail here.
    AppendUtf8AsCp1251(records_, question.Text);
    records_ += kFieldEnd;
    for (std::size_t i = 0; i < question.Answers.size(); ++i) {
        if (question.Right[i]) {
            records_ += kRightMark;
        }
        AppendUtf8AsCp1251(records_, question.Answers[i]);
        records_ += kFieldEnd;
    }
    records_ += "\r\n";
    ++taken_;
}

ImportedTest ImportQuestions(std::string_view text, ExchangeFormat format) {
    ImportedTest test;
    const QuestionSink add = [&test](const ParsedQuestion& question) { test.Add(question); };
    switch (format) {
    case ExchangeFormat::Gift:
        ReadGift(text, add);
        break;
    case ExchangeFormat::MoodleXml:
        ReadMoodleXml(text, add);
        break;
    case ExchangeFormat::Aiken:
        for (const auto& question : ParseAiken(text)) {
            test.Add(question);
        }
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
