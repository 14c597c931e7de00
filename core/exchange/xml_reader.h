#pragma once
// A strict XML pull reader over a text held whole in memory, for the files an import takes:
// elements, attributes, character data, CDATA, comments, processing instructions and a
// DOCTYPE without entity declarations of its own. It reads the text once, in place, and
// refuses what is not well-formed: tags that do not match, a document cut short, text or a
// second element outside the root, a broken attribute or an unknown entity. Element texts
// come out as views into the text where they need no decoding.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class XmlReader {
public:
    /// text must stay alive and unchanged while the reader is used.
    explicit XmlReader(std::string_view text);

    /// Moves to the next start element inside the current one (the document at first) and
    /// returns true; returns false at the current element's end (the reader then stands
    /// on it) or at the end of the document. Text in between is checked and passed over.
    bool NextStartElement();

    /// The current start element's name.
    std::string_view Name() const { return name_; }

    /// An attribute of the current start element with its entities decoded, empty when
    /// the element has none of that name.
    std::string Attribute(std::string_view name) const;

    /// The line of the current start element's "<", from 1.
    int Line();

    /// Reads on to the current element's end.
    void SkipElement();

    /// All text inside the current element (that of its children included), entities
    /// decoded, up to its end. The view holds until the next call of ElementText.
    std::string_view ElementText();

    /// Reads what is left of the document: it must end after the root element, with
    /// nothing but blanks, comments and processing instructions after it.
    void Finish();

    /// Throws FormatError "Строка N: файл XML составлен неправильно (what)." for the line
    /// of offset.
    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const;

private:
    enum class Token { Start, End, Text, None };

    Token ReadToken();
    Token ReadStartTag();
    void ReadEndTag();
    void ReadCharacters();
    void SkipMarkup(); // a comment, a processing instruction or a DOCTYPE
    std::size_t NameEnd(std::size_t from) const;
    std::size_t SkipBlanks(std::size_t from) const;
    void CheckEntities(std::string_view piece, std::size_t offset) const;
    void NoteAttribute(std::string_view name, std::string_view value);
    const std::string_view* RawAttribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<std::string_view> open_; // the names of the elements open, the root first
    std::string_view name_;
    // The current start tag's attributes, checked, their values as written.
    static constexpr std::size_t kKeptAttributes = 4;
    std::array<std::string_view, kKeptAttributes> attributeNames_;
    std::array<std::string_view, kKeptAttributes> attributeValues_;
    std::size_t attributeCount_ = 0;
    std::vector<std::string_view> extraNames_;
    std::vector<std::string_view> extraValues_;
    std::size_t tagStart_ = 0;
    std::size_t startTagEnd_ = std::string_view::npos; // just past the current start tag
    bool pendingEnd_ = false;                          // the current element closed itself ("<a/>")
    bool rootSeen_ = false;
    std::string_view piece_; // the text of a Text token
    bool pieceRaw_ = false;  // CDATA: taken as it stands
    bool pieceHasEntity_ = false;
    std::string scratch_;
    std::size_t countedTo_ = 0; // line ends counted up to here
    int lineAtCounted_ = 1;
};

/// Appends XML character data with its entities decoded (they must be well-formed, as the
/// reader checks them).
void AppendXmlDecoded(std::string& out, std::string_view raw);

} // namespace core
