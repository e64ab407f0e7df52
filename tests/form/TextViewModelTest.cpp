#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/AllowedTime.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/DateTimeViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/TimeViewModel.h"
#include "Foundation/TimeZone.h"
#include "RIRavaRodidirov/Plexora.h"

using namespace RIRavaRodidirov;
using namespace plexora;
using formtest::named;
using Type = KeyboardAccessoryContentType;

namespace {
std::vector<Type> types(const AccessoryContents& contents) {
    std::vector<Type> out;
    for (const auto& c : contents) out.push_back(c.type);
    return out;
}
}  // namespace

TEST(AccessoryContents, ShortcutsByKindFormatAndScanner) {
    CurrencyField commaCurrency(named("c"));
    commaCurrency.numberFormat = NumberFormatType::pointGroupingDecimalComma;
    commaCurrency.inputProperties.scannerType = 2;
    DecimalField commaDecimal(named("d"));
    commaDecimal.numberFormat = NumberFormatType::pointGroupingDecimalComma;
    CurrencyField pointCurrency(named("p"));
    pointCurrency.numberFormat = NumberFormatType::commaGroupingDecimalPoint;
    EmailField email(named("e"));
    email.inputProperties.scannerType = 1;
    SingleLineField either(named("s"));
    either.inputProperties.scannerType = 3;
    AddressField mapAddress(named("a"));
    mapAddress.showMap = true;

    struct Case {
        const char* name;
        const FieldProtocol& field;
        std::vector<Type> expected;
    };
    const Case cases[] = {
        {"currency, decimal comma, QR", commaCurrency, {Type::comma, Type::minus, Type::qr}},
        {"decimal follows its format", commaDecimal, {Type::comma, Type::minus}},
        {"currency, decimal point", pointCurrency, {Type::dot, Type::minus}},
        {"number", NumberField(named("n")), {Type::minus}},
        {"plain single line", SingleLineField(named("x")), {}},
        {"either scanner", either, {Type::qrBar}},
        {"e-mail with bar code", email, {Type::bar, Type::contacts}},
        {"address without map", AddressField(named("b")), {Type::contacts}},
        {"address with map", mapAddress, {Type::contacts, Type::maps}},
        {"phone", PhoneNumberField(named("ph")), {Type::contacts}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto contents = AccessoryContentProtocol::accessoryContents(c.field);
        EXPECT_EQ(types(contents), c.expected);
        for (const auto& content : contents) EXPECT_TRUE(content.text.empty() && content.imageName.empty());
    }
}

TEST(TextViewModels, ScannedValuesHighlightAndLeaveTheBar) {
    SingleLineViewModel vm(SingleLineField(named("s"), ""));
    EXPECT_FALSE(vm.shouldShowAccessory());
    vm.setCardScannerAccessoryContents({KeyboardAccessoryContent{"ACME", {}, Type::text, {}},
                                        KeyboardAccessoryContent{"ACME", {}, Type::qr, {}},
                                        KeyboardAccessoryContent{"Other", {}, Type::text, {}}});
    vm.setFieldValue("ACME");
    EXPECT_TRUE(vm.fieldBase.isHighLighted);
    EXPECT_EQ(types(vm.filteredAccessoryContents()), (std::vector<Type>{Type::qr, Type::text}));
    vm.setFieldValue("typed over");
    EXPECT_FALSE(vm.fieldBase.isHighLighted);
    EXPECT_EQ(vm.filteredAccessoryContents().size(), 3u);
}

TEST(TextViewModels, OnUserInputRunsOnlyWhenTheTextMovedFromItsBaseline) {
    SingleLineViewModel vm(SingleLineField(named("s"), ""));
    EXPECT_FALSE(vm.shouldExecuteOnUserInput());
    vm.setFieldValue("a");
    EXPECT_TRUE(vm.shouldExecuteOnUserInput());
    vm.setFieldValue("");
    EXPECT_FALSE(vm.shouldExecuteOnUserInput());
    vm.setFieldValue("b");
    vm.setInitialValue(vm.fieldValue());
    EXPECT_FALSE(vm.shouldExecuteOnUserInput());
}

TEST(TextViewModels, RowTextsHeightsAndFormats) {
    CurrencyField currency(named("amount"));
    currency.currencyDisplayText = "USD";
    CurrencyViewModel money(currency);
    FieldValueDictionary row{{FieldAccessPath::subFormField("sf", "e", "amount"), TextFieldValue{"12"}}};
    EXPECT_EQ(money.displayText(row, "e", "sf"), "USD12");
    row.begin()->second = TextFieldValue{""};
    EXPECT_EQ(money.displayText(row, "e", "sf"), std::nullopt);
    row.begin()->second = DecisionFieldValue{true};
    EXPECT_EQ(money.displayText(row, "e", "sf"), std::nullopt);

    RichTextViewModel rich{RichTextField(named("r"))};
    EXPECT_EQ(rich.estimatedHeight(FormViewMode::compact), 30);
    rich.webViewHeight = 200;
    EXPECT_EQ(rich.estimatedHeight(FormViewMode::compact), 230);
    rich.fieldBase.error = "x";
    EXPECT_EQ(rich.estimatedHeight(FormViewMode::compact), 240);
    rich.webViewHeight = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(rich.estimatedHeight(FormViewMode::compact), 40);

    PercentField percent(named("pc"));
    percent.numberFormat = NumberFormatType::pointGroupingDecimalComma;
    EXPECT_EQ(PercentageDecimalViewModel(percent).numberFormat, NumberFormatType::plain);

    NotesViewModel notes(NotesField(named("n"), ""));
    EXPECT_NE(notes.htmlText.find("\n</style>\n\n</div>"), std::string::npos);
    EXPECT_EQ(notes.height(), automaticDimension);
    EXPECT_EQ(notes.estimatedHeight(FormViewMode::compact), 44);
    notes.webViewHeight = 120;
    EXPECT_EQ(notes.height(), 120);
}

TEST(TimeViewModels, SecondsFollowTheFieldsOwnTimeFormat) {
    FormatDetails form{"dd-MMM-yyyy", "UTC", false, true, "en"};
    TimeField noSeconds(named("t"));
    noSeconds.timeFormat = "hh:mm a";
    noSeconds.allowedHours = AllowedHours{"09:00 AM", "05:30 PM"};
    TimeViewModel time(noSeconds, form);
    EXPECT_FALSE(time.formatDetails.showSeconds);
    EXPECT_TRUE(time.allowedTime);

    DateTimeField upper(named("dt"));
    upper.timeFormat = "HH:mm:SS";
    upper.allowedHours = AllowedHours{"09:00 AM", "05:00 PM"};  // written without seconds
    DateTimeViewModel dateTime(upper, form);
    EXPECT_TRUE(dateTime.formatDetails.showSeconds);
    EXPECT_TRUE(dateTime.allowedTime);  // read again without seconds

    upper.allowedHours = AllowedHours{"nine", "five"};
    EXPECT_FALSE(DateTimeViewModel(upper, form).allowedTime);
    upper.allowedDays = {WeekDay::monday, WeekDay::none, WeekDay::sunday};
    EXPECT_EQ(DateTimeViewModel(upper, form).allowedDays, (std::vector<Day>{Day::monday, Day::sunday}));
}

// The same window read under other formats, zones or process settings is
// read again, not handed out as first read.
TEST(TimeViewModels, AllowedWindowsFollowTheFormatTheyAreReadWith) {
    const AllowedHours hours{"13:00:00", "14:30:00"};
    const FormatDetails utc{"dd-MMM-yyyy", "UTC", true, true, "en"};
    FormatDetails twelveHour = utc;
    twelveHour.is24HourFormat = false;
    FormatDetails kolkata = utc;
    kolkata.timeZoneString = "Asia/Kolkata";

    auto first = AllowedTime::make(hours, utc);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->to.timeIntervalSince1970 - first->from.timeIntervalSince1970, 5400);
    EXPECT_EQ(first->formatDetails, utc);
    EXPECT_FALSE(AllowedTime::make(hours, twelveHour));  // no AM or PM
    // The form's zone text does not move the window: the pickers compare it
    // with wall-clock times read in the device's zone.
    auto otherZone = AllowedTime::make(hours, kolkata);
    ASSERT_TRUE(otherZone);
    EXPECT_EQ(otherZone->from, first->from);
    EXPECT_EQ(otherZone->to, first->to);
    EXPECT_EQ(otherZone->formatDetails, kolkata);
    {
        // A formatter starts from the process's zone: the window follows it.
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::make("America/New_York"));
        FormatDetails processZone = utc;
        processZone.timeZoneString.clear();
        auto inNewYork = AllowedTime::make(hours, processZone);
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::make("Asia/Tokyo"));
        auto inTokyo = AllowedTime::make(hours, processZone);
        Foundation::TimeZone::setCurrent(std::nullopt);
        ASSERT_TRUE(inNewYork && inTokyo);
        EXPECT_NE(inNewYork->from, inTokyo->from);
    }
    EXPECT_EQ(AllowedTime::make(hours, utc), first);
}

