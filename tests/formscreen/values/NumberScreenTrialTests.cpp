// The generated number trial on the screens: a seeded sample of the numbers
// the library-level trial writes (sixteen locales' symbols, every digit
// script ICU knows, signs, exponents, spaces, currency signs) goes down the
// roads a person takes on a phone and on a tablet: typed into a field's cell
// and the edit ended, pasted into it, handed over by a link that opens the
// form, typed into the bulk edit of two records, and typed into a sub-form
// row's editor. The oracle is ICU's strict parser for the locale the text
// was written in. After each road the trial reads what the form holds (or
// the store, or the row handed back), what the cell then shows, read by the
// field's format table here, and the message under the field. A value is
// read as ICU reads it, or refused with a message; one changed or dropped
// without a word fails. The figures are printed per kind and road.

#include "../QuietSubFormOwner.h"
#include "EveryFieldTrial.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "support/TrialFigures.h"
#include "support/TrialSeed.h"
#include "support/WrittenNumbers.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace numberscreentrial {

using namespace formscreen;
using namespace writtennumbers;
namespace RR = RIRavaRodidirov;
using RR::FieldType;
using Format = RR::NumberFormatType;

// The every-field form gains a decimal field in each number format it lacks.
const struct {
    const char* linkName;
    const char* displayName;
    int format;
} kAddedDecimals[] = {{"dec_plain", "Plain decimal", 0},
                      {"dec_indian", "Indian decimal", 2},
                      {"dec_space", "Spaced decimal", 3},
                      {"dec_apostrophe", "Apostrophe decimal", 5}};

// A numeric field of the form, as its settings say.
struct NumberField {
    FieldType type;
    std::string linkName;
    std::string displayName;
    int places = 0;
    Format format = Format::plain;
    std::string currency;
};

// Whether a typed text holds a key a currency field does not take: a
// letter, or a space where its format groups with none.
bool keyedApart(const NumberField& field, const std::string& text) {
    if (field.type != FieldType::currency) return false;
    const bool spaced = field.format == Format::spaceGroupingDecimalComma;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (std::isalpha(c) || (c == ' ' && !spaced)) return true;
        // The other spaces: no-break, thin, narrow no-break and the like.
        if (c >= 0x80 && !spaced &&
            (text.compare(at, 2, "\u00A0") == 0 || text.compare(at, 3, "\u2009") == 0 ||
             text.compare(at, 3, "\u202F") == 0 || text.compare(at, 3, "\u2007") == 0))
            return true;
    }
    return false;
}

// A number shown in a field's format, read by the format table: its
// grouping marks left out, its decimal mark a point, a currency's or a
// percentage's sign left out. Empty when it is no such number.
std::optional<double> readShown(const NumberField& field, std::string shown) {
    const Format format = field.type == FieldType::percentage ? Format::plain : field.format;
    std::vector<std::string> grouping;
    std::string decimal = ".";
    switch (format) {
        case Format::plain:
            break;
        case Format::commaGroupingDecimalPoint:
        case Format::indianGrouping:
            grouping = {","};
            break;
        case Format::spaceGroupingDecimalComma:
            grouping = {" ", "\u00A0", "\u202F"};
            decimal = ",";
            break;
        case Format::pointGroupingDecimalComma:
            grouping = {"."};
            decimal = ",";
            break;
        case Format::apostropheGroupingDecimalPoint:
            grouping = {"'", "\u2019"};
            break;
    }
    for (const auto& sign : std::vector<std::string>{field.currency, "%"})
        if (!sign.empty())
            for (std::size_t at; (at = shown.find(sign)) != std::string::npos;) shown.erase(at, sign.size());
    for (const auto& mark : grouping)
        for (std::size_t at; (at = shown.find(mark)) != std::string::npos;) shown.erase(at, mark.size());
    if (decimal != ".")
        for (auto& c : shown)
            if (c == decimal[0]) c = '.';
    while (!shown.empty() && shown.front() == ' ') shown.erase(0, 1);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    if (shown.empty() || shown.find_first_not_of("-0123456789.") != std::string::npos) return std::nullopt;
    try {
        return std::stod(shown);
    } catch (...) {
        return std::nullopt;
    }
}

using trialfigures::Tally;

// One value down one road: what was written, and what the screen then
// holds, shows and says.
struct Outcome {
    std::string held;                  // the raw number held or stored; empty: none
    std::string own;                   // what the field holds when nothing is taken
    std::optional<std::string> shown;  // the cell's text after the edit, where it is read
    std::string message;               // the line under the field
};

