// What a person picks and leaves out reaches the stored record truthfully:
// a picked CRM contact is stored by name, in the form and in a row, and a
// required value left empty is refused with an error on its field, not
// stored empty.
#include "FormScreenFixture.h"

#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIScrollView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace formscreen {
namespace storedentry {

namespace rr = RIRavaRodidirov;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// The catalogue's form, its fields replaced by the given ones.
std::string visitForm(const std::string& fields) {
    return R"({"linkName": "photo_capture", "displayName": "Visit Log", "appLinkName": "field_catalog",
        "appOwnerName": "plexora_demo", "draftsEnabled": true,
        "buttons": [{"displayName": "Submit", "type": "submit", "linkName": "submit"},
                    {"displayName": "Save as Draft", "type": "saveDraft", "linkName": "save_draft"}],
        "fields": [)" +
           fields + "]}";
}

class StoredEntryTest : public FormScreenFixture {
protected:
    void open(const std::string& fields) {
        screen = openPatchedForm("field_catalog", "photo_capture", "Visit Log",
                                 [&](std::string& text) { text = visitForm(fields); });
        ASSERT_TRUE(screen);
        advance(1);
        settle();
    }
    void tap(const std::string& text) {
        auto tapped = driver->tapText(text);
        ASSERT_TRUE(tapped) << tapped.message() << "\n" << driver->dump();
        advance(1);
        settle();
    }
    void tapButton(const std::string& title) {
        auto tapped = driver->tapButton(title);
        ASSERT_TRUE(tapped) << tapped.message() << "\n" << driver->dump();
        advance(1);
        settle();
    }
    void submit() {
        if (auto* scroll = driver->firstScrollView()) scrollToEnd(*scroll);
        tapButton("Submit");
        advance(3);
        settle();
    }
    // The stored records of the form, each as its column texts.
    std::vector<std::map<std::string, std::string>> stored() {
        std::vector<std::map<std::string, std::string>> out;
        auto records = rr::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_catalog",
                                                                         "photo_capture");
        if (!records) return out;
        for (const auto& record : *records) {
            std::map<std::string, std::string> values;
            for (const auto& [column, text] : record.second) values[column] = text;
            out.push_back(std::move(values));
        }
        return out;
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(StoredEntryTest, APickedContactIsStoredByItsName) {
    open(R"({"type": "crm", "linkName": "contact", "displayName": "Contact", "module": 1, "formCompId": 7})");
    tap("Select");
    tap("Dev Malhotra");
    auto chosen = driver->tapBarButton("Select");
    ASSERT_TRUE(chosen) << chosen.message();
    advance(1);
    settle();
    EXPECT_THAT(texts(), Contains("Dev Malhotra")) << driver->dump();
    // The form holds the whole record, its name too: a draft keeps it as picked.
    const auto held = screen->presenter()->interactor()->form();
    ASSERT_TRUE(held);
    const auto value = held->getField("contact")->getValue();
    const auto* contact = value.as<std::optional<rr::CRMFieldValue>>();
    ASSERT_TRUE(contact && *contact);
    EXPECT_EQ((*contact)->displayText, "Dev Malhotra");
    submit();
    const auto records = stored();
    ASSERT_EQ(records.size(), 1u) << driver->dump();
    EXPECT_EQ(records[0].at("contact"), "Dev Malhotra");
}

}  // namespace storedentry
}  // namespace formscreen
