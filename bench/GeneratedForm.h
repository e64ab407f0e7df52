#pragma once
// The generated form documents the form-open benchmarks share, made once per
// size and kept for the program's life.

#include <string>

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
};

// A form document of `fields` fields (sections and sub-forms count as one).
const std::string& generatedFormDocument(int fields, FieldMix mix);

}  // namespace plx::bench
