#include "core/exchange/moodle_xml_reader.h"

#include "core/exchange/import_text.h"
#include "core/exchange/markup.h"
#include "core/exchange/xml_reader.h"

#include <charconv>

namespace core {
namespace {

// Question types as a teacher knows them from the learning system.
std::string TypeName(std::string_view type) {
    static constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"truefalse", "«верно/неверно»"},
        {"shortanswer", "«короткий ответ»"},
        {"essay", "«эссе»"},
        {"matching", "«на соответствие»"},
        {"numerical", "«числовой ответ»"},
        {"description", "«описание»"},
        {"cloze", "«вложенные ответы»"},
        {"ddwtos", "«перетаскивание в текст»"},
        {"calculated", "«вычисляемый»"},
        {"gapselect", "«выбор пропущенных слов»"},
    };
    for (const auto& [name, shown] : kNames) {
        if (type == name) {
            return shown;
        }
    }
    return "«" + std::string(type) + "»";
}

std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A fraction as the learning system writes it ("100", "33.33333"); 0 when it is no number.
double FractionValue(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
    }
    // Whole numbers, with nothing but zeros after a point (most fractions), at once.
    std::size_t digits = 0;
    int whole = 0;
    while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9') {
        whole = whole * 10 + (text[digits++] - '0');
    }
    std::size_t rest = digits;
    if (digits > 0 && rest < text.size() && text[rest] == '.') {
        do {
            ++rest;
        } while (rest < text.size() && text[rest] == '0');
    }
    if (digits > 0 && rest == text.size()) {
        return whole;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The text of the "text" child of the element the reader stands on, made plain, into out
// (which keeps its room); the rest is skipped.
void TextChild(XmlReader& xml, std::string_view format, std::string& out) {
    out.clear();
    while (xml.NextStartElement()) {
        if (xml.Name() != "text") {
            xml.SkipElement();
        } else if (format == "plain_text" || format == "markdown") {
            AssignPlainLine(out, xml.ElementText());
        } else {
            out = MarkupToPlain(xml.ElementText());
        }
    }
}

// An answer without a format of its own takes the question text's, as Moodle reads it.
// count: the answers read so far (the question's strings are filled again).
void ReadAnswer(XmlReader& xml, const std::string& textFormat, ParsedQuestion& question,
                std::size_t& count) {
    const std::string fraction = xml.Attribute("fraction");
    std::string format = xml.Attribute("format");
    if (format.empty()) {
        format = textFormat;
    }
    const double value = FractionValue(fraction);
    if (count == question.Answers.size()) {
        question.Answers.emplace_back();
    }
    TextChild(xml, format, question.Answers[count++]);
    question.Right.push_back(value >= 100);
    if (value > 0 && value < 100 && question.Unsupported.empty()) {
        question.Unsupported = "вариант с частичной оценкой (" + fraction + "%)";
    }
}

// Fills question, which may hold the one read before.
void ReadQuestion(XmlReader& xml, const std::string& type, ParsedQuestion& question) {
    question.Line = xml.Line();
    question.Text.clear();
    question.Right.clear();
    question.Unsupported.clear();
    std::size_t count = 0;
    bool single = true;
    std::string textFormat = "html";
    while (xml.NextStartElement()) {
        const std::string_view name = xml.Name();
        if (name == "questiontext") {
            std::string format = xml.Attribute("format");
            if (!format.empty()) {
                textFormat = std::move(format);
            }
            TextChild(xml, textFormat, question.Text);
        } else if (name == "answer") {
            ReadAnswer(xml, textFormat, question, count);
        } else if (name == "single") {
            const std::string_view value = Trimmed(xml.ElementText());
            single = value != "false" && value != "0";
        } else {
            xml.SkipElement();
        }
    }
    question.Answers.resize(count);
    if (type != "multichoice") {
        question.Unsupported = "вопрос другого типа: " + TypeName(type);
    } else if (!single && question.Unsupported.empty()) {
        question.Unsupported = "вопрос с выбором нескольких ответов (single = false)";
    }
}

} // namespace

void ReadMoodleXml(std::string_view text, const QuestionSink& take) {
    XmlReader xml(text);
    ParsedQuestion question;
    std::string type;
    if (xml.NextStartElement()) {
        if (xml.Name() != "quiz") {
            ThrowAtLine(xml.Line(), "это не банк вопросов Moodle XML (первый элемент «" +
                                        std::string(xml.Name()) + "», а не «quiz»).");
        }
        while (xml.NextStartElement()) {
            if (xml.Name() == "question" && (type = xml.Attribute("type")) != "category") {
                ReadQuestion(xml, type, question);
                take(question);
            } else {
                xml.SkipElement();
            }
        }
    }
    // Whatever follows the root is read too: a well-formed file ends there.
    xml.Finish();
}

std::vector<ParsedQuestion> ParseMoodleXml(std::string_view text) {
    std::vector<ParsedQuestion> questions;
    ReadMoodleXml(text, [&](const ParsedQuestion& question) { questions.push_back(question); });
    return questions;
}

} // namespace core
