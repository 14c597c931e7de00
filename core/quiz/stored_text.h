#pragma once
// Text as a test file stores it: Windows-1251 bytes shifted by 7. Decoded straight to the
// UTF-8 the rest of the guide speaks. A session decodes every byte of a test it runs, so
// where the processor has SSSE3 the decoder takes sixteen bytes at a time: Latin letters
// are copied and Russian letters widened to two bytes each, side by side in vector
// registers; a block holding any other character goes one byte at a time through a table.
// Which way the decoders below take is settled once, by the processor, on first use.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

/// The character a stored byte stands for, as UTF-8.
struct StoredCharacter {
    char Utf8[3];
    unsigned char Length; ///< 1 to 3
};

/// The UTF-8 of one stored byte takes at most this many bytes.
inline constexpr std::size_t kMaxUtf8PerStoredByte = 3;

/// How far past the end of the text it writes a decoder may scribble (output), and how far
/// past the end of the stored bytes DecodePaddedStoredText may look (input).
inline constexpr std::size_t kDecodeSlack = 16;

/// The character of every stored byte, indexed by the byte.
const std::array<StoredCharacter, 256>& StoredCharacters();

/// Writes the UTF-8 of stored bytes at out and returns the end of the text. out must have
/// room for kMaxUtf8PerStoredByte bytes per stored byte, plus kDecodeSlack.
char* DecodeStoredText(std::string_view stored, char* out);

/// The same for stored bytes followed by at least kDecodeSlack bytes that may be read
/// (whatever they hold); saves copying the last few bytes aside.
char* DecodePaddedStoredText(const char* stored, std::size_t size, char* out);

/// A record decoded: the end of its text, and how many FieldEnds and RightMarks it holds.
struct DecodedRecord {
    char* End;
    std::size_t Ends;
    std::size_t Marks;
};

/// Room past the text that DecodeStoredRecord needs in out.
inline constexpr std::size_t kRecordSlack = 64;

/// Decodes a record as DecodePaddedStoredText and notes where each FieldEnd and RightMark
/// (the bytes 0x01 and 0x02 of the text) stands in the text, in order. out needs room for
/// kMaxUtf8PerStoredByte bytes per stored byte plus kRecordSlack; ends and marks for one
/// entry per stored byte plus 8.
DecodedRecord DecodeStoredRecord(const char* stored, std::size_t size, char* out, std::size_t* ends,
                                 std::size_t* marks);

/// Appends the UTF-8 of stored bytes to out.
void AppendStoredText(std::string& out, std::string_view stored);

// Each way through stored text by itself, so that tests can hold one against another.
// Both give the same UTF-8; the decoders above take the faster one the processor has.

/// One byte at a time through StoredCharacters(), on any processor: the reference way.
/// Writes the UTF-8 of stored bytes at out and returns the end of the text; out needs room
/// as for DecodeStoredText.
char* DecodeStoredTextByTable(const char* stored, std::size_t size, char* out);

/// Whether this processor, and this build, can decode sixteen bytes at a time.
bool SixteenAtATimeAvailable();

/// Sixteen bytes at a time (x86 with SSSE3); only when SixteenAtATimeAvailable(). Writes
/// as DecodeStoredTextByTable. padded: at least kDecodeSlack bytes after the stored bytes
/// may be read (whatever they hold).
char* DecodeStoredTextSixteen(const char* stored, std::size_t size, char* out, bool padded);

} // namespace core
