#pragma once
// A walk over every value of an On-Demand document, each read once: what a
// decoder reading straight into the fields would at least pay.

#include <benchmark/benchmark.h>

#include <simdjson.h>

#include <cstddef>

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

}  // namespace plx::bench