class NumberScreenTrial : public EveryFieldTrial {
protected:
    void SetUp() override {
        EveryFieldTrial::SetUp();
        // A decimal in every number format, and a report that lists the numbers.
        std::string columns;
        for (const char* name : {"visits", "hours", "discount", "quote", "dec_plain", "dec_indian",
                                 "dec_space", "dec_apostrophe"})
            columns += std::string(columns.empty() ? "" : ", ") + R"({"linkName": ")" + name +
                       R"(", "displayName": ")" + name + R"(", "type": 0})";
        useSampleCopy(
            [](std::string& definition) {
                std::string added;
                for (const auto& decimal : kAddedDecimals)
                    added += std::string(R"({"type": "decimal", "linkName": ")") + decimal.linkName +
                             R"(", "displayName": ")" + decimal.displayName +
                             R"(", "decimalLength": 2, "numberFormat": )" + std::to_string(decimal.format) +
                             "},\n";
                const auto hours = definition.find("\"linkName\": \"hours\"");
                ASSERT_NE(hours, std::string::npos);
                definition.insert(definition.rfind('{', hours), added);
            },
            R"({"linkName": "All_Fields", "displayName": "All Fields", "form": "every_field", "columns": [)" +
                columns + "]}");
    }
    std::vector<NumberField> numberFields() {
        std::vector<NumberField> fields;
        if (const auto form = engineForm())
            for (const auto& field : form->fields())
                if (const auto* numeric = dynamic_cast<const RR::NumericFieldBase*>(field.get())) {
                    NumberField trial{field->fieldType(),     field->linkName(),     field->displayName(),
                                      numeric->decimalLength, numeric->numberFormat, ""};
                    if (const auto* currency = dynamic_cast<const RR::CurrencyField*>(field.get()))
                        trial.currency = currency->currencySymbol.value_or(currency->currencyDisplayText);
                    fields.push_back(trial);
                }
        return fields;
    }
    // Types or pastes the text into the field's cell and ends the edit as a
    // person moves on; the cell's text and message after it.
    std::optional<Outcome> enter(UIKit::UITableView& table, const NumberField& field, const std::string& text,
                                 bool paste) {
        auto* editor = focused(table, field.displayName);
        if (!editor) return std::nullopt;
        (void)driver->clearText(*editor);
        if (paste)
            (void)editor->paste(text);
        else
            (void)driver->typeInto(*editor, text);
        (void)driver->pressReturn();
        driver->pump();
        editor = onScreen(table, field.displayName);
        if (!editor) return std::nullopt;
        return Outcome{"", "", editor->text(), messageOf(*editor)};
    }
    // Judges one value: read as ICU reads it (and shown so), or refused
    // with a message, else a fault.
    void judge(const std::string& road, const NumberField& field, const Writing& writing,
               const Written& written, const Outcome& outcome) {
        const double meant = oracle(writing, written);
        auto& tally = figures[std::string(RR::fieldTypeName(field.type)) + " / " + road];
        ++tally.generated;
        const std::string where = road + " " + field.displayName + " (" + writing.locale + ", " +
                                  written.how + "): \"" + written.text + "\"";
        // Refused: nothing taken (the field keeps what it held before, a
        // link leaves the form's own), and said.
        // A paste not taken leaves the emptied box and the field empty alike.
        const bool emptiedAlike = outcome.held.empty() && outcome.shown && outcome.shown->empty();
        if (!outcome.message.empty() && (outcome.held == outcome.own || emptiedAlike)) {
            ++tally.refused;
            return;
        }
        // A currency key takes no letter and no space its format does not
        // group with: typed, such a key is left out and said.
        if (keyedApart(field, written.text) && road != "pasted" && road != "link" &&
            !outcome.message.empty()) {
            ++tally.refused;
            return;
        }
        if (outcome.held.empty()) {
            ++tally.changed;
            faults.push_back(where + " dropped without a message");
            return;
        }
        double read = 0;
        try {
            read = std::stod(outcome.held);
        } catch (...) {
            read = std::nan("");
        }
        if (!sameNumber(read, meant)) {
            ++tally.changed;
            faults.push_back(where + " held " + outcome.held + ", ICU reads " + std::to_string(meant));
            return;
        }
        if (outcome.shown) {
            const auto shown = readShown(field, *outcome.shown);
            if (!shown || !sameNumber(*shown, meant)) {
                ++tally.changed;
                faults.push_back(where + " held as meant but shown \"" + *outcome.shown + "\"");
                return;
            }
        }
        ++tally.meant;
    }
    // A seeded sample: for each field, `count` values, each a random
    // writing of a random locale.
    std::vector<std::vector<std::pair<const Writing*, Written>>> sample(
        const std::vector<NumberField>& fields, int count) {
        std::vector<std::vector<std::pair<const Writing*, Written>>> out(fields.size());
        for (std::size_t f = 0; f < fields.size(); ++f)
            for (int n = 0; n < count; ++n) {
                const auto& writing = locales[random() % locales.size()];
                const auto variants =
                    writtenNumber(writing,
                                  {fields[f].type == FieldType::number ? 0 : fields[f].places,
                                   fields[f].currency, fields[f].type == FieldType::percentage},
                                  random, zeros, script);
                out[f].emplace_back(&writing, variants[random() % variants.size()]);
            }
        return out;
    }
    void printFigures() {
        trialfigures::print(std::string("number screen trial (") + device() + ")", figures);
        for (const auto& fault : faults) ADD_FAILURE() << fault;
    }

    std::vector<Writing> locales = writings();
    std::vector<UChar32> zeros = digitZeros();
    std::size_t script = 0;
    std::mt19937 random{plx_test::trialSeed(GetParam() ? 20270103u : 20270102u)};
    std::map<std::string, Tally> figures;
    std::vector<std::string> faults;
};

