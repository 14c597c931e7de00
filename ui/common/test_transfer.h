#pragma once
// The test catalogue's way in and out for question banks: import from GIFT, Aiken or
// Moodle XML, export to them or to a printable PDF.

#include "ui/common/guide_context.h"

#include <QString>

namespace ui {

class ImportReportWindow;

/// "Импорт…": asks for a file, reads it (format found from the content), asks the test's
/// name with the wizard's rules and writes the test whole. Bad input and a file without a
/// question that fits are told in a message and write nothing; questions left out are
/// listed in the report window. Returns true when a test was written.
bool ImportTest(GuideContext& context, ImportReportWindow& report);

/// "Экспорт…": asks where to save the test; the chosen file's ending picks the format
/// (.gift GIFT, .txt Aiken, .xml Moodle XML, .pdf the test on paper with its key).
void ExportTest(GuideContext& context, const QString& testName);

} // namespace ui
