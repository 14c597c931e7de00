#include "core/exchange/moodle_xml_writer.h"

#include "core/exchange/markup.h"

namespace core {

void AppendMoodleXml(std::string& out, const ExchangeQuestion& question, int number) {
    // The name is what the question bank lists; the bank's own defaults serve for the
    // rest (a mark of 1, answers lettered a, b, c, answers in the question text's format),
    // so a large test stays small.
    out += "<question type=\"multichoice\">\n<name><text>Вопрос ";
    out += std::to_string(number);
    out += "</text></name>\n<questiontext format=\"plain_text\"><text>";
    AppendEscapedXml(out, question.Text);
    out += "</text></questiontext>\n<single>true</single>\n";
    for (std::size_t i = 0; i < question.Answers.size(); ++i) {
        const bool right = static_cast<int>(i) + 1 == question.Right;
        out += right ? "<answer fraction=\"100\"><text>" : "<answer fraction=\"0\"><text>";
        AppendEscapedXml(out, question.Answers[i]);
        out += "</text></answer>\n";
    }
    out += "</question>\n";
}

std::string WriteMoodleXml(const std::vector<ExchangeQuestion>& questions) {
    std::size_t size = 64;
    for (const auto& question : questions) {
        size += question.Text.size() + 180; // the question's own elements
        for (const auto& answer : question.Answers) {
            size += answer.size() + 48;
        }
    }
    std::string out;
    out.reserve(size + size / 16); // room for some entities
    out += kMoodleXmlStart;
    int number = 0;
    for (const auto& question : questions) {
        AppendMoodleXml(out, question, ++number);
    }
    out += kMoodleXmlEnd;
    return out;
}

} // namespace core
