/*
 * Maps a material kind and window to the open-file filter text and to the extension a copied file
 * gets. TargetExtension reads the source's extension through SourceExtension. It keeps that
 * extension only when it is one of the kind's listed ones, and otherwise falls back to a fixed
 * extension or to nothing.
 */
#include "core/materials/material_kind.h"

namespace core {

std::string_view MaterialFilter(MaterialKind kind, ContentWindow window) {
    const bool teacher = window == ContentWindow::Teacher;
    switch (kind) {
    case MaterialKind::Html:
        return teacher ? "файлы HTML (*.html)|*.html|файлы HTM (*.htm)|*.htm|файлы MHT "
                         "(*.mht)|*.mht"
                       : "файлы HTML (*.html)|*.html|файлы HTM (*.htm)|*.htm";
    case MaterialKind::Program:
        return "файлы EXE (*.exe)|*.exe";
    case MaterialKind::Pdf:
        return "файлы PDF (*.pdf)|*.pdf";
    case MaterialKind::Word:
        return "файлы DOC (*.doc)|*.doc|файлы DOCX (*.docx)|*.docx";
    case MaterialKind::Video:
        return teacher ? "файлы AVI (*.avi)|*.avi|файлы MP4 (*.mp4)|*.mp4|файлы MKV "
                         "(*.mkv)|*.mkv"
                       : "файлы AVI (*.avi)|*.avi | файлы MP4 (*.mp4)|*.mp4";
    case MaterialKind::Sound:
        return teacher ? "файлы WAV (*.wav)|*.wav|файлы MP3 (*.mp3)|*.mp3"
                       : "файлы WAV (*.wav)|*.wav | файлы MP3 (*.mp3)|*.mp3";
    case MaterialKind::Presentation:
        return "файлы PPT (*.ppt)|*.ppt|файлы PPTX (*.pptx)|*.pptx";
    }
    // Reached only for a value outside the enumeration, which gets an empty filter.
    return {};
}

std::string SourceExtension(std::string_view sourcePath) {
    const auto dot = sourcePath.rfind('.');
    if (dot == std::string_view::npos) {
        return {};
    }
    const auto boundary = sourcePath.find_last_of("\\/:");
    // A dot before the last separator belongs to a folder name: "C:\dir.v2\file" gives empty, and
    // "C:\dir\file.tar.gz" gives ".gz".
    if (boundary != std::string_view::npos && boundary > dot) {
        return {};
    }
    return std::string(sourcePath.substr(dot));
}

std::optional<std::string> TargetExtension(MaterialKind kind, ContentWindow window,
                                           std::string_view sourcePath) {
    const bool teacher = window == ContentWindow::Teacher;
    const std::string e = SourceExtension(sourcePath);
    // The first listed extension the source has, or the fallback (nothing: no copy).
    const auto keep = [&e](std::initializer_list<const char*> listed,
                           std::optional<std::string> otherwise) -> std::optional<std::string> {
        for (const char* x : listed) {
            if (e == x) {
                return e;
            }
        }
        return otherwise;
    };
    switch (kind) {
    case MaterialKind::Html:
        // The assistant keeps ".htm" and turns anything else into ".html", so "page.HTM" is copied
        // as name.html; for the teacher the same file gives nothing and no copy.
        return teacher ? keep({".htm", ".html", ".mht"}, std::nullopt) : keep({".htm"}, ".html");
    case MaterialKind::Program:
        if (teacher) {
            return std::nullopt;
        }
        // The assistant's program copy is always named with ".exe", whatever the source's
        // extension.
        return ".exe";
    case MaterialKind::Pdf:
        return ".pdf";
    case MaterialKind::Word:
        return keep({".docx"}, ".doc");
    case MaterialKind::Video:
        // The teacher keeps ".avi", ".mp4" or ".mkv" and refuses others; the assistant keeps only
        // ".avi" and turns everything else, ".mkv" included, into ".mp4".
        return teacher ? keep({".avi", ".mp4", ".mkv"}, std::nullopt) : keep({".avi"}, ".mp4");
    case MaterialKind::Sound:
        return keep({".wav"}, ".mp3");
    case MaterialKind::Presentation:
        return keep({".pptx"}, ".ppt");
    }
    return std::nullopt;
}

} // namespace core
