#include "core/quiz/session.h"

#include "core/errors/run_error.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <numeric>
#include <stdexcept>

namespace core {
namespace {

char* WriteNumber(char* out, std::int64_t value) {
    return std::to_chars(out, out + 20, value).ptr;
}

void AppendNumber(std::string& out, std::int64_t value) {
    char digits[20];
    out.append(digits, WriteNumber(digits, value));
}

std::string Line(const char* text, std::int64_t value, const char* tail = "") {
    std::string line = text;
    AppendNumber(line, value);
    line += tail;
    return line;
}

} // namespace

std::int64_t RoundHalfToEven(std::int64_t numerator, std::int64_t denominator) {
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
    std::seed_seq seed{entropy(), entropy(), static_cast<unsigned>(clock),
                       static_cast<unsigned>(clock >> 32)};
    return std::mt19937(seed);
}

void TestSession::Start(const std::filesystem::path& testFile, std::string studentName,
                        SessionMode mode, std::mt19937 generator) {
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
    try {
        ReadHeader();
        if (mode_ == SessionMode::Trial) {
            Shuffle();
        }
        PresentNextQuestion();
    } catch (...) {
        Drop();
        throw;
    }
    state_ = SessionState::Answering;
}

void TestSession::Drop() {
    file_ = TestFileIndex(std::string());
    state_ = SessionState::Idle;
    studentName_.clear();
    questionCount_ = 0;
    sessionLimit_ = 0;
    questionNumber_ = 1;
    rightAnswers_ = 0;
    chosenAnswer_ = 0;
    currentRecord_ = -1;
    picks_ = 0;
    order_.clear();
    answersGiven_.clear();
    view_.Clear();
    progress_.clear();
    progressTotal_.clear();
    verdict_.clear();
}

// Reads the header, which holds the question count plus one, and counts the records. The
// session asks one question fewer than the header says, at most one per record: every
// question of a wizard-made test, fewer for a smaller header.
void TestSession::ReadHeader() {
    const TestHeader header = file_.Header();
    if (header.QuestionCount < 1) {
        throw FormatError("В файле теста нет ни одного вопроса");
    }
    questionCount_ = header.QuestionCount;
    sessionLimit_ = static_cast<int>(
        std::min<std::int64_t>(header.HeaderCount, std::int64_t{questionCount_} + 1));
    progressTotal_ = Line(" из ", QuestionTotal());
}

int TestSession::QuestionTotal() const {
    return sessionLimit_ < 2 ? 1 : sessionLimit_ - 1;
}

// Trial mode's order: each place in turn takes a record drawn uniformly from those not yet
// placed (a Fisher-Yates shuffle), for as many places as the session asks questions.
void TestSession::Shuffle() {
    order_.resize(static_cast<std::size_t>(questionCount_));
    std::iota(order_.begin(), order_.end(), 0);
    for (int place = 0; place < QuestionTotal(); ++place) {
        std::uniform_int_distribution<int> draw(place, questionCount_ - 1);
        std::swap(order_[static_cast<std::size_t>(place)],
                  order_[static_cast<std::size_t>(draw(generator_))]);
    }
}

// Exam mode asks in file order; trial mode in the shuffled order, and meanwhile has the
// records a few questions ahead fetched into the cache (their place in the index a few
// further), so that a long test is not read at memory's pace.
int TestSession::PickRecord() {
    if (picks_ >= QuestionTotal()) {
        throw std::logic_error("TestSession: no question left to pick");
    }
    const int pick = picks_++;
    if (mode_ == SessionMode::Exam) {
        return pick;
    }
    constexpr std::size_t kRecordsAhead = 4;
    constexpr std::size_t kIndexAhead = 2 * kRecordsAhead;
    const auto place = static_cast<std::size_t>(pick);
    if (place + kRecordsAhead < order_.size()) {
        file_.Prefetch(order_[place + kRecordsAhead]);
    }
    if (place + kIndexAhead < order_.size()) {
        file_.PrefetchIndex(order_[place + kIndexAhead]);
    }
    return order_[place];
}

// Presents the next question: picks its record, makes its view and the progress line.
void TestSession::PresentNextQuestion() {
    currentRecord_ = PickRecord();
    view_.BuildPadded(file_.StoredRecord(currentRecord_));
    if (progress_.empty()) {
        progress_ = "Вопрос №";
        progressNumberAt_ = progress_.size();
        AppendNumber(progress_, questionNumber_);
        progressNumberEnd_ = progress_.size();
        progress_ += progressTotal_;
    } else {
        NextProgressNumber();
    }
}

// The question number goes up by one from question to question: its digits are counted
// up in place, which saves formatting the line anew for each of many questions.
void TestSession::NextProgressNumber() {
    std::size_t at = progressNumberEnd_;
    while (at > progressNumberAt_ && progress_[at - 1] == '9') {
        progress_[--at] = '0';
    }
    if (at > progressNumberAt_) {
        ++progress_[at - 1];
    } else { // 9...9 became 0...0
        progress_.insert(progressNumberAt_, 1, '1');
        ++progressNumberEnd_;
    }
}

void TestSession::MakeVerdict() {
    const int correct = view_.CorrectAnswer();
    if (chosenAnswer_ == correct) {
        verdict_ = kRightVerdict;
    } else if (correct == 0) {
        verdict_ = kNoRightAnswerVerdict;
    } else {
        verdict_ = kWrongVerdict;
        AppendAnswerLine(verdict_, correct, view_.Answers()[static_cast<std::size_t>(correct - 1)]);
    }
}

std::optional<std::string_view> TestSession::TakeAnswer(int chosenAnswer) {
    if (state_ != SessionState::Answering) {
        throw std::logic_error("TestSession: no question is waiting for an answer");
    }
    if (chosenAnswer < 1 || chosenAnswer > 5) {
        throw std::invalid_argument("TestSession: answers are numbered 1 to 5");
    }
    chosenAnswer_ = chosenAnswer;
    const bool right = chosenAnswer_ == view_.CorrectAnswer();
    if (right) {
        ++rightAnswers_;
    }
    answersGiven_.push_back({currentRecord_ + 1, chosenAnswer_, right});
    std::optional<std::string_view> verdict;
    if (mode_ == SessionMode::Trial) {
        MakeVerdict();
        verdict = verdict_;
    }
    view_.Clear();
    ++questionNumber_;
    if (questionNumber_ >= sessionLimit_) {
        state_ = SessionState::Finished;
        progress_.clear();
        currentRecord_ = -1;
    } else {
        PresentNextQuestion();
    }
    return verdict;
}

SessionResults TestSession::Results() const {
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

std::optional<AnswerButtons> TestSession::AnswerButtonsFor(int answerCount) {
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
