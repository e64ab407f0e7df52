#include "ReportDocument.h"

#include <sstream>

namespace plx::bench {

std::string columnName(int c) {
    return "Field_" + std::to_string(c + 1);
}

std::string reportDocument(const std::string& linkName, int records) {
    std::ostringstream out;
    out << R"({"linkName": ")" << linkName << R"(", "displayName": "Bench", "form": ")" << linkName
        << R"(_Form", "columns": [)";
    for (int c = 0; c < kColumns; ++c)
        out << (c ? "," : "") << R"({"linkName": ")" << columnName(c) << R"(", "displayName": "Field )"
            << c + 1 << R"(", "type": 0})";
    out << R"(], "dataBlock": {"layout": {"rows": [)";
    for (int c = 0; c < kColumns; c += 2) {
        out << (c ? "," : "") << R"({"columns": [{"elements": [{"kind": "text", "text": "${)" << columnName(c)
            << R"(}", "fontSize": 15}]}, {"elements": [{"kind": "text", "text": "${)" << columnName(c + 1)
            << R"(}", "fontSize": 13}]}]})";
    }
    out << R"(]}, "menus": {"tap": [{"kind": "viewRecord"}], "rightSwipe": [{"kind": "edit"}, {"kind": "delete"}],)"
        << R"( "leftSwipe": [{"kind": "duplicate"}]}},)";
    out << R"( "seed": {"count": )" << records << R"(, "seed": 7, "values": {)";
    for (int c = 0; c < kColumns; ++c) {
        out << (c ? "," : "") << '"' << columnName(c)
            << R"(": ["North depot boiler", "Harbour office lights",)"
            << R"( "Riverside clinic door", "Old town school roof", "Airport hangar heater"])";
    }
    out << "}}}";
    return out.str();
}

}  // namespace plx::bench
