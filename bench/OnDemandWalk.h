#pragma once
// A walk over every value of an On-Demand document, each read once: what a
// decoder reading straight into the fields would at least pay; and the three
// ways of reading a form document the decode benchmarks hold side by side.

#include <benchmark/benchmark.h>

#include "RIRavaRodidirov/Form/FormDocument.h"

#include <simdjson.h>

#include <cstddef>
#include <string>

namespace plx::bench {

inline std::size_t walkOnDemand(simdjson::ondemand::value value) {
    std::size_t seen = 1;
    switch (value.type()) {
        case simdjson::ondemand::json_type::object:
            for (auto field : value.get_object()) {
                benchmark::DoNotOptimize(field.unescaped_key().value());
                seen += walkOnDemand(field.value());
            }
            break;
        case simdjson::ondemand::json_type::array:
            for (auto element : value.get_array()) seen += walkOnDemand(element.value());
            break;
        case simdjson::ondemand::json_type::string:
            benchmark::DoNotOptimize(value.get_string().value());
            break;
        case simdjson::ondemand::json_type::number:
            benchmark::DoNotOptimize(value.get_double().value_unsafe());
            break;
        case simdjson::ondemand::json_type::boolean:
            benchmark::DoNotOptimize(value.get_bool().value_unsafe());
            break;
        default:
            benchmark::DoNotOptimize(value.is_null().value_unsafe());
            break;
    }
    return seen;
}

// 0: the form decode; 1: a simdjson DOM parse with a parser made for the
// document, as the decoder makes one; 2: an On-Demand walk over every value,
// the bytes copied into a padded buffer first (the decoder, given a string
// with room past its end, reads it where it stands: its peak is the walk's
// less one document).
enum DecodeVariant : long { formDecode = 0, domParse = 1, onDemandWalk = 2 };

inline const char* decodeVariantLabel(long variant) {
    return variant == formDecode ? "decode"
           : variant == domParse ? "simdjson DOM parse"
                                 : "simdjson On-Demand walk";
}

// Reads the document one way; whileDecoded runs while the decoded form is
// still held. False when the document does not parse On-Demand.
template <typename WhileDecoded>
bool readDocument(const std::string& document, long variant, WhileDecoded&& whileDecoded) {
    if (variant == formDecode) {
        auto form = RIRavaRodidirov::FormDocument::parse(document);
        benchmark::DoNotOptimize(form.hasValue());
        whileDecoded();
    } else if (variant == domParse) {
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        benchmark::DoNotOptimize(parser.parse(document).get(root));
    } else {
        simdjson::padded_string padded(document);
        simdjson::ondemand::parser parser;
        auto doc = parser.iterate(padded);
        simdjson::ondemand::value root;
        if (doc.get_value().get(root)) return false;
        benchmark::DoNotOptimize(walkOnDemand(root));
    }
    return true;
}
inline bool readDocument(const std::string& document, long variant) {
    return readDocument(document, variant, [] {});
}

}  // namespace plx::bench
