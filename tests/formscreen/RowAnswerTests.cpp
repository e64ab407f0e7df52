// A rule's answer about the rows of the every-field form's parts after the
// person deleted a row on the device: the server's copy of the form still
// counts that row, so its row numbers are not the screen's.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/WorkFlowController.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "UIKit/TestDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace rowanswers {

using namespace formscreen;
using RIRavaRodidirov::FieldTaskType;
using RIRavaRodidirov::WorkFlowChangeSet;
using ::testing::ElementsAre;
namespace rr = RIRavaRodidirov;

// The e-mail field's one rule.
class EmailRule final : public rr::WorkFlowRunner {
public:
    std::function<WorkFlowChangeSet(const Form&)> rule;
    bool hasRule(const Form&, const FieldAccessPath& path) const override {
        return rule && path.fieldLinkName() == "email";
    }
    WorkFlowChangeSet executeFieldActions(const Form& form, bool) const override {
        return rr::WorkFlowController::deviceChangeSet(form);
    }
    WorkFlowChangeSet executeFieldActionsWithCondition(const std::string&, const Form& form) const override {
        return rule(form);
    }
};

class RowAnswerTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        rr::WorkFlowController::setRunner(rules);
        // A third part, so that a row is left after the one the answer names.
        screen = openPatchedForm("field_catalog", "every_field", "Every Field", [](std::string& text) {
            insertAfter(text, R"("rows": [)",
                        R"({"entryId": "row-0", "values": {"part_name": "Seal", "qty": "3"}},)");
        });
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
        server = presenter()->interactor()->form();
        ASSERT_TRUE(server);
    }
    void TearDown() override {
        screen.reset();
        FormScreenFixture::TearDown();
        rr::WorkFlowController::setRunner(nullptr);
    }
    std::shared_ptr<plexora::FormPresenter> presenter() {
        return std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    plexora::SubFormViewModel shownRows() {
        return *presenter()
                    ->dataSource()
                    ->getViewModel(FieldAccessPath::field("parts"))
                    .as<plexora::SubFormViewModel>();
    }
    static std::string text(const rr::SubFormEntry& entry, const std::string& column) {
        const auto value = entry.values.find(FieldAccessPath::subFormField("parts", entry.entryId, column));
        if (value == entry.values.end()) return "";
        const auto* typed = std::get_if<rr::TextFieldValue>(&value->second);
        return typed ? typed->value : "?";
    }
    // Each row as "id name qty", on screen and in the form that is submitted.
    std::vector<std::string> screenRows() {
        std::vector<std::string> out;
        for (const auto& record : shownRows().records)
            out.push_back(record.entry.entryId + " " + text(record.entry, "part_name") + " " +
                          text(record.entry, "qty"));
        return out;
    }
    std::vector<std::string> storedRows() {
        std::vector<std::string> out;
        const auto form = presenter()->interactor()->form();
        const auto* parts = dynamic_cast<const rr::SubFormField*>(form->getField("parts").get());
        for (const auto& entry : parts->getEntries())
            out.push_back(entry.entryId + " " + text(entry, "part_name") + " " + text(entry, "qty"));
        return out;
    }
    // The person deletes the first part, as the rows listing does.
    void deleteFirstRow() {
        presenter()->deleteRecord("row-0", shownRows());
        settle();
        ASSERT_THAT(screenRows(), ElementsAre("row-1 Valve 2", "row-2 Gasket 6"));
    }
    // The server's form: every row it was given, the deleted one included,
    // changed by `change`.
    WorkFlowChangeSet answer(const FieldAccessPath& path, FieldTaskType task,
                             const std::function<void(rr::SubFormField&)>& change) const {
        Form altered = *server;
        auto parts = std::make_shared<rr::SubFormField>(
            *dynamic_cast<const rr::SubFormField*>(altered.getField("parts").get()));
        change(*parts);
        altered.setField(parts);
        return WorkFlowChangeSet({path}, {task}, {}, altered);
    }
    void typeIntoEmail() {
        auto typed = driver->typeInto("E-mail", "x");
        ASSERT_TRUE(typed) << typed.message();
        settle();
        driver->pump();
    }

    std::shared_ptr<EmailRule> rules = std::make_shared<EmailRule>();
    std::shared_ptr<plexora::FormViewController> screen;
    std::optional<Form> server;
};

TEST_F(RowAnswerTest, AValueForARowLandsOnTheRowWithItsEntryId) {
    deleteFirstRow();
    const auto quantity = FieldAccessPath::subFormField("parts", "row-1", "qty");
    rules->rule = [&](const Form&) {
        return answer(quantity, FieldTaskType::setValue(), [&](rr::SubFormField& parts) {
            parts.updateEntry("row-1", quantity, rr::TextFieldValue{"20"});
        });
    };
    typeIntoEmail();
    EXPECT_THAT(screenRows(), ElementsAre("row-1 Valve 20", "row-2 Gasket 6"));
    EXPECT_THAT(storedRows(), ElementsAre("row-1 Valve 20", "row-2 Gasket 6"));
}

TEST_F(RowAnswerTest, AClearedSubFormNeverBringsBackARowDeletedOnTheDevice) {
    deleteFirstRow();
    rules->rule = [&](const Form&) {
        return answer(FieldAccessPath::field("parts"), FieldTaskType::clear(), [](rr::SubFormField&) {});
    };
    typeIntoEmail();
    EXPECT_THAT(storedRows(), ElementsAre("row-1 Valve 2", "row-2 Gasket 6"));
    for (const auto& row : screenRows()) EXPECT_NE(row.rfind("row-0", 0), 0u) << row;
}

}  // namespace rowanswers
