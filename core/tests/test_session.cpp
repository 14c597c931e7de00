/*
 * Runs one test session over a TestFileIndex. Start drops any earlier session, reads the header
 * bound through Chislo, fills the draw order in trial mode and shows the first question through
 * Swop before the state becomes Answering. Each Resultat call scores the chosen answer, advances
 * questionNumber_, and either finishes the session or calls Swop for the next record. OutRes turns
 * the count of right answers into grades, and Drop returns every field to its idle value.
 */
#include "tests/test_session.h"

#include "errors/run_error.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <numeric>
#include <stdexcept>

namespace core {
namespace {

void AppendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

std::string Line(const char* text, std::int64_t value, const char* tail = "") {
    std::string line = text;
    AppendNumber(line, value);
    line += tail;
    return line;
}

} // namespace

std::int64_t RoundHalfToEven(std::int64_t numerator, std::int64_t denominator) {
    // denominator must not be zero. For example, 15/4 is 3.75 and gives 4, 5/2 is 2.5 with an even
    // quotient and stays 2, and 15/2 is 7.5 with an odd quotient and gives 8.
    const std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) {
        return quotient + 1;
    }
    return quotient;
}

std::mt19937 MakeSessionGenerator() {
    std::random_device entropy;
    const auto clock = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The seed takes two draws from random_device and both 32-bit halves of the clock count.
    std::seed_seq seed{entropy(), entropy(), static_cast<unsigned>(clock),
                       static_cast<unsigned>(clock >> 32)};
    return std::mt19937(seed);
}

void TestSession::Start(const std::filesystem::path& testFile, std::string studentName,
                        SessionMode mode, std::mt19937 generator) {
    // The previous session's file is released before the new file is loaded.
    Drop();
    Start(TestFileIndex::Load(testFile), std::move(studentName), mode, std::move(generator));
}

void TestSession::Start(TestFileIndex file, std::string studentName, SessionMode mode,
                        std::mt19937 generator) {
    Drop();
    file_ = std::move(file);
    studentName_ = std::move(studentName);
    mode_ = mode;
    generator_ = std::move(generator);
    // Any throw from the header or the first pick leaves the session Idle, with nothing half set.
    try {
        Chislo();
        // order_ is only read by PickRecord in trial mode, so exam mode leaves it empty.
        if (mode_ == SessionMode::Trial) {
            order_.resize(static_cast<std::size_t>(questionCount_));
            std::iota(order_.begin(), order_.end(), 0);
        }
        Swop();
    } catch (...) {
        Drop();
        throw;
    }
    state_ = SessionState::Answering;
}

void TestSession::Drop() {
    // An empty index replaces the file, which releases its buffer.
    file_ = TestFileIndex(std::string());
    state_ = SessionState::Idle;
    studentName_.clear();
    questionCount_ = 0;
    sessionLimit_ = 0;
    questionNumber_ = 1;
    rightAnswers_ = 0;
    correctAnswer_ = 0;
    chosenAnswer_ = 0;
    currentRecord_ = -1;
    picks_ = 0;
    order_.clear();
    lineCount_ = 0;
    answerCount_ = 0;
}

// Reads the header: the record count, and the bound. Every question of a wizard-made test
// (header = questions + 1) is asked; a smaller header asks fewer.
void TestSession::Chislo() {
    const TestHeader header = file_.Header();
    if (header.QuestionCount < 1) {
        throw FormatError("В файле теста нет ни одного вопроса");
    }
    questionCount_ = header.QuestionCount;
    // For example, with 10 records, a header of 11 asks all 10 questions, a header of 6 asks 5,
    // and a header of 100 is capped at 11.
    sessionLimit_ = static_cast<int>(
        std::min<std::int64_t>(header.HeaderCount, std::int64_t{questionCount_} + 1));
}

int TestSession::QuestionTotal() const {
    // A bound below 2, including a negative header, still counts one question; Resultat finishes
    // after that first answer because questionNumber_ is then 2.
    return sessionLimit_ < 2 ? 1 : sessionLimit_ - 1;
}

// Exam mode asks in file order; trial mode draws uniformly among the records not yet
// presented by swapping the drawn one to the front of those left.
int TestSession::PickRecord() {
    // A caller asking for more picks than there are records gets a logic error.
    if (picks_ >= questionCount_) {
        throw std::logic_error("TestSession: no question left to pick");
    }
    if (mode_ == SessionMode::Exam) {
        return picks_++;
    }
    // Partial Fisher–Yates: the drawn record is swapped into slot picks_, so no record is
    // presented twice.
    std::uniform_int_distribution<int> draw(picks_, questionCount_ - 1);
    std::swap(order_[static_cast<std::size_t>(picks_)],
              order_[static_cast<std::size_t>(draw(generator_))]);
    return order_[static_cast<std::size_t>(picks_++)];
}

