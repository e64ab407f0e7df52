#pragma once
// The HTML of a page chart: the framework's "Charts" template with the chart
// scripts written in at their placeholders and the chart's JSON, checked and
// escaped, in the template's data block.

#include <optional>
#include <string>

namespace plexora {

class ChartsHandler {
public:
    explicit ChartsHandler(std::string json) : m_json(std::move(json)) {}
    const std::string& json() const { return m_json; }
    // The whole page; empty when the template is missing.
    std::string parse() const;
    // The JSON as the data block holds it: "null" unless it is valid JSON
    // nesting at most as deep as markup elements may, with no '<', '>' or
    // '&' left to end the block.
    static std::string dataText(const std::string& json);
    // What the chart says instead of drawing when its JSON nests too deep
    // to be written out again; null when it may be drawn.
    static std::optional<std::string> refusal(const std::string& json);

private:
    // The framework's script of that name ("js"); empty when missing.
    static std::string contentOf(const std::string& js);

    std::string m_json;
};

}  // namespace plexora
