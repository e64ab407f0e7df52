#pragma once
// The 41 field kinds of a form. A kind is told by its name; the enumeration's
// underlying value is the kind's position (0-40), which the view layer uses to
// index its tables. The raw values the server encodes differ from the
// positions and live in one table, used only for encoding and decoding.

#include <optional>
#include <string_view>

namespace RIRavaRodidirov {

enum class FieldType : unsigned char {
    singleLine, multiLine, email, richText, number, decimal, percentage, currency, autoNumber,
    date, dateTime, dropdown, radio, multiselect, checkbox, decisionBox, url, image, fileUpload,
    formula, subForm, crm, externalLink, notes, signature, usersSingleSelect, phoneNumber, section,
    name, address, integration, time, audio, video, password, picklist, newRadio,
    usersMultiSelect, lumo, ar, unknown,
};

inline constexpr int fieldTypeCount = 41;

// The kind's position, 0 to 40.
constexpr int position(FieldType type) { return static_cast<int>(type); }
std::optional<FieldType> fieldTypeAtPosition(int position);

// The encoded raw value (kind + 1 for the first 31 kinds, then 34, 32, 33, 40,
// 1100, 1101, 2600, 3900, 41 and -1) and back; an unknown raw value gives none.
int rawValue(FieldType type);
std::optional<FieldType> fieldTypeFromRawValue(int raw);

// The kind's name as written in form documents ("singleLine", "lumo", ...).
std::string_view fieldTypeName(FieldType type);
std::optional<FieldType> fieldTypeNamed(std::string_view name);

bool isTextField(FieldType type);
bool isSingleSelectField(FieldType type);
bool isMultiSelectField(FieldType type);
bool isChoiceField(FieldType type);
bool isMediaField(FieldType type);

}  // namespace RIRavaRodidirov
