// A long form's screen reads its indexes and deals its sections' columns
// when something first asks for them. Over generated forms, on a phone and
// in a tablet's columns: a walk over the whole form shows every field that is
// not hidden, in the form's order, with its value; a change from the workflow
// that shows a far hidden field and gives it a value shows it there; and the
// engine's form holds every field's value, shown or not, as the document gave
// it. What is expected is worked out from the generated fields alone.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <set>

namespace longformwalk {

using namespace formscreen;
using RIRavaRodidirov::FieldAccessPath;

struct GeneratedField {
    int number;
    bool hidden;  // itself
    bool inHiddenSection;
};
struct Generated {
    std::string json;
    std::vector<GeneratedField> fields;
};

// Text fields "Label n" holding "value n", some hidden, in one or two
// columns, cut into sections of 5 to 30 (a few of them hidden).
Generated generate(unsigned seed, int count, bool twoColumns) {
    std::mt19937 random(seed);
    const auto pick = [&](int below) { return int(random() % unsigned(below)); };
    Generated out;
    std::string fields;
    bool hiddenSection = false;
    int untilSection = pick(6);
    for (int i = 0; i < count; ++i) {
        if (untilSection-- == 0) {
            hiddenSection = pick(6) == 0;
            if (!fields.empty()) fields += ",";
            fields += R"({"type": "section", "linkName": "part)" + std::to_string(i) +
                      R"(", "displayName": "Part )" + std::to_string(i) + R"(", "hidden": )" +
                      (hiddenSection ? "true" : "false") + "}";
            untilSection = 5 + pick(26);
        }
        const bool hidden = pick(8) == 0;
        if (!fields.empty()) fields += ",";
        fields += R"({"type": "singleLine", "linkName": "f)" + std::to_string(i) +
                  R"(", "displayName": "Label )" + std::to_string(i) + R"(", "value": "value )" +
                  std::to_string(i) + R"(", "column": )" + std::to_string(twoColumns ? 1 + pick(2) : 1) +
                  R"(, "hidden": )" + (hidden ? "true" : "false") + "}";
        out.fields.push_back({i, hidden, hiddenSection});
    }
    out.json = R"({"linkName": "long", "displayName": "Long", "appLinkName": "demo", "appOwnerName": "owner",
                   "buttons": [], "fields": [)" +
               fields + "]}";
    return out;
}

