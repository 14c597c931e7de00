// A program folder without its search and charts plugins: the windows still work and say
// what is missing.

#include "autotests/ui/support/guide_fixture.h"
#include "core/results/results_file.h"
#include "platform/materials_tree.h"
#include "ui/common/materials_index.h"
#include "ui/common/search_pane.h"
#include "ui/results_window.h"
#include "ui/student_window.h"
#include "ui/teacher_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace testing_support;

class MissingPluginsTest : public QObject {
    Q_OBJECT

private slots:
    void search_saysItIsUnavailable_andTheTreeStaysUsable();
    void resultsCharts_listTheBarsAsText();
};

void MissingPluginsTest::search_saysItIsUnavailable_andTheTreeStaysUsable() {
    GuideFixture guide;
    QTemporaryDir emptyFolder;
    // The plugin folder points at an empty temporary folder, so neither the search plugin nor the
    // charts plugin can be loaded.
    guide.Context().pluginFolder = emptyFolder.path();
    guide.WriteFile("Материалы/Урок 1/биты.html", "<p>Восемь битов составляют один байт.</p>");
    guide.Start();
    Login(guide, QString());
    auto* student = guide.Windows().Student();
    QVERIFY(student->isVisible());
    // Without the search plugin, no indexing starts after login.
    QVERIFY(!guide.Context().Search().Updating());

    ui::SearchPane* search = student->Search();
    search->Box()->setText(QStringLiteral("байт"));
    // Search() is called directly instead of through Enter, and the heading explains why there are
    // no hits.
    search->Search();
    QCOMPARE(search->Heading()->text(),
             QStringLiteral("Поиск недоступен: модуль поиска не найден."));
    QVERIFY(!search->Hits()->isVisible());
    // ShowTree brings the tree back even after a search that could not run.
    search->ShowTree();
    QVERIFY(student->MaterialsTree()->isVisible());
}

void MissingPluginsTest::resultsCharts_listTheBarsAsText() {
    GuideFixture guide;
    QTemporaryDir emptyFolder;
    guide.Context().pluginFolder = emptyFolder.path();
    guide.WriteFile("Результаты/pc-1.csv",
                    core::ResultsFileOpening() +
                        "02.03.2026;10:00:00;pc-1;Петрова Анна;Дроби;1;2;2;50;да;1:1+ 2:3-\r\n"
                        "02.03.2026;11:00:00;pc-1;Орлов;Дроби;2;2;5;100;да;1:1+ 2:2+\r\n");
    guide.Start();
    Login(guide, QStringLiteral("учитель"));
    Click(guide.Windows().Teacher()->ResultsButton());
    ui::ResultsWindow* results = guide.Windows().Results();
    QVERIFY(results && results->isVisible());
    // Choosing the test fills the charts. Without the plugin, each chart pane holds a label that
    // lists its bars as text.
    results->TestFilter()->setCurrentText(QStringLiteral("Дроби"));

    const auto* grades = results->GradeChart()->findChild<QLabel*>();
    QVERIFY(grades);
    // The two records have grades 2 and 5, so grades 2 and 5 count 1 each, and 3 and 4 count 0.
    QCOMPARE(grades->text(), QStringLiteral("Оценки\n(диаграммы недоступны: модуль диаграмм не "
                                            "найден)\nПопыток:\n2: 1\n3: 0\n4: 0\n5: 1"));
    const auto* questions = results->QuestionChart()->findChild<QLabel*>();
    QVERIFY(questions);
    // Question 1 is right in both records, giving 100. Question 2 is right in one of the two,
    // giving 50.
    QVERIFY2(questions->text().endsWith(QStringLiteral("\nВерно, %:\n1: 100\n2: 50")),
             qPrintable(questions->text()));
}

QTEST_MAIN(MissingPluginsTest)
#include "tst_missing_plugins.moc"
