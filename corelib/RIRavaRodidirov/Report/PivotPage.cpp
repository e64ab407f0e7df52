#include "RIRavaRodidirov/Report/PivotPage.h"

#include "RIRavaRodidirov/Form/URLUtil.h"
#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/SearchableColumn.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace RIRavaRodidirov::Reports {

namespace jr = jsonreading;

namespace {

std::string requiredName(const nlohmann::json& document, const char* key) {
    auto name = jr::text(document, key, "pivot");
    if (name.empty()) throw jr::Fault(jr::memberPath("pivot", key) + ": a link name is expected");
    return name;
}

std::optional<std::string> optionalName(const nlohmann::json& document, const char* key) {
    auto name = jr::optionalText(document, key, "pivot");
    if (name && name->empty()) throw jr::Fault(jr::memberPath("pivot", key) + ": a link name is expected");
    return name;
}

// Texts go into character data and double-quoted attributes only.
std::string escaped(const std::string& text) {
    return URLUtil::escaped(text);
}

// A stored number as the store keeps it ("1234.50", "-3"); none for any
// other text, so a note in a number column adds nothing.
std::optional<double> numberOf(const std::string& text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Grouped thousands; sums of money and decimals with two decimals, counts
// and sums of whole-number columns without.
std::string amountText(double value, bool counted) {
    std::array<char, 64> buffer{};
    const auto [end, error] = counted ? std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                      static_cast<long long>(std::llround(value)))
                                      : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                                      std::chars_format::fixed, 2);
    if (error != std::errc()) return "—";
    std::string digits(buffer.data(), end);
    const bool negative = !digits.empty() && digits.front() == '-';
    const auto point = digits.find('.');
    const std::size_t whole = (point == std::string::npos ? digits.size() : point) - (negative ? 1 : 0);
    std::string grouped = negative ? "-" : "";
    for (std::size_t i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0) grouped += ',';
        grouped += digits[i + (negative ? 1 : 0)];
    }
    if (point != std::string::npos) grouped += digits.substr(point);
    return grouped;
}

const std::string* valueIn(const PivotRecord& record, const std::string& column) {
    for (const auto& [name, value] : record) {
        if (name == column) return &value;
    }
    return nullptr;
}

struct Sums {
    std::vector<std::string> rows;
    std::vector<std::string> splits;
    std::map<std::pair<std::string, std::string>, double> cells;
    std::map<std::string, double> rowTotals;
    std::map<std::string, double> splitTotals;
    double total = 0;
};

double totalOf(const std::map<std::string, double>& totals, const std::string& key) {
    const auto found = totals.find(key);
    return found == totals.end() ? 0 : found->second;
}

Sums sumUp(const PivotDefinition& pivot, const std::vector<PivotRecord>& records) {
    Sums sums;
    std::set<std::string> rows;
    std::set<std::string> splits;
    for (const auto& record : records) {
        const auto* rowValue = valueIn(record, pivot.rowColumn);
        const std::string row = rowValue && !rowValue->empty() ? *rowValue : "(none)";
        std::string split;
        if (pivot.splitColumn) {
            const auto* splitValue = valueIn(record, *pivot.splitColumn);
            split = splitValue && !splitValue->empty() ? *splitValue : "(none)";
        }
        double amount = 1;
        if (pivot.valueColumn) {
            const auto* text = valueIn(record, *pivot.valueColumn);
            const auto number = text ? numberOf(*text) : std::nullopt;
            amount = number.value_or(0);
        }
        rows.insert(row);
        splits.insert(split);
        sums.cells[{row, split}] += amount;
        sums.rowTotals[row] += amount;
        sums.splitTotals[split] += amount;
        sums.total += amount;
    }
    sums.rows.assign(rows.begin(), rows.end());
    sums.splits.assign(splits.begin(), splits.end());
    return sums;
}

constexpr int kWholeNumberColumn = 5;

constexpr std::array<const char*, 6> kPalette{"#2f80ed", "#27ae60", "#f2994a",
                                              "#9b51e0", "#eb5757", "#56ccf2"};

constexpr const char* kStyle =
    "body{margin:0;padding:16px;font-family:sans-serif;color:#1c1c1e;background:#fff}"
    "h1{font-size:18px;margin:0 0 4px}p.sub{font-size:13px;color:#6e6e73;margin:0 0 16px}"
    "table{border-collapse:collapse;width:100%;font-size:14px}"
    "th,td{padding:8px;border-bottom:1px solid #e5e5ea;text-align:right;white-space:nowrap}"
    "th:first-child,td:first-child{text-align:left}thead th{color:#6e6e73;font-weight:600}"
    "tr.total td{font-weight:600;border-top:2px solid #c7c7cc}"
    ".bar{display:flex;align-items:center;margin:0 0 10px;font-size:14px}"
    ".bar .label{flex:0 0 34%;overflow:hidden;text-overflow:ellipsis;white-space:nowrap;padding-right:8px}"
    ".bar .track{flex:1;display:flex;height:22px;background:#f2f2f7;border-radius:4px;overflow:hidden}"
    ".bar .amount{flex:0 0 auto;min-width:84px;text-align:right;padding-left:8px}"
    ".legend{display:flex;flex-wrap:wrap;gap:12px;font-size:13px;margin:0 0 14px}"
    ".legend span.key{display:inline-block;width:12px;height:12px;border-radius:2px;margin-right:4px;"
    "vertical-align:-1px}";

