#pragma once
// A sub-form field: the definitions of its own fields and its rows. Rows are
// found by entry id through an index kept beside them.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "RIRavaRodidirov/Form/FieldProtocol.h"
#include "RIRavaRodidirov/Form/SharedMap.h"

namespace RIRavaRodidirov {

// How rows are edited: in place inside the rows listing (0) or each in the
// separate row editor screen (1).
enum class SubformViewType : unsigned char { inPlace = 0, rowEditor = 1 };

// One row of a sub-form: its values, hidden flags and disabled flags, each
// keyed by the path of the field (or sub-field) in the row. Copies of a row
// (the form's, its view model's, a screen's) share each map until they change it.
struct SubFormEntry {
    std::string entryId;
    SharedMap<FieldAccessPath, FieldValue> values;
    SharedMap<FieldAccessPath, bool> hidden;
    SharedMap<FieldAccessPath, bool> disabled;
    bool operator==(const SubFormEntry&) const = default;
};

class SubFormField final : public FieldProtocol {
public:
    explicit SubFormField(FieldBase base = {});
    std::shared_ptr<FieldProtocol> clone() const override;
    // The rows; the kind of value this field takes (kind 11, none) is not a
    // row list, so rows change only through the operations below.
    InputValues getValue() const override { return InputValues::none(); }
    bool isEqual(const FieldProtocol& other) const override;

    bool allowAddRow = true;
    bool allowDeleteRow = true;
    bool onAddRowExists = false;
    bool onDeleteRowExists = false;
    // The largest number of rows; negative means no limit.
    int maximumRows = -1;
    bool isCustomSortEnabled = false;
    // The field's own editing style, when the designer chose one.
    std::optional<SubformViewType> viewType;
    // Fields hidden when a row is loaded, by path.
    std::unordered_map<FieldAccessPath, bool> hiddenOnLoad;

    // Field definitions.
    const std::vector<FieldPtr>& fields() const { return m_fields; }
    void setFields(std::vector<FieldPtr> fields) { m_fields = std::move(fields); }
    FieldPtr getField(std::string_view linkName) const;
    std::optional<std::size_t> getIndex(std::string_view linkName) const;
    // Replaces the definition with the same link name; false when absent.
    bool replaceField(FieldPtr field);

    // A new row without values: each field's hidden flag from
    // `onLoadHiddenFields` (keyed by the field's own path) or its definition,
    // its disabled flag from the definition; a fresh entry id unless given.
    static SubFormEntry createEmptyEntry(std::string_view subFormLinkName,
                                         const std::vector<FieldPtr>& fields,
                                         std::optional<std::string> entryId,
                                         const std::unordered_map<FieldAccessPath, bool>& onLoadHiddenFields);

    // Rows.
    const std::vector<SubFormEntry>& getEntries() const { return m_entries; }
    std::size_t getEntriesCount() const { return m_entries.size(); }
    const SubFormEntry* getEntry(std::string_view entryId) const;
    const SubFormEntry* getEntry(std::size_t row) const;
    std::optional<std::size_t> getRowNumber(std::string_view entryId) const;
    // Appends a row; a row whose entry id is already present replaces it.
    void appendEntry(SubFormEntry entry);
    void deleteAllEntries();
    bool deleteEntry(std::string_view entryId);
    bool moveEntry(std::size_t from, std::size_t to);
    bool updateEntry(std::string_view entryId, const FieldAccessPath& path, FieldValue value);
    bool updateEntry(std::size_t row, const FieldAccessPath& path, FieldValue value);
    bool deleteFieldValue(const FieldAccessPath& path, std::string_view entryId);
    // Flags of one path in the path's own row.
    bool updateFieldsHiddenEntry(bool isHidden, const FieldAccessPath& path);
    bool updateFieldsDisabledEntry(bool isDisabled, const FieldAccessPath& path);
    // Sets the flag of a field (named by link name) in every row.
    void updateHiddenStatusOfAllRows(std::string_view fieldLinkName, bool isHidden);
    void updateDisabledStatusOfAllRows(std::string_view fieldLinkName, bool isDisabled);

protected:
    bool applyValue(const InputValues&) override { return false; }

private:
    void reindex();
    SubFormEntry* mutableEntry(std::string_view entryId);

    std::vector<FieldPtr> m_fields;
    std::vector<SubFormEntry> m_entries;
    std::unordered_map<std::string, std::size_t> m_rowOfEntry;
};

// The sub-form a field is, or null. The kind is read first, so a field of
// any other kind costs no walk over type names (a failed cast's price).
inline const SubFormField* asSubFormField(const FieldProtocol* field) {
    return field && field->fieldType() == FieldType::subForm ? dynamic_cast<const SubFormField*>(field)
                                                             : nullptr;
}
inline std::shared_ptr<const SubFormField> asSubFormField(const FieldPtr& field) {
    return field && field->fieldType() == FieldType::subForm
               ? std::dynamic_pointer_cast<const SubFormField>(field)
               : nullptr;
}

}  // namespace RIRavaRodidirov
