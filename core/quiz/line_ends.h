#pragma once
// Finding the CR bytes that end a test file's lines: the first thing done with every byte
// of a test a session opens, so it goes sixty-four bytes at a time (byte_blocks.h).

#include <cstddef>
#include <cstdint>

namespace core {

/// The most bytes FindLineEnds takes in one call.
inline constexpr std::size_t kLineEndsPiece = 4096;

/// Writes offset + k for every CR byte k of bytes[0, size) (size <= kLineEndsPiece), in
/// order, at out; returns how many. out needs room for size + 8 entries: places past the
/// count may be written.
std::size_t FindLineEnds(const char* bytes, std::size_t size, std::uint32_t offset,
                         std::uint32_t* out);

} // namespace core
