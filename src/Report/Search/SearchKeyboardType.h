#pragma once
// The kind of value a search condition takes, which decides the keyboard or
// picker its value field offers; and the section kinds of the phone
// condition screen.

#include "Form/LiveForm/ViewModel/FormatDetails.h"

#include <cstdint>

namespace plexora {

struct SearchKeyboardType {
    enum class Kind : std::uint8_t { time, text, date, date_time, number, email, url };

    Kind kind = Kind::text;
    // The column's clock, for `time` only.
    FormatDetails format;

    static SearchKeyboardType time(FormatDetails format) { return {Kind::time, std::move(format)}; }
    static SearchKeyboardType text() { return {Kind::text, {}}; }
    static SearchKeyboardType date() { return {Kind::date, {}}; }
    static SearchKeyboardType dateTime() { return {Kind::date_time, {}}; }
    static SearchKeyboardType number() { return {Kind::number, {}}; }
    static SearchKeyboardType email() { return {Kind::email, {}}; }
    static SearchKeyboardType url() { return {Kind::url, {}}; }

    // Time, date and date-time values are picked, not typed.
    bool isPicker() const { return kind == Kind::time || kind == Kind::date || kind == Kind::date_time; }
    // The same case; two clocks of `time` are not compared.
    bool operator==(const SearchKeyboardType& other) const { return kind == other.kind; }
};

enum class ConditionSectionType : std::uint8_t {
    field,
    selection,
    operator_,
    textValue,
    fromValue,
    toValue,
    remove
};

}  // namespace plexora
