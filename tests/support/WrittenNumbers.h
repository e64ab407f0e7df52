#pragma once
// Numbers written as people of many locales write them, for the number
// trials: each locale's own grouping, decimal, minus and plus symbols as ICU
// gives them, every decimal digit script ICU knows, signs (U+2212 too),
// exponents, spaces and currency signs before and after. The oracle is
// ICU's own strict parser for the locale the text was written in, never the
// library's reader.

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <unicode/decimfmt.h>
#include <unicode/umachine.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace writtennumbers {

// A locale's way of writing numbers, as ICU gives it.
struct Writing {
    std::string locale;
    std::string grouping;
    std::string decimal;
    std::string minus;
    std::string plus;
    int secondary = 3;
    std::shared_ptr<icu::DecimalFormat> parser;  // strict
    // The field format that writes alike.
    RIRavaRodidirov::NumberFormatType format = RIRavaRodidirov::NumberFormatType::plain;
};

// Sixteen locales' ways, western digits as their symbols.
std::vector<Writing> writings();
// The zero of every decimal digit script ICU knows.
std::vector<UChar32> digitZeros();
// A text whose ASCII digits are written in the script of `zero`.
std::string inScript(const std::string& text, UChar32 zero);

// A value written: the text, how, and the number it was written from.
struct Written {
    std::string text;
    double value = 0;
    std::string how;
};

// What a field takes: whole or with places, and its signs around a number
// (a currency's symbol, a percentage's).
struct Taker {
    int places = 0;
    std::string currency;  // none: no currency
    bool percent = false;
};

// One number drawn for a field and written in a locale's ways (grouped,
// ungrouped, spaced, with an exponent, with currency or percent signs), each
// again in the next digit script in turn.
std::vector<Written> writtenNumber(const Writing& writing, const Taker& taker, std::mt19937& random,
                                   const std::vector<UChar32>& zeros, std::size_t& script);

// The number ICU reads from the whole text in the locale it was written in;
// the number the text was written from where ICU reads none.
double oracle(const Writing& writing, const Written& written);

// Whether a read number is the oracle's.
bool sameNumber(double read, double meant);

}  // namespace writtennumbers