// Counts, and sums of a number column (type 5), are whole.
bool isWhole(const PivotDefinition& pivot, const ReportDefinition& report) {
    if (!pivot.valueColumn) return true;
    const auto* column = report.column(*pivot.valueColumn);
    return column && rawValue(column->type) == kWholeNumberColumn;
}

std::string columnTitle(const ReportDefinition& report, const std::string& linkName) {
    const auto* column = report.column(linkName);
    return column ? column->displayName : linkName;
}

std::string tableBody(const PivotDefinition& pivot, const ReportDefinition& report, const Sums& sums) {
    const bool counted = isWhole(pivot, report);
    const bool split = pivot.splitColumn.has_value();
    // A table wider than the screen widens the page itself, which the view
    // scrolls sideways, as a wide document scrolls.
    std::string html = "<table><thead><tr><th>" + escaped(columnTitle(report, pivot.rowColumn)) + "</th>";
    if (split) {
        for (const auto& column : sums.splits) html += "<th>" + escaped(column) + "</th>";
    }
    html += "<th>Total</th></tr></thead><tbody>";
    for (const auto& row : sums.rows) {
        html += "<tr><td>" + escaped(row) + "</td>";
        if (split) {
            for (const auto& column : sums.splits) {
                const auto cell = sums.cells.find({row, column});
                html += "<td>" +
                        (cell == sums.cells.end() ? std::string() : amountText(cell->second, counted)) +
                        "</td>";
            }
        }
        html += "<td>" + amountText(totalOf(sums.rowTotals, row), counted) + "</td></tr>";
    }
    html += "<tr class=\"total\"><td>Total</td>";
    if (split) {
        for (const auto& column : sums.splits)
            html += "<td>" + amountText(totalOf(sums.splitTotals, column), counted) + "</td>";
    }
    return html + "<td>" + amountText(sums.total, counted) + "</td></tr></tbody></table>";
}

std::string chartBody(const PivotDefinition& pivot, const ReportDefinition& report, const Sums& sums) {
    const bool counted = isWhole(pivot, report);
    std::string html;
    const auto colour = [&](std::size_t i) { return std::string(kPalette[i % kPalette.size()]); };
    if (pivot.splitColumn) {
        html += "<div class=\"legend\">";
        for (std::size_t i = 0; i < sums.splits.size(); ++i)
            html += "<span><span class=\"key\" style=\"background:" + colour(i) + "\"></span>" +
                    escaped(sums.splits[i]) + "</span>";
        html += "</div>";
    }
    double largest = 0;
    for (const auto& [row, total] : sums.rowTotals) largest = std::max(largest, total);
    for (const auto& row : sums.rows) {
        html += "<div class=\"bar\"><span class=\"label\">" + escaped(row) + "</span><span class=\"track\">";
        for (std::size_t i = 0; i < sums.splits.size(); ++i) {
            const auto cell = sums.cells.find({row, sums.splits[i]});
            if (cell == sums.cells.end() || !(cell->second > 0) || !(largest > 0)) continue;
            std::array<char, 32> width{};
            const auto [end, error] =
                std::to_chars(width.data(), width.data() + width.size(), cell->second / largest * 100,
                              std::chars_format::fixed, 2);
            if (error != std::errc()) continue;
            html += "<span style=\"width:" + std::string(width.data(), end) + "%;background:" + colour(i) +
                    "\"></span>";
        }
        html += "</span><span class=\"amount\">" + amountText(totalOf(sums.rowTotals, row), counted) +
                "</span></div>";
    }
    return html;
}

}  // namespace

PivotDefinition PivotDefinition::decode(const nlohmann::json& document) {
    jr::object(document, "pivot");
    PivotDefinition pivot;
    pivot.report = requiredName(document, "report");
    pivot.rowColumn = requiredName(document, "rows");
    pivot.splitColumn = optionalName(document, "columns");
    pivot.valueColumn = optionalName(document, "value");
    pivot.title = jr::text(document, "title", "pivot");
    return pivot;
}

std::optional<std::string> PivotDefinition::mismatch(const ReportDefinition& definition) const {
    for (const auto* name :
         {&rowColumn, splitColumn ? &*splitColumn : nullptr, valueColumn ? &*valueColumn : nullptr}) {
        if (name && !definition.column(*name))
            return "The report \"" + definition.displayName + "\" has no column \"" + *name + "\".";
    }
    return std::nullopt;
}

std::string renderPivotPage(const PivotDefinition& pivot, const ReportDefinition& report,
                            const std::vector<PivotRecord>& records, bool chart) {
    const auto sums = sumUp(pivot, records);
    const std::string measure = pivot.valueColumn ? "Sum of " + columnTitle(report, *pivot.valueColumn)
                                                  : std::string("Number of records");
    std::string html =
        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
        escaped(pivot.title) + "</title><style>" + kStyle + "</style></head><body><h1>" +
        escaped(pivot.title) + "</h1><p class=\"sub\">" + escaped(measure) + " by " +
        escaped(columnTitle(report, pivot.rowColumn)) +
        (pivot.splitColumn ? " and " + escaped(columnTitle(report, *pivot.splitColumn)) : std::string()) +
        " · " + escaped(report.displayName) + "</p>";
    if (sums.rows.empty()) return html + "<p>No records</p></body></html>";
    html += chart ? chartBody(pivot, report, sums) : tableBody(pivot, report, sums);
    return html + "</body></html>";
}

}  // namespace RIRavaRodidirov::Reports
