#pragma once
// The generated form documents the form-open benchmarks share, made once per
// size and kept for the program's life.

#include <cstddef>
#include <string>

#include "RIRavaRodidirov/Forward.h"

namespace plx::bench {

enum class FieldMix {
    // Every kind of the sample catalogue in turn, a section every 25 fields
    // and the catalogue's sub-form once, halfway.
    catalogue,
    // The kinds most forms are made of: text, number, decimal, date, time,
    // single and multiple choice with 10 choices, decision, e-mail, phone,
    // name, address; a section every 25 fields and, every 1,000 fields, a
    // sub-form of 10 rows.
    common,
    // The shapes that defeat keeping repeated lists, a section every 25
    // fields: dropdowns whose 10 choices are all their own;
    distinctChoices,
    // dropdowns whose 10 choices differ from every other field's only in
    // the 10th (lists that begin alike);
    lateChoices,
    // and name and address fields in turn, each with values of its own in
    // its sub-fields.
    filledComposites,
};

// A form document of `fields` fields (sections and sub-forms count as one).
const std::string& generatedFormDocument(int fields, FieldMix mix);
// The same of the common mix, the shape most benchmarks decode.
inline const std::string& commonForm(int fields) {
    return generatedFormDocument(fields, FieldMix::common);
}

// A workflow's answer setting new values (`text` and a number) in `touched`
// text fields spread over the form.
RIRavaRodidirov::WorkFlowChangeSet valueChanges(const RIRavaRodidirov::Form& form, std::size_t touched,
                                                const std::string& text = "changed ");

}  // namespace plx::bench
