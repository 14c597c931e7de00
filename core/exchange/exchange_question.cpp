/*
 * Decides whether a parsed or exchange question can become a test question, and gives the Russian
 * reason when it cannot. It also sorts parsed lists into accepted drafts and skipped
 * line-and-reason pairs. A reason set during parsing comes first, then the shape checks, then the
 * code-page and control-character checks on the question and each answer. Sort copies texts out of
 * a list the caller keeps and moves them out of one handed over.
 */
#include "core/exchange/exchange_question.h"

#include "core/text/cp1251.h"

#include <algorithm>
#include <optional>

namespace core {
namespace {

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

std::optional<std::string> UnstorableIn(const std::string& text) {
    if (auto character = FirstNonCp1251Character(text)) {
        return "текст содержит знак " + Quoted(*character) +
               ", которого нет в кодировке Windows-1251";
    }
    // Runs after the code-page check, so a text with both faults is refused for the character. A
    // tab counts here as a control byte, although IsBlank treats it as a blank.
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return std::string("текст содержит управляющий символ");
        }
    }
    return std::nullopt;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// The rule but for the storable texts.
std::string ShapeRefusal(const std::string& text, const std::vector<std::string>& answers,
                         int rightCount) {
    if (IsBlank(text)) {
        return "нет текста вопроса";
    }
    const auto answerCount = static_cast<int>(answers.size());
    if (answerCount > kAnswerSlots) {
        return "ответов больше пяти (" + std::to_string(answerCount) + ")";
    }
    if (answerCount < kMinExchangeAnswers) {
        return answerCount == 0 ? "нет вариантов ответа" : "только один вариант ответа";
    }
    if (std::any_of(answers.begin(), answers.end(), [](const auto& a) { return IsBlank(a); })) {
        return "пустой вариант ответа";
    }
    if (rightCount == 0) {
        return "нет правильного ответа";
    }
    if (rightCount > 1) {
        return "правильных ответов несколько (" + std::to_string(rightCount) + ")";
    }
    return {};
}

// Shape reasons come first. A question with no right answer and also an unstorable character is
// refused as having no right answer.
std::string Refusal(const std::string& text, const std::vector<std::string>& answers,
                    int rightCount) {
    std::string reason = ShapeRefusal(text, answers, rightCount);
    if (!reason.empty()) {
        return reason;
    }
    if (auto unstorable = UnstorableIn(text)) {
        return *unstorable;
    }
    for (const auto& answer : answers) {
        if (auto unstorable = UnstorableIn(answer)) {
            return *unstorable;
        }
    }
    return {};
}

} // namespace

std::string RefusalOf(const ParsedQuestion& question) {
    if (!question.Unsupported.empty()) {
        return question.Unsupported;
    }
    const auto rightCount =
        static_cast<int>(std::count(question.Right.begin(), question.Right.end(), true));
    return Refusal(question.Text, question.Answers, rightCount);
}

// A question whose only fault is a character outside Windows-1251 passes here but not in
// RefusalOf.
std::string ShapeRefusalOf(const ParsedQuestion& question) {
    if (!question.Unsupported.empty()) {
        return question.Unsupported;
    }
    const auto rightCount =
        static_cast<int>(std::count(question.Right.begin(), question.Right.end(), true));
    return ShapeRefusal(question.Text, question.Answers, rightCount);
}

std::string RefusalOf(const ExchangeQuestion& question) {
    return Refusal(question.Text, question.Answers, question.RightCount);
}

namespace {

// Copy or move a text into the draft, as the list is kept or given up.
template <bool kMove, typename Questions> SortedQuestions Sort(Questions& questions) {
    SortedQuestions sorted;
    sorted.Taken.reserve(questions.size());
    for (auto& question : questions) {
        // The reason is worked out before anything is moved, so it sees the texts intact. Only
        // questions that pass reach the copying below, where a count above kAnswerSlots has
        // already been refused, so i stays within the draft's slots.
        std::string reason = RefusalOf(question);
        if (!reason.empty()) {
            sorted.Skipped.push_back({question.Line, std::move(reason)});
            continue;
        }
        QuestionDraft& draft = sorted.Taken.emplace_back();
        auto take = [](auto& from, std::string& to) {
            if constexpr (kMove) {
                to = std::move(from);
            } else {
                to = from;
            }
        };
        take(question.Text, draft.Question);
        for (std::size_t i = 0; i < question.Answers.size(); ++i) {
            take(question.Answers[i], draft.Answers[i]);
            draft.Marks[i] = question.Right[i];
        }
    }
    return sorted;
}

} // namespace

SortedQuestions SortForTest(const std::vector<ParsedQuestion>& questions) {
    return Sort<false>(questions);
}

// questions is a named rvalue reference and so an lvalue here. Sort<true> moves its texts out,
// leaving the caller's strings in a moved-from state.
SortedQuestions SortForTest(std::vector<ParsedQuestion>&& questions) {
    return Sort<true>(questions);
}

} // namespace core