class LongFormWalkTest : public FormScreenFixture {
protected:
    void open(const Generated& generated) {
        form = parseForm(generated.json);
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(form, plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        driver->advance(1);
        driver->pump();
    }
    // The labels and values read from the top to the end, a quarter of a
    // screen at a time (rows measured as they come move the content below
    // them: longer moves could pass a row by), each once in the order first
    // read.
    std::vector<std::string> walk() {
        auto& table = *screen->tableView();
        EXPECT_TRUE(driver->scrollToTop(table));
        std::vector<std::string> read;
        std::set<std::string> seen;
        static const std::regex shown("(Label|value) [0-9]+|shown late");
        for (int step = 0; step < 400; ++step) {
            for (const auto& text : texts())
                if (std::regex_match(text, shown) && seen.insert(text).second) read.push_back(text);
            const auto before = table.contentOffset().y;
            driver->scroll(table, {0, before + table.bounds().height() * 0.25});
            if (table.contentOffset().y == before) break;
        }
        return read;
    }
    RIRavaRodidirov::Form form;
    std::shared_ptr<plexora::FormViewController> screen;
};

std::vector<std::string> labels(const std::vector<std::string>& read) {
    std::vector<std::string> out;
    for (const auto& text : read)
        if (text.rfind("Label ", 0) == 0) out.push_back(text);
    return out;
}

TEST_F(LongFormWalkTest, AWalkShowsEveryFieldNotHiddenAndTheEngineHoldsEveryValue) {
    for (const bool tablet : {false, true}) {
        if (tablet) useTablet();
        for (const unsigned seed : {1u, 2u}) {
            SCOPED_TRACE(std::string(tablet ? "tablet" : "phone") + " seed " + std::to_string(seed));
            const Generated generated = generate(seed, 160, tablet);
            open(generated);

            // The engine's form, read by name, far fields and hidden ones included.
            auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
            ASSERT_TRUE(presenter);
            const auto engine = presenter->interactor()->form();
            ASSERT_TRUE(engine);
            for (const auto& field : generated.fields) {
                const auto core = engine->getField("f" + std::to_string(field.number));
                ASSERT_TRUE(core) << field.number;
                const auto value = core->getValue();
                const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
                ASSERT_TRUE(text) << field.number;
                EXPECT_EQ(text->value, "value " + std::to_string(field.number));
            }

            std::vector<std::string> expected;
            std::set<std::string> expectedValues;
            const GeneratedField* farHidden = nullptr;
            for (const auto& field : generated.fields) {
                if (field.hidden && !field.inHiddenSection) farHidden = &field;
                if (field.hidden || field.inHiddenSection) continue;
                expected.push_back("Label " + std::to_string(field.number));
                expectedValues.insert("value " + std::to_string(field.number));
            }
            // Straight to the end first, as a fast fling would go: on a phone
            // the last field shown is there.
            scrollToEnd(*screen->tableView());
            const auto atEnd = texts();
            if (!tablet) {
                EXPECT_NE(std::find(atEnd.begin(), atEnd.end(), expected.back()), atEnd.end())
                    << expected.back();
            }
            const auto read = walk();
            std::set<std::string> values;
            for (const auto& text : read)
                if (text.rfind("value ", 0) == 0) values.insert(text);
            {
                std::vector<std::string> missing, extra;
                std::set_difference(expectedValues.begin(), expectedValues.end(), values.begin(),
                                    values.end(), std::back_inserter(missing));
                std::set_difference(values.begin(), values.end(), expectedValues.begin(),
                                    expectedValues.end(), std::back_inserter(extra));
                EXPECT_TRUE(missing.empty() && extra.empty()) << "missing " << testing::PrintToString(missing)
                                                              << " extra " << testing::PrintToString(extra);
            }
            if (tablet) {
                // Columns stand side by side: read as a set.
                const auto got = labels(read);
                const std::set<std::string> gotSet(got.begin(), got.end()),
                    want(expected.begin(), expected.end());
                std::vector<std::string> missing, extra;
                std::set_difference(want.begin(), want.end(), gotSet.begin(), gotSet.end(),
                                    std::back_inserter(missing));
                std::set_difference(gotSet.begin(), gotSet.end(), want.begin(), want.end(),
                                    std::back_inserter(extra));
                EXPECT_TRUE(missing.empty() && extra.empty()) << "missing " << testing::PrintToString(missing)
                                                              << " extra " << testing::PrintToString(extra);
            } else {
                EXPECT_EQ(labels(read), expected);
            }

            // The workflow shows the last hidden field and gives it a value.
            ASSERT_TRUE(farHidden);
            const std::string name = "f" + std::to_string(farHidden->number);
            RIRavaRodidirov::Form altered = form;
            auto shownField = altered.getField(name)->clone();
            shownField->mutableBase().isHidden = false;
            dynamic_cast<RIRavaRodidirov::SingleLineField&>(*shownField).value.value = "shown late";
            ASSERT_TRUE(altered.setField(std::move(shownField)));
            presenter->workFlowActionsCompleted(RIRavaRodidirov::WorkFlowChangeSet(
                {FieldAccessPath::field(name), FieldAccessPath::field(name)},
                {RIRavaRodidirov::FieldTaskType{9}, RIRavaRodidirov::FieldTaskType{10}}, {}, altered));
            driver->pump();
            const auto after = walk();
            const std::string label = "Label " + std::to_string(farHidden->number);
            EXPECT_EQ(std::count(after.begin(), after.end(), label), 1) << label;
            if (!tablet) {
                std::vector<std::string> expectedAfter;
                for (const auto& field : generated.fields)
                    if (&field == farHidden || !(field.hidden || field.inHiddenSection))
                        expectedAfter.push_back("Label " + std::to_string(field.number));
                EXPECT_EQ(labels(after), expectedAfter);
            }
            EXPECT_EQ(std::count(after.begin(), after.end(), "shown late"), 1);
            EXPECT_EQ(std::count(after.begin(), after.end(), "value " + std::to_string(farHidden->number)),
                      0);

            window->setRootViewController(nullptr);
            screen.reset();
            settle();
        }
    }
}

}  // namespace longformwalk
