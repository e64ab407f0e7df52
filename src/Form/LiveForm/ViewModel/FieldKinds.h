#pragma once
// The view layer's one table of field kinds: a row per core kind, in the
// core's kind order, saying what the screens make of it. The core keeps a
// kind's name and raw value (RIRavaRodidirov/Form/FieldType.h); this table
// keeps its family, whether it has a view model and its cell's reuse
// identifier. The table is checked at compile time to have one row per kind
// in order, and the switches over kinds list every kind (none ends in
// `default:`), so a new kind is a row here plus the cases the compiler asks
// for. CONTRIBUTING's "Adding a field kind" lists the edits.

#include "RIRavaRodidirov/Form/FieldType.h"

#include <string_view>

namespace plexora {

// How the screens treat a kind's value.
enum class FieldFamily : unsigned char {
    text,         // typed into a text cell (numbers, e-mail, password included)
    dateTime,     // picked in a date, time or date-time picker
    choice,       // one choice of a list
    choices,      // several choices of a list
    decision,     // a two-state switch
    media,        // a file kept with the record: picture, document, drawing, recording
    ar,           // an AR model and its tags
    composite,    // sub-fields of their own: name, address, phone, link
    childScreen,  // edited in a screen of its own: rich text, sub-form rows, CRM record
    display,      // shown, never edited: formula, notes, the assistant
    none,         // no cell of its own: auto number, external link, section, unknown
};

struct FieldKind {
    RIRavaRodidirov::FieldType type;
    FieldFamily family;
    // Whether ViewModelConstructor makes a view model for it.
    bool hasViewModel;
    // The reuse identifier of the kind's cell.
    std::string_view cellIdentifier;
};

// The kind's row.
const FieldKind& fieldKind(RIRavaRodidirov::FieldType type);

inline bool isMediaKind(RIRavaRodidirov::FieldType type) {
    return fieldKind(type).family == FieldFamily::media;
}
inline bool isChoiceKind(RIRavaRodidirov::FieldType type) {
    const auto family = fieldKind(type).family;
    return family == FieldFamily::choice || family == FieldFamily::choices;
}

}  // namespace plexora