// Picks the next record and makes its view: the question, then "N.  answer" per answer.
void TestSession::Swop() {
    currentRecord_ = PickRecord();
    SplitStoredRecord(file_.StoredRecord(currentRecord_), fields_);
    // lines_ only grows, so the strings and their capacity are reused from question to question.
    if (lines_.size() < fields_.size()) {
        lines_.resize(fields_.size());
    }
    // Stays 0 when no answer is marked; when several are marked, the last one wins.
    correctAnswer_ = 0;
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        std::string& line = lines_[k];
        line.clear();
        if (k > 0) {
            AppendNumber(line, static_cast<std::int64_t>(k));
            line += ".  ";
            if (fields_[k].Marked) {
                correctAnswer_ = static_cast<int>(k);
            }
        }
        AppendStoredText(line, fields_[k].Bytes);
    }
    lineCount_ = fields_.size();
    // -1 marks a record with no FieldEnd at all.
    answerCount_ = fields_.empty() ? -1 : static_cast<int>(fields_.size() - 1);
}

std::string TestSession::Verdict() const {
    if (chosenAnswer_ == correctAnswer_) {
        return kRightVerdict;
    }
    // chosenAnswer_ is always 1 to 5, so a record without a marked answer always lands here.
    if (correctAnswer_ == 0) {
        return kNoRightAnswerVerdict;
    }
    // The shown line is the whole "N.  text" line of the correct answer.
    return kWrongVerdict + lines_[static_cast<std::size_t>(correctAnswer_)];
}

std::optional<std::string> TestSession::Resultat(int chosenAnswer) {
    if (state_ != SessionState::Answering) {
        throw std::logic_error("TestSession: no question is waiting for an answer");
    }
    // The range is checked against the five buttons, not against answerCount_, so a number above
    // the record's answers is simply scored wrong.
    if (chosenAnswer < 1 || chosenAnswer > 5) {
        throw std::invalid_argument("TestSession: answers are numbered 1 to 5");
    }
    chosenAnswer_ = chosenAnswer;
    if (chosenAnswer_ == correctAnswer_) {
        ++rightAnswers_;
    }
    std::optional<std::string> verdict;
    // The verdict is built before Swop overwrites lines_ and correctAnswer_ with the next
    // record's.
    if (mode_ == SessionMode::Trial) {
        verdict = Verdict();
    }
    lineCount_ = 0;
    ++questionNumber_;
    // For example, with a bound of 11 the session finishes after the tenth answer, when
    // questionNumber_ reaches 11.
    if (questionNumber_ >= sessionLimit_) {
        state_ = SessionState::Finished;
        answerCount_ = 0;
        currentRecord_ = -1;
        correctAnswer_ = 0;
    } else {
        Swop();
    }
    return verdict;
}

std::string TestSession::ProgressLine() const {
    if (state_ != SessionState::Answering) {
        return {};
    }
    std::string line = Line("Вопрос №", questionNumber_, " из ");
    AppendNumber(line, QuestionTotal());
    return line;
}

SessionResults TestSession::OutRes() const {
    // QuestionTotal is at least 1, so the divisions below never divide by zero. For example, 7
    // right of 10 gives 35/10 = 3.5, rounded to 4, and 70%.
    const std::int64_t total = QuestionTotal();
    std::string answered = Line("Отвечено на ", rightAnswers_, " из ");
    AppendNumber(answered, total);
    return SessionResults{
        studentName_,
        std::move(answered),
        Line("Оценка: ", RoundHalfToEven(5 * std::int64_t{rightAnswers_}, total)),
        Line("Процентов: ", RoundHalfToEven(100 * std::int64_t{rightAnswers_}, total), "%"),
    };
}

std::optional<AnswerButtons> TestSession::CBut(int answerCount) {
    // Counts outside 0 to 10, including the -1 of a record without fields, give no buttons;
    // otherwise the first min(answerCount, 5) buttons are enabled.
    if (answerCount < 0 || answerCount > 10) {
        return std::nullopt;
    }
    AnswerButtons enabled{};
    for (int k = 0; k < 5; ++k) {
        enabled[static_cast<std::size_t>(k)] = k < answerCount;
    }
    return enabled;
}

} // namespace core
