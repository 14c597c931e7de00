// The ways a bank is read and written in one pass: the core's strict XML reader (what it
// refuses, with the line, and what it reads), an import turned straight into the test's
// records, and an export written a piece at a time. Each is held against the list-based
// way that the windows of editing and the first version of the import used.

#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/exchange/aiken.h"
#include "core/exchange/gift.h"
#include "core/exchange/import_text.h"
#include "core/exchange/imported_test.h"
#include "core/exchange/moodle_xml_reader.h"
#include "core/exchange/moodle_xml_writer.h"
#include "core/exchange/test_exchange.h"
#include "core/quiz/file_names.h"
#include "core/text/cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing_support::TempDir;

TEST(ImportEncodings, Utf8IsToldInLongTextsAtAnyPlace) {
    // Sixteen bytes are looked at together: a long text, a fault at each place of a block.
    const std::string base = "Вопрос номер один: сколько будет 2 + 2? Ответ: четыре.";
    EXPECT_TRUE(core::IsUtf8(base));
    EXPECT_TRUE(core::IsUtf8(base + "€ 😀 日本 " + base)); // three and four bytes between
    for (std::size_t at = 0; at < 40; ++at) {
        SCOPED_TRACE(at);
        std::string lone = base; // a continuation byte without its lead
        lone.insert(at, "\x80");
        EXPECT_FALSE(core::IsUtf8(lone));
        std::string cut = base; // a lead without its continuation
        cut.insert(at, "\xD0 ");
        EXPECT_FALSE(core::IsUtf8(cut));
        std::string overlong = base; // "/" as two bytes
        overlong.insert(at, "\xC0\xAF");
        EXPECT_FALSE(core::IsUtf8(overlong));
        std::string windows = base; // a Windows-1251 "я"
        windows.insert(at, "\xFF");
        EXPECT_FALSE(core::IsUtf8(windows));
    }
}

TEST(ImportEncodings, LargeFilesAreCheckedWholeAcrossTheirPieces) {
    // Pieces of sixteen kilobytes are checked in turn: characters across their borders,
    // and a binary byte after a byte that makes the file Windows-1251.
    for (const std::string character : {"я", "€", "😀"}) {
        for (std::size_t shift = 0; shift < 4; ++shift) {
            SCOPED_TRACE(character + " " + std::to_string(shift));
            std::string text(16384 - 2 + shift, 'a');
            text += character;
            text += std::string(40000, 'b') + character;
            EXPECT_EQ(core::DecodeImportBytes(text), text);
            EXPECT_EQ(core::DecodeImportBytes("\xEF\xBB\xBF" + text), text);
        }
    }
    std::string windows = std::string(20000, 'a') + "\xFF" + std::string(20000, 'b');
    EXPECT_EQ(core::DecodeImportBytes(windows), core::Cp1251ToUtf8(windows));
    try {
        core::DecodeImportBytes(windows + std::string(20000, 'c') + '\x01');
        FAIL() << "no error";
    } catch (const core::FormatError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Файл не текстовый", 0), 0u) << e.what();
    }
    try {
        core::DecodeImportBytes("\xEF\xBB\xBF" + windows);
        FAIL() << "no error";
    } catch (const core::FormatError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Файл отмечен как UTF-8", 0), 0u) << e.what();
    }
}

TEST(MoodleXmlReader, RefusesWhatIsNotWellFormedWithItsLine) {
    const std::pair<const char*, int> cases[] = {
        {"<quiz>\n<question>\n</quiz>\n", 3},             // tags do not match
        {"<quiz>\n<question type=\"multichoice\">\n", 3}, // cut short
        {"<quiz>\n<q a=1/>\n</quiz>", 2},                 // value without quotes
        {"<quiz>\n<q a=\"1\" a=\"2\"/>\n</quiz>", 2},     // attribute twice
        {"<quiz>\n<q a=\"1\"b=\"2\"/>\n</quiz>", 2},      // no blank between
        {"<quiz>\n<text>a & b</text>\n</quiz>", 2},       // a bare "&"
        {"<quiz>\n<text>&nbsp;</text>\n</quiz>", 2},      // an entity XML lacks
        {"<quiz/>\n<quiz/>", 2},                          // a second root
        {"<quiz/>\nтекст", 2},                            // text after the root
        {"<quiz>\n<!-- x\n</quiz>", 2},                   // comment left open
        {"<quiz>\n<text><![CDATA[x</text>\n</quiz>", 2},  // CDATA left open
        {"<?xml version=\"1.0\"?>\n", 2},                 // no element at all
        {"<quiz>\n\n<a><b></a></b>\n</quiz>", 3},         // crossed elements
        {"<quiz>\n<1a/>\n</quiz>", 2},                    // not a name
        {"<quiz>\n</quiz>\n</quiz>", 3},                  // an end without start
    };
    for (const auto& [input, line] : cases) {
        SCOPED_TRACE(input);
        try {
            core::ParseMoodleXml(input);
            ADD_FAILURE() << "no error";
        } catch (const core::FormatError& e) {
            const std::string start =
                "Строка " + std::to_string(line) + ": файл XML составлен неправильно (";
            EXPECT_EQ(std::string(e.what()).substr(0, start.size()), start) << e.what();
        }
    }
}

