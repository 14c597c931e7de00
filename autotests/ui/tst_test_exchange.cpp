// Tests travelling: the Moodle XML reader, the printable PDF, and import and export through
// the test catalogue's buttons.

#include "autotests/ui/support/guide_fixture.h"
#include "core/errors/run_error.h"
#include "core/exchange/moodle_xml_reader.h"
#include "core/exchange/test_exchange.h"
#include "core/quiz/authoring_wizard.h"
#include "core/quiz/file_names.h"
#include "core/text/cp1251.h"
#include "platform/exchange/test_pdf.h"
#include "platform/platform_qt.h"
#include "ui/import_report_window.h"
#include "ui/teacher_window.h"
#include "ui/test_catalogue.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <fstream>

using namespace testing_support;

namespace {

// Checks how tests leave and enter the guide: core::ParseMoodleXml on its own, the PDF from
// platform::TestPdf, the catalogue's import and export buttons driven through the scripted
// desktop, and one run of the real Qt save dialog. TestFiles lists the .tst and .txt file names in
// a folder, sorted, so two listings taken before and after an import can be compared to prove
// nothing was written. OpenCatalogue logs in as teacher and opens the catalogue; SelectTest makes
// a test current by its exact name. kMixedGift is a GIFT bank of four questions, of which the
// import test expects two to be written and two to be reported as skipped.
std::vector<std::filesystem::path> TestFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const auto ext = entry.path().extension();
        if (ext == ".tst" || ext == ".txt") {
            files.push_back(entry.path().filename());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

ui::TestCatalogue* OpenCatalogue(GuideFixture& guide) {
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->TestsButton());
    return guide.Windows().Catalogue();
}

void SelectTest(ui::TestCatalogue* catalogue, const QString& name) {
    const auto items = catalogue->TestList()->findItems(name, Qt::MatchExactly);
    // QVERIFY returns only from this helper, so a missing name records the failure but the calling
    // slot runs on.
    QVERIFY(!items.isEmpty());
    catalogue->TestList()->setCurrentItem(items.first());
}

const char* const kMixedGift = "// a bank of four\n"
                               "::1:: Столица России? {=Москва ~Казань ~Пермь}\n"
                               "\n"
                               "Эссе о лете {}\n"
                               "\n"
                               "[html]Что <b>больше</b>: 2&lt;3?\n"
                               "{\n"
                               "  =да#верно\n"
                               "  ~нет\n"
                               "}\n"
                               "\n"
                               "Два правильных {=a =b ~c}\n";

} // namespace

class TestExchangeTest : public QObject {
    Q_OBJECT

private slots:
    void moodleXml_readsSingleChoiceAndSkipsTheRest();
    void moodleXml_notWellFormed_isRefusedWithItsLine();
    void moodleXml_windows1251WithItsDeclaration_readsRight();
    void pdf_holdsTheTestAndTheKeyOnAPageOfItsOwn();
    void import_writesTheFittingQuestionsAndReportsTheRest();
    void import_badInput_saysWhyAndWritesNothing_data();
    void import_badInput_saysWhyAndWritesNothing();
    void roundTrip_exportThenImportGivesTheSameQuestions_data();
    void roundTrip_exportThenImportGivesTheSameQuestions();
    void export_aikenRefusesAQuestionThatDoesNotFit();
    void saveFilePrompt_realDialog_givesThePathTypedAndNothingOnCancel();

private:
    /// Runs answer on the next modal dialog once it is up.
    void OnNextDialog(std::function<void(QWidget*)> answer) {
        // A zero-delay timer fires from inside the modal dialog's own event loop, so the dialog
        // can be answered while the call that opened it is still blocked; if no modal widget is up
        // yet, the lambda schedules itself again, polling once per turn until one appears.
        QTimer::singleShot(0, this, [this, answer] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                answer(dialog);
            } else {
                OnNextDialog(answer);
            }
        });
    }
};

