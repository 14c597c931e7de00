/*
 * Builds one HTML string for a printed test and prints it through QTextDocument into a PDF held in
 * memory. The first page has the escaped title, lines for the name, group and date, then each
 * question numbered from 1 with its answers numbered from 1 beneath it. The answer key is a table
 * that starts on a new page. Escaped is used for every piece of question text so that it prints as
 * text.
 */
#include "platform/exchange/test_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace platform {
namespace {

// Converts the UTF-8 text to a QString and escapes <, >, & and quotes, so a question containing
// "<b>" prints those characters instead of opening a tag.
QString Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

} // namespace

QByteArray TestPdf(const QString& title, const std::vector<core::ExchangeQuestion>& questions) {
    QString html = QStringLiteral("<h2 align=\"center\">%1</h2>"
                                  "<p>Фамилия, имя: ________________________________</p>"
                                  "<p>Группа: ____________ &nbsp; Дата: ____________</p>")
                       .arg(title.toHtmlEscaped());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const auto& question = questions[i];
        html += QStringLiteral("<p style=\"margin-top:12px\"><b>%1.</b> %2</p><p>")
                    .arg(i + 1)
                    .arg(Escaped(question.Text));
        // Each answer is indented by four non-breaking spaces and numbered from 1 within its own
        // question, for example "2) text".
        for (std::size_t k = 0; k < question.Answers.size(); ++k) {
            html += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;%1) %2<br>")
                        .arg(k + 1)
                        .arg(Escaped(question.Answers[k]));
        }
        html += QStringLiteral("</p>");
    }
    // The key starts a page of its own, so the teacher can keep it apart.
    html += QStringLiteral("<h2 style=\"page-break-before: always\" align=\"center\">"
                           "Ответы к тесту «%1»</h2><table cellpadding=\"4\" border=\"1\" "
                           "cellspacing=\"0\"><tr><th>Вопрос</th><th>Правильный ответ</th></tr>")
                .arg(title.toHtmlEscaped());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // Right counts answers from 1, and 0 or less prints the "not marked" text. For example,
        // Right 2 prints "2) " followed by Answers[1].
        const int right = questions[i].Right;
        html += QStringLiteral("<tr><td align=\"center\">%1</td><td>%2</td></tr>")
                    .arg(i + 1)
                    .arg(right > 0 ? QStringLiteral("%1) %2").arg(right).arg(Escaped(
                                         questions[i].Answers[static_cast<std::size_t>(right - 1)]))
                                   : QStringLiteral("не отмечен"));
    }
    html += QStringLiteral("</table>");

    // The writer writes through the buffer, so the PDF lands in bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer and the document before bytes is returned.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 300 dpi the writer's device units are fine enough for QTextDocument::print to lay out
        // the A4 pages.
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Электронное учебное пособие"));
        QTextDocument document;
        // Type a student reads on paper without effort.
        QFont font = document.defaultFont();
        // Only the size changes; the family stays the document's default.
        font.setPointSize(12);
        document.setDefaultFont(font);
        document.setHtml(html);
        document.print(&writer);
    }
    return bytes;
}

} // namespace platform
