#pragma once
// Whether a web page says which character set it is written in.

#include <string_view>

namespace core {

/// True when the page starts with a byte-order mark or names a charset in its first
/// kilobytes (a meta tag or an XML declaration). Pages written on Russian systems often
/// name none; they are Windows-1251.
bool DeclaresCharset(std::string_view page);

} // namespace core