void TestExchangeTest::moodleXml_readsSingleChoiceAndSkipsTheRest() {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<quiz>
  <question type="category"><category><text>$course$/Тема</text></category></question>
  <question type="multichoice">
    <name><text>Q1</text></name>
    <questiontext format="html"><text><![CDATA[<p>Столица <i>Франции</i>?</p>]]></text></questiontext>
    <single>true</single>
    <answer fraction="0"><text>Лион</text><feedback><text>нет</text></feedback></answer>
    <answer fraction="100.0000000"><text>Париж &amp; только он</text></answer>
  </question>
  <question type="truefalse">
    <questiontext><text>Земля круглая</text></questiontext>
  </question>
  <question type="multichoice">
    <questiontext format="plain_text"><text>Выберите два</text></questiontext>
    <single>false</single>
    <answer fraction="50"><text>a</text></answer><answer fraction="50"><text>b</text></answer>
  </question>
</quiz>
)";
    const auto questions = core::ParseMoodleXml(xml);
    QCOMPARE(questions.size(), std::size_t(3));
    QCOMPARE(questions[0].Line, 4);
    // HTML inside CDATA is reduced to its text and &amp; is decoded; fraction 100.0000000 counts
    // as right and 0 as wrong.
    QCOMPARE(QString::fromStdString(questions[0].Text), QStringLiteral("Столица Франции?"));
    QCOMPARE(questions[0].Answers, (std::vector<std::string>{"Лион", "Париж & только он"}));
    QCOMPARE(questions[0].Right, (std::vector<bool>{false, true}));
    QVERIFY(core::RefusalOf(questions[0]).empty());
    QCOMPARE(questions[1].Line, 11);
    QCOMPARE(QString::fromStdString(core::RefusalOf(questions[1])),
             QStringLiteral("вопрос другого типа: «верно/неверно»"));
    QCOMPARE(questions[2].Line, 14);
    // A fraction of 50 is partial credit, and the refusal names it with its percentage.
    QCOMPARE(QString::fromStdString(core::RefusalOf(questions[2])),
             QStringLiteral("вариант с частичной оценкой (50%)"));
}

void TestExchangeTest::moodleXml_notWellFormed_isRefusedWithItsLine() {
    const std::string broken = "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\">\n"
                               "<questiontext><text>a</questiontext>\n</question>\n</quiz>\n";
    try {
        core::ParseMoodleXml(broken);
        QFAIL("no error");
    } catch (const core::FormatError& e) {
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Строка 4: файл XML")),
                 e.what());
    }
    try {
        core::ParseMoodleXml("<html>\n<body/></html>");
        QFAIL("no error");
    } catch (const core::FormatError& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("не банк вопросов")),
                 e.what());
    }
}

void TestExchangeTest::moodleXml_windows1251WithItsDeclaration_readsRight() {
    // The file's bytes are decoded first (by content); the declaration is not obeyed again.
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<quiz>\n"
                             "<question type=\"multichoice\"><questiontext format=\"plain_text\">"
                             "<text>Столица?</text></questiontext><answer fraction=\"100\">"
                             "<text>Москва</text></answer><answer fraction=\"0\"><text>Омск</text>"
                             "</answer></question></quiz>\n";
    // The source is written here in UTF-8 and turned into the bytes a Windows-1251 file would hold
    // before the import decoding runs on them, so the Cyrillic must survive both conversions.
    const std::string text = core::DecodeImportBytes(core::Utf8ToCp1251(utf8));
    const auto questions = core::ParseMoodleXml(text);
    QCOMPARE(questions.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(questions[0].Text), QStringLiteral("Столица?"));
    QCOMPARE(QString::fromStdString(questions[0].Answers[1]), QStringLiteral("Омск"));
}

void TestExchangeTest::pdf_holdsTheTestAndTheKeyOnAPageOfItsOwn() {
    const std::vector<core::ExchangeQuestion> questions{
        {"Сколько будет 2+2?", {"3", "4", "5"}, 2, 1},
        {"Столица России?", {"Москва", "Казань"}, 1, 1},
    };
    const QByteArray pdf = platform::TestPdf(QStringLiteral("Арифметика"), questions);
    // The output must start with the PDF header; page objects are then counted by every delimiter
    // that can follow "/Type /Page", which keeps "/Type /Pages" of the page tree out of the count.
    QVERIFY(pdf.startsWith("%PDF-"));
    // One page for two short questions, one for the key.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
                 pdf.count("/Type /Page "),
             2);
}