TEST(MoodleXmlReader, CountsLinesFarIntoALargeFile) {
    std::vector<core::ExchangeQuestion> questions;
    for (int k = 0; k < 2000; ++k) {
        questions.push_back({"Вопрос " + std::to_string(k), {"да", "нет"}, 1, 1});
    }
    std::string xml = core::WriteMoodleXml(questions);
    const auto parsed = core::ParseMoodleXml(xml);
    ASSERT_EQ(parsed.size(), questions.size());
    std::size_t at = 0;
    for (const auto& question : parsed) {
        at = xml.find("<question ", at);
        ASSERT_EQ(question.Line, 1 + std::count(xml.begin(), xml.begin() + at, '\n'));
        ++at;
    }
    xml.insert(xml.rfind("</quiz>"), "<broken>\n");
    try {
        core::ParseMoodleXml(xml);
        FAIL() << "no error";
    } catch (const core::FormatError& e) {
        const auto line = 1 + std::count(xml.begin(), xml.begin() + xml.rfind("</quiz>"), '\n');
        const std::string start = "Строка " + std::to_string(line) + ": ";
        EXPECT_EQ(std::string(e.what()).substr(0, start.size()), start) << e.what();
    }
}

TEST(MoodleXmlReader, ReadsEntitiesCdataCommentsAndLongTexts) {
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz>\n<!-- банк -->\n<quiz>\n"
        "<question type=\"multichoice\"><tags><tag><text>x</text></tag></tags>\n"
        "<questiontext format='plain_text'><text>  Очень   длинный\n\tвопрос &lt;с&gt; "
        "&#1071;&#x42; <![CDATA[<и> & CDATA]]>  </text></questiontext><hidden/>\n"
        "<answer fraction=\"100\" ><text>первый   ответ, довольно длинный</text></answer>\n"
        "<answer fraction=\"0.0\" format=\"html\"><text>&lt;b&gt;второй&lt;/b&gt; ответ"
        "</text></answer>\n</question>\n<?pi x?>\n</quiz>\n<!-- конец -->\n";
    const auto questions = core::ParseMoodleXml(xml);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].Line, 5);
    EXPECT_EQ(questions[0].Text, "Очень длинный вопрос <с> ЯB <и> & CDATA");
    EXPECT_EQ(questions[0].Answers,
              (std::vector<std::string>{"первый ответ, довольно длинный", "второй ответ"}));
    EXPECT_EQ(questions[0].Right, (std::vector<bool>{true, false}));
    EXPECT_TRUE(core::RefusalOf(questions[0]).empty());
}

// An import into records against the list of questions sorted and encoded as the wizard's
// drafts: the same records, the same questions skipped with the same lines and reasons.
void ExpectSameImport(const std::string& text, core::ExchangeFormat format,
                      const std::vector<core::ParsedQuestion>& parsed) {
    const auto imported = core::ImportQuestions(text, format);
    const auto sorted = core::SortForTest(parsed);
    const std::string encoded = core::EncodeWorkFile(sorted.Taken);
    const std::string header = core::EncodeHeaderLine(static_cast<int>(sorted.Taken.size()) + 1);
    EXPECT_EQ(imported.QuestionsRead(), parsed.size());
    EXPECT_EQ(imported.QuestionsTaken(), sorted.Taken.size());
    EXPECT_EQ(header + std::string(imported.Records()), encoded);
    EXPECT_EQ(imported.Skipped(), sorted.Skipped);
}

// Texts past sixteen bytes with escapes, runs of blanks and look-alike letters, and every
// kind of question to skip (a character Windows-1251 lacks in an answer too).
const std::string kGift =
    "// банк\n::Q1::[plain]  Что   значит \\{a\\=b\\}\\: \\~ \\# \\\\ ?\\nДа, это    длинный "
    "вопрос {\n\t=знак \\= равно, и довольно длинный\n\t~тильда \\~\n\t~решётка \\#1}\n\n"
    "Эссе {}\n\nДва {=a =b ~c}\n\nОтвет с эмодзи {=a ~b 😀 c}\n\nТабуляция {=a ~&\\#1;}\n\n"
    "[html]<p>Длинный&nbsp;вопрос с <b>разметкой</b> и ещё текстом</p> {=&laquo;да&raquo; "
    "~нет}\n";

