// One edit value carried to the data source and to the interactor: after
// typing into a row, what the table shows and what the form holds agree.
#include "engine/EngineTestSupport.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/DataSource/FormDataSourceDelegate.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/TextValueViewModel.h"

#include "RIRavaRodidirov/Form/SubFormField.h"

namespace enginetest {
namespace {

using namespace RIRavaRodidirov;
using plexora::FormEditValue;
using Path = FieldAccessPath;

// Answers only the question of the view mode, which is all the data source needs from its delegate
// here.
class RegularLayout final : public plexora::FormDataSourceDelegate {
public:
    plexora::FormViewMode viewMode() const override { return plexora::FormViewMode::regular; }
};

class EditValueTest : public EngineFixture {
protected:
    // The phone has a country but no number, and the row has no quantity, so whatever number or
    // quantity is read later came from an edit.
    static Form editForm() {
        auto phone = std::make_shared<PhoneNumberField>(named("phone"));
        phone->selectedCallingCode = Choice{"IN", "+91"};
        auto items = std::make_shared<SubFormField>(named("items"));
        items->setFields({text("qty")});
        items->appendEntry(SubFormEntry{"row-1", {}, {}, {}});
        return makeForm({text("name"), phone, items});
    }
};

// What a person sees in the row and what the form keeps for the same path.
struct Seen {
    // Both strings are put together the same way, for a phone as country key, space and number, so
    // they can be compared with one expected text.
    std::string shown;
    std::string stored;
};

// The kind of view model decides how both sides are read. Any other kind leaves both strings
// empty, which matches none of the expected texts, so a row of the wrong kind fails the test.
Seen read(const plexora::FormDataSource& dataSource, const Form& form, const Path& path) {
    Seen seen;
    const auto viewModel = dataSource.getViewModel(path);
    if (const auto* phone = viewModel.as<plexora::PhoneNumberViewModel>()) {
        // Without a chosen country there is no key and no space either, just the number.
        const auto& code = phone->countryCode().fieldValue.selectedChoice;
        seen.shown = (code ? code->key + " " : std::string()) + phone->fieldValue();
        const auto& field = dynamic_cast<const PhoneNumberField&>(*form.getField("phone"));
        seen.stored = (field.selectedCallingCode ? field.selectedCallingCode->key + " " : std::string()) +
                      field.number.value;
    } else if (const auto* text = viewModel.as<plexora::TextValueViewModel>()) {
        seen.shown = text->fieldValue();
        if (path.isRowPath()) {
            const auto& rows = dynamic_cast<const SubFormField&>(*form.getField(path.topLevelLinkName()));
            const auto& values = rows.getEntry(path.entryId())->values;
            // A row that has no value yet leaves stored empty instead of throwing, so a lost edit
            // shows up as a plain mismatch.
            if (auto found = values.find(path); found != values.end()) {
                seen.stored = std::get<TextFieldValue>(found->second).value;
            }
        } else {
            seen.stored = textOf(form, path.topLevelLinkName());
        }
    }
    return seen;
}

TEST_F(EditValueTest, TypingIntoARowReachesTheViewModelAndTheForm) {
    auto interactor = loadedInteractor(editForm());
    auto layout = std::make_shared<RegularLayout>();
    plexora::FormDataSource dataSource(plexora::FormUIMode::normal, layout);
    // The form is loaded into the data source once, before any edit. From here on the table learns
    // of a change only through update(), so the two sides agree only if each handles the edit
    // itself.
    dataSource.reload(*interactor->form(), {}, plexora::FormUIMode::normal, layout);

    struct Case {
        const char* name;
        FormEditValue edit;
        std::string seen;
    } cases[] = {
        {"text field", {Path::field("name"), TextFieldValue{"Ann"}}, "Ann"},
        {"phone number", {Path::field("phone"), TextFieldValue{"5550100"}}, "IN 5550100"},
        {"phone calling code",
         {Path::field("phone"), SingleSelectChoiceFieldValue{{}, Choice{"US", "+1"}, {}, false}},
         "US 5550100"},
        {"sub-form row", {Path::subFormField("items", "row-1", "qty"), TextFieldValue{"3"}}, "3"},
    };
    // The cases share one data source and one form and must run in this order: the calling code
    // case expects "US 5550100", whose number was typed by the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What the presenter does with a cell's edit: one value, both sides.
        const auto result = dataSource.update(c.edit);
        interactor->saveChanges(c.edit);
        EXPECT_TRUE(result.position) << "the edited row is shown";
        const auto seen = read(dataSource, *interactor->form(), c.edit.path);
        EXPECT_EQ(seen.shown, c.seen);
        EXPECT_EQ(seen.stored, c.seen);
    }
}

}  // namespace
}  // namespace enginetest
