/*
 * Maps each field kind to its document name and its encoded raw value through one constant table,
 * and sorts the kinds into families. Lookups from a kind index the table directly, raw values are
 * found by scanning it, and names go through a small hash table built from it at compile time. All
 * of this rests on the rows standing in the order of the enumeration. Lookups that can miss answer
 * with none, not with the unknown kind.
 */
#include "RIRavaRodidirov/Form/FieldType.h"

#include <array>

namespace RIRavaRodidirov {
namespace {

// Row i describes the enumerator with value i, so a new kind goes at the same place in both lists
// and raises fieldTypeCount.
struct KindRow {
    std::string_view name;
    int raw;
};

// Indexed by position.
constexpr std::array<KindRow, fieldTypeCount> kKinds{{
    {"singleLine", 1},      {"multiLine", 2},    {"email", 3},         {"richText", 4},
    {"number", 5},          {"decimal", 6},      {"percentage", 7},    {"currency", 8},
    {"autoNumber", 9},      {"date", 10},        {"dateTime", 11},     {"dropdown", 12},
    {"radio", 13},          {"multiselect", 14}, {"checkbox", 15},     {"decisionBox", 16},
    {"url", 17},            {"image", 18},       {"fileUpload", 19},   {"formula", 20},
    {"subForm", 21},        {"crm", 22},         {"externalLink", 23}, {"notes", 24},
    {"signature", 25},      {"usersSingleSelect", 26}, {"phoneNumber", 27}, {"section", 28},
    {"name", 29},           {"address", 30},     {"integration", 31},  {"time", 34},
    {"audio", 32},          {"video", 33},       {"password", 40},     {"picklist", 1100},
    {"newRadio", 1101},     {"usersMultiSelect", 2600}, {"lumo", 3900}, {"ar", 41},
    {"unknown", -1},
}};

}  // namespace

// Checks the range before the cast: 0 gives singleLine, 40 gives unknown, and -1 or 41 give none.
std::optional<FieldType> fieldTypeAtPosition(int pos) {
    if (pos < 0 || pos >= fieldTypeCount) return std::nullopt;
    return static_cast<FieldType>(pos);
}

int rawValue(FieldType type) { return kKinds[static_cast<std::size_t>(position(type))].raw; }

// Raw values do not follow positions: 34 is found in row 31 and gives time, while -1 matches the
// last row and gives unknown instead of none.
std::optional<FieldType> fieldTypeFromRawValue(int raw) {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].raw == raw) return static_cast<FieldType>(i);
    return std::nullopt;
}

std::string_view fieldTypeName(FieldType type) { return kKinds[static_cast<std::size_t>(position(type))].name; }

namespace {

// Kinds by name through a small open-addressed table keyed by a name's
// length and end letters: a document names a kind for every field, and a
// walk of the whole list compared up to forty names each time.
class KindsByName {
public:
    constexpr KindsByName() {
        for (auto& slot : m_slots) slot = kEmpty;
        for (std::size_t i = 0; i < kKinds.size(); ++i) {
            // Linear probing settles clashes: number and video both hash to 886 % 128 = 118, so
            // number, inserted first, takes slot 118 and video takes 119.
            std::size_t at = slotOf(kKinds[i].name);
            while (m_slots[at] != kEmpty) at = (at + 1) % kSlots;
            m_slots[at] = static_cast<unsigned char>(i);
        }
    }
    std::optional<FieldType> find(std::string_view name) const {
        // slotOf reads the first and last characters, so an empty name has to leave here.
        if (name.empty()) return std::nullopt;
        for (std::size_t at = slotOf(name); m_slots[at] != kEmpty; at = (at + 1) % kSlots)
            if (kKinds[m_slots[at]].name == name) return static_cast<FieldType>(m_slots[at]);
        return std::nullopt;
    }

private:
    static constexpr std::size_t kSlots = 128;
    static constexpr unsigned char kEmpty = 0xff;
    static constexpr std::size_t slotOf(std::string_view name) {
        return (name.size() * 37 + static_cast<unsigned char>(name.front()) * 5 +
                static_cast<unsigned char>(name.back())) %
               kSlots;
    }
    std::array<unsigned char, kSlots> m_slots{};
};
// An index must differ from kEmpty, and at least one slot must stay free, or a search for an
// unlisted name could circle for ever.
static_assert(fieldTypeCount < 0xff && fieldTypeCount < 128);
constexpr KindsByName kKindsByName;

}  // namespace

std::optional<FieldType> fieldTypeNamed(std::string_view name) {
    return kKindsByName.find(name);
}

// Narrower than the set of fields that store text: date, notes and lumo fields keep a
// TextFieldValue too but answer false here.
bool isTextField(FieldType type) {
    switch (type) {
        case FieldType::singleLine: case FieldType::multiLine: case FieldType::email:
        case FieldType::richText: case FieldType::number: case FieldType::decimal:
        case FieldType::percentage: case FieldType::currency: case FieldType::password:
        case FieldType::formula: case FieldType::autoNumber:
            return true;
        default:
            return false;
    }
}

bool isSingleSelectField(FieldType type) {
    switch (type) {
        case FieldType::dropdown: case FieldType::radio: case FieldType::usersSingleSelect:
        case FieldType::integration: case FieldType::picklist: case FieldType::newRadio:
            return true;
        default:
            return false;
    }
}

bool isMultiSelectField(FieldType type) {
    return type == FieldType::multiselect || type == FieldType::checkbox || type == FieldType::usersMultiSelect;
}

bool isChoiceField(FieldType type) { return isSingleSelectField(type) || isMultiSelectField(type); }

bool isMediaField(FieldType type) {
    switch (type) {
        case FieldType::image: case FieldType::fileUpload: case FieldType::signature:
        case FieldType::audio: case FieldType::video:
            return true;
        default:
            return false;
    }
}

}  // namespace RIRavaRodidirov
