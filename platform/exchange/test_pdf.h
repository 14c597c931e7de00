#pragma once
// A test on paper: Qt's own PDF writer lays out what students get (the title, a line for
// the name, the numbered questions with numbered answers) and, on a page of its own, the
// answer key.

#include "core/exchange/exchange_question.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

/// The PDF document of a test (A4). Needs a running QGuiApplication for its fonts.
QByteArray TestPdf(const QString& title, const std::vector<core::ExchangeQuestion>& questions);

} // namespace platform
