// Marker images are checked before tracking: each one by the platform (big
// enough, with edges enough to find), and the whole set answered once.

#include "ARTestSupport.h"

#include "Form/AugmentedReality/ARView/ARImageValidator.h"
#include "Form/AugmentedReality/ARView/ARViewTypes.h"

#include "ARKit/ARAnchor.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace armarkervalidation {

using namespace artest;
using plexora::ARImageValidator;
using plexora::ARMarkerError;

// Fixture for the platform's check of one image and the validator's verdict on a set. It builds
// named reference images from encoded bytes and turns each verdict into a string, so a test
// compares the full list and notices a missing or repeated answer as well as a wrong one.
class ARMarkerValidationTest : public ARFixture {
protected:
    // The constructor takes no name, so it is set afterwards; answers() prints these names, which
    // is how a test sees which images came through and in what order.
    static std::shared_ptr<ARKit::ARReferenceImage> reference(const Foundation::Data& bytes, std::string name) {
        auto image = std::make_shared<ARKit::ARReferenceImage>(UIKit::imageWithData(bytes),
                                                               ARKit::CGImagePropertyOrientation::up, 0.2);
        image->name = std::move(name);
        return image;
    }
    // Every answer the validator gives, in order: "ok" with the names, or the error's kind.
    std::vector<std::string> answers(ARImageValidator::Images images) {
        // The callback shares ownership of this list, so an answer arriving after this function
        // has returned would still write to live memory.
        auto heard = std::make_shared<std::vector<std::string>>();
        auto validator = std::make_shared<ARImageValidator>(std::move(images), [heard](auto result) {
            if (!result) {
                // The cast yields null for any other error type, so the kind is read only from a
                // real ARMarkerError and everything else is heard as "other".
                auto* marker = dynamic_cast<const ARMarkerError*>(result.error().get());
                heard->push_back(marker && marker->kind() == ARMarkerError::Kind::invalidMarkers ? "invalidMarkers"
                                                                                                 : "other");
                return;
            }
            // Images named a, b and c are heard as "ok a b c".
            std::string names = "ok";
            for (const auto& image : *result) names += " " + image->name;
            heard->push_back(names);
        });
        validator->validate();
        validator.reset();  // the checks keep it alive while they run
        // The platform answers after validate() has returned, so simulated time must pass before
        // the list is read.
        advance(1);
        return *heard;
    }
};

TEST_F(ARMarkerValidationTest, ThePlatformRefusesImagesTooSmallOrTooPlainToTrack) {
    // The rows separate the two reasons for refusal: 200 by 31 fails although it is wide, so one
    // short side is enough, and 300 by 300 in plain black fails although it is large.
    struct Case {
        const char* name;
        std::optional<Foundation::Data> bytes;
        std::string refusal;  // empty when accepted
    } cases[] = {
        {"a checkerboard", markerPicture(64, 48), ""},
        {"a large checkerboard", markerPicture(600, 400), ""},
        {"31 pixels high", markerPicture(200, 31), "The reference image is too small to track."},
        {"4 pixels", markerPicture(4, 4), "The reference image is too small to track."},
        {"white all over", plainPicture(64, 64, UIKit::UIColor::white()),
         "The reference image has insufficient features."},
        {"black all over", plainPicture(300, 300, UIKit::UIColor::black()),
         "The reference image has insufficient features."},
        {"no pixels", std::nullopt, "The reference image has no pixels."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // reference() needs bytes to decode, so the row without any builds its image around a null
        // picture instead.
        auto image = c.bytes ? reference(*c.bytes, c.name)
                             : std::make_shared<ARKit::ARReferenceImage>(nullptr, ARKit::CGImagePropertyOrientation::up, 0.2);
        // Kept apart from the refusal text: an accepted image leaves that text empty, and so would
        // a callback that never ran.
        bool answered = false;
        std::string refusal;
        image->validate([&](std::optional<Base::Error> error) {
            answered = true;
            if (error) refusal = (*error)->localizedDescription();
        });
        EXPECT_FALSE(answered) << "the answer comes later";
        advance(0.1);
        ASSERT_TRUE(answered);
        EXPECT_EQ(refusal, c.refusal);
    }
}

TEST_F(ARMarkerValidationTest, TheSetPassesWholeOrFailsOnce) {
    const auto fine = markerPicture(64, 64), small = markerPicture(8, 8), plain = plainPicture(64, 64, UIKit::UIColor::white());
    struct Case {
        const char* name;
        ARImageValidator::Images images;
        std::string version;
        // The expected list has one entry even for three images: with a and c good and b too
        // small, the answer is a single "invalidMarkers" and no "ok" for the other two.
        std::vector<std::string> heard;
    } cases[] = {
        {"no images", {}, "16.0", {"invalidMarkers"}},
        {"all accepted", {reference(fine, "a"), reference(fine, "b"), reference(fine, "c")}, "16.0", {"ok a b c"}},
        {"one too small among three", {reference(fine, "a"), reference(small, "b"), reference(fine, "c")}, "16.0",
         {"invalidMarkers"}},
        {"one too plain", {reference(plain, "a"), reference(fine, "b")}, "16.0", {"invalidMarkers"}},
        {"a system that cannot check", {reference(fine, "a")}, "12.4", {"invalidMarkers"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each row, so none inherits the version of the row before. The image in the 12.4
        // row passes under 16.0, which leaves the version as the only cause of its failure.
        UIKit::PlatformSettings::setSystemVersion(c.version);
        EXPECT_EQ(answers(c.images), c.heard);
    }
}

TEST_F(ARMarkerValidationTest, AnEmptySetFailsAtOnce) {
    bool failed = false;
    // The flag starts false and turns true only if the callback runs with an error, so one check
    // covers both.
    auto validator = std::make_shared<ARImageValidator>(ARImageValidator::Images{},
                                                        [&](auto result) { failed = !result; });
    // No time is advanced after this call, so the answer has to come from inside validate()
    // itself.
    validator->validate();
    EXPECT_TRUE(failed) << "without waiting for the platform";
}

TEST(ARMarkerPathsTest, EveryModelsMarkerPathsInOrderRepeatsIncluded) {
    // The last initializer holds the marker paths. Models a and b share "m/2.jpg", which shows
    // whether repeats survive.
    rr::ARModel a{"1", "A", "a.glb", "", std::nullopt, {"m/1.jpg", "m/2.jpg"}};
    rr::ARModel b{"2", "B", "b.glb", "", std::nullopt, {"m/2.jpg"}};
    rr::ARModel none{"3", "C", "c.glb", "", std::nullopt, {}};
    EXPECT_TRUE(plexora::markerUrlStrings({}).empty());
    EXPECT_TRUE(plexora::markerUrlStrings({rr::ARSet{"S", {none}, "s", "t"}}).empty());
    // Set S gives the two paths of a and nothing for the model without markers, then set T gives
    // "m/2.jpg" again: three entries, not two.
    EXPECT_THAT(plexora::markerUrlStrings({rr::ARSet{"S", {a, none}, "s", "t"}, rr::ARSet{"T", {b}, "t", "t"}}),
                ::testing::ElementsAre("m/1.jpg", "m/2.jpg", "m/2.jpg"));
}

}  // namespace armarkervalidation
