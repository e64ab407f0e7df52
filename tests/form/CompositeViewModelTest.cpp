/*
 * Checks the view models of fields made of several boxes: name, address, URL and phone number.
 * Each holds its sub-fields as a list of text or choice view models, and callers change them by
 * copying, editing and writing back through a setter. That write is what brings rows, the primary
 * box, highlighting and the offered keyboard contents up to date. Heights are estimates added up
 * from the shown boxes and extras such as an error or help text. The last tests cover the rules
 * for single sub-fields and the reading of a picked contact.
 */
#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ContactElements.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"

#include "Contacts/CNContact.h"

using namespace RIRavaRodidirov;
using namespace plexora;
using formtest::choiceSub;
using formtest::textSub;

namespace {

// Reduces the layout to link names, row by row. The common function reaches the shared part of a
// sub-field whether it is a text or a choice.
std::vector<std::vector<std::string>> stackNames(const CompositeFieldViewProtocol& vm) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : vm.subFieldViewModelsStack()) {
        out.emplace_back();
        for (const auto& sub : row) out.back().push_back(common(sub).linkName);
    }
    return out;
}

NameField nameField(std::vector<SubField> subs) {
    NameField field(formtest::named("name"));
    field.subFieldList = std::move(subs);
    return field;
}

// Builds six sub-fields whose order the tests rely on: index 0 is the first address line and index
// 2 the city. The flag switches on both capture settings and leaves the sub-fields alone.
AddressField addressField(bool indicator) {
    AddressField field(formtest::named("addr"));
    field.subFieldList = {textSub(SubFieldType::addressLine1, "l1"), textSub(SubFieldType::addressLine2, "l2"),
                          textSub(SubFieldType::districtCity, "city"), textSub(SubFieldType::state, "state"),
                          textSub(SubFieldType::postalCode, "zip"), choiceSub(SubFieldType::country, "country")};
    field.captureLocation = field.captureCoordinates = indicator;
    return field;
}

}  // namespace

TEST(NameViewModelLayout, RowsKeepListOrderAndPrimaryMovesAfterAWrite) {
    NameViewModel shuffled(nameField({textSub(SubFieldType::lastName, "last"), textSub(SubFieldType::firstName, "first"),
                                      choiceSub(SubFieldType::prefix, "prefix"), textSub(SubFieldType::suffix, "suffix")}));
    // Prefix and first name share a row, as do last name and suffix, and these rows keep their
    // order even though "last" heads the list. Inside a row the list order counts, so "first"
    // comes before "prefix" here.
    EXPECT_EQ(stackNames(shuffled), (std::vector<std::vector<std::string>>{{"first", "prefix"}, {"last", "suffix"}}));

    NameViewModel name(nameField({choiceSub(SubFieldType::prefix, "prefix"), textSub(SubFieldType::firstName, "first"),
                                  textSub(SubFieldType::lastName, "last"), textSub(SubFieldType::suffix, "suffix")}));
    EXPECT_EQ(common(*name.primaryViewModel()).linkName, "prefix");
    // This is a copy, so hiding boxes in it does nothing to the view model until it is written
    // back.
    auto subs = name.subFieldViewModels();
    common(subs[2]).isHidden = true;
    common(subs[3]).isHidden = true;
    name.setSubFieldViewModels(subs);
    EXPECT_EQ(stackNames(name), (std::vector<std::vector<std::string>>{{"prefix", "first"}}));
    // The prefix is still shown, yet the primary box is now the first name. Before the write it
    // was the prefix, so code must not hold on to an earlier answer.
    EXPECT_EQ(common(*name.primaryViewModel()).linkName, "first");
    for (auto& sub : subs) common(sub).isHidden = true;
    name.setSubFieldViewModels(subs);
    EXPECT_TRUE(name.subFieldViewModelsStack().empty());
    // With all boxes hidden there is no primary one, so callers have to check before they use it.
    EXPECT_FALSE(name.primaryViewModel());
}