// Typed and pasted into the form's cells, and handed over by a link.
TEST_P(NumberScreenTrial, NumbersTypedPastedOrLinkedAreHeldAsICUReadsThemOrRefusedWithAMessage) {
    openEveryField(std::nullopt);
    if (HasFatalFailure()) return;
    const auto fields = numberFields();
    ASSERT_GE(fields.size(), 8u) << "every numeric kind, a decimal in every format";
    std::vector<std::string> own;
    for (const auto& field : fields) own.push_back(held(field.linkName));
    for (const bool paste : {false, true}) {
        const auto values = sample(fields, 12);
        for (std::size_t f = 0; f < fields.size(); ++f)
            for (const auto& [writing, written] : values[f]) {
                const std::string before = held(fields[f].linkName);
                auto outcome = enter(*screen->tableView(), fields[f], written.text, paste);
                if (!outcome) {
                    faults.push_back(fields[f].displayName + " takes no caret on a tap");
                    break;
                }
                outcome->held = held(fields[f].linkName);
                outcome->own = before;
                judge(paste ? "pasted" : "typed", fields[f], *writing, written, *outcome);
            }
    }
    // A link: one per round, each field's next value; the opened form holds
    // it and says beside the field what it refused.
    const std::size_t rounds = 8;
    const auto values = sample(fields, rounds);
    for (std::size_t round = 0; round < rounds; ++round) {
        std::string query;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            query += (query.empty() ? "" : "&") + fields[f].linkName + "=" +
                     queryValue(values[f][round].second.text);
        }
        openEveryField(query);
        if (HasFatalFailure()) return;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            auto* editor = onScreen(*screen->tableView(), fields[f].displayName);
            Outcome outcome{held(fields[f].linkName), own[f], std::nullopt, editor ? messageOf(*editor) : ""};
            if (editor && !outcome.held.empty()) outcome.shown = editor->text();
            judge("link", fields[f], *values[f][round].first, values[f][round].second, outcome);
        }
    }
    printFigures();
}

// Typed into the bulk edit of two records and submitted: both records store
// the number ICU reads, or the field says why it took none and stores none.
TEST_P(NumberScreenTrial, NumbersTypedIntoABulkEditAreStoredAsICUReadsThemOrRefusedWithAMessage) {
    openEveryField(std::nullopt);
    if (HasFatalFailure()) return;
    const auto fields = numberFields();
    ASSERT_GE(fields.size(), 8u);
    const std::size_t rounds = 4;
    const auto values = sample(fields, rounds);
    auto backend = RR::ServiceLocator::defaultBackend();
    for (std::size_t round = 0; round < rounds; ++round) {
        std::vector<std::string> ids;
        for (int record = 0; record < 2; ++record) {
            auto made = backend->insertRecord(*sampleComponent("field_catalog", "every_field"), {});
            ASSERT_TRUE(made) << made.error()->localizedDescription();
            ids.push_back(*made);
        }
        // The numeric fields chosen, as the field selection does.
        ASSERT_TRUE(openBulkEdit(ids, [](const RR::FieldProtocol& field) {
            return dynamic_cast<const RR::NumericFieldBase*>(&field);
        })) << "the bulk edit's form";
        std::vector<Outcome> outcomes;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            auto outcome = enter(*screen->tableView(), fields[f], values[f][round].second.text, false);
            outcomes.push_back(outcome.value_or(Outcome{}));
            if (!outcome)
                faults.push_back("bulk edit: " + fields[f].displayName + " takes no caret on a tap");
        }
        // Submitted; a bulk edit that would empty chosen fields asks first: agreed.
        const auto submitted = [&] {
            window->endEditing(true);
            driver->pump();
            scrollToEnd(*screen->tableView());
            if (!driver->tapButton("Submit")) return false;
            settle();
            advance(3);
            settle();
            (void)agreeToEmptying();
            return true;
        };
        ASSERT_TRUE(submitted()) << "the bulk edit's submit";
        // A refused text stops the save with an alert: those fields are
        // emptied and the edit submitted again.
        if (const auto alert = driver->alert(); alert && !alert->actions.empty()) {
            (void)driver->tapAlertAction(alert->actions.front());
            advance(1);
            for (std::size_t f = 0; f < fields.size(); ++f)
                if (!outcomes[f].message.empty()) (void)enter(*screen->tableView(), fields[f], "", false);
            ASSERT_TRUE(submitted()) << "the bulk edit's submit";
        }
        for (const auto& id : ids) {
            const auto stored = backend->recordValues("plexora_demo", "field_catalog", "All_Fields", id);
            ASSERT_TRUE(stored);
            for (std::size_t f = 0; f < fields.size(); ++f) {
                Outcome outcome = outcomes[f];
                outcome.held.clear();
                for (const auto& [name, text] : *stored)
                    if (name == fields[f].linkName) outcome.held = text;
                judge("bulk edit", fields[f], *values[f][round].first, values[f][round].second, outcome);
            }
        }
    }
    printFigures();
}

