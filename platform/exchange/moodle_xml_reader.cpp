/*
 * Reads a Moodle XML question bank with QXmlStreamReader into core::ParsedQuestion records.
 * ParseMoodleXml checks that the root is quiz and passes each question element, except categories,
 * to ReadQuestion. ReadQuestion reads the question text, the answers (through ReadAnswer) and the
 * single flag, making each text plain according to its format. Questions of other kinds are still
 * returned, with Unsupported holding a Russian reason and Line holding the source line. XML that
 * is not well formed, or a root other than quiz, throws core::FormatError.
 */
#include "platform/exchange/moodle_xml_reader.h"

#include "core/errors/run_error.h"
#include "core/exchange/markup.h"

#include <QString>
#include <QXmlStreamReader>

namespace platform {
namespace {

// Question types as a teacher knows them from the learning system.
std::string TypeName(const QString& type) {
    // A type missing from this table falls back to its own name in guillemets, so "ordering" gives
    // «ordering».
    static const std::pair<const char*, const char*> kNames[] = {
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
        if (type == QLatin1String(name)) {
            return shown;
        }
    }
    return "«" + type.toStdString() + "»";
}

std::string PlainOf(const QString& text, const QString& format) {
    const std::string utf8 = text.toStdString();
    // plain_text and markdown go through PlainLine. Every other format, html included, goes
    // through MarkupToPlain.
    return format == QLatin1String("plain_text") || format == QLatin1String("markdown")
               ? core::PlainLine(utf8)
               : core::MarkupToPlain(utf8);
}

// The text of the "text" child of the element the reader stands on; the rest is skipped.
QString TextChild(QXmlStreamReader& xml) {
    QString text;
    // readNextStartElement visits only direct children and returns false at the element's end tag,
    // so the reader finishes on the end tag it started inside. If there are several text children,
    // the last one wins.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("text")) {
            text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else {
            xml.skipCurrentElement();
        }
    }
    return text;
}

// An answer without a format of its own takes the question text's, as Moodle reads it.
void ReadAnswer(QXmlStreamReader& xml, const QString& textFormat, core::ParsedQuestion& question) {
    const QString fraction = xml.attributes().value(QLatin1String("fraction")).toString();
    QString format = xml.attributes().value(QLatin1String("format")).toString();
    if (format.isEmpty()) {
        format = textFormat;
    }
    const double value = fraction.toDouble();
    question.Answers.push_back(PlainOf(TextChild(xml), format));
    // Only a fraction of 100 or more counts as right. At 100 the answer is right; at 50 it is
    // wrong and flagged below; at 0 or less it is simply wrong.
    question.Right.push_back(value >= 100);
    // Only the first partial fraction is recorded, so "33.33333" gives "вариант с частичной
    // оценкой (33.33333%)". Later partial fractions leave that reason unchanged.
    if (value > 0 && value < 100 && question.Unsupported.empty()) {
        question.Unsupported = "вариант с частичной оценкой (" + fraction.toStdString() + "%)";
    }
}

core::ParsedQuestion ReadQuestion(QXmlStreamReader& xml) {
    core::ParsedQuestion question;
    // The line of the question's start tag, kept for messages about this question.
    question.Line = static_cast<int>(xml.lineNumber());
    const QString type = xml.attributes().value(QLatin1String("type")).toString();
    bool single = true;
    QString textFormat = QStringLiteral("html");
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("questiontext")) {
            const QString format = xml.attributes().value(QLatin1String("format")).toString();
            if (!format.isEmpty()) {
                textFormat = format;
            }
            question.Text = PlainOf(TextChild(xml), textFormat);
        } else if (name == QLatin1String("answer")) {
            // An answer takes the format seen so far. One that comes before questiontext falls
            // back to html.
            ReadAnswer(xml, textFormat, question);
        } else if (name == QLatin1String("single")) {
            const QString value = xml.readElementText().trimmed();
            // After trimming, anything except "false" or "0" counts as single choice, and so does
            // a missing single element.
            single = value != QLatin1String("false") && value != QLatin1String("0");
        } else {
            xml.skipCurrentElement();
        }
    }
    // This assignment replaces any partial-grade reason, because a type other than multichoice is
    // the reason reported. A missing type gives «».
    if (type != QLatin1String("multichoice")) {
        question.Unsupported = "вопрос другого типа: " + TypeName(type);
    } else if (!single && question.Unsupported.empty()) {
        question.Unsupported = "вопрос с выбором нескольких ответов (single = false)";
    }
    return question;
}

} // namespace

std::vector<core::ParsedQuestion> ParseMoodleXml(const std::string& text) {
    QXmlStreamReader xml(QString::fromStdString(text));
    std::vector<core::ParsedQuestion> questions;
    // When no start element is found, the error check below decides the outcome.
    if (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("quiz")) {
            throw core::FormatError("Строка " + std::to_string(xml.lineNumber()) +
                                    ": это не банк вопросов Moodle XML (первый элемент «" +
                                    xml.name().toString().toStdString() + "», а не «quiz»).");
        }
        while (xml.readNextStartElement()) {
            // Category entries share the question tag but hold no question, so they are skipped.
            if (xml.name() == QLatin1String("question") &&
                xml.attributes().value(QLatin1String("type")) != QLatin1String("category")) {
                questions.push_back(ReadQuestion(xml));
            } else {
                xml.skipCurrentElement();
            }
        }
        // Whatever follows the root is read too: a well-formed file ends there.
        while (!xml.atEnd()) {
            xml.readNext();
        }
    }
    // This check also catches errors met inside the loops, because readNextStartElement returns
    // false on an error and ends them early.
    if (xml.hasError()) {
        throw core::FormatError("Строка " + std::to_string(xml.lineNumber()) +
                                ": файл XML составлен неправильно (" +
                                xml.errorString().toStdString() + ").");
    }
    return questions;
}

} // namespace platform
