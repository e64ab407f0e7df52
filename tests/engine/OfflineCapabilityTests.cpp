// When a held form can be handed back without the server.
#include "engine/EngineTestSupport.h"

#include "Form/LiveForm/Interactor/detail/OfflineCapability.h"

namespace enginetest {
namespace {

using namespace RIRavaRodidirov;
using plexora::detail::isOfflineCapable;
using plexora::detail::isSelfLookup;

// Each flag is passed separately, so a case can switch on one reason at a time and show that it is
// enough by itself.
std::shared_ptr<SingleLineField> flagged(bool onUserInput, bool formula, bool dynamicPicklist) {
    auto field = text("flagged");
    field->mutableBase().onUserInputExists = onUserInput;
    field->mutableBase().formulaExists = formula;
    field->mutableBase().dynamicPicklistExists = dynamicPicklist;
    return field;
}

// The two row workflows are separate arguments because they count differently: an add-row workflow
// alone leaves the form capable, a delete-row workflow does not.
std::shared_ptr<SubFormField> subForm(std::vector<FieldPtr> fields, bool onAdd, bool onDelete) {
    auto field = std::make_shared<SubFormField>(named("items"));
    field->setFields(std::move(fields));
    field->onAddRowExists = onAdd;
    field->onDeleteRowExists = onDelete;
    return field;
}

// Both names matter to the self-lookup check, so the callers vary them independently.
std::shared_ptr<DropdownField> lookup(std::string form, std::string app) {
    auto field = std::make_shared<DropdownField>(named("ref"));
    field->lookup.referenceFormName = std::move(form);
    field->lookup.referenceApplicationName = std::move(app);
    return field;
}

// The answer follows from the form's definition alone, so these tests need neither a service nor
// the fixture.
TEST(OfflineCapabilityTest, FormsAndFieldsThatNeedTheServer) {
    Form excluded = makeForm({text("name")});
    excluded.isOfflineExcluded = true;
    // The search must cover the whole form. The action button comes after a submit button, one
    // formula comes after a plain field, and another lies two sub-forms deep, so a check that
    // stopped at the first item or the first level would fail. The delete-row workflow counts even
    // when its sub-form has no fields.
    struct Case {
        const char* name;
        Form form;
        bool capable;
    } cases[] = {
        {"empty form", makeForm({}), true},
        {"submit button and text fields",
         makeForm({text("a"), text("b")}, "order", {button(ButtonType::submit)}), true},
        {"action button last",
         makeForm({text("a")}, "order", {button(ButtonType::submit), button(ButtonType::action)}), false},
        {"offline-excluded", excluded, false},
        {"formula as last field", makeForm({text("a"), flagged(false, true, false)}), false},
        {"on-user-input field", makeForm({flagged(true, false, false)}), false},
        {"dynamic pick list", makeForm({flagged(false, false, true)}), false},
        {"external link", makeForm({std::make_shared<ExternalLinkField>(named("link"))}), false},
        {"url field", makeForm({std::make_shared<UrlField>(named("url"))}), true},
        {"sub-form with add-row workflow only", makeForm({subForm({text("x")}, true, false)}), true},
        {"sub-form with delete-row workflow, no fields", makeForm({subForm({}, false, true)}), false},
        {"formula inside a sub-form", makeForm({subForm({flagged(false, true, false)}, false, false)}),
         false},
        {"sub-form inside a sub-form with a formula",
         makeForm({subForm({subForm({flagged(false, true, false)}, false, false)}, false, false)}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isOfflineCapable(c.form), c.capable) << c.name;
}

// makeForm's defaults name the form order in application demo, and a lookup must match both. The
// nested case matters because this check stays at the top level, whereas the capability check goes
// down into sub-forms.
TEST(OfflineCapabilityTest, SelfLookupIsATopLevelLookupOfThisFormInThisApplication) {
    struct Case {
        const char* name;
        Form form;
        bool self;
    } cases[] = {
        {"no fields", makeForm({}), false},
        {"lookup of this form", makeForm({text("a"), lookup("order", "demo")}), true},
        {"another form of the application", makeForm({lookup("invoice", "demo")}), false},
        {"same name in another application", makeForm({lookup("order", "crm")}), false},
        {"inside a sub-form", makeForm({subForm({lookup("order", "demo")}, false, false)}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSelfLookup(c.form), c.self) << c.name;
}

}  // namespace
}  // namespace enginetest
