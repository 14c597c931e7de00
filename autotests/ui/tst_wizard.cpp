// The test authoring wizard's window, reached from the teacher's catalogue.

#include "autotests/ui/support/guide_fixture.h"
#include "core/quiz/file_reader.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include <fstream>

using namespace testing_support;

namespace {

const QString kName = QStringLiteral("Введите название теста");
const QString kCount = QStringLiteral("Введите количество вопросов");

QStringList Entries(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        names << list->item(i)->text();
    }
    return names;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The teacher in the catalogue, about to press "Добавить тест".
void OpenCatalogue(GuideFixture& guide) {
    guide.Start();
    guide.Forms().Form2->Edit1->setText(QStringLiteral("учитель"));
    Click(guide.Forms().Form2->Button1);
    Click(guide.Forms().Form1->Button2);
}

// Types a question with its first answer marked.
void Type(ui::TForm5* w, const QString& question, const QString& answer) {
    w->Edit2->setText(question);
    w->Edit3->setText(answer);
    w->CheckBox1->setChecked(true);
}

bool FieldsEmpty(const ui::TForm5* w) {
    for (const QLineEdit* e : {w->Edit2, w->Edit3, w->Edit4, w->Edit5, w->Edit6, w->Edit7}) {
        if (!e->text().isEmpty()) {
            return false;
        }
    }
    for (const QCheckBox* c :
         {w->CheckBox1, w->CheckBox2, w->CheckBox3, w->CheckBox4, w->CheckBox5}) {
        if (c->isChecked()) {
            return false;
        }
    }
    return true;
}

int Lines(const std::string& bytes) {
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\r'));
}

} // namespace

class WizardTest : public QObject {
    Q_OBJECT

private slots:
    void wholeRoad_questionByQuestionUntilTheTestIsListed();
    void countOutsideOneToTwentyFive_leadsBackToTheCatalogue_data();
    void countOutsideOneToTwentyFive_leadsBackToTheCatalogue();
    void countNotANumber_showsTheErrorAndAsksAgain_andTwentyFiveIsAccepted();
    void badNames_areRefusedAndAskedAgain();
    void countOne_sealsAtTheFirstQuestion();
    void emptyOrUnmarkedQuestion_isRefusedAndTheFieldsStay();
    void closingAfterTwoOfFive_leavesThreeLinesAndNoTest();
    void controls_captionsAndTabOrder();
};

