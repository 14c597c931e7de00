/*
 * Checks DeclaresCharset: a page counts as declaring its encoding by a meta tag in either form and
 * any letter case, an XML declaration's encoding, or a UTF-8 byte order mark. Non-ASCII bytes
 * alone never count, and a meta tag after 5000 blanks is not found.
 */
#include "core/materials/page_charset.h"

#include <gtest/gtest.h>

TEST(DeclaresCharset, findsAMetaTagAnXmlDeclarationOrAByteOrderMark) {
    const std::pair<std::string, bool> cases[] = {
        {"<html><head></head><body><h2>\xC0</h2></body></html>", false},
        {"<p>\xC4\xE0</p>", false},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">", true},
        {"<META CHARSET=\"UTF-8\">", true},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><html/>", true},
        {"\xEF\xBB\xBF<p>text</p>", true},
        {std::string(5000, ' ') + "<meta charset=utf-8>", false}, // too far down to count
    };
    for (const auto& [page, declared] : cases) {
        EXPECT_EQ(core::DeclaresCharset(page), declared) << page.substr(0, 60);
    }
}