TEST(NameViewModelLayout, ElementsRowTextAndHeights) {
    NameViewModel name(nameField({choiceSub(SubFieldType::prefix, "prefix"), textSub(SubFieldType::firstName, "first"),
                                  textSub(SubFieldType::lastName, "last"), textSub(SubFieldType::suffix, "suffix")}));
    // Without anything entered there are no elements at all, not a set of empty strings.
    EXPECT_FALSE(nameElements(name.subFieldViewModels()));
    auto subs = name.subFieldViewModels();
    // The prefix is a choice and sits first in this list; std::get throws if the index holds the
    // other kind. The element takes the value "Mr.", not the key "mr".
    std::get<ChoiceSubFieldViewModel>(subs[0]).fieldValue.selectedChoice = Choice{"mr", "Mr."};
    EXPECT_EQ(nameElements(subs)->prefix, "Mr.");

    FieldValueDictionary row{
        {FieldAccessPath::subFormSubField("name", "sf", "e1", "first"), TextFieldValue{"First"}},
        {FieldAccessPath::subFormSubField("name", "sf", "e1", "last"), TextFieldValue{"Last"}},
        {FieldAccessPath::subFormSubField("name", "sf", "e1", "suffix"), TextFieldValue{""}}};
    // The prefix has no entry in the row and the suffix is empty. Both are left out without
    // leaving extra spaces.
    EXPECT_EQ(name.displayText(row, "e1", "sf"), "First Last");
    // A row without values gives no text rather than an empty one.
    EXPECT_EQ(name.displayText({}, "e1", "sf"), std::nullopt);

    // Four boxes at 30 each make 120; with the error below the estimate is 20 higher.
    EXPECT_EQ(name.estimatedHeight(FormViewMode::compact), 120);
    name.fieldBase.error = "required";
    EXPECT_EQ(name.estimatedHeight(FormViewMode::regular), 140);
}

// A copy of the view model (a row's, the displayed library's) holds the
// sub-fields of the original until it changes one of them.
TEST(AddressViewModelLayout, CopiesShareSubFieldsUntilOneChanges) {
    const AddressViewModel original(addressField(false));
    AddressViewModel copy = original;
    // Comparing addresses, not contents, is what shows that the copy holds the very same list.
    EXPECT_EQ(&copy.subFieldViewModels(), &original.subFieldViewModels());

    // The sub-field is copied out by value, so editing it touches neither view model before the
    // setter runs.
    auto city = std::get<TextSubFieldViewModel>(copy.subFieldViewModels()[2]);
    city.fieldValue = "Lyon";
    ASSERT_TRUE(copy.setSubFieldViewModel(2, city));
    EXPECT_NE(&copy.subFieldViewModels(), &original.subFieldViewModels());
    EXPECT_EQ(std::get<TextSubFieldViewModel>(original.subFieldViewModels()[2]).fieldValue, "");
    // Row 2 starts with the city, after one row for each address line. The rows have to show the
    // new text as well as the list, and the original's rows must not.
    EXPECT_EQ(std::get<TextSubFieldViewModel>(copy.subFieldViewModelsStack()[2][0]).fieldValue, "Lyon");
    EXPECT_EQ(std::get<TextSubFieldViewModel>(original.subFieldViewModelsStack()[2][0]).fieldValue, "");
    // Six sub-fields end at index 5, so 6 is refused with false instead of being written.
    EXPECT_FALSE(copy.setSubFieldViewModel(6, city));

    // A field made with the same sub-fields shares them too; other sub-fields do not.
    AddressViewModel other(addressField(true));
    // The two fields were built separately and differ in their capture flags, but equal sub-fields
    // are enough for sharing.
    EXPECT_EQ(&other.subFieldViewModels(), &original.subFieldViewModels());
    auto changedField = addressField(true);
    changedField.subFieldList[0] = textSub(SubFieldType::addressLine1, "l1", "1 Main Street");
    // One changed text in the first line is enough for a list of its own.
    EXPECT_NE(&AddressViewModel(changedField).subFieldViewModels(), &original.subFieldViewModels());

    // Fields of one kind share their own keyboard contents; a change is the field's own.
    ASSERT_FALSE(other.accessoryContents().empty());
    EXPECT_EQ(&other.accessoryContents(), &copy.accessoryContents());
    // Emptying the contents must give this field its own list, or the copy would lose its contents
    // too.
    other.setAccessoryContents({});
    EXPECT_TRUE(other.accessoryContents().empty());
    EXPECT_EQ(copy.accessoryContents(), original.accessoryContents());
    EXPECT_FALSE(copy.accessoryContents().empty());
}