// What a row editor hands back.
class RowOwner final : public QuietSubFormOwner {
public:
    void submitted(const plexora::SubFormViewModel&, const plexora::SubFormRecordViewModel& row) override {
        submittedRow = row;
    }
    std::optional<plexora::SubFormRecordViewModel> submittedRow;
};

// Typed into a sub-form row's editor: the row handed back on Done holds the
// number ICU reads, or the field says why it took none.
TEST_P(NumberScreenTrial, NumbersTypedIntoASubFormRowAreHandedBackAsICUReadsThemOrRefusedWithAMessage) {
    std::string rowFields;
    std::vector<NumberField> fields;
    for (int format = 0; format <= 5; ++format) {
        const std::string name = "amount_" + std::to_string(format);
        rowFields += R"({"type": "decimal", "linkName": ")" + name + R"(", "displayName": "Amount )" +
                     std::to_string(format) + R"(", "decimalLength": 2, "numberFormat": )" +
                     std::to_string(format) + "},";
        fields.push_back({FieldType::decimal, name, "Amount " + std::to_string(format), 2,
                          static_cast<Format>(format), ""});
    }
    rowFields += R"({"type": "number", "linkName": "qty", "displayName": "Quantity"})";
    fields.push_back({FieldType::number, "qty", "Quantity", 0, Format::plain, ""});
    const std::size_t rounds = 6;
    const auto values = sample(fields, rounds);
    for (std::size_t round = 0; round < rounds; ++round) {
        auto subForm = oneRowSubForm("parts", "Parts", rowFields);
        auto owner = std::make_shared<RowOwner>();
        auto module = plexora::SubFormRouter::createModule(subForm.records[0], subForm, {}, owner);
        module.screen->setTitle("Parts");
        std::weak_ptr<plexora::SubFormViewController> editorScreen = module.screen;
        presentRowEditor(module.screen);
        auto* table = dynamic_cast<UIKit::UITableView*>(driver->findView([](const UIKit::UIView& view) {
            return dynamic_cast<const UIKit::UITableView*>(&view) && view.window();
        }));
        ASSERT_TRUE(table);
        std::vector<Outcome> outcomes;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            auto outcome = enter(*table, fields[f], values[f][round].second.text, false);
            outcomes.push_back(outcome.value_or(Outcome{}));
            if (!outcome)
                faults.push_back("row editor: " + fields[f].displayName + " takes no caret on a tap");
        }
        ASSERT_TRUE(driver->tapBarButton("Done"));
        driver->advance(1);
        // A row with a refused text is not handed back: those fields are
        // emptied and Done tapped again.
        if (!owner->submittedRow) {
            if (const auto alert = driver->alert(); alert && !alert->actions.empty()) {
                (void)driver->tapAlertAction(alert->actions.front());
                driver->advance(1);
            }
            for (std::size_t f = 0; f < fields.size(); ++f)
                if (!outcomes[f].message.empty()) (void)enter(*table, fields[f], "", false);
            ASSERT_TRUE(driver->tapBarButton("Done"));
            driver->advance(1);
        }
        ASSERT_TRUE(owner->submittedRow) << "Done hands the row back";
        for (std::size_t f = 0; f < fields.size(); ++f) {
            Outcome outcome = outcomes[f];
            outcome.held.clear();
            const auto value = owner->submittedRow->entry.values.find(RR::FieldAccessPath::subFormField(
                "parts", owner->submittedRow->entry.entryId, fields[f].linkName));
            if (value != owner->submittedRow->entry.values.end())
                if (const auto* text = std::get_if<RR::TextFieldValue>(&value->second))
                    outcome.held = text->value;
            judge("row editor", fields[f], *values[f][round].first, values[f][round].second, outcome);
        }
        if (driver->presentedController()) driver->presentedController()->dismiss(false);
        driver->advance(1);
    }
    printFigures();
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, NumberScreenTrial, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace numberscreentrial
