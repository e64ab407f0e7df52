#pragma once
// Where a field sits: a field of the form, a sub-field of a composite field,
// a field in a sub-form row, or a composite sub-field in a sub-form row.
// Paths are compared by value and hashable.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace RIRavaRodidirov {

class Form;

class FieldAccessPath {
public:
    enum class Kind : unsigned char { field = 0, subField = 1, subFormField = 2, subFormSubField = 3 };

    struct Field {
        std::string linkName;
        bool operator==(const Field&) const = default;
    };
    struct SubField {
        std::string fieldLinkName;
        std::string subFieldLinkName;
        bool operator==(const SubField&) const = default;
    };
    struct SubFormField {
        std::string subFormLinkName;
        std::string entryId;
        std::string fieldLinkName;
        bool operator==(const SubFormField&) const = default;
    };
    struct SubFormSubField {
        std::string fieldLinkName;
        std::string subFormLinkName;
        std::string entryId;
        std::string subFieldLinkName;
        bool operator==(const SubFormSubField&) const = default;
    };

    static FieldAccessPath field(std::string linkName);
    static FieldAccessPath subField(std::string fieldLinkName, std::string subFieldLinkName);
    static FieldAccessPath subFormField(std::string subFormLinkName, std::string entryId, std::string fieldLinkName);
    static FieldAccessPath subFormSubField(std::string fieldLinkName, std::string subFormLinkName,
                                           std::string entryId, std::string subFieldLinkName);

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    const Field* asField() const { return std::get_if<Field>(&m_value); }
    const SubField* asSubField() const { return std::get_if<SubField>(&m_value); }
    const SubFormField* asSubFormField() const { return std::get_if<SubFormField>(&m_value); }
    const SubFormSubField* asSubFormSubField() const { return std::get_if<SubFormSubField>(&m_value); }

    // The link name of the field itself (the inner field for row paths, the
    // composite field for sub-field paths).
    const std::string& fieldLinkName() const;
    // The link name of the form's own field that holds the path: the field,
    // the composite field or the sub-form field.
    const std::string& topLevelLinkName() const;
    static const std::string& getLinkName(const FieldAccessPath& path) { return path.topLevelLinkName(); }
    // The path's link names from the form's field inward, joined with ".":
    // "field", "field.subField", "subForm.field", "subForm.field.subField".
    static std::string getLinkNameForV2(const FieldAccessPath& path);
    // The sub-form link name and entry id of row paths; empty otherwise.
    const std::string& subFormLinkName() const;
    const std::string& entryId() const;
    // The sub-field link name of sub-field paths; empty otherwise.
    const std::string& subFieldLinkName() const;
    // The path of a field in row `rowNo` of a sub-form of the form; none when
    // the form has no such sub-form, row or field of the sub-form.
    static std::optional<FieldAccessPath> getSubFormFieldAccessPath(const Form& form, std::string_view fieldLinkName,
                                                                    std::string_view subFormFieldName,
                                                                    std::size_t rowNo);
    bool isRowPath() const { return kind() == Kind::subFormField || kind() == Kind::subFormSubField; }

    std::size_t hash() const;
    bool operator==(const FieldAccessPath&) const = default;

private:
    template <typename T>
    explicit FieldAccessPath(T value) : m_value(std::move(value)) {}
    std::variant<Field, SubField, SubFormField, SubFormSubField> m_value;
};

}  // namespace RIRavaRodidirov

template <>
struct std::hash<RIRavaRodidirov::FieldAccessPath> {
    std::size_t operator()(const RIRavaRodidirov::FieldAccessPath& path) const noexcept { return path.hash(); }
};
