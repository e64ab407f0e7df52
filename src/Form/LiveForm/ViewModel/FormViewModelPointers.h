#pragma once
// Where a field sits in a form's view-model library: a section header or a
// field of a section, with its column and its row in that column; the table
// operation a partial reload runs on it; and the groupings by section and
// column that the form screen reloads with.

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Foundation/IndexPath.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/LinkNameMap.h"

namespace plexora {

struct ViewModelPosition {
    struct Section {
        int section = 0;
        bool operator==(const Section&) const = default;
    };
    struct Field {
        int section = 0;
        int no = 0;
        bool operator==(const Field&) const = default;
    };
    std::variant<Section, Field> value;

    ViewModelPosition() : value(Section{0}) {}
    static ViewModelPosition section(int section) { return ViewModelPosition(Section{section}); }
    static ViewModelPosition field(int section, int no) { return ViewModelPosition(Field{section, no}); }
    int sectionIndex() const;
    const Field* asField() const { return std::get_if<Field>(&value); }
    bool operator==(const ViewModelPosition&) const = default;

private:
    template <typename T>
    explicit ViewModelPosition(T v) : value(v) {}
};

struct ColumnIndexPath {
    int column = 0;
    int row = 0;
    bool operator==(const ColumnIndexPath&) const = default;
};

struct ViewModelColumnPosition {
    ViewModelPosition pointer;
    ColumnIndexPath columnIndexPath;  // column -1, row -1 for a section header
    bool operator==(const ViewModelColumnPosition&) const = default;
};

struct ViewModelColumnPositionGroup {
    int column = 0;
    std::vector<ViewModelColumnPosition> positions;
    bool operator==(const ViewModelColumnPositionGroup&) const = default;
};

struct ViewModelPositionGroup {
    int section = 0;
    std::vector<ViewModelColumnPositionGroup> columnGroups;
    bool operator==(const ViewModelPositionGroup&) const = default;
};

enum class TableAction : unsigned char { none, reload, delete_, insert };

struct ViewModelOperation {
    ViewModelPosition pointer;
    ViewModelColumnPosition detailedPointer;
    TableAction action = TableAction::none;
    // Operations on the same position are equal, whatever their action.
    bool operator==(const ViewModelOperation& other) const { return pointer == other.pointer; }
};

// Field positions as table index paths (row no, section); headers left out.
std::vector<Foundation::IndexPath> indexPaths(const std::vector<ViewModelColumnPosition>& positions);
// Every position as the row inside its column's one-section table.
std::vector<Foundation::IndexPath> columnIndexPaths(const std::vector<ViewModelColumnPosition>& positions);
// Grouped by section, then by column, in order of first appearance.
std::vector<ViewModelPositionGroup> groups(const std::vector<ViewModelColumnPosition>& positions);
std::vector<ViewModelColumnPositionGroup> columnGroups(const std::vector<ViewModelColumnPosition>& positions);

template <typename T>
std::vector<T> removingDuplicates(const std::vector<T>& items) {
    std::vector<T> kept;
    for (const T& item : items)
        if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
    return kept;
}

// The look-ups over a library's sections. A section offers its own link name
// (`fieldBase.linkName`), `fieldLinkNames` (a membership test by `count`),
// `fieldsInSection` and `columns` (view model handles with `linkName()` and
// `fieldColumn()`, read without making a view model); a path resolves by its top-level link name, a section's
// own name first, the first matching section winning.
// The place of the top-level link name `name` in `section` (the `i`th): the
// section itself by its own name, or one of its fields. The name comes
// hashed once, as a path is looked for section after section.
template <typename Section>
std::optional<ViewModelColumnPosition> positionInSection(const Section& section, int i,
                                                         const RIRavaRodidirov::HashedLinkName& hashed) {
    const std::string_view name = hashed.name;
    if (section.fieldBase.linkName == name)
        return ViewModelColumnPosition{ViewModelPosition::section(i), ColumnIndexPath{-1, -1}};
    // Where the section's names place the field, when its fields still
    // stand there: a change to one field of a long section walks none.
    std::optional<std::size_t> placed;
    if constexpr (requires { section.fieldLinkNames.placeOf(hashed); }) {
        placed = section.fieldLinkNames.placeOf(hashed);
        if (!placed) return std::nullopt;
    } else if constexpr (requires { section.fieldLinkNames.count(hashed); }) {
        if (section.fieldLinkNames.count(hashed) == 0) return std::nullopt;
    } else if (section.fieldLinkNames.count(std::string(name)) == 0) {
        return std::nullopt;
    }
    const auto at = [&](std::size_t j) {
        const auto& viewModel = section.fieldsInSection[j];
        int column = viewModel.fieldColumn();
        int row = 0;
        if (column >= 0 && static_cast<std::size_t>(column) < section.columns.size()) {
            const auto& list = section.columns[static_cast<std::size_t>(column)];
            int kept = -1;
            if constexpr (requires { section.rowInColumn(j); }) kept = section.rowInColumn(j);
            if (kept >= 0 && static_cast<std::size_t>(kept) < list.size() &&
                list[std::size_t(kept)].linkName() == name) {
                row = kept;
            } else {
                for (std::size_t r = 0; r < list.size(); ++r)
                    if (list[r].linkName() == name) {
                        row = static_cast<int>(r);
                        break;
                    }
            }
        }
        return ViewModelColumnPosition{ViewModelPosition::field(i, static_cast<int>(j)),
                                       ColumnIndexPath{column, row}};
    };
    // A link name is one field's in a form: the field found at its place is the one.
    if (placed && *placed < section.fieldsInSection.size() &&
        section.fieldsInSection[*placed].linkName() == name)
        return at(*placed);
    for (std::size_t j = 0; j < section.fieldsInSection.size(); ++j)
        if (section.fieldsInSection[j].linkName() == name) return at(j);
    return std::nullopt;
}

template <typename Section>
std::optional<ViewModelColumnPosition> positionInSection(const Section& section, int i,
                                                         const std::string& name) {
    return positionInSection(section, i, RIRavaRodidirov::HashedLinkName(name));
}

template <typename Sections>
std::optional<ViewModelColumnPosition> columnPosition(const Sections& sections,
                                                      const RIRavaRodidirov::FieldAccessPath& path) {
    const RIRavaRodidirov::HashedLinkName name(path.topLevelLinkName());
    int i = 0;
    for (const auto& section : sections) {
        if (auto found = positionInSection(section, i, name)) return found;
        ++i;
    }
    return std::nullopt;
}

template <typename Sections>
std::optional<ViewModelPosition> position(const Sections& sections, const RIRavaRodidirov::FieldAccessPath& path) {
    auto found = columnPosition(sections, path);
    if (!found) return std::nullopt;
    return found->pointer;
}

template <typename Sections>
std::vector<ViewModelOperation> operations(const Sections& sections,
                                           const std::vector<RIRavaRodidirov::FieldAccessPath>& paths,
                                           TableAction action) {
    std::vector<ViewModelOperation> out;
    for (const auto& path : paths)
        if (auto found = columnPosition(sections, path)) out.push_back({found->pointer, *found, action});
    return out;
}

}  // namespace plexora