TEST(AddressViewModelLocation, IndicatorFollowsCoordinatesAndAddress) {
    AddressViewModel address(addressField(true));
    EXPECT_EQ(stackNames(address),
              (std::vector<std::vector<std::string>>{{"l1"}, {"l2"}, {"city", "state"}, {"zip", "country"}}));
    EXPECT_EQ(address.locationIndicatorInfo()->type, LocationIndicatorInfo::ContentType::empty);
    // The six boxes count 180 at 30 each, which leaves 49 for the empty indicator in compact mode.
    EXPECT_EQ(address.estimatedHeight(FormViewMode::compact), 229);

    address.setLatitude(12.5);
    address.setLongitude(-0.25);
    // Coordinates are written with six decimals, latitude first.
    EXPECT_EQ(address.locationIndicatorInfo()->location, "12.500000, -0.250000");
    EXPECT_TRUE(address.locationIndicatorInfo()->isModifyable);
    EXPECT_EQ(address.estimatedHeight(FormViewMode::regular), 180 + 35);

    address.setLongitude(std::nullopt);
    // One missing coordinate is shown as a dash, and the other is still displayed.
    EXPECT_EQ(address.locationIndicatorInfo()->location, "12.500000, -");

    auto subs = address.subFieldViewModels();
    std::get<TextSubFieldViewModel>(subs[0]).fieldValue = "1 Main St";
    address.setSubFieldViewModels(subs);
    // Both coordinates are gone now, as the longitude was cleared earlier. With an address typed
    // in, the indicator reports "not found" instead of "empty".
    address.setLatitude(std::nullopt);
    EXPECT_EQ(address.locationIndicatorInfo()->type, LocationIndicatorInfo::ContentType::notFound);
    EXPECT_FALSE(address.locationIndicatorInfo()->isModifyable);

    AddressViewModel plain(addressField(false));
    plain.setLatitude(1.0);
    // Without the capture settings there is no indicator, even when a latitude is set.
    EXPECT_FALSE(plain.locationIndicatorInfo());
}

TEST(AddressViewModelLocation, ScannedAddressAlreadyEnteredIsNotOffered) {
    AddressViewModel address(addressField(false));
    // Only the first line and the city are filled, so the scan counts as entered once these two
    // boxes match and the rest stay empty.
    AddressElements scanned{"1 Main St", "", "Springfield", "", "", ""};
    address.setCardScannerAccessoryContents(
        {KeyboardAccessoryContent{scanned.stringValue(), {}, KeyboardAccessoryContentType::text, scanned}});
    EXPECT_EQ(address.filteredAccessoryContents().size(), 2u);  // contacts + the scan while empty
    auto subs = address.subFieldViewModels();
    std::get<TextSubFieldViewModel>(subs[0]).fieldValue = "1 Main St";
    std::get<TextSubFieldViewModel>(subs[2]).fieldValue = "Springfield";
    // The write compares the boxes with the scan. On a match the field is highlighted and the scan
    // is no longer offered, which leaves the contacts entry.
    address.setSubFieldViewModels(subs);
    EXPECT_TRUE(address.fieldBase.isHighLighted);
    EXPECT_EQ(address.filteredAccessoryContents().size(), 1u);
}

TEST(URLViewModelSubFields, NamesShowRulesAndHeights) {
    UrlField field(formtest::named("website"));
    field.isTitleFieldRequired = field.isLinkNameFieldRequired = true;
    URLViewModel empty(field);
    // The three names are built from the field's link name plus a fixed ending, so a change to
    // these endings changes the names of the sub-fields.
    EXPECT_EQ(empty.urlField.linkName, "website_url");
    EXPECT_EQ(empty.linkNameField.linkName, "website_urlLinkName");
    EXPECT_EQ(empty.titleField.linkName, "website_urlTitle");
    // The title stays hidden while there is no address, even though it is required. The same goes
    // for the link name, so one box is left at height 30.
    EXPECT_TRUE(empty.titleField.isHidden);
    EXPECT_EQ(empty.subFields().size(), 1u);
    EXPECT_EQ(empty.estimatedHeight(FormViewMode::compact), 30);

    field.urlText = "https://a.b";
    URLViewModel full(field);
    auto subs = full.subFields();
    ASSERT_EQ(subs.size(), 3u);
    // The address comes first, then the title, then the link name.
    EXPECT_EQ(subs[1].type, SubFieldViewType::urlTitle);
    EXPECT_EQ(subs[2].type, SubFieldViewType::urlLinkName);
    EXPECT_EQ(full.estimatedHeight(FormViewMode::regular), 90);
    // A kind that a URL field does not have gives nothing, so the result needs a check.
    EXPECT_FALSE(full.getSubViewModel(SubFieldViewType::prefix));

    FieldValueDictionary row{{FieldAccessPath::subFormField("sf", "e", "website"), TextFieldValue{"plain.example"}}};
    EXPECT_EQ(full.displayText(row, "e", "sf"), "plain.example");
    // The row now holds the formatted value instead of plain text, and the display text must bring
    // it back to the bare address.
    row.begin()->second = TextFieldValue{full.getFormatURL()};
    EXPECT_EQ(full.displayText(row, "e", "sf"), "https://a.b");
}

