// The text the search reads out of each kind of material.

#include "autotests/core/search_fixtures.h"
#include "autotests/core/temp_dir.h"
#include "core/search/material_text.h"
#include "core/text/cp1251.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;
using testing::Not;
using testing_support::TempDir;

// The page is in Windows-1251 and names no charset, so HtmlText must recognise the encoding by
// itself. Entities in named, decimal and hex form are decoded; comments, style and script are
// dropped, including the "<p>" inside the script.
TEST(MaterialText, windows1251PageWithoutCharset_readsItsTitleAndTextButNotScriptsOrStyles) {
    const std::string page = core::Utf8ToCp1251(
        "<html><head><title>Единицы &laquo;измерения&raquo;</title>\r\n"
        "<style>p { color: red; }</style>\r\n"
        "<script>var скрипт = '<p>';</script></head>\r\n"
        "<body><!-- заметка --><h1>Байт&nbsp;и&nbsp;бит</h1><p>Восемь битов &mdash; "
        "один <b>байт</b>. <i>Про</i>цессор, 5 &lt; 8 &amp; &#1041;&#x0410;</p></body></html>");
    const core::MaterialText text = core::HtmlText(page);
    EXPECT_EQ(text.title, "Единицы «измерения»");
    // Inline tags join their text with no blank, so "<i>Про</i>цессор" reads "Процессор", while
    // the end of the h1 and the next paragraph are separated by one blank. The title appears only
    // in title, never in body.
    EXPECT_THAT(text.body, HasSubstr("Байт и бит Восемь битов — один байт. Процессор, 5 < 8 & БА"));
    for (const char* hidden : {"color", "скрипт", "заметка", "Единицы", "<p>"}) {
        EXPECT_THAT(text.body, Not(HasSubstr(hidden))) << hidden;
    }
}

// Three routes to the same body: a meta charset naming utf-8, undeclared text that is valid UTF-8,
// and a declared windows-1251 page in its own bytes. The body is exactly the text, with no blanks
// around it.
TEST(MaterialText, pageNamesItsCharset_orIsValidUtf8) {
    const std::string utf8 = "<meta charset=\"utf-8\"><p>Процессор</p>";
    EXPECT_EQ(core::HtmlText(utf8).body, "Процессор");
    EXPECT_EQ(core::HtmlText("<p>Процессор</p>").body, "Процессор");
    const std::string declared1251 =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">" +
        core::Utf8ToCp1251("<p>Память</p>");
    EXPECT_EQ(core::HtmlText(declared1251).body, "Память");
}

TEST(MaterialText, quotedPrintableWebArchive_readsItsHtmlPartInItsCharset) {
    const std::string html = core::Utf8ToCp1251(
        "<html><head><title>Устройство компьютера</title></head><body>"
        "<p>Процессор выполняет команды программы, а оперативная память хранит данные "
        "и программы во время работы компьютера.</p></body></html>");
    // The archive's boundary and its html part's charset sit on tab-folded continuation lines. The
    // first part is text/plain and must be skipped; the html part is quoted-printable
    // Windows-1251; the png part is ignored.
    const std::string archive = "From: <Saved by a browser>\r\n"
                                "Subject: lesson\r\n"
                                "MIME-Version: 1.0\r\n"
                                "Content-Type: multipart/related;\r\n"
                                "\ttype=\"text/html\";\r\n"
                                "\tboundary=\"----=_NextPart_000\"\r\n"
                                "\r\n"
                                "This is a multi-part message in MIME format.\r\n"
                                "\r\n"
                                "------=_NextPart_000\r\n"
                                "Content-Type: text/plain; charset=\"utf-8\"\r\n"
                                "\r\n"
                                "не страница\r\n"
                                "------=_NextPart_000\r\n"
                                "Content-Type: text/html;\r\n"
                                "\tcharset=\"windows-1251\"\r\n"
                                "Content-Transfer-Encoding: quoted-printable\r\n"
                                "Content-Location: file:///lesson.htm\r\n"
                                "\r\n" +
                                testing_support::QuotedPrintable(html) +
                                "\r\n"
                                "------=_NextPart_000\r\n"
                                "Content-Type: image/png\r\n"
                                "Content-Transfer-Encoding: base64\r\n"
                                "\r\n"
                                "iVBORw0KGgo=\r\n"
                                "------=_NextPart_000--\r\n";
    const core::MaterialText text = core::MhtText(archive);
    EXPECT_EQ(text.title, "Устройство компьютера");
    EXPECT_THAT(text.body, HasSubstr("Процессор выполняет команды программы, а оперативная "
                                     "память хранит данные и программы во время работы "
                                     "компьютера."));
    // Only the text/html part supplies title and body, not the first text part that comes before
    // it.
    EXPECT_THAT(text.body, Not(HasSubstr("не страница")));
    // An archive with no text/html part at all is an extraction error rather than empty text.
    EXPECT_THROW(core::MhtText("Content-Type: multipart/related; boundary=\"x\"\r\n\r\n--x\r\n"
                               "Content-Type: image/png\r\n\r\nabc\r\n--x--\r\n"),
                 core::TextExtractionError);
}