TEST(ImportedTest, GiftRecordsAreTheDraftsAsTheWizardWritesThem) {
    ExpectSameImport(kGift, core::ExchangeFormat::Gift, core::ParseGift(kGift));
}

TEST(ImportedTest, AikenAndMoodleXmlRecordsAreTheDraftsToo) {
    const std::string aiken =
        "Сколько будет 2+2?\nA) 3\nB) 4\nANSWER: B\n\n"
        "Один?\nA) 1\nANSWER: A\n\nСтолица?\nА) Казань\nБ) Москва\nОТВЕТ: Б\n";
    ExpectSameImport(aiken, core::ExchangeFormat::Aiken, core::ParseAiken(aiken));
    const std::string xml =
        "<quiz>\n<question type=\"category\"><category><text>c</text></category></question>\n"
        "<question type=\"multichoice\"><questiontext><text>&lt;p&gt;Столица&lt;/p&gt;</text>"
        "</questiontext>\n<answer fraction=\"100\"><text>Москва</text></answer>"
        "<answer fraction=\"0\"><text>Омск</text></answer></question>\n"
        "<question type=\"essay\"><questiontext><text>Эссе</text></questiontext></question>\n"
        "<question type=\"multichoice\"><questiontext><text>Знак ☃</text></questiontext>\n"
        "<answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\"><text>b</text>"
        "</answer></question>\n</quiz>\n";
    ExpectSameImport(xml, core::ExchangeFormat::MoodleXml, core::ParseMoodleXml(xml));
}

TEST(ImportedTest, IsWrittenAsTheWholeTestOfItsDrafts) {
    TempDir dir;
    const auto imported = core::ImportQuestions(kGift, core::ExchangeFormat::Gift);
    core::WriteImportedTest(dir.path(), "Импорт", imported);
    core::WriteWholeTest(dir.path(), "Черновики", core::SortForTest(core::ParseGift(kGift)).Taken);
    EXPECT_EQ(dir.Read("Импорт.tst"), dir.Read("Черновики.tst"));
    EXPECT_EQ(dir.Read("Импорт.txt"), dir.Read("Черновики.txt"));
}

TEST(ExportTestFile, WritesWhatExportTextMakesOrNothingWithTheRefusals) {
    TempDir dir;
    // Longer than one piece of the export, so that it goes out in several.
    std::vector<core::QuestionDraft> drafts;
    for (int k = 0; k < 3000; ++k) {
        drafts.push_back({"Вопрос " + std::to_string(k) + ": {a} = \"b\" & <c> ~ #?",
                          {"да", "нет", "", "не знаю: ~=#", ""},
                          {false, true, false, false, false}});
    }
    core::WriteWholeTest(dir.path(), "Т", drafts);
    const auto testFile = core::TestFilePath(dir.path(), "Т");
    const auto questions = core::ReadTestQuestions(testFile);
    for (const auto format : {core::ExchangeFormat::Gift, core::ExchangeFormat::Aiken,
                              core::ExchangeFormat::MoodleXml}) {
        SCOPED_TRACE(core::FormatName(format));
        EXPECT_TRUE(core::ExportTestFile(testFile, format, dir / "out").empty());
        EXPECT_EQ(dir.Read("out"), core::ExportText(questions, format));
    }
    // A hand-made test file: one answer only, none marked, two marked, a control character.
    const std::string plain = core::Utf8ToCp1251("5\r\nОдин\x01\x02"
                                                 "a\x01\r\nНи одного\x01"
                                                 "a\x01"
                                                 "b\x01\r\nДва\x01\x02"
                                                 "a\x01\x02"
                                                 "b\x01\r\nХорошо\x01\x02"
                                                 "a\x01"
                                                 "b\x01\r\n");
    std::string stored = plain + core::Utf8ToCp1251("Знак\x01\x02"
                                                    "a\x03\x01"
                                                    "b\x01\r\n");
    core::ShiftToStored(stored.data(), stored.size());
    dir.Write("Р.tst", stored);
    const auto refusals =
        core::ExportTestFile(dir / "Р.tst", core::ExchangeFormat::Gift, dir / "refused");
    EXPECT_EQ(refusals, core::ExportRefusals(core::ReadTestQuestions(dir / "Р.tst")));
    EXPECT_EQ(refusals.size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(dir / "refused"));
}

} // namespace
