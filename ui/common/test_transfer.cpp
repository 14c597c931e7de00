/*
 * Imports a question bank into a new test and exports a stored test to a file. The slow reading
 * and writing run on a worker thread through Aside while a progress window steps. ImportTest goes
 * from an open-file prompt to ReadFile, which detects the format from the content and converts the
 * questions. It then builds a summary line, loops on AskTestName and WriteImportedTest, and sends
 * skipped questions to the ImportReportWindow. ExportTest picks the format from the chosen file's
 * ending: a PDF is built from the read questions and written atomically, and the other formats go
 * through ExportTestFile, whose refusals are listed in a message.
 */
#include "ui/common/test_transfer.h"

#include "core/errors/run_error.h"
#include "core/exchange/import_text.h"
#include "core/exchange/imported_test.h"
#include "core/exchange/test_exchange.h"
#include "core/io/file_io.h"
#include "core/quiz/authoring_wizard.h"
#include "core/quiz/file_names.h"
#include "platform/exchange/test_pdf.h"
#include "ui/common/prompts.h"
#include "ui/common/widget_kit.h"
#include "ui/import_report_window.h"

#include <QFileInfo>

#include <chrono>
#include <future>

namespace ui {
namespace {

// At most this many refused questions are listed in the export message. With more, an ellipsis
// line follows: for 13 refusals, 10 lines are shown and then "…".
constexpr int kRefusalsShown = 10;

// Widens the count to qulonglong, an overload QString::number has, so a size_t prints as a plain
// decimal.
QString Count(std::size_t n) {
    return QString::number(static_cast<qulonglong>(n));
}

// The test's name as the wizard asks it; a cancel gives up the import.
QString AskTestName(GuideContext& context) {
    RequiredText request;
    request.dialog = RequiredText::Dialog::InputBox;
    request.caption = QString::fromUtf8(core::kWizardCaption);
    request.prompt = QString::fromUtf8(core::kAskTestName);
    request.cancelGivesUp = true;
    // A name that core::NameLeavesFolder flags is refused with its message, and any other name
    // passes. ImportTest takes an empty result as giving up.
    request.refusal = [](const QString& name) -> std::optional<QString> {
        if (core::NameLeavesFolder(name.toStdString())) {
            return QString::fromUtf8(core::kNameLeavesFolder);
        }
        return std::nullopt;
    };
    return AskUntilGiven(context.platform, request);
}

// Runs work beside the window thread (a bank of many thousands of questions takes a while),
// with a progress window once it takes longer than a moment, so the program keeps
// painting. An error of the work comes out here.
template <class Work> auto Aside(platform::Platform& desktop, const QString& label, Work work) {
    // std::launch::async starts the work on its own thread at once, so the window thread stays
    // free to step the progress window.
    auto result = std::async(std::launch::async, std::move(work));
    const auto progress = desktop.StartProgress(label, false);
    // Each 10 ms wait that finds the work unfinished steps the progress window once.
    while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        progress->Step();
    }
    // get returns the work's value or rethrows its exception here on the window thread, where the
    // callers' catch blocks see it.
    return result.get();
}

// format is written through the reference on the worker thread. The caller reads it only after
// Aside has returned through get, so the write has finished by then.
core::ImportedTest ReadFile(const QString& path, core::ExchangeFormat& format) {
    const std::string text = core::ReadImportText(std::filesystem::path(path.toStdU16String()));
    // The format comes from the text itself, not from the file's ending.
    format = core::DetectFormat(text);
    return core::ImportQuestions(text, format);
}

} // namespace

