// The generated number trial: numbers written as sixteen locales write them
// (ICU's own grouping, decimal, minus and plus symbols), in every decimal
// digit script ICU knows, with signs (U+2212 too), exponents, a leading "+",
// spaces and a currency sign before or after, go down the roads a number
// enters by that read it in the library: the reading a typed or pasted text
// gets at the end of its edit, a link's value, a report's search. Its oracle
// is ICU's own strict parser for the locale the text was written in (the
// value the text was written from where ICU reads no number). Each value is
// either read as the oracle reads it or refused with a note; a value read as
// another number fails the trial. The figures are printed per kind and road.
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/NumberText.h"
#include "support/TrialFigures.h"
#include "support/TrialSeed.h"
#include "support/WrittenNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace numbertrial {

namespace rr = RIRavaRodidirov;
using Format = rr::NumberFormatType;
using namespace writtennumbers;

enum class Road { typed, link, search };
const char* roadName(Road road) {
    return road == Road::typed ? "typed or pasted" : road == Road::link ? "link" : "report search";
}

using trialfigures::Tally;

TEST(NumberConventionTrial, EveryWrittenNumberIsReadAsICUReadsItOrRefusedWithANote) {
    const auto all = writings();
    ASSERT_GE(all.size(), 12u);
    const auto zeros = digitZeros();
    ASSERT_GT(zeros.size(), 60u);
    std::mt19937 random(plx_test::trialSeed(20270102));
    std::map<std::string, Tally> figures;
    std::vector<std::string> changed;
    std::size_t script = 0;

    struct Kind {
        const char* name;
        rr::FieldType type;
        int places;
    } const kinds[] = {{"number", rr::FieldType::number, 0},
                       {"decimal", rr::FieldType::decimal, 2},
                       {"percentage", rr::FieldType::percentage, 2},
                       {"currency", rr::FieldType::currency, 2}};

    for (const auto& writing : all) {
        for (const auto& kind : kinds) {
            // The field: a percentage is read plain, as its cell reads it.
            const Format format = kind.type == rr::FieldType::percentage ? Format::plain : writing.format;
            std::shared_ptr<rr::NumericFieldBase> field;
            switch (kind.type) {
                case rr::FieldType::number:
                    field = std::make_shared<rr::NumberField>(rr::FieldBase{.linkName = "n"});
                    break;
                case rr::FieldType::percentage:
                    field = std::make_shared<rr::PercentField>(rr::FieldBase{.linkName = "p"});
                    break;
                case rr::FieldType::currency: {
                    auto currency = std::make_shared<rr::CurrencyField>(rr::FieldBase{.linkName = "c"});
                    currency->currencySymbol = "$";
                    currency->currencyDisplayText = "USD";
                    field = currency;
                    break;
                }
                default:
                    field = std::make_shared<rr::DecimalField>(rr::FieldBase{.linkName = "d"});
            }
            field->decimalLength = kind.places;
            field->numberFormat = format;
            field->maxCharacters = 20;
            const rr::NumberFormatStyle style = rr::NumberFormatStyle::of(format);
            rr::NumberReading reading{.fraction = kind.places > 0, .decimalLength = kind.places};
            if (kind.type == rr::FieldType::currency) reading.affixes = {"$", "USD"};
            if (kind.type == rr::FieldType::percentage) reading.affixes = {"%", "\u066A", "\uFF05"};

            for (int n = 0; n < 12; ++n) {
                const auto variants =
                    writtenNumber(writing,
                                  {kind.places, kind.type == rr::FieldType::currency ? "$" : "",
                                   kind.type == rr::FieldType::percentage},
                                  random, zeros, script);
                for (const auto& text : variants) {
                    // The oracle: ICU strict, in the writing locale, the whole text.
                    const double oracle = writtennumbers::oracle(writing, text);
                    for (const Road road : {Road::typed, Road::link, Road::search}) {
                        std::optional<std::string> raw;
                        switch (road) {
                            case Road::typed: {
                                const auto read = rr::readNumberText(text.text, style, reading);
                                if (read.fault == rr::NumberTextFault::none) raw = read.raw;
                                break;
                            }
                            case Road::link: {
                                const auto read = rr::Form::readLinkValue(text.text, *field);
                                // A cut is said as a refusal of what was cut.
                                if (read.text && !read.note) raw = *read.text;
                                if (!read.text) {
                                    EXPECT_TRUE(read.note) << text.text << ": refused without a note";
                                }
                                break;
                            }
                            case Road::search: {
                                if (kind.type != rr::FieldType::decimal) continue;
                                const auto read = rr::readNumberInAnyFormat(text.text, {});
                                if (read.fault == rr::NumberTextFault::none) raw = read.raw;
                                break;
                            }
                        }
                        auto& tally = figures[std::string(kind.name) + " / " + roadName(road)];
                        ++tally.generated;
                        if (!raw) {
                            ++tally.refused;
                        } else if (writtennumbers::sameNumber(std::stod(raw->empty() ? "nan" : *raw),
                                                              oracle)) {
                            ++tally.meant;
                        } else {
                            ++tally.changed;
                            changed.push_back(writing.locale + " " + kind.name + " (" + roadName(road) +
                                              ", " + text.how + "): \"" + text.text + "\" read " + *raw +
                                              ", meant " + std::to_string(oracle));
                        }
                    }
                }
            }
        }
    }
    std::printf("number trial  %zu locales, %zu digit scripts\n", all.size(), zeros.size());
    const Tally total = trialfigures::print("number trial", figures);
    for (std::size_t i = 0; i < changed.size() && i < 40; ++i) ADD_FAILURE() << changed[i];
    EXPECT_EQ(total.changed, 0);
    EXPECT_GT(total.meant, total.generated / 3) << "most values are read";
}

}  // namespace numbertrial
