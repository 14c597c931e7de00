// libFuzzer target for test files: arbitrary bytes go to the header and record readers
// and through whole sessions in both modes. The only failures allowed are the guide's
// named errors (core::RunError); any other exception, a crash, undefined behaviour, or a
// broken rule below aborts the run.
//
// Each way through stored text the processor has (one byte or sixteen at a time) must give
// what the table gives, reading no byte it may not read.
//
// The same bytes also serve as the texts of a wizard question: when the wizard's check
// lets them through, the question is written, sealed and read back, and must come back
// as typed.
//
// Built and run by fuzz/run.sh (clang, -fsanitize=fuzzer,address,undefined).

#include "autotests/core/reference_record.h"
#include "core/errors/run_error.h"
#include "core/quiz/file_reader.h"
#include "core/quiz/file_writer.h"
#include "core/quiz/question_view.h"
#include "core/quiz/session.h"
#include "core/quiz/stored_text.h"
#include "core/quiz/test_options.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void Check(bool rule, const char* what) {
    if (!rule) {
        std::fprintf(stderr, "broken rule: %s\n", what);
        std::abort();
    }
}

// The lines a session shows for a record of the reference or of the file's reader, made
// the plain way.
template <typename Record> std::vector<std::string> LinesOf(const Record& r) {
    std::vector<std::string> lines;
    if (r.HasFields) {
        lines.push_back(r.Question);
        for (std::size_t k = 0; k < r.Answers.size(); ++k) {
            lines.push_back(std::to_string(k + 1) + ".  " + r.Answers[k]);
        }
    }
    return lines;
}

// The lines the session's view gives for the same record.
std::vector<std::string> LinesOf(const core::QuestionView& view) {
    std::vector<std::string> lines;
    if (view.HasQuestion()) {
        lines.emplace_back(view.Question());
    }
    int number = 0;
    for (auto answer : view.Answers()) {
        lines.push_back(core::AnswerLine(++number, answer));
    }
    return lines;
}

// The bytes through each way, from buffers of exactly the size a way may read and write, so
// that the address sanitizer catches a step past them.
void DecodeEachWay(const std::string& bytes) {
    const std::size_t size = bytes.size();
    const std::size_t room = core::kMaxUtf8PerStoredByte * size + core::kDecodeSlack;
    const auto exact = std::make_unique<char[]>(size);
    const auto padded = std::make_unique<char[]>(size + core::kDecodeSlack);
    std::memcpy(exact.get(), bytes.data(), size);
    std::memcpy(padded.get(), bytes.data(), size);
    std::memset(padded.get() + size, 0x7F, core::kDecodeSlack);
    const auto text = [&](auto decode) {
        const auto out = std::make_unique<char[]>(room);
        const char* end = decode(out.get());
        return std::string(static_cast<const char*>(out.get()), end);
    };
    const std::string byTable =
        text([&](char* out) { return core::DecodeStoredTextByTable(exact.get(), size, out); });
    if (core::SixteenAtATimeAvailable()) {
        Check(text([&](char* out) {
                  return core::DecodeStoredTextSixteen(exact.get(), size, out, false);
              }) == byTable,
              "sixteen at a time as the table");
        Check(text([&](char* out) {
                  return core::DecodeStoredTextSixteen(padded.get(), size, out, true);
              }) == byTable,
              "sixteen at a time, padded, as the table");
    }
}

// The records as the session's view and the file's reader cut them, against the reference
// cut of the table's text.
void ReadRecords(const std::string& bytes) {
    try {
        const core::TestFileIndex file(bytes);
        (void)file.Header();
    } catch (const core::RunError&) {
    }
    const core::TestFileIndex file(bytes);
    const auto crs = std::count(bytes.begin(), bytes.end(), '\r');
    Check(file.QuestionCount() == (crs == 0 ? 0 : crs - 1), "one record per CR but the first");
    core::QuestionView view;
    for (int i = 0; i < file.QuestionCount() && i < 64; ++i) {
        const reference::Record expected = reference::ReadRecord(file.StoredRecord(i));
        view.BuildPadded(file.StoredRecord(i));
        Check(LinesOf(view) == LinesOf(expected), "the session's view cuts as the reference");
        Check(view.CorrectAnswer() == expected.CorrectAnswer, "the same correct answer");
        Check(view.AnswerCount() == expected.AnswerCount(), "the same answer count");
        view.Build(file.StoredRecord(i));
        Check(LinesOf(view) == LinesOf(expected), "the same from an unpadded record");
        const core::QuestionRecord record = file.Record(i);
        Check(LinesOf(record) == LinesOf(expected), "the record reader cuts as the reference");
        Check(record.CorrectAnswer == expected.CorrectAnswer, "the reader's correct answer");
        Check(record.AnswerCount() == expected.AnswerCount(), "the reader's answer count");
    }
}

