#include "core/exchange/moodle_xml_reader.h"

#include "core/errors/run_error.h"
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
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string PlainOf(std::string_view text, std::string_view format) {
    return format == "plain_text" || format == "markdown" ? PlainLine(text) : MarkupToPlain(text);
}

// The text of the "text" child of the element the reader stands on, made plain; the rest
// is skipped.
std::string TextChild(XmlReader& xml, std::string_view format) {
    std::string text;
    while (xml.NextStartElement()) {
        if (xml.Name() == "text") {
            text = PlainOf(xml.ElementText(), format);
        } else {
            xml.SkipElement();
        }
    }
    return text;
}

// An answer without a format of its own takes the question text's, as Moodle reads it.
void ReadAnswer(XmlReader& xml, const std::string& textFormat, ParsedQuestion& question) {
    const std::string fraction = xml.Attribute("fraction");
    std::string format = xml.Attribute("format");
    if (format.empty()) {
        format = textFormat;
    }
    const double value = FractionValue(fraction);
    question.Answers.push_back(TextChild(xml, format));
    question.Right.push_back(value >= 100);
    if (value > 0 && value < 100 && question.Unsupported.empty()) {
        question.Unsupported = "вариант с частичной оценкой (" + fraction + "%)";
    }
}

ParsedQuestion ReadQuestion(XmlReader& xml) {
    ParsedQuestion question;
    question.Line = xml.Line();
    const std::string type = xml.Attribute("type");
    bool single = true;
    std::string textFormat = "html";
    question.Answers.reserve(kAnswerSlots);
    question.Right.reserve(kAnswerSlots);
    while (xml.NextStartElement()) {
        const std::string_view name = xml.Name();
        if (name == "questiontext") {
            std::string format = xml.Attribute("format");
            if (!format.empty()) {
                textFormat = std::move(format);
            }
            question.Text = TextChild(xml, textFormat);
        } else if (name == "answer") {
            ReadAnswer(xml, textFormat, question);
        } else if (name == "single") {
            const std::string_view value = Trimmed(xml.ElementText());
            single = value != "false" && value != "0";
        } else {
            xml.SkipElement();
        }
    }
    if (type != "multichoice") {
        question.Unsupported = "вопрос другого типа: " + TypeName(type);
    } else if (!single && question.Unsupported.empty()) {
        question.Unsupported = "вопрос с выбором нескольких ответов (single = false)";
    }
    return question;
}

} // namespace

std::vector<ParsedQuestion> ParseMoodleXml(std::string_view text) {
    XmlReader xml(text);
    std::vector<ParsedQuestion> questions;
    if (xml.NextStartElement()) {
        if (xml.Name() != "quiz") {
            throw FormatError("Строка " + std::to_string(xml.Line()) +
                              ": это не банк вопросов Moodle XML (первый элемент «" +
                              std::string(xml.Name()) + "», а не «quiz»).");
        }
        while (xml.NextStartElement()) {
            if (xml.Name() == "question" && xml.Attribute("type") != "category") {
                questions.push_back(ReadQuestion(xml));
            } else {
                xml.SkipElement();
            }
        }
    }
    // Whatever follows the root is read too: a well-formed file ends there.
    xml.Finish();
    return questions;
}

} // namespace core