// Imports kMixedGift through one open-file prompt and two name prompts, the first of which is
// refused, then expects the two fitting questions in Банк.tst, a Банк.txt beside it, the new name
// in the list, and a report of the two skipped questions.
void TestExchangeTest::import_writesTheFittingQuestionsAndReportsTheRest() {
    GuideFixture guide;
    guide.WriteFile("bank.gift", kMixedGift);
    auto* catalogue = OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    desktop.ExpectOpenFile(QStringLiteral("Выберите файл с вопросами для импорта"),
                           QString::fromStdString((guide.AppDir() / "bank.gift").string()));
    // The wizard's refusals hold: a name leading out of the folder is asked again.
    desktop.ExpectInputBox(QStringLiteral("Введите название теста"), QStringLiteral("../x"));
    desktop.ExpectMessage(QString::fromUtf8(core::kNameLeavesFolder));
    desktop.ExpectInputBox(QStringLiteral("Введите название теста"), QStringLiteral("Банк"));
    Click(catalogue->ImportButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));

    QVERIFY(!catalogue->TestList()->findItems(QStringLiteral("Банк"), Qt::MatchExactly).isEmpty());
    const auto questions = core::ReadTestQuestions(guide.AppDir() / "Банк.tst");
    const std::vector<core::ExchangeQuestion> expected{
        {"Столица России?", {"Москва", "Казань", "Пермь"}, 1, 1},
        {"Что больше: 2<3?", {"да", "нет"}, 1, 1},
    };
    // The [html] question comes back with its tags removed, &lt; decoded and its "#верно" feedback
    // dropped.
    QVERIFY(questions == expected);
    QVERIFY(std::filesystem::exists(guide.AppDir() / "Банк.txt"));

    auto* report = catalogue->ImportReport();
    QVERIFY(report->isVisible());
    QVERIFY(report->Summary()->text().contains(QStringLiteral("пропущено 2")));
    QTableWidget* table = report->SkippedTable();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("4"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("вопрос без вариантов ответа (эссе)"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("12"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("правильных ответов несколько (2)"));
}

void TestExchangeTest::import_badInput_saysWhyAndWritesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("Файл пуст");
    // The length 10 is passed explicitly so that the zero bytes stay in the array instead of
    // ending it.
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\0\0\0",
                                          10)
                            << QStringLiteral("Файл не текстовый");
    QTest::newRow("unclosed brace") << QByteArray("Первый {=a ~b}\n\nВторой {\n=a\n~b\n")
                                    << QStringLiteral("Строка 3: не закрыта фигурная скобка");
    QTest::newRow("xml not well formed")
        << QByteArray("<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\">\n</quiz>\n")
        << QStringLiteral("Строка 4: файл XML составлен неправильно");
    QTest::newRow("nothing fits") << QByteArray("Эссе {}\n\nОдин {=a}\n")
                                  << QStringLiteral("В файле нет ни одного вопроса");
    // Fifty megabytes of valid questions: refused by size before they are read.
    QByteArray big;
    const QByteArray question("Вопрос {=да ~нет}\n\n");
    big.reserve(50 << 20);
    // 50 << 20 is 52,428,800 bytes; whole questions are appended until that size is reached, so
    // the file is at least 50 MB and the message reports 50 МБ.
    while (big.size() < (50 << 20)) {
        big += question;
    }
    QTest::newRow("50 MB") << big << QStringLiteral("Файл слишком велик (50 МБ)");
}

void TestExchangeTest::import_badInput_saysWhyAndWritesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    GuideFixture guide;
    // Every row is stored as bad.xml, so the brace message expected for the GIFT row shows that
    // the content, not the extension, chose the reader.
    guide.WriteFile("bad.xml", bytes.toStdString());
    auto* catalogue = OpenCatalogue(guide);
    const auto before = TestFiles(guide.AppDir());
    QString shown;
    // Instead of expecting one scripted message, the handler keeps the text of the last message
    // shown, which is then searched for the row's fragment; Problems is not checked in this slot.
    guide.Desktop().onCall = [&](const platform::ScriptedPlatform::Call& call) {
        if (call.kind == platform::ScriptedPlatform::Kind::Message) {
            shown = call.text;
        }
    };
    guide.Desktop().ExpectOpenFile(QStringLiteral("Выберите файл с вопросами для импорта"),
                                   QString::fromStdString((guide.AppDir() / "bad.xml").string()));
    Click(catalogue->ImportButton());
    QVERIFY2(shown.contains(message), qPrintable(shown));
    // Equal listings before and after show that the refused import left no .tst or .txt file
    // behind.
    QVERIFY(TestFiles(guide.AppDir()) == before);
}

// The export format is chosen by the target file's extension, one row per format.
void TestExchangeTest::roundTrip_exportThenImportGivesTheSameQuestions_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("GIFT") << QStringLiteral("out.gift");
    QTest::newRow("Aiken") << QStringLiteral("out.txt");
    QTest::newRow("Moodle XML") << QStringLiteral("out.xml");
}

