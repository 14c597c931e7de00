#include "core/quiz/question_view.h"

#include "core/quiz/stored_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace core {
namespace {

// The bytes of the UTF-8 character that starts with this byte (the decoder writes one to
// three).
std::size_t CharacterLength(char first) {
    const auto c = static_cast<unsigned char>(first);
    return 1 + static_cast<std::size_t>(c >= 0xC0) + static_cast<std::size_t>(c >= 0xE0);
}

} // namespace

std::string AnswerLine(int number, std::string_view text) {
    std::string line;
    AppendAnswerLine(line, number, text);
    return line;
}

void AppendAnswerLine(std::string& out, int number, std::string_view text) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    out += ".  ";
    out += text;
}

void QuestionView::Clear() {
    texts_.clear();
    answerCount_ = 0;
    correctAnswer_ = 0;
}

void QuestionView::Build(std::string_view record) {
    const std::size_t size = record.size();
    if (padded_.size() < size + kDecodeSlack) {
        padded_.resize(std::max(size + kDecodeSlack, 2 * padded_.size()));
    }
    if (size != 0) { // an empty record may come without any bytes behind it
        std::memcpy(padded_.data(), record.data(), size);
    }
    BuildPadded(std::string_view(padded_.data(), size));
}

void QuestionView::BuildPadded(std::string_view record) {
    Clear();
    const std::size_t size = record.size();
    const std::size_t need = kMaxUtf8PerStoredByte * size + kRecordSlack;
    if (text_.size() < need) {
        text_.resize(std::max(need, 2 * text_.size()));
    }
    if (ends_.size() < size + 8) {
        ends_.resize(std::max(size + 8, 2 * ends_.size()));
        marks_.resize(ends_.size());
    }
    const DecodedRecord decoded =
        DecodeStoredRecord(record.data(), size, text_.data(), ends_.data(), marks_.data());
    Cut(decoded.Ends, decoded.Marks);
}

// Each field runs up to its FieldEnd; each RightMark marks the field it lies in: an answer
// loses its first character, once, and the last marked answer is the correct one. A mark
// after the last FieldEnd belongs to no field.
void QuestionView::Cut(std::size_t endCount, std::size_t markCount) {
    const char* base = text_.data();
    std::size_t fieldStart = 0;
    for (std::size_t k = 0; k < endCount; ++k) {
        texts_.emplace_back(base + fieldStart, ends_[k] - fieldStart);
        fieldStart = ends_[k] + 1;
    }
    std::size_t lastMarked = 0; // fields from 1 on are answers
    for (std::size_t m = 0; m < markCount; ++m) {
        std::size_t field = 0; // the number of FieldEnds before the mark
        for (std::size_t k = 0; k < endCount; ++k) {
            field += static_cast<std::size_t>(ends_[k] < marks_[m]);
        }
        if (field == endCount) {
            break; // so is every later mark
        }
        if (field != 0 && field != lastMarked) {
            std::string_view& answer = texts_[field];
            answer.remove_prefix(CharacterLength(answer.front()));
            lastMarked = field;
        }
    }
    correctAnswer_ = static_cast<int>(lastMarked);
    answerCount_ = texts_.empty() ? -1 : static_cast<int>(texts_.size() - 1);
}

} // namespace core
