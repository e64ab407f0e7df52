/*
 * Follows an image's address, downloaded bytes, failures and drawings through the data source, for
 * a field of the form and for one inside a sub-form row. Setting an address starts a fetch, and
 * the later bytes or failure come with the address they belong to, so a result for a replaced
 * address is turned down. A form field is checked through its view model, a row through the values
 * and initial values in its record.
 */
#include <gtest/gtest.h>

#include "DataSourceTestSupport.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"

using namespace dstest;

namespace {

using ImageURL = DataSourceTest;

// The same path addresses the image and keys its value in the entry, so the entry id in it must
// match the row's own id.
Path rowImage(const std::string& entryId) { return Path::subFormField("Rows", entryId, "Pic"); }

Form imageForm() {
    auto rows = subForm("Rows", {std::make_shared<ImageField>(at("Pic"))});
    ImageFieldValue stored;
    stored.sourcePath = "https://old.example/a.png";
    rows->appendEntry(SubFormEntry{"r1", {{rowImage("r1"), stored}}, {}, {}});
    return Form({std::make_shared<ImageField>(at("Photo")), rows});
}

}  // namespace

TEST_F(ImageURL, AnAddressIsFetchedAndOnlyItsOwnBytesAreShown) {
    load(imageForm());
    auto photo = Path::field("Photo");
    // Passing an address without bytes starts the fetch and also fills the URL sub-field.
    EXPECT_TRUE(dataSource->updateImageUrlChanges(photo, std::string("https://a.example/1.png")));
    EXPECT_EQ(baseAs<ImageViewModel>("Photo").dataState, MediaDataState::fetching);
    EXPECT_EQ(baseAs<ImageViewModel>("Photo").urlSubField().fieldValue, "https://a.example/1.png");

    // The user typed another address before the first download ended.
    dataSource->updateImageUrlChanges(photo, std::string("https://a.example/2.png"));
    RIRavaRodidirov::Bytes notAPicture{1, 2, 3};
    // The current address is now 2.png, so both the bytes and the failure reported for 1.png are
    // refused and the field goes on fetching.
    EXPECT_FALSE(dataSource->updateImageUrlChanges(photo, notAPicture, std::string("https://a.example/1.png")));
    EXPECT_FALSE(dataSource->updateImageUrlFailedChanges(photo, std::string("https://a.example/1.png")));
    EXPECT_EQ(baseAs<ImageViewModel>("Photo").dataState, MediaDataState::fetching);

    // Bytes that are no picture give no thumbnail: the field ends corrupted.
    EXPECT_TRUE(dataSource->updateImageUrlChanges(photo, notAPicture, std::string("https://a.example/2.png")));
    EXPECT_EQ(baseAs<ImageViewModel>("Photo").dataState, MediaDataState::corrupted);
    // The failure is accepted even though the field is already corrupted, because its address is
    // the current one.
    EXPECT_TRUE(dataSource->updateImageUrlFailedChanges(photo, std::string("https://a.example/2.png")));
    EXPECT_EQ(baseAs<ImageViewModel>("Photo").data, std::nullopt);
    EXPECT_FALSE(dataSource->updateImageUrlChanges(Path::field("Rows"), std::string("x")));
}

TEST_F(ImageURL, RowsTakeTheNewValueAsTheirInitialValue) {
    load(imageForm());
    // The position returned is that of the sub-form in the shown library, not one for the row
    // inside it.
    auto place = dataSource->updateImageUrlChanges(rowImage("r1"), std::string("https://b.example/p.png"));
    EXPECT_EQ(place, dataSource->shownPosition(Path::field("Rows")));
    const auto& row = subFormRows().records[0];
    EXPECT_EQ(std::get<ImageFieldValue>(row.entry.values.at(rowImage("r1"))).sourcePath, "https://b.example/p.png");
    EXPECT_EQ(row.initialValues.at(rowImage("r1")), row.entry.values.at(rowImage("r1")));

    // A failed download keeps only the address.
    dataSource->updateImageAnnotation({std::nullopt, RIRavaRodidirov::Bytes{7}}, rowImage("r1"));
    dataSource->updateImageUrlFailedChanges(rowImage("r1"), std::string("https://b.example/p.png"));
    const auto& failed = std::get<ImageFieldValue>(subFormRows().records[0].entry.values.at(rowImage("r1")));
    EXPECT_EQ(failed.fileData, std::nullopt);
    EXPECT_EQ(failed.sourcePath, "https://b.example/p.png");
    // No row has the id r9, so nothing is updated and the result is empty.
    EXPECT_FALSE(dataSource->updateImageUrlChanges(rowImage("r9"), std::string("x")));
}

TEST_F(ImageURL, ARowsImageGivenByItsLinkKeepsItsTextsAndTakesItsDrawing) {
    auto rows = subForm("Rows", {std::make_shared<ImageField>(at("Pic"))});
    ImageFieldValue stored;
    stored.sourcePath = "https://old.example/a.png";
    stored.title = "Front door";
    stored.link = "door";
    rows->appendEntry(SubFormEntry{"r1", {{rowImage("r1"), stored}}, {}, {}});
    load(Form({rows}));
    // Returns a copy read afresh from the record on each call, so every check sees the state after
    // the latest update.
    auto rowValue = [&] {
        return std::get<ImageFieldValue>(subFormRows().records[0].entry.values.at(rowImage("r1")));
    };

    // The address equals the stored one, so the bytes are taken. A row stores them as they are,
    // while the form field above ended corrupted with the same three bytes.
    ASSERT_TRUE(dataSource->updateImageUrlChanges(rowImage("r1"), RIRavaRodidirov::Bytes{1, 2, 3},
                                                  std::string("https://old.example/a.png")));
    EXPECT_EQ(rowValue().fileData, (RIRavaRodidirov::Bytes{1, 2, 3}));
    EXPECT_EQ(rowValue().title, "Front door");
    EXPECT_EQ(rowValue().link, "door");

    // The drawing is stored as text, so the number 2.0 becomes "2". The byte 9 that comes with it
    // replaces the downloaded 1, 2, 3.
    RIRavaRodidirov::JSONDictionary drawing{{"color", RIRavaRodidirov::JSONValue("red")},
                                            {"width", RIRavaRodidirov::JSONValue(2.0)}};
    ASSERT_TRUE(dataSource->updateImageAnnotation({drawing, RIRavaRodidirov::Bytes{9}}, rowImage("r1")));
    EXPECT_EQ(rowValue().fileData, (RIRavaRodidirov::Bytes{9}));
    EXPECT_EQ(rowValue().annotationInfo,
              (std::map<std::string, std::string>{{"color", "red"}, {"width", "2"}}));
    EXPECT_EQ(rowValue().title, "Front door");
}
