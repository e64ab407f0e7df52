// One tap road for the form and a sub-form row: a tapped field opens what
// the screen's own copy of it says, on the form and in a presented row
// editor alike, whatever the tapped cell still shows (a row once went by
// the cell's copy).

#include "FormScreenFixture.h"
#include "QuietSubFormOwner.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Placeholder/PlaceholderViewController.h"

#include "UIKit/TestDriver.h"

#include <gtest/gtest.h>

namespace taproad {

using namespace formscreen;
namespace rr = RIRavaRodidirov;

constexpr const char* kTapFields = R"(
    {"type": "crm", "linkName": "lead", "displayName": "Lead", "module": 0})";

class TapRoadTest : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        useTablet();
        if (inRow())
            openRow();
        else
            openForm();
    }
    void TearDown() override {
        plexora::FormChildScreenModules::reset();
        FormScreenFixture::TearDown();
    }
    bool inRow() const { return GetParam(); }

    void openForm() {
        form = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                          "appOwnerName": "owner", "buttons": [], "fields": [)" +
                      std::string(kTapFields) + "]}"),
            plexora::FormRouter::ModuleOptions{}));
        showOnStack(form);
        formPresenter = std::dynamic_pointer_cast<plexora::FormPresenter>(form->presenter());
    }
    void openRow() {
        const auto subForm = oneRowSubForm("calls", "Calls", kTapFields);
        auto module = plexora::SubFormRouter::createModule(subForm.records[0], subForm, {}, owner);
        rowPresenter = std::dynamic_pointer_cast<plexora::SubFormPresenter>(module.callBack.lock());
        row = module.screen;
        presentRowEditor(module.screen);
    }
    // The field as the screen holds it.
    plexora::FieldViewModel field(const std::string& linkName) const {
        return inRow() ? rowPresenter->viewModel(rr::FieldAccessPath::subFormField("calls", "r1", linkName))
                       : formPresenter->dataSource()->getViewModel(rr::FieldAccessPath::field(linkName));
    }
    void tap(const plexora::FieldViewModel& cellCopy) {
        if (inRow())
            rowPresenter->fieldEditor()->tapped(cellCopy, row->view());
        else
            formPresenter->fieldEditor()->tapped(cellCopy, form->view());
        driver->advance(1);
    }
    // The module of the screen a person now looks at.
    std::string shownModule() {
        auto child = driver->topViewController();
        if (!child) return "(none)";
        auto placeholder = std::dynamic_pointer_cast<plexora::PlaceholderViewController>(child);
        return placeholder ? placeholder->moduleName() : child->className();
    }

    std::shared_ptr<QuietSubFormOwner> owner = std::make_shared<QuietSubFormOwner>();
    std::shared_ptr<plexora::FormViewController> form;
    std::shared_ptr<plexora::FormPresenter> formPresenter;
    std::shared_ptr<plexora::SubFormViewController> row;
    std::shared_ptr<plexora::SubFormPresenter> rowPresenter;
};

TEST_P(TapRoadTest, ATapOpensWhatTheScreensOwnCopySaysNotTheCells) {
    const plexora::FieldViewModel held = field("lead");
    ASSERT_TRUE(held);
    // A cell still showing a record the field no longer holds.
    plexora::FieldViewModel stale = held;
    stale.mutateAs<plexora::CRMViewModel>()->selectedRecord = plexora::CRMRecordViewModel(
        rr::CRMFieldValue{"Asha Verma", "c-77", {}, rr::ModuleType::leads}, rr::ModuleType::leads);
    tap(stale);
    EXPECT_EQ(shownModule(), "CrmChoiceSelectionViewController") << "the list of records to choose from";
}

INSTANTIATE_TEST_SUITE_P(FormAndRow, TapRoadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& place) {
                             return place.param ? "InARow" : "OnTheForm";
                         });

}  // namespace taproad