void TestExchangeTest::roundTrip_exportThenImportGivesTheSameQuestions() {
    QFETCH(QString, file);
    GuideFixture guide;
    // Texts with every character the formats treat specially.
    const std::vector<core::QuestionDraft> drafts{
        {"Что значит {a=b} ~ # \\ : // <b> & \"кавычки\"?",
         {"=x", "~y", "A) z", "", ""},
         {false, true, false, false, false}},
        {"ANSWER: B",
         {"ОТВЕТ: А", "#1", "[html]", "&amp;", "Ёж"},
         {false, false, false, false, true}},
    };
    core::WriteWholeTest(guide.AppDir(), "Исходный", drafts);
    auto* catalogue = OpenCatalogue(guide);
    SelectTest(catalogue, QStringLiteral("Исходный"));
    // The target is the folder's "out" plus the row's extension taken from the dot on, so
    // "out.txt" gives the path of out.txt in the program folder.
    const QString target =
        QString::fromStdString((guide.AppDir() / "out").string()) + file.mid(file.indexOf('.'));
    auto& desktop = guide.Desktop();
    desktop.ExpectSaveFile(QStringLiteral("Экспорт теста «Исходный»"), target);
    Click(catalogue->ExportButton());
    desktop.ExpectOpenFile(QStringLiteral("Выберите файл с вопросами для импорта"), target);
    desktop.ExpectInputBox(QStringLiteral("Введите название теста"), QStringLiteral("Копия"));
    desktop.ExpectMessage(QStringLiteral("Тест «Копия» создан: вопросов 2."));
    Click(catalogue->ImportButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    // Equal question lists from both files show that export and import undo each other in this
    // format, special characters included.
    QVERIFY(core::ReadTestQuestions(guide.AppDir() / "Копия.tst") ==
            core::ReadTestQuestions(guide.AppDir() / "Исходный.tst"));
}

// The second draft marks two right answers, which Aiken cannot hold, so the export is refused with
// a message naming question 2 and no file is created, although the first question would fit.
void TestExchangeTest::export_aikenRefusesAQuestionThatDoesNotFit() {
    GuideFixture guide;
    core::QuestionDraft two{"Два?", {"a", "b", "c", "", ""}, {true, true, false, false, false}};
    core::QuestionDraft fine{"Один?", {"a", "b", "", "", ""}, {true, false, false, false, false}};
    core::WriteWholeTest(guide.AppDir(), "Т", {fine, two});
    auto* catalogue = OpenCatalogue(guide);
    SelectTest(catalogue, QStringLiteral("Т"));
    const QString target = QString::fromStdString((guide.AppDir() / "t.txt").string());
    guide.Desktop().ExpectSaveFile(QStringLiteral("Экспорт теста «Т»"), target);
    guide.Desktop().ExpectMessage(
        QStringLiteral("Тест нельзя выгрузить в формате Aiken: не подходят вопросы (1).\n"
                       "Вопрос 2: правильных ответов несколько (2)"));
    Click(catalogue->ExportButton());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QVERIFY(!std::filesystem::exists(guide.AppDir() / "t.txt"));
}

// Runs QtPlatform::PromptSaveFile against a real QFileDialog: once a path is typed into its name
// box and Save is pressed, which must return that path, and once Cancel is pressed, which must
// return an empty optional.
void TestExchangeTest::saveFilePrompt_realDialog_givesThePathTypedAndNothingOnCancel() {
    QTemporaryDir dir;
    platform::QtPlatform desktop;
    const QString typed = dir.filePath(QStringLiteral("Тест.gift"));
    QString title;
    // The answer has to be armed before PromptSaveFile, because that call blocks until the dialog
    // closes.
    OnNextDialog([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    const auto chosen = desktop.PromptSaveFile({QStringLiteral("Экспорт теста «Т»"),
                                                QStringLiteral("GIFT (*.gift)|*.gift"), dir.path(),
                                                QStringLiteral("Т.gift")});
    QCOMPARE(title, QStringLiteral("Экспорт теста «Т»"));
    // value_or turns an empty result into an empty string, so a cancelled first dialog would fail
    // this comparison instead of throwing.
    QCOMPARE(chosen.value_or(QString()), typed);

    OnNextDialog([&](QWidget* w) {
        QTest::mouseClick(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    });
    QVERIFY(!desktop.PromptSaveFile({QStringLiteral("Экспорт"), QString(), dir.path(), QString()}));
}

QTEST_MAIN(TestExchangeTest)
#include "tst_test_exchange.moc"
