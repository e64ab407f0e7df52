// One road for the boxes of names, addresses and links on the form and in a
// sub-form row: typing into the same boxes, on the form and in a presented
// row editor, shows the same text while typing and once the edit ends, and
// hands on the same value (a link's boxes as the link's whole value).

#include "FormAndRowFixture.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace boxroad {

using namespace formscreen;
namespace rr = RIRavaRodidirov;
using ::testing::Contains;

constexpr const char* kFields = R"(
    {"type": "name", "linkName": "contact", "displayName": "Contact",
     "subFields": [{"type": "firstName", "linkName": "first_name", "displayName": "First name"},
                   {"type": "lastName", "linkName": "last_name", "displayName": "Last name"}]},
    {"type": "address", "linkName": "site", "displayName": "Site",
     "subFields": [{"type": "addressLine1", "linkName": "address_line_1", "displayName": "Address line 1"},
                   {"type": "districtCity", "linkName": "district_city", "displayName": "City"}]},
    {"type": "url", "linkName": "website", "displayName": "Website", "url": "https://example.com",
     "titleRequired": true, "title": "Home"})";

// A value as one line: a text as it stands, a link as "address | title | name".
std::string line(const rr::InputValues& value) {
    if (const auto* text = value.as<rr::TextFieldValue>()) return text->value;
    if (const auto* link = value.as<rr::LinkInputValue>())
        return link->url + " | " + link->title + " | " + link->linkName;
    return "?";
}

// The rows' owner, keeping what it was last given for each field or box.
class BoxOwner final : public QuietSubFormOwner {
public:
    std::map<std::string, std::string> typed;
    std::map<std::string, std::string> ended;
    void didChange(const rr::InputValues& value, const rr::FieldAccessPath& path) override {
        typed[name(path)] = line(value);
    }
    void didEndEditing(const rr::InputValues& value, const rr::FieldAccessPath& path, bool, bool) override {
        ended[name(path)] = line(value);
    }

private:
    static std::string name(const rr::FieldAccessPath& path) {
        return path.subFieldLinkName().empty() ? path.fieldLinkName()
                                               : path.fieldLinkName() + "." + path.subFieldLinkName();
    }
};

class BoxRoadTest : public FormAndRowFixture {
protected:
    void SetUp() override {
        FormAndRowFixture::SetUp();
        open(kFields, owner);
    }

    UIKit::UIView* box(const std::string& name) {
        auto* view = driver->findTextInput(name);
        EXPECT_TRUE(view) << "no box " << name << "\n" << driver->dump();
        return view;
    }
    std::string shown(const std::string& name) {
        auto* view = box(name);
        if (auto* field = dynamic_cast<UIKit::UITextField*>(view)) return field->text();
        auto* text = dynamic_cast<UIKit::UITextView*>(view);
        return text ? text->text() : "?";
    }
    // What the form's engine holds for the box (a link: the whole link), or
    // what the row's owner was last given for it.
    std::string stored(const std::string& field, const std::string& subField, bool ended) {
        if (inRow()) {
            const auto& heard = ended ? owner->ended : owner->typed;
            for (const auto& key : {field + "." + subField, field}) {
                const auto found = heard.find(key);
                if (found != heard.end()) return found->second;
            }
            std::string keys;
            for (const auto& [key, value] : heard) keys += key + "=" + value + "; ";
            return "(nothing: " + keys + ")";
        }
        const auto current = formPresenter->interactor()->form();
        const auto found = current ? current->getField(field) : nullptr;
        if (!found) return "(no field)";
        if (const auto* composite = dynamic_cast<const rr::CompositeFieldProtocol*>(found.get())) {
            const auto value = composite->getValue(subField);
            const auto* text = value ? std::get_if<rr::TextFieldValue>(&*value) : nullptr;
            return text ? text->value : "?";
        }
        return line(found->getValue());
    }

    std::shared_ptr<BoxOwner> owner = std::make_shared<BoxOwner>();
};

TEST_P(BoxRoadTest, TypedBoxesShowAndAreHandedOnAlike) {
    struct Case {
        const char* box;  // the box as a person finds it
        const char* field;
        const char* subField;
        const char* keys;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"first_name", "contact", "first_name", "Ravi", "Ravi"},
        {"city", "site", "district_city", "Pune", "Pune"},
        // A link's title is written with the link's address and name.
        {"website_urlTitle", "website", "website_urlTitle", " page", "https://example.com | Home page | "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(inRow() ? "row: " : "form: ") + c.box);
        ASSERT_TRUE(box(c.box));
        const std::string before = shown(c.box);
        auto typed = driver->typeInto(*box(c.box), c.keys);
        ASSERT_TRUE(typed) << typed.message();
        EXPECT_EQ(shown(c.box), before + c.keys);
        ASSERT_TRUE(driver->pressReturn());
        driver->pump();
        ASSERT_TRUE(box(c.box));
        EXPECT_EQ(shown(c.box), before + c.keys);
        EXPECT_EQ(stored(c.field, c.subField, true), c.storedAfter);
        EXPECT_THAT(texts(), Contains(before + c.keys));
    }
}

INSTANTIATE_TEST_SUITE_P(FormAndRow, BoxRoadTest, ::testing::Bool(), formOrRow);

}  // namespace boxroad
