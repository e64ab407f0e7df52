/*
 * Answers what the screens make of a field kind from one constant table, indexed rather than
 * searched. fieldKind() takes the kind's position from the core and uses it as the row number, so
 * a lookup is right only while row i holds the kind at position i. rowsInKindOrder() proves that
 * during compilation, and nothing repeats the check at run time. The cell identifiers and the
 * media and choice tests rest on that one rule.
 */
#include "Form/LiveForm/ViewModel/FieldKinds.h"

#include <array>

namespace plexora {

namespace {

// In the core's kind order; the checks below hold it there.
constexpr std::array<FieldKind, RIRavaRodidirov::fieldTypeCount> kFieldKinds{{
    {RIRavaRodidirov::FieldType::singleLine, FieldFamily::text, true, "singleLine"},
    {RIRavaRodidirov::FieldType::multiLine, FieldFamily::text, true, "multiLine"},
    {RIRavaRodidirov::FieldType::email, FieldFamily::text, true, "email"},
    {RIRavaRodidirov::FieldType::richText, FieldFamily::childScreen, true, "richText"},
    {RIRavaRodidirov::FieldType::number, FieldFamily::text, true, "number"},
    {RIRavaRodidirov::FieldType::decimal, FieldFamily::text, true, "decimal"},
    {RIRavaRodidirov::FieldType::percentage, FieldFamily::text, true, "percentage"},
    {RIRavaRodidirov::FieldType::currency, FieldFamily::text, true, "currency"},
    {RIRavaRodidirov::FieldType::autoNumber, FieldFamily::none, false, "autoNumber"},
    {RIRavaRodidirov::FieldType::date, FieldFamily::dateTime, true, "date"},
    {RIRavaRodidirov::FieldType::dateTime, FieldFamily::dateTime, true, "dateTime"},
    {RIRavaRodidirov::FieldType::dropdown, FieldFamily::choice, true, "dropdown"},
    {RIRavaRodidirov::FieldType::radio, FieldFamily::choice, true, "radio"},
    {RIRavaRodidirov::FieldType::multiselect, FieldFamily::choices, true, "multiselect"},
    {RIRavaRodidirov::FieldType::checkbox, FieldFamily::choices, true, "checkbox"},
    {RIRavaRodidirov::FieldType::decisionBox, FieldFamily::decision, true, "decisionBox"},
    {RIRavaRodidirov::FieldType::url, FieldFamily::composite, true, "url"},
    {RIRavaRodidirov::FieldType::image, FieldFamily::media, true, "image"},
    {RIRavaRodidirov::FieldType::fileUpload, FieldFamily::media, true, "fileUpload"},
    {RIRavaRodidirov::FieldType::formula, FieldFamily::display, true, "formula"},
    {RIRavaRodidirov::FieldType::subForm, FieldFamily::childScreen, true, "subForm"},
    {RIRavaRodidirov::FieldType::crm, FieldFamily::childScreen, true, "crm"},
    {RIRavaRodidirov::FieldType::externalLink, FieldFamily::none, false, "externalLink"},
    {RIRavaRodidirov::FieldType::notes, FieldFamily::display, true, "notes"},
    {RIRavaRodidirov::FieldType::signature, FieldFamily::media, true, "signature"},
    {RIRavaRodidirov::FieldType::usersSingleSelect, FieldFamily::choice, true, "usersSingleSelect"},
    {RIRavaRodidirov::FieldType::phoneNumber, FieldFamily::composite, true, "phoneNumber"},
    {RIRavaRodidirov::FieldType::section, FieldFamily::none, false, "section"},
    {RIRavaRodidirov::FieldType::name, FieldFamily::composite, true, "name"},
    {RIRavaRodidirov::FieldType::address, FieldFamily::composite, true, "address"},
    {RIRavaRodidirov::FieldType::integration, FieldFamily::choice, true, "integration"},
    {RIRavaRodidirov::FieldType::time, FieldFamily::dateTime, true, "time"},
    {RIRavaRodidirov::FieldType::audio, FieldFamily::media, true, "audio"},
    {RIRavaRodidirov::FieldType::video, FieldFamily::media, true, "video"},
    {RIRavaRodidirov::FieldType::password, FieldFamily::text, true, "password"},
    {RIRavaRodidirov::FieldType::picklist, FieldFamily::choice, false, "picklist"},
    {RIRavaRodidirov::FieldType::newRadio, FieldFamily::choice, false, "newRadio"},
    {RIRavaRodidirov::FieldType::usersMultiSelect, FieldFamily::choices, true, "usersMultiSelect"},
    {RIRavaRodidirov::FieldType::lumo, FieldFamily::display, true, "lumo"},
    {RIRavaRodidirov::FieldType::ar, FieldFamily::ar, true, "ar"},
    {RIRavaRodidirov::FieldType::unknown, FieldFamily::none, false, "unknown"},
}};

// Compares row i with the core position of the kind it names. Radio stands in row 12, counted from
// 0, so its position must be 12; were it swapped with multiselect in row 13, the loop would stop
// at i = 12 and return false. A kind listed twice fails as well, since one position cannot equal
// two row numbers.
constexpr bool rowsInKindOrder() {
    for (std::size_t i = 0; i < kFieldKinds.size(); ++i)
        if (RIRavaRodidirov::position(kFieldKinds[i].type) != static_cast<int>(i)) return false;
    return true;
}
// The array's length is fieldTypeCount, so a row too many already fails to compile; this assertion
// adds the order.
static_assert(rowsInKindOrder(), "one row per field kind, in the kind order of FieldType");

}  // namespace

// The reference is to static storage, so a caller may keep it, and the row's string_view points at
// a literal that lives as long.
const FieldKind& fieldKind(RIRavaRodidirov::FieldType type) {
    // The type must be one whose position lies between 0 and fieldTypeCount - 1, as it becomes the
    // row number directly.
    return kFieldKinds[static_cast<std::size_t>(RIRavaRodidirov::position(type))];
}

}  // namespace plexora
