/*
 * Tests how a material kind, a window (teacher or assistant) and a source path decide the
 * extension a copied file gets, how a path's own extension is cut out, and which open-dialog
 * filter each window shows. The shared table drives TargetExtension for both windows from the same
 * row, so the places where the two windows' commands disagree sit side by side. In the table, a
 * missing value means that window copies nothing for that source.
 */
#include "core/materials/material_kind.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using core::ContentWindow;
using core::MaterialKind;

// One row holds the expected result for both windows. Matching is case-sensitive: "/in/PAGE.HTM"
// gives the teacher nothing, and ".DOCX" and ".WAV" fall back to ".doc" and ".mp3".
struct ExtensionCase {
    MaterialKind kind;
    const char* source;
    std::optional<std::string> teacher;   ///< nothing: the teacher's command copies no file
    std::optional<std::string> assistant; ///< nothing: the assistant's command copies no file
};

// Both windows side by side: the four commands that differ and the three that do not.
const ExtensionCase kExtensionCases[] = {
    {MaterialKind::Html, "/in/page.htm", ".htm", ".htm"},
    {MaterialKind::Html, "/in/page.html", ".html", ".html"},
    {MaterialKind::Html, "/in/page.mht", ".mht", ".html"},
    {MaterialKind::Html, "/in/page.txt", std::nullopt, ".html"},
    {MaterialKind::Html, "/in/PAGE.HTM", std::nullopt, ".html"},
    {MaterialKind::Html, "/in/page", std::nullopt, ".html"},
    {MaterialKind::Program, "/in/run.exe", std::nullopt, ".exe"},
    {MaterialKind::Program, "/in/run.sh", std::nullopt, ".exe"},
    {MaterialKind::Pdf, "/in/book.djvu", ".pdf", ".pdf"},
    {MaterialKind::Pdf, "/in/book.pdf", ".pdf", ".pdf"},
    {MaterialKind::Word, "/in/text.docx", ".docx", ".docx"},
    {MaterialKind::Word, "/in/text.doc", ".doc", ".doc"},
    {MaterialKind::Word, "/in/text.DOCX", ".doc", ".doc"},
    {MaterialKind::Word, "/in/text.rtf", ".doc", ".doc"},
    {MaterialKind::Video, "/in/film.avi", ".avi", ".avi"},
    {MaterialKind::Video, "/in/film.mp4", ".mp4", ".mp4"},
    {MaterialKind::Video, "/in/film.mkv", ".mkv", ".mp4"},
    {MaterialKind::Video, "/in/film.mov", std::nullopt, ".mp4"},
    {MaterialKind::Sound, "/in/song.wav", ".wav", ".wav"},
    {MaterialKind::Sound, "/in/song.ogg", ".mp3", ".mp3"},
    {MaterialKind::Sound, "/in/song.WAV", ".mp3", ".mp3"},
    {MaterialKind::Presentation, "/in/talk.pptx", ".pptx", ".pptx"},
    {MaterialKind::Presentation, "/in/talk.ppt", ".ppt", ".ppt"},
    {MaterialKind::Presentation, "/in/talk.odp", ".ppt", ".ppt"},
};

TEST(TargetExtension, followsTheTableOfBothWindows) {
    for (const auto& c : kExtensionCases) {
        // SCOPED_TRACE attaches the source path to a failure from either window's check in this
        // row.
        SCOPED_TRACE(c.source);
        EXPECT_EQ(core::TargetExtension(c.kind, ContentWindow::Teacher, c.source), c.teacher);
        EXPECT_EQ(core::TargetExtension(c.kind, ContentWindow::Assistant, c.source), c.assistant);
    }
}

// A backslash and a colon end a component just as a slash does, so "note.txt:stream" and the
// dotted folders yield "". A leading dot ("/in/.htm") or a trailing dot ("/in/name.") still starts
// the extension, and an empty path gives "".
TEST(SourceExtension, startsAtTheLastDotOfTheLastComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"/in/archive.tar.gz", ".gz"},
        {"/in/.htm", ".htm"},
        {"/in.d/readme", ""},
        {"C:\\in.d\\readme", ""},
        {"/in/note.txt:stream", ""},
        {"C:\\in\\page.htm", ".htm"},
        {"/in/name.", "."},
        {"", ""},
    };
    for (const auto& [path, extension] : cases) {
        EXPECT_EQ(core::SourceExtension(path), extension) << path;
    }
}

// The assistant's Video and Sound filters join their entries with " | ", blanks included, while
// the teacher's Sound filter uses a bare "|". The expected strings pin that spacing exactly.
TEST(MaterialFilter, differsBetweenTheWindowsWhereTheCommandsDo) {
    EXPECT_EQ(core::MaterialFilter(MaterialKind::Video, ContentWindow::Assistant),
              "файлы AVI (*.avi)|*.avi | файлы MP4 (*.mp4)|*.mp4");
    EXPECT_EQ(core::MaterialFilter(MaterialKind::Sound, ContentWindow::Assistant),
              "файлы WAV (*.wav)|*.wav | файлы MP3 (*.mp3)|*.mp3");
    EXPECT_EQ(core::MaterialFilter(MaterialKind::Sound, ContentWindow::Teacher),
              "файлы WAV (*.wav)|*.wav|файлы MP3 (*.mp3)|*.mp3");
    EXPECT_EQ(core::MaterialFilter(MaterialKind::Html, ContentWindow::Teacher),
              "файлы HTML (*.html)|*.html|файлы HTM (*.htm)|*.htm|файлы MHT (*.mht)|*.mht");
    // For these four kinds only the agreement between the windows is checked, not the filter text
    // itself.
    for (auto kind : {MaterialKind::Program, MaterialKind::Pdf, MaterialKind::Word,
                      MaterialKind::Presentation}) {
        EXPECT_EQ(core::MaterialFilter(kind, ContentWindow::Teacher),
                  core::MaterialFilter(kind, ContentWindow::Assistant));
    }
}

} // namespace
