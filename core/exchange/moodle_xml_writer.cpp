#include "core/exchange/moodle_xml_writer.h"

#include "core/exchange/markup.h"
#include "core/text/utf8.h"

namespace core {
namespace {

// The start of a text, whole characters only: a question's name in the question bank.
std::string NameOf(int number, const std::string& text) {
    constexpr int kNameCharacters = 40;
    std::size_t pos = 0;
    for (int i = 0; i < kNameCharacters && pos < text.size(); ++i) {
        NextUtf8(text, pos);
    }
    std::string name = std::to_string(number) + ". " + text.substr(0, pos);
    if (pos < text.size()) {
        name += "…";
    }
    return name;
}

} // namespace

std::string WriteMoodleXml(const std::vector<ExchangeQuestion>& questions) {
    std::string out;
    out.reserve(questions.size() * 512 + 64);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    int number = 0;
    for (const auto& question : questions) {
        out += "  <question type=\"multichoice\">\n    <name><text>";
        out += EscapeXml(NameOf(++number, question.Text));
        out += "</text></name>\n    <questiontext format=\"plain_text\"><text>";
        out += EscapeXml(question.Text);
        out += "</text></questiontext>\n"
               "    <defaultgrade>1</defaultgrade>\n"
               "    <single>true</single>\n"
               "    <shuffleanswers>false</shuffleanswers>\n"
               "    <answernumbering>123</answernumbering>\n";
        for (std::size_t i = 0; i < question.Answers.size(); ++i) {
            const bool right = static_cast<int>(i) + 1 == question.Right;
            out += right ? "    <answer fraction=\"100\" format=\"plain_text\"><text>"
                         : "    <answer fraction=\"0\" format=\"plain_text\"><text>";
            out += EscapeXml(question.Answers[i]);
            out += "</text></answer>\n";
        }
        out += "  </question>\n";
    }
    out += "</quiz>\n";
    return out;
}

} // namespace core
