#pragma once
// The files a report export produces from a table of records: CSV, TSV,
// JSON (nlohmann), XML (libxml2), PDF (cairo with Pango) and a spreadsheet
// workbook (libxlsxwriter). With a password a PDF is encrypted (qpdf, AES-256);
// a text type is sent inside an AES-256 zip archive (libzip) holding the file.

#include "RIRavaRodidirov/Report/ExportConfiguration.h"
#include "RIRavaRodidirov/Services.h"

#include "Foundation/Data.h"

#include <string>
#include <vector>

namespace RIRavaRodidirov::Reports {

struct ExportTable {
    // The report's display name: the PDF's heading, the sheet's and the
    // XML root's name.
    std::string title;
    struct Column {
        std::string linkName;
        std::string displayName;
        // Numbers go into spreadsheet cells as numbers.
        bool numeric = false;
    };
    std::vector<Column> columns;
    struct Row {
        std::string recordID;
        // One text per column, in the columns' order.
        std::vector<std::string> values;
    };
    std::vector<Row> rows;
};

// The exported file's bytes; a password on a workbook fails (no library here
// encrypts one), rather than sending the file unprotected.
Result<Foundation::Data> exportFile(const ExportTable& table, const ExportConfiguration& configuration);

// The bytes of one file in a zip archive, opened with the password when one
// is given (tests and the host read exports back with it).
Result<Foundation::Data> unzippedFile(const Foundation::Data& archive, const std::string& fileName,
                                      const std::optional<std::string>& password);

}  // namespace RIRavaRodidirov::Reports