// The cell a URL field is dequeued as follows its shown boxes; its height
// estimate counts them, the help text with the address and an error.
TEST(URLViewModelSubFields, IdentifierAndHeightFollowTheShownBoxes) {
    struct Case {
        const char* name;
        bool title;
        bool linkName;
        std::string url;
        bool helpText;
        bool error;
        std::string identifier;
        double height;
    };
    // Each shown box counts 30, help text adds 10 and an error 20. Three boxes with an error give
    // 90 + 20 = 110. A required title or link name counts only once an address is there, so both
    // asked for with nothing typed is still "single".
    const Case cases[] = {
        {"an address alone", false, false, "https://a.b", false, false, "single", 30},
        {"with its help text", false, false, "", true, false, "single", 40},
        {"a title asked for, nothing typed", true, false, "", false, false, "single", 30},
        {"a title asked for", true, false, "https://a.b", false, false, "double", 60},
        {"a link name asked for", false, true, "https://a.b", false, false, "double", 60},
        {"both asked for, nothing typed", true, true, "", false, false, "single", 30},
        {"both asked for", true, true, "https://a.b", false, false, "triple", 90},
        {"both asked for, with an error", true, true, "https://a.b", false, true, "triple", 110},
        {"an address alone, with an error", false, false, "", false, true, "single", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto base = formtest::named("website");
        if (c.helpText) base.description = FieldDescription{DescriptionType::helpText, "Your shop's site"};
        UrlField field(base);
        field.isTitleFieldRequired = c.title;
        field.isLinkNameFieldRequired = c.linkName;
        field.urlText = c.url;
        URLViewModel url(field);
        if (c.error) url.fieldBase.error = "Enter a valid URL";
        // The first part of the identifier is read from the view model, so the test fixes just the
        // ending that depends on the shown boxes.
        const std::string baseId = url.fieldBase.reusableIdentifier;
        EXPECT_EQ(url.reusableIdentifier(FormViewMode::compact), baseId + c.identifier);
        EXPECT_EQ(url.estimatedHeight(FormViewMode::compact), c.height);
        EXPECT_EQ(url.estimatedHeight(FormViewMode::regular), c.height);
    }
}

TEST(PhoneNumberViewModelCode, NumberJoinsItsCodeAndScansHighlight) {
    PhoneNumberField field(formtest::named("phone"));
    field.callingCodeChoices = {{"IN", "+91"}};
    field.selectedCallingCode = Choice{"IN", "+91"};
    PhoneNumberViewModel phone(field);
    // A calling code is selected, but without a number it is not shown alone.
    EXPECT_EQ(phone.fieldValueWithCode(), "");
    phone.setCardScannerAccessoryContents(
        {KeyboardAccessoryContent{"+919876543210", {}, KeyboardAccessoryContentType::text, ScannedPhone{{}, "9876543210"}},
         KeyboardAccessoryContent{"+919876543210", {}, KeyboardAccessoryContentType::text, std::string("plain")}});
    // The typed number equals the number part of the scanned phone, which highlights the field and
    // takes that scan off the offered list.
    phone.setFieldValue("9876543210");
    EXPECT_EQ(phone.fieldValueWithCode(), "+919876543210");
    EXPECT_TRUE(phone.fieldBase.isHighLighted);
    // Only the scanned phone is left out; the plain text stays.
    ASSERT_EQ(phone.filteredAccessoryContents().size(), 2u);  // contacts + plain
    EXPECT_EQ(phone.filteredAccessoryContents()[1].rawValue, AccessoryRawValue(std::string("plain")));

    // The code is copied, cleared and written back. The full value then falls back to the number
    // without a leading "+91".
    auto code = phone.countryCode();
    code.fieldValue.selectedChoice.reset();
    phone.setCountryCode(code);
    EXPECT_EQ(phone.fieldValueWithCode(), "9876543210");
    EXPECT_TRUE(phone.fieldBase.isHighLighted);  // the scanned number still matches
}

TEST(SubFieldViewModelRules, KindsHintsWidthsAndHeights) {
    // Raw values past 14 or below 0 give no type. The value 14 is itself valid and means unknown,
    // so the two outcomes must be told apart.
    EXPECT_FALSE(subFieldViewTypeFromRawValue(15));
    EXPECT_FALSE(subFieldViewTypeFromRawValue(-1));
    EXPECT_EQ(subFieldViewTypeFromRawValue(14), SubFieldViewType::unknown);
    EXPECT_EQ(toSubFieldViewType(SubFieldType::unknown), SubFieldViewType::unknown);
    EXPECT_EQ(textContentType(SubFieldViewType::firstName), "UITextContentTypeGivenName");
    EXPECT_EQ(textContentType(SubFieldViewType::lastName), "UITextContentTypeFamilyName");
    // An unknown kind has no content type, so the keyboard gets no hint for it.
    EXPECT_FALSE(textContentType(SubFieldViewType::unknown));

    TextSubFieldViewModel first(textSub(SubFieldType::firstName, "f"), DescriptionType::helpText, "help");
    TextSubFieldViewModel last(textSub(SubFieldType::lastName, "l"), DescriptionType::helpText, "help");
    ChoiceSubFieldViewModel prefix(choiceSub(SubFieldType::prefix, "p"), DescriptionType::toolTip, "tip");
    // Both boxes carry help text, but the first name alone counts the extra 10, so a name field
    // does not add it twice.
    EXPECT_EQ(first.estimatedHeight(FormViewMode::compact), 40);
    EXPECT_EQ(last.estimatedHeight(FormViewMode::compact), 30);
    // The prefix asks for 35 percent of the row. A text box names no width.
    EXPECT_EQ(prefix.percentWidth(), 0.35);
    EXPECT_FALSE(first.percentWidth());
    EXPECT_EQ(first.fieldValue, first.initialValue);

    SubFieldViewModels textThenChoice{first, prefix};
    SubFieldViewModels choiceThenText{prefix, first};
    // The lists are compared by the kind of box at each place. Text then choice differs from
    // choice then text, while swapping the first and last names changes nothing, as both are text.
    EXPECT_FALSE(isEqualTo(textThenChoice, choiceThenText));
    EXPECT_TRUE(isEqualTo(SubFieldViewModels{first, last}, SubFieldViewModels{last, first}));
    EXPECT_TRUE(isEqualTo(SubFieldViewModels{}, SubFieldViewModels{}));
}

TEST(ContactElements, NameAndFirstPostalAddressComeFromThePickedContact) {
    Contacts::CNContact contact;
    contact.namePrefix = "Dr.";
    contact.givenName = "Amal";
    contact.middleName = "K.";  // a name field has no middle part
    contact.familyName = "Haddad";
    contact.nameSuffix = "Jr.";
    EXPECT_EQ(nameElements(contact), (NameElements{"Dr.", "Amal", "Haddad", "Jr."}));
    // The parts are joined with single spaces in the order prefix, given name, family name and
    // suffix.
    EXPECT_EQ(nameElements(contact).stringValue(), "Dr. Amal Haddad Jr.");

    // A contact without a postal address gives no elements at all, so the result has to be checked
    // before use.
    EXPECT_FALSE(addressElements(contact).has_value());

    Contacts::CNPostalAddress home{"12 Cedar Road", "Old Town", "Tripoli", "North", "Mina", "1300", "Lebanon", "LB"};
    Contacts::CNPostalAddress work{"1 Harbour Street", "", "Beirut", "", "", "2000", "Lebanon", "LB"};
    // Of several addresses the first in the list is taken, here the one labelled "home"; nothing
    // from "work" may show up in the result.
    contact.postalAddresses = {{"home", home}, {"work", work}};
    auto address = addressElements(contact);
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(address->addressLine1, "12 Cedar Road");
    EXPECT_EQ(address->addressLine2, "Old Town");
    EXPECT_EQ(address->city, "Tripoli");
    EXPECT_EQ(address->state, "Mina");  // the state, not the sub-administrative area
    EXPECT_EQ(address->postalCode, "1300");
    EXPECT_EQ(address->country, "Lebanon");
}