void RunSession(const std::string& bytes, core::SessionMode mode,
                const core::TestOptions& options = {}) {
    core::TestSession session;
    try {
        session.Start(core::TestFileIndex(bytes), "Ученик", mode, std::mt19937(bytes.size()),
                      options);
    } catch (const core::RunError&) {
        Check(session.State() == core::SessionState::Idle, "a failed start leaves no session");
        return;
    }
    std::vector<bool> presented(static_cast<std::size_t>(session.QuestionCount()));
    const core::TestFileIndex file(bytes);
    int asked = 0;
    std::size_t k = 0;
    while (session.State() == core::SessionState::Answering) {
        const int record = session.CurrentRecord();
        Check(record >= 0 && record < session.QuestionCount(), "a record of the file");
        Check(!presented[static_cast<std::size_t>(record)], "no record twice");
        presented[static_cast<std::size_t>(record)] = true;
        Check(!session.ProgressLine().empty(), "a progress line");
        (void)core::TestSession::AnswerButtonsFor(session.AnswerCount());
        if (options.ShuffleAnswers) {
            // The answers shown are the record's, each once, in some order.
            std::vector<std::string> expected = file.Record(record).Answers;
            std::vector<std::string> got(session.Answers().begin(), session.Answers().end());
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            Check(got == expected, "shuffled answers are the record's answers");
        }
        ++asked;
        const int answer = 1 + static_cast<unsigned char>(bytes[k++ % bytes.size()]) % 5;
        const auto verdict = session.TakeAnswer(answer);
        Check(verdict.has_value() == (mode == core::SessionMode::Trial), "verdicts in trial only");
    }
    Check(asked == session.QuestionTotal(), "every question of the total asked");
    if (options.QuestionCount > 0) {
        Check(asked == std::min(options.QuestionCount, session.QuestionCount()),
              "N questions, or all the test has");
    }
    Check(session.RightAnswers() <= asked, "no more right answers than questions");
    const core::SessionResults results = session.Results();
    Check(results.StudentName == "Ученик", "the name as given");
}

// The bytes as a wizard's question: fields separated by '|', marks from the first byte.
void WriteAndReadBack(const std::string& bytes) {
    core::QuestionDraft draft;
    std::size_t field = 0;
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        if (bytes[i] == '|' && field < 5) {
            ++field;
            continue;
        }
        (field == 0 ? draft.Question : draft.Answers[field - 1]).push_back(bytes[i]);
    }
    const auto marks = bytes.empty() ? 0u : static_cast<unsigned char>(bytes[0]);
    for (int slot = 0; slot < 5; ++slot) {
        draft.Marks[static_cast<std::size_t>(slot)] = (marks >> slot) & 1u;
    }
    try {
        core::CheckQuestionDraft(draft);
    } catch (const core::TextError&) {
        return; // the wizard refuses it
    }
    std::string stored = core::EncodeHeaderLine(2) + core::EncodeQuestionRecord(draft);
    core::ShiftToStored(stored.data(), stored.size());
    const core::TestFileIndex file(stored);
    Check(file.QuestionCount() == 1 && file.HeaderCount() == 2, "one record, header 2");
    const core::QuestionRecord record = file.Record(0);
    Check(record.Question == draft.Question, "the question as typed");
    std::vector<std::string> answers;
    int correct = 0;
    for (int slot = 0; slot < 5; ++slot) {
        const auto& text = draft.Answers[static_cast<std::size_t>(slot)];
        if (!text.empty()) {
            answers.push_back(text);
            if (draft.Marks[static_cast<std::size_t>(slot)]) {
                correct = static_cast<int>(answers.size());
            }
        }
    }
    Check(record.Answers == answers, "the answers as typed, empty slots left out");
    Check(record.CorrectAnswer == correct, "the last marked answer is the correct one");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DecodeEachWay(bytes);
    ReadRecords(bytes);
    RunSession(bytes, core::SessionMode::Exam);
    RunSession(bytes, core::SessionMode::Trial);
    // The same bytes under options drawn from them.
    const unsigned first = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const core::TestOptions options{(first & 1) != 0, (first & 2) != 0,
                                    static_cast<int>(first >> 2), 0};
    RunSession(bytes, core::SessionMode::Exam, options);
    // The bytes as an options file: what it reads writes back to the same.
    if (const auto read = core::ParseTestOptions(bytes)) {
        Check(core::ParseTestOptions(core::FormatTestOptions(*read)) == read,
              "options read back as written");
    }
    WriteAndReadBack(bytes);
    return 0;
}