void WizardTest::wholeRoad_questionByQuestionUntilTheTestIsListed() {
    GuideFixture guide;
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    auto* wizard = guide.Forms().Form5;
    desktop.ExpectInputBox(kName, std::nullopt);
    desktop.ExpectInputBox(kName, QStringLiteral("Новый тест"));
    desktop.ExpectInputBox(kCount, QString());
    desktop.ExpectInputBox(kCount, QStringLiteral("3"));
    Click(guide.Forms().Form4->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(desktop.Calls()[0].detail, QStringLiteral("Электронный учебник"));
    QCOMPARE(VisibleWindows(), QStringList{"Form5"});
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Добавление теста"));
    QCOMPARE(wizard->Label8->text(), QStringLiteral("1"));
    QVERIFY(FieldsEmpty(wizard));

    for (int k = 1; k <= 2; ++k) {
        Type(wizard, QStringLiteral("Вопрос %1").arg(k), QStringLiteral("да"));
        wizard->Edit5->setText(QStringLiteral("нет"));
        wizard->CheckBox5->setChecked(true); // a mark without text counts for nothing
        desktop.ExpectMessage(QStringLiteral("Вопрос добавлен"));
        Click(wizard->Button1);
        QCOMPARE(wizard->Label8->text(), QString::number(k + 1));
        QVERIFY(FieldsEmpty(wizard));
    }
    QVERIFY(Entries(guide.Forms().Form4->ListBox1).isEmpty());
    Type(wizard, QStringLiteral("Вопрос 3"), QStringLiteral("да"));
    desktop.ExpectMessage(QStringLiteral("Тест успешно добавлен"));
    Click(wizard->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    QCOMPARE(Entries(guide.Forms().Form4->ListBox1), QStringList{"Новый тест"});

    const auto file = core::TestFileIndex::Load(guide.AppDir() / "Новый тест.tst");
    QCOMPARE(file.QuestionCount(), 3);
    QCOMPARE(file.HeaderCount(), 4);
    const core::QuestionRecord second = file.Record(1);
    QCOMPARE(second.Question, std::string("Вопрос 2"));
    QCOMPARE(second.Answers, (std::vector<std::string>{"да", "нет"}));
    QCOMPARE(second.CorrectAnswer, 1);
    QVERIFY(std::filesystem::exists(guide.AppDir() / "Новый тест.txt"));

    // Opened again, the wizard starts afresh.
    desktop.ExpectInputBox(kName, QStringLiteral("Ещё"));
    desktop.ExpectInputBox(kCount, QStringLiteral("2"));
    Click(guide.Forms().Form4->Button1);
    QCOMPARE(wizard->Label8->text(), QStringLiteral("1"));
    QCOMPARE(wizard->Wizard().QuestionsLeft(), 2);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void WizardTest::countOutsideOneToTwentyFive_leadsBackToTheCatalogue_data() {
    QTest::addColumn<QString>("count");
    QTest::newRow("26") << "26";
    QTest::newRow("0") << "0";
    QTest::newRow("-3") << "-3";
}

void WizardTest::countOutsideOneToTwentyFive_leadsBackToTheCatalogue() {
    QFETCH(QString, count);
    GuideFixture guide;
    OpenCatalogue(guide);
    guide.Desktop().ExpectInputBox(kName, QStringLiteral("Тест"));
    guide.Desktop().ExpectInputBox(kCount, count);
    Click(guide.Forms().Form4->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    // Not left on the screen either: it was hidden once it had been shown.
    auto* handle = guide.Forms().Form5->windowHandle();
    QVERIFY(!handle || !handle->isVisible());
    QVERIFY(!std::filesystem::exists(guide.AppDir() / "Тест.txt"));
}

void WizardTest::countNotANumber_showsTheErrorAndAsksAgain_andTwentyFiveIsAccepted() {
    GuideFixture guide;
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    desktop.ExpectInputBox(kName, QStringLiteral("Тест"));
    desktop.ExpectInputBox(kCount, QStringLiteral("десять"));
    desktop.ExpectError(QStringLiteral("'десять' is not a valid integer value."));
    desktop.ExpectInputBox(kCount, QStringLiteral("25"));
    Click(guide.Forms().Form4->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form5"});
    QCOMPARE(guide.Forms().Form5->Wizard().QuestionsLeft(), 25);
    QCOMPARE(ReadBytes(guide.AppDir() / "Тест.txt"), std::string());
}

void WizardTest::badNames_areRefusedAndAskedAgain() {
    GuideFixture guide;
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    const QString leaves = QString::fromUtf8(core::kNameLeavesFolder);
    desktop.ExpectInputBox(kName, QStringLiteral("../Тест"));
    desktop.ExpectMessage(leaves);
    desktop.ExpectInputBox(kName, QStringLiteral(".."));
    desktop.ExpectMessage(leaves);
    // Too long for a file name: refused when its work file is made.
    desktop.ExpectInputBox(kName, QString(200, QChar(u'Я')));
    desktop.ExpectInputBox(kCount, QStringLiteral("2"));
    desktop.ExpectMessage(QString::fromUtf8(core::kNameRefused));
    desktop.ExpectInputBox(kName, QStringLiteral("Тест"));
    desktop.ExpectInputBox(kCount, QStringLiteral("2"));
    Click(guide.Forms().Form4->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form5"});
    QVERIFY(std::filesystem::exists(guide.AppDir() / "Тест.txt"));
    QVERIFY(!std::filesystem::exists(guide.AppDir().parent_path() / "Тест.txt"));
}

void WizardTest::countOne_sealsAtTheFirstQuestion() {
    GuideFixture guide;
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    auto* wizard = guide.Forms().Form5;
    desktop.ExpectInputBox(kName, QStringLiteral("Один"));
    desktop.ExpectInputBox(kCount, QStringLiteral("1"));
    Click(guide.Forms().Form4->Button1);
    Type(wizard, QStringLiteral("2+2=?"), QStringLiteral("4"));
    desktop.ExpectMessage(QStringLiteral("Тест успешно добавлен"));
    Click(wizard->Button1);
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    QCOMPARE(Entries(guide.Forms().Form4->ListBox1), QStringList{"Один"});
    QCOMPARE(Lines(ReadBytes(guide.AppDir() / "Один.tst")), 2);
}

void WizardTest::emptyOrUnmarkedQuestion_isRefusedAndTheFieldsStay() {
    GuideFixture guide;
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    auto* wizard = guide.Forms().Form5;
    desktop.ExpectInputBox(kName, QStringLiteral("Тест"));
    desktop.ExpectInputBox(kCount, QStringLiteral("2"));
    Click(guide.Forms().Form4->Button1);

    Type(wizard, QString(), QStringLiteral("да"));
    desktop.ExpectMessage(QStringLiteral("Введите вопрос"));
    Click(wizard->Button1);
    QCOMPARE(wizard->Edit3->text(), QStringLiteral("да"));
    QVERIFY(wizard->CheckBox1->isChecked());

    wizard->Edit2->setText(QStringLiteral("Вопрос"));
    wizard->CheckBox1->setChecked(false);
    wizard->CheckBox2->setChecked(true); // marks a slot without text
    desktop.ExpectMessage(QStringLiteral("Укажите правильный ответ"));
    Click(wizard->Button1);
    QCOMPARE(wizard->Edit2->text(), QStringLiteral("Вопрос"));
    QCOMPARE(wizard->Label8->text(), QStringLiteral("1"));
    QCOMPARE(wizard->Wizard().QuestionsWritten(), 0);
    QCOMPARE(ReadBytes(guide.AppDir() / "Тест.txt"), std::string());
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
}

void WizardTest::closingAfterTwoOfFive_leavesThreeLinesAndNoTest() {
    GuideFixture guide;
    guide.WriteFile("Тест.tst", "earlier");
    OpenCatalogue(guide);
    auto& desktop = guide.Desktop();
    auto* wizard = guide.Forms().Form5;
    desktop.ExpectInputBox(kName, QStringLiteral("Тест"));
    desktop.ExpectInputBox(kCount, QStringLiteral("5"));
    Click(guide.Forms().Form4->Button1);
    for (int k = 1; k <= 2; ++k) {
        Type(wizard, QStringLiteral("Вопрос %1").arg(k), QStringLiteral("да"));
        desktop.ExpectMessage(QStringLiteral("Вопрос добавлен"));
        Click(wizard->Button1);
    }
    wizard->close();
    QVERIFY2(guide.Problems().isEmpty(), qPrintable(guide.Problems()));
    QCOMPARE(VisibleWindows(), QStringList{"Form4"});
    const std::string work = ReadBytes(guide.AppDir() / "Тест.txt");
    QCOMPARE(Lines(work), 3);
    QVERIFY(work.starts_with("6\r\n"));
    QCOMPARE(ReadBytes(guide.AppDir() / "Тест.tst"), std::string("earlier"));
}

void WizardTest::controls_captionsAndTabOrder() {
    GuideFixture guide;
    guide.Start();
    auto* w = guide.Forms().Form5;
    QCOMPARE(w->Label1->text(), QStringLiteral("Вопрос №"));
    QVERIFY(w->Label1->font().bold());
    QCOMPARE(w->Label2->text(), QStringLiteral("Вопрос"));
    const QList<QLabel*> labels{w->Label3, w->Label4, w->Label5, w->Label6, w->Label7};
    const QList<QCheckBox*> marks{w->CheckBox1, w->CheckBox2, w->CheckBox3, w->CheckBox4,
                                  w->CheckBox5};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(labels[i]->text(), QStringLiteral("%1 вариант ответа").arg(i + 1));
        QCOMPARE(marks[i]->text(), QStringLiteral("правильный"));
    }
    QCOMPARE(w->Button1->text(), QStringLiteral("Добавить"));
    QCOMPARE(w->Edit2->accessibleName(), QStringLiteral("Вопрос"));

    const QList<QWidget*> order{w->Edit3,     w->Edit4,     w->Edit5,     w->Edit6,
                                w->Edit7,     w->Edit2,     w->Button1,   w->CheckBox1,
                                w->CheckBox2, w->CheckBox3, w->CheckBox4, w->CheckBox5};
    QWidget* at = w->Edit3;
    for (int i = 1; i < order.size(); ++i) {
        do {
            at = at->nextInFocusChain();
        } while (!(at->focusPolicy() & Qt::TabFocus));
        QCOMPARE(at, order[i]);
    }
}

QTEST_MAIN(WizardTest)
#include "tst_wizard.moc"