bool ImportTest(GuideContext& context, ImportReportWindow& report) {
    const auto file = context.platform.PromptOpenFile(
        {QStringLiteral("Выберите файл с вопросами для импорта"),
         QStringLiteral("Вопросы GIFT, Aiken, Moodle XML (*.gift *.txt *.xml)|*.gift *.txt *.xml|"
                        "GIFT (*.gift)|*.gift|Aiken (*.txt)|*.txt|Moodle XML (*.xml)|*.xml"),
         QString(), QString()});
    // No file chosen: nothing is read and nothing is written.
    if (!file) {
        return false;
    }
    // Filled in by ReadFile on the worker. It is read below only when reading succeeded.
    core::ExchangeFormat format{};
    core::ImportedTest imported;
    try {
        // The questions are checked and turned into the test's records as they are read.
        imported = Aside(context.platform, QStringLiteral("Чтение вопросов…"),
                         [path = *file, &format] { return ReadFile(path, format); });
    } catch (const core::FormatError& e) {
        // A FormatError ends the import with its message and no test. Other exceptions pass on to
        // the caller.
        context.platform.ShowMessage(QStringLiteral("Импорт не выполнен: тест не создан.\n") +
                                     QString::fromUtf8(e.what()));
        return false;
    }
    // Built before the check below because both the no-question case and the success report lead
    // with it.
    const QString from =
        QStringLiteral("Файл «%1» (формат %2): вопросов %3, пропущено %4.")
            .arg(QFileInfo(*file).fileName(), QString::fromUtf8(core::FormatName(format)),
                 Count(imported.QuestionsRead()), Count(imported.Skipped().size()));
    // When no question fits, the skipped list is shown only if there is one, and nothing is
    // written.
    if (imported.QuestionsTaken() == 0) {
        context.platform.ShowMessage(
            QStringLiteral("В файле нет ни одного вопроса, который подходит для теста (текст, от "
                           "двух до пяти ответов, ровно один правильный). Тест не создан."));
        if (!imported.Skipped().empty()) {
            report.ShowReport(from + QStringLiteral(" Тест не создан."), imported.Skipped());
        }
        return false;
    }
    // Repeats until a test is written or the user cancels. A FileError of kind InvalidFilename
    // gives the refused-name message and asks again; any other FileError propagates.
    for (;;) {
        const QString name = AskTestName(context);
        if (name.isEmpty()) {
            return false;
        }
        try {
            // The returned value is unused; the call is made for its writing and for the
            // exceptions it carries back.
            Aside(context.platform, QStringLiteral("Запись теста…"), [&] {
                core::WriteImportedTest(context.appDir, name.toStdString(), imported);
                return true;
            });
        } catch (const core::FileError& e) {
            if (e.kind() == core::FileError::Kind::InvalidFilename) {
                context.platform.ShowMessage(QString::fromUtf8(core::kNameRefused));
                continue;
            }
            throw;
        }
        const QString done = QStringLiteral("Тест «%1» создан: вопросов %2.")
                                 .arg(name, Count(imported.QuestionsTaken()));
        // With nothing skipped, a plain message is enough. Otherwise the report window shows the
        // summary, the result and the skipped lines together.
        if (imported.Skipped().empty()) {
            context.platform.ShowMessage(done);
        } else {
            report.ShowReport(from + QLatin1Char(' ') + done, imported.Skipped());
        }
        return true;
    }
}

void ExportTest(GuideContext& context, const QString& testName) {
    const auto target = context.platform.PromptSaveFile(
        {QStringLiteral("Экспорт теста «%1»").arg(testName),
         QStringLiteral("GIFT (*.gift)|*.gift|Aiken (*.txt)|*.txt|Moodle XML (*.xml)|*.xml|"
                        "PDF для печати (*.pdf)|*.pdf"),
         QString(), testName + QStringLiteral(".gift")});
    // A cancelled save does nothing.
    if (!target) {
        return;
    }
    // The ending is compared in lower case, so "Test.PDF" counts as pdf.
    const QString ending = QFileInfo(*target).suffix().toLower();
    const auto testFile = core::TestFilePath(context.appDir, testName.toStdString());
    const std::filesystem::path path(target->toStdU16String());
    // PDF path: the questions are read on the worker, then the document is built on the window
    // thread and written atomically.
    if (ending == QLatin1String("pdf")) {
        const auto questions = Aside(context.platform, QStringLiteral("Чтение теста…"),
                                     [&testFile] { return core::ReadTestQuestions(testFile); });
        const QByteArray pdf = platform::TestPdf(testName, questions);
        core::WriteFileAtomically(
            path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        return;
    }
    // An ending FormatForEnding does not know, for example ".doc", gets an explanatory message,
    // and nothing is written.
    const auto format = core::FormatForEnding(ending.toStdString());
    if (!format) {
        context.platform.ShowMessage(
            QStringLiteral("Формат выбирается по окончанию имени файла: .gift (GIFT), .txt "
                           "(Aiken), .xml (Moodle XML) или .pdf (для печати). Тест не выгружен."));
        return;
    }
    // The test is read, checked and written in one go; nothing is written when a question
    // does not fit.
    const auto refusals = Aside(context.platform, QStringLiteral("Запись файла…"),
                                [&] { return core::ExportTestFile(testFile, *format, path); });
    // The message names the format and the number of refusals, then lists up to kRefusalsShown of
    // them, one per line.
    if (!refusals.empty()) {
        QString text =
            QStringLiteral("Тест нельзя выгрузить в формате %1: не подходят вопросы "
                           "(%2).")
                .arg(QString::fromUtf8(core::FormatName(*format)), Count(refusals.size()));
        for (std::size_t i = 0; i < refusals.size() && i < kRefusalsShown; ++i) {
            text += QLatin1Char('\n') + FromUtf8(refusals[i]);
        }
        if (refusals.size() > kRefusalsShown) {
            text += QStringLiteral("\n…");
        }
        context.platform.ShowMessage(text);
    }
}

} // namespace ui
