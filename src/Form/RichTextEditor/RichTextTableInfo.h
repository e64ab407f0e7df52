#pragma once
// A table about to be inserted into the editor: its settings, and the
// preview grid the table screen draws of it (row and column numbers along
// the first row and column, the middle folded to an ellipsis once a count
// reaches the preview's limit).

#include <cstdint>
#include <string>
#include <vector>

namespace plexora {

struct RichTextTableInfo {
    struct Restriction {
        std::int64_t maximumAllowedRows = 5;
        std::int64_t maximumAllowedColumns = 5;
        bool operator==(const Restriction&) const = default;
    };
    struct Value {
        enum class WidthType { percentage, pixel };
        WidthType widthType = WidthType::percentage;
        float width = 100.0f;
        float borderWidth = 1.0f;
        std::int64_t numberOfRows = 2;
        std::int64_t numberOfColumns = 2;
        bool wordWrap = false;
        bool operator==(const Value&) const = default;
    };
    // What one preview cell shows.
    struct ViewMode {
        enum class Kind { expanded, empty, collapsed, collapsedEmpty };
        Kind kind = Kind::empty;
        // The row or column number of an expanded cell.
        std::string title;

        static ViewMode expanded(std::string title) { return {Kind::expanded, std::move(title)}; }
        static ViewMode empty() { return {Kind::empty, {}}; }
        static ViewMode collapsed() { return {Kind::collapsed, {}}; }
        static ViewMode collapsedEmpty() { return {Kind::collapsedEmpty, {}}; }
        bool isCollapsed() const { return kind == Kind::collapsed || kind == Kind::collapsedEmpty; }
        bool operator==(const ViewMode&) const = default;
    };

    Restriction restriction;
    Value value;

    // The preview, top to bottom, each row left to right.
    std::vector<std::vector<ViewMode>> modes() const;
    // The drawn cells of the table row with the 1-based number.
    std::vector<ViewMode> cellModes(std::int64_t rowNumber) const;
    // The row that stands for the hidden rows.
    std::vector<ViewMode> collapsedColumnModes() const;

    bool operator==(const RichTextTableInfo&) const = default;
};

}  // namespace plexora
