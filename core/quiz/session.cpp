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
                        SessionMode mode, std::mt19937 generator, const TestOptions& options) {
    Drop();
    Start(TestFileIndex::Load(testFile), std::move(studentName), mode, std::move(generator),
          options);
}

void TestSession::Start(TestFileIndex file, std::string studentName, SessionMode mode,
                        std::mt19937 generator, const TestOptions& options) {
    Drop();
    file_ = std::move(file);
    studentName_ = std::move(studentName);
    mode_ = mode;
    generator_ = std::move(generator);
    options_ = options;
    try {
        ReadHeader();
        if (options_.QuestionCount > 0) {
            // The draw of N of the test's questions is the first N places of a shuffle;
            // an exam that does not shuffle asks them in file order.
            Shuffle();
            if (mode_ == SessionMode::Exam && !options_.ShuffleQuestions) {
                std::sort(order_.begin(), order_.begin() + QuestionTotal());
            }
        } else if (mode_ == SessionMode::Trial || options_.ShuffleQuestions) {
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
    options_ = TestOptions{};
    timedOut_ = false;
    picks_ = 0;
    order_.clear();
    answersGiven_.clear();
    ClearQuestion();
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
    if (options_.QuestionCount > 0) {
        // N drawn from the test instead; a test that has shrunk since gives all it has.
        sessionLimit_ = std::min(options_.QuestionCount, questionCount_) + 1;
    }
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

// Without a shuffle (an exam as the test stands) the questions come in file order; else in
// the shuffled order, meanwhile having the records a few questions ahead fetched into the
// cache (their place in the index a few further), so that a long test is not read at
// memory's pace.
int TestSession::PickRecord() {
    if (picks_ >= QuestionTotal()) {
        throw std::logic_error("TestSession: no question left to pick");
    }
    const int pick = picks_++;
    if (order_.empty()) {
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
    if (options_.ShuffleAnswers) {
        ShuffleAnswers();
    }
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

// The answers a button can choose (the first five) change places at random, a shuffle
// drawn from the session's generator; answers beyond the fifth stay where they are.
void TestSession::ShuffleAnswers() {
    const auto answers = view_.Answers();
    const int count = static_cast<int>(answers.size());
    answerOrder_.resize(answers.size());
    std::iota(answerOrder_.begin(), answerOrder_.end(), 1);
    const int movable = std::min(count, 5);
    for (int place = 0; place + 1 < movable; ++place) {
        std::uniform_int_distribution<int> draw(place, movable - 1);
        std::swap(answerOrder_[static_cast<std::size_t>(place)],
                  answerOrder_[static_cast<std::size_t>(draw(generator_))]);
    }
    shownAnswers_.clear();
    for (const int fileNumber : answerOrder_) {
        shownAnswers_.push_back(answers[static_cast<std::size_t>(fileNumber - 1)]);
    }
}

void TestSession::ClearQuestion() {
    view_.Clear();
    answerOrder_.clear();
    shownAnswers_.clear();
}

int TestSession::FileAnswerNumber(int shownNumber) const {
    if (!options_.ShuffleAnswers || shownNumber > static_cast<int>(answerOrder_.size())) {
        return shownNumber; // a button beyond the answers stands for no answer of the file
    }
    return answerOrder_[static_cast<std::size_t>(shownNumber - 1)];
}

int TestSession::ShownAnswerNumber(int fileNumber) const {
    if (!options_.ShuffleAnswers) {
        return fileNumber;
    }
    const auto at = std::find(answerOrder_.begin(), answerOrder_.end(), fileNumber);
    return static_cast<int>(at - answerOrder_.begin()) + 1;
}

// The verdict judges by the file's numbers and names the right answer as the screen shows
// it, under the number of its button.
void TestSession::MakeVerdict(int fileAnswer) {
    const int correct = view_.CorrectAnswer();
    if (fileAnswer == correct) {
        verdict_ = kRightVerdict;
    } else if (correct == 0) {
        verdict_ = kNoRightAnswerVerdict;
    } else {
        verdict_ = kWrongVerdict;
        AppendAnswerLine(verdict_, ShownAnswerNumber(correct),
                         view_.Answers()[static_cast<std::size_t>(correct - 1)]);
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
    // From here on the answer is the one of the file that the pressed button showed.
    const int fileAnswer = FileAnswerNumber(chosenAnswer);
    const bool right = fileAnswer == view_.CorrectAnswer();
    if (right) {
        ++rightAnswers_;
    }
    answersGiven_.push_back({currentRecord_ + 1, fileAnswer, right});
    std::optional<std::string_view> verdict;
    if (mode_ == SessionMode::Trial) {
        MakeVerdict(fileAnswer);
        verdict = verdict_;
    }
    ClearQuestion();
    ++questionNumber_;
    if (questionNumber_ >= sessionLimit_) {
        Finish();
    } else {
        PresentNextQuestion();
    }
    return verdict;
}

void TestSession::EndOnTimeOut() {
    if (state_ != SessionState::Answering) {
        throw std::logic_error("TestSession: no session is running out of time");
    }
    timedOut_ = true;
    ClearQuestion();
    Finish();
}

void TestSession::Finish() {
    state_ = SessionState::Finished;
    progress_.clear();
    currentRecord_ = -1;
}

std::int64_t TestSession::Grade() const {
    return RoundHalfToEven(5 * std::int64_t{rightAnswers_}, QuestionTotal());
}

std::int64_t TestSession::Percent() const {
    return RoundHalfToEven(100 * std::int64_t{rightAnswers_}, QuestionTotal());
}

SessionResults TestSession::Results() const {
    std::string answered = Line("Отвечено на ", rightAnswers_, " из ");
    AppendNumber(answered, QuestionTotal());
    return SessionResults{
        studentName_,
        std::move(answered),
        Line("Оценка: ", Grade()),
        Line("Процентов: ", Percent(), "%"),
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
