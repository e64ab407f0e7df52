#pragma once
// Fixture of the tests that drive the same fields on the form and in a
// sub-form row: the parameter says which. The form is built from the fields
// with its real engine and shown on a navigation stack; the row is the one
// row "r1" of a sub-form of the same fields, presented in a row editor as the
// rows listing presents it, over a quiet owner of the test's choosing.

#include "FormScreenFixture.h"
#include "QuietSubFormOwner.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace formscreen {

class FormAndRowFixture : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr const char* kSubForm = "rows";
    static constexpr const char* kEntry = "r1";

    bool inRow() const { return GetParam(); }
    // Opens the fields on the form or in the row, by the parameter.
    void open(const std::string& fieldsJson, std::shared_ptr<plexora::SubFormDelegate> rowOwner) {
        if (inRow()) {
            const auto subForm = oneRowSubForm(kSubForm, "Rows", fieldsJson);
            auto module = plexora::SubFormRouter::createModule(subForm.records[0], subForm, {}, rowOwner);
            rowPresenter = std::dynamic_pointer_cast<plexora::SubFormPresenter>(module.callBack.lock());
            row = module.screen;
            presentRowEditor(module.screen);
            return;
        }
        form = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                          "appOwnerName": "owner", "buttons": [], "fields": [)" +
                      fieldsJson + "]}"),
            plexora::FormRouter::ModuleOptions{}));
        showOnStack(form);
        // The table fades in.
        driver->advance(0.5);
        formPresenter = std::dynamic_pointer_cast<plexora::FormPresenter>(form->presenter());
    }
    RIRavaRodidirov::FieldAccessPath path(const std::string& linkName) const {
        return inRow() ? RIRavaRodidirov::FieldAccessPath::subFormField(kSubForm, kEntry, linkName)
                       : RIRavaRodidirov::FieldAccessPath::field(linkName);
    }
    // The field as the screen holds it.
    plexora::FieldViewModel field(const std::string& linkName) const {
        return inRow() ? rowPresenter->viewModel(path(linkName))
                       : formPresenter->dataSource()->getViewModel(path(linkName));
    }
    // The screen's copy takes the field and the table redraws.
    void replaceField(const plexora::FieldViewModel& changed) {
        const auto at = path(changed->linkName());
        if (inRow())
            rowPresenter->dataSource()->setViewModel(at, changed);
        else
            formPresenter->dataSource()->setViewModel(at, changed);
        table().reloadData();
        driver->pump();
    }
    UIKit::UITableView& table() { return inRow() ? *row->tableView() : *form->tableView(); }
    // The value the form's engine holds for a top-level field.
    RIRavaRodidirov::InputValues engineValue(const std::string& linkName) const {
        const auto current = formPresenter->interactor()->form();
        const auto found = current ? current->getField(linkName) : nullptr;
        return found ? found->getValue() : RIRavaRodidirov::InputValues::none();
    }

    std::shared_ptr<plexora::FormViewController> form;
    std::shared_ptr<plexora::FormPresenter> formPresenter;
    std::shared_ptr<plexora::SubFormViewController> row;
    std::shared_ptr<plexora::SubFormPresenter> rowPresenter;
};

// Names a form-and-row test's two runs.
inline std::string formOrRow(const ::testing::TestParamInfo<bool>& place) {
    return place.param ? "InARow" : "OnTheForm";
}

}  // namespace formscreen