TEST(MaterialText, twoPagePdf_readsBothPages) {
    TempDir dir;
    dir.Write("lesson.pdf", testing_support::MakePdf({"Задачи про биты, байты и их объём",
                                                      "Second page: processor registers"}));
    // ReadMaterialText picks the reader from the file on disk. Both pages' text must reach the
    // body, Cyrillic and Latin alike.
    const core::MaterialText text = core::ReadMaterialText(dir / "lesson.pdf");
    EXPECT_THAT(text.body, HasSubstr("Задачи про биты, байты и их объём"));
    EXPECT_THAT(text.body, HasSubstr("Second page: processor registers"));
}

TEST(MaterialText, docx_readsTheParagraphsAndTheTitle) {
    TempDir dir;
    // The paragraphs and the title are given with XML entities, and they come back decoded in the
    // title and the body.
    testing_support::MakeDocx(dir / "work.docx",
                              {"Практическая работа", "Найдите &lt;системный блок&gt;"},
                              "Устройство &amp; работа");
    const core::MaterialText text = core::ReadMaterialText(dir / "work.docx");
    EXPECT_EQ(text.title, "Устройство & работа");
    // The whole body is pinned exactly, including the " ." and the line end after each paragraph
    // and the final "таблица" line.
    EXPECT_EQ(text.body, "Практическая работа .\nНайдите <системный блок> .\nтаблица\n");
}

TEST(MaterialText, damagedOrFakeFiles_throwAnExtractionError) {
    TempDir dir;
    std::string pdf = testing_support::MakePdf({"text"});
    // Only the first 40 bytes of a valid PDF are kept, so the file is cut off early.
    dir.Write("cut.pdf", pdf.substr(0, 40));
    dir.Write("garbage.pdf", "not a pdf at all");
    // The file starts with a zip signature but is no archive, so it must fail in the zip reader,
    // not pass as a document.
    dir.Write("fake.docx", "PK\x03\x04 but not really a zip");
    dir.Write("text.docx", "plain text named .docx");
    testing_support::MakeDocx(dir / "empty.docx", {});
    for (const char* name : {"cut.pdf", "garbage.pdf", "fake.docx", "text.docx"}) {
        EXPECT_THROW(core::ReadMaterialText(dir / name), core::TextExtractionError) << name;
    }
    // A well-formed document with no paragraphs is not an error: empty content reads as empty
    // text.
    EXPECT_NO_THROW(core::ReadMaterialText(dir / "empty.docx"));
}

TEST(MaterialText, plainText_isUtf8OrWindows1251) {
    // A UTF-8 byte order mark is stripped; without one, text that is not valid UTF-8 is read as
    // Windows-1251.
    EXPECT_EQ(core::PlainText("\xEF\xBB\xBFБит").body, "Бит");
    EXPECT_EQ(core::PlainText(core::Utf8ToCp1251("Бит")).body, "Бит");
}