TEST(AssistantViewModel, WritesReachTheWrappedFieldOnly) {
    std::vector<std::string> debug;
    setDebugSink([&](std::string_view line) { debug.emplace_back(line); });

    LumoField plain(named("ai"), "v");
    LumoViewModel plainVm(plain);
    plainVm.setCustomLumoFieldValue("x");
    EXPECT_EQ(plainVm.getCustomLumoFieldValue(), std::nullopt);
    EXPECT_EQ(plainVm.fieldValue, "v");

    LumoField multi(named("ai"));
    multi.isCustomLumoField = true;
    multi.baseFieldType = FieldType::multiselect;
    auto inner = std::make_shared<MultiSelectField>(named("inner"));
    inner->value.choices = {{"a", "A"}};
    inner->value.selectedChoices = {{"a", "A"}};
    multi.innerField = inner;
    LumoViewModel multiVm(multi);
    multiVm.setCustomLumoFieldValue("x, y");
    auto wrapped = multiVm.customLumoFieldViewModel.as<CheckMultiSelectViewModel>();
    ASSERT_TRUE(wrapped);
    ASSERT_EQ(wrapped->selectedChoiceModels().size(), 1u);
    EXPECT_EQ(wrapped->selectedChoiceModels()[0].value, "x, y");
    EXPECT_TRUE(wrapped->fieldBase.isDisabled);
    EXPECT_EQ(multiVm.getCustomLumoFieldValue(), "x, y");

    LumoField single(named("ai"));
    single.isCustomLumoField = true;
    single.baseFieldType = FieldType::singleLine;
    single.innerField = std::make_shared<SingleLineField>(named("inner"), "loaded");
    LumoViewModel singleVm(single);
    singleVm.setCustomLumoFieldValue("computed");
    auto text = singleVm.customLumoFieldViewModel.as<SingleLineViewModel>();
    EXPECT_EQ(text->fieldValue(), "computed");
    EXPECT_EQ(text->initialValue(), "loaded");
    EXPECT_TRUE(text->shouldExecuteOnUserInput());

    LumoField image(named("ai"));
    image.isCustomLumoField = true;
    image.baseFieldType = FieldType::image;
    image.innerField = std::make_shared<ImageField>(named("inner"));
    LumoViewModel imageVm(image);
    imageVm.setCustomLumoFieldValue("x");
    EXPECT_FALSE(imageVm.customLumoFieldViewModel->fieldBase.isDisabled);
    EXPECT_EQ(debug, (std::vector<std::string>{"Log: Not Supported"}));
    setDebugSink(nullptr);
}
