/*
 * Checks the asset catalogue and the user default keys against the framework bundle and the
 * defaults store that the fixture sets up. The asset tests look names up in the bundle and, for
 * selected pictures, read the alpha of single pixels to prove that something is drawn and that
 * related pictures can be told apart. The key tests go from enum case to stored text and back,
 * then write through the keys and read the result with the plain text. Counts are pinned, so
 * adding or removing an asset or a key means changing the number here too.
 */
#include "AssetsFixture.h"

#include "Constants/SharedAssets.h"
#include "Constants/UserDefaultKeys.h"
#include "Utilities/PlexoraIcon.h"

#include "Foundation/UserDefaults.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <set>
#include <utility>

using namespace plexora;

namespace {

using AssetsTest = AssetsFixture;

TEST_F(AssetsTest, EveryAssetNameIsAColourOrAnImageOfTheCatalogue) {
    std::set<std::string> names;
    for (SharedAssets asset : allSharedAssets()) {
        const std::string& name = rawValue(asset);
        // The second part of the insert result is false when the name was already there, which
        // reports two assets sharing one text.
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        // Going from the asset to its text and back must end at the same asset.
        EXPECT_EQ(sharedAssetsFromRawValue(name), asset);
        const bool colour = UIKit::UIColor::named(name, frameworkBundle()).has_value();
        const bool image = UIKit::UIImage::named(name, frameworkBundle()) != nullptr;
        // With two bools, "not equal" means exactly one is true. It fails both for a name missing
        // from the catalogue and for one that is a colour and an image at once.
        EXPECT_NE(colour, image) << name;
        // The prefixes work one way only: a clr_ name must be a colour, but a name with none of
        // these prefixes may be either.
        if (name.starts_with("clr_")) {
            EXPECT_TRUE(colour) << name;
        }
        if (name.starts_with("ic_") || name.starts_with("img_")) {
            EXPECT_TRUE(image) << name;
        }
    }
    EXPECT_EQ(names.size(), 491u);
    EXPECT_FALSE(sharedAssetsFromRawValue("ic_not_an_asset"));
}

// The pictures of buttons and rows that show no text of their own (or whose
// text only names what the picture shows): a blank one leaves a person
// nothing to see or tap.
TEST_F(AssetsTest, PicturesOfTheScreensButtonsAreDrawn) {
    // The names are plain strings, not enum cases, so a misspelt one shows up only when the test
    // runs.
    for (const char* name : {"ic_pointer_popup",
                             "ic_pointer_popup_inverted",
                             "ic_pointer_native_popup",
                             "ic_pointer_native_popup_inverted",
                             "ic_loader_error",
                             "ic_loader_print",
                             "ic_loader_duplicate",
                             "ic_loader_delete",
                             "ic_scrubber",
                             "ic_ipad_scrubber",
                             "ic_ipad_scrubber_vert",
                             "ic_add_semibold",
                             "ic_audio_play",
                             "ic_audio_pause",
                             "ic_audio_mic",
                             "ic_audio_preview",
                             "ic_media_duration",
                             "ic_subform_music",
                             "ic_subform_pdf",
                             "ic_subform_unknown",
                             "ic_page_error",
                             "ic_address",
                             "ic_qr_bar",
                             "ic_contacts",
                             "ic_card_scanner_list",
                             "ic_input_camera",
                             "ic_input_photos",
                             "ic_input_link",
                             "ic_input_scribbler",
                             "ic_input_files",
                             "ic_Reply",
                             "ic_rte_bold",
                             "ic_rte_italic",
                             "ic_rte_underline",
                             "ic_rte_strike_through",
                             "ic_rte_fontfamily",
                             "ic_rte_fontsize",
                             "ic_rte_fontcolor",
                             "ic_rte_font_bgcolor",
                             "ic_rte_erase",
                             "ic_rte_align_left",
                             "ic_rte_align_right",
                             "ic_rte_align_center",
                             "ic_rte_align_justify",
                             "ic_rte_indent_left",
                             "ic_rte_indent_right",
                             "ic_rte_url",
                             "ic_rte_table",
                             "ic_rte_breakline",
                             "ic_rte_unordered_list",
                             "ic_rte_ordered_list",
                             "ic_rte_sub_script",
                             "ic_rte_super_script",
                             "ic_rte_insert_code",
                             "ic_rte_insert_html",
                             "ic_rte_quote",
                             "ic_radio_checked",
                             "ic_radio_unchecked",
                             "ic_calendar_next",
                             "ic_calendar_prev",
                             "ic_ascending",
                             "ic_descending",
                             "ic_sync",
                             "ic_offline_download",
                             "ic_map_record_marker",
                             "ic_map_selected_marker",
                             "ic_map_multiple_records_marker",
                             "ic_map_bg_marker",
                             "ic_loader_success",
                             "img_loading",
                             "ic_shared_me",
                             "ic_shared_group",
                             "ic_user_profile_small",
                             "ic_Default_Mail",
                             "ic_scan_slice",
                             "ic_flash_off",
                             "ic_flash_on",
                             "ic_switch_camera",
                             "ic_card_scanner",
                             "ic_nfc",
                             "ic_error_log_file",
                             "ic_rte_keyboard_toggle",
                             "ic_rte_font_max",
                             "ic_rte_font_min",
                             "ic_rte_slider_thumb",
                             "ic_rte_stepper_increment",
                             "ic_rte_stepper_decrement",
                             "ic_pan",
                             "ic_long_press",
                             "ic_pinch",
                             "ic_two_finger_pan",
                             "ic_ar_undo",
                             "ic_ar_redo",
                             "ic_ar_help",
                             "ic_ar_reset",
                             "ic_ar_expand",
                             "ic_ar_collapse",
                             "ic_ar_focus",
                             "ic_ar_tick",
                             "ic_ar_close",
                             "ic_page_ar_camera",
                             "ic_ar_annotate_circle"}) {
        auto image = UIKit::UIImage::named(name, frameworkBundle());
        // Stops the test at the first missing image, since the bitmap is read through this pointer
        // next. A blank picture is only recorded, so the loop goes on to the others.
        ASSERT_TRUE(image) << name;
        const auto& bitmap = image->bitmap();
        // Counts the pixels that are more than about half opaque, so faint edges and shadows do
        // not pass for a drawing.
        int inked = 0;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x) inked += bitmap.alphaAt(x, y) > 128;
        // Asks for more than one full row's worth of pixels: a picture 24 wide needs at least 25.
        // A stray line one pixel thick across the picture is not enough.
        EXPECT_GT(inked, bitmap.width) << name << " draws nothing";
    }
}

// Buttons that sit side by side or swap for each other (a choice on and off,
// the sort's two ways, flash on and off) must not look alike, and the ones
// drawn as another turned over are that one exactly.
TEST_F(AssetsTest, PicturesThatSwapForEachOtherDiffer) {
    // The deduced return type makes this a copy, so the bitmap outlives the image it came from.
    // There is no null check, so the names used below must exist in the bundle.
    auto bitmapOf = [&](const char* name) {
        return UIKit::UIImage::named(name, frameworkBundle())->bitmap();
    };
    // Compares shapes only: alpha is read and colour is ignored, so two pictures that differ just
    // in colour count as the same. Pictures of different sizes are never the same.
    auto same = [](const UIKit::Bitmap& a, const UIKit::Bitmap& b, bool mirrored, bool upsideDown) {
        if (a.width != b.width || a.height != b.height) return false;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                // Turning over counts from the far edge: in a picture 24 wide, x 0 is compared
                // with 23 and x 23 with 0.
                const int bx = mirrored ? b.width - 1 - x : x, by = upsideDown ? b.height - 1 - y : y;
                // Differences of up to 8 in alpha are let through, so slight variations in edge
                // smoothing do not matter. One pixel beyond that is enough to tell the pictures
                // apart.
                if (std::abs(a.alphaAt(x, y) - b.alphaAt(bx, by)) > 8) return false;
            }
        return true;
    };
    // Just the listed pairs are compared, so a picture with several neighbours, such as the record
    // marker, appears once for each of them.
    for (auto [one, other] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ic_radio_checked", "ic_radio_unchecked"},
             {"ic_ascending", "ic_descending"},
             {"ic_calendar_next", "ic_calendar_prev"},
             {"ic_sync", "ic_offline_download"},
             {"ic_map_record_marker", "ic_map_selected_marker"},
             {"ic_map_selected_marker", "ic_map_bg_marker"},
             {"ic_map_record_marker", "ic_map_multiple_records_marker"},
             {"ic_shared_me", "ic_shared_group"},
             {"ic_flash_on", "ic_flash_off"},
             {"ic_rte_font_max", "ic_rte_font_min"},
             {"ic_rte_stepper_increment", "ic_rte_stepper_decrement"},
             {"ic_ar_expand", "ic_ar_collapse"},
             {"ic_ar_undo", "ic_ar_redo"},
             {"ic_pan", "ic_two_finger_pan"},
             {"img_loading", "img_broken"},
         }) {
        // Both flips are off, so pictures that are each other's mirror image still count as
        // different here.
        EXPECT_FALSE(same(bitmapOf(one), bitmapOf(other), false, false)) << one << " looks like " << other;
    }
    // Undo and redo must pass this as well as the loop above. A picture that is the same left and
    // right would equal its own mirror image and so fail there.
    EXPECT_TRUE(same(bitmapOf("ic_ar_undo"), bitmapOf("ic_ar_redo"), true, false)) << "redo is undo mirrored";
    EXPECT_TRUE(same(bitmapOf("ic_ascending"), bitmapOf("ic_descending"), false, true))
        << "descending is ascending upside down";
}

TEST_F(AssetsTest, TemplateImageOnlyForImages) {
    auto checkmark = templateImage(SharedAssets::icCheckmark);
    // Asserted because the rendering mode is read through the pointer on the next line.
    ASSERT_TRUE(checkmark);
    EXPECT_EQ(checkmark->renderingMode(), UIKit::UIImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(templateImage(SharedAssets::imgBroken)->renderingMode(), UIKit::UIImageRenderingMode::alwaysTemplate);
    // A colour gives no image at all, so callers have to expect an empty result for such an asset.
    EXPECT_FALSE(templateImage(SharedAssets::clrLabel));
}

TEST_F(AssetsTest, UserDefaultKeysByRawValue) {
    const auto& all = allUserDefaultKeys();
    ASSERT_EQ(all.size(), 60u);
    // The first and last keys pin the ends of the list, and the size above pins its length.
    EXPECT_EQ(all.front(), UserDefaultKeys::siriOnBoardLaunch);
    EXPECT_EQ(all.back(), UserDefaultKeys::isRelogined);

    // Mostly keys whose stored text differs from the case name; the last two show the ordinary
    // kind, where both are the same. Values are saved under these texts, so changing one would
    // lose what an earlier launch stored.
    const std::pair<UserDefaultKeys, const char*> renamed[] = {
        {UserDefaultKeys::notificationBadgeCount, "BadgeCount"},
        {UserDefaultKeys::isAppCrashed, "isappcrashed"},
        {UserDefaultKeys::csPlexoraAppTheme, "csPlexoraAppTheme1"},
        {UserDefaultKeys::apnsRegisteredForNewTypes, "is_apns_registered_for_new_notification_types"},
        {UserDefaultKeys::inappratingsnoOfTimePrompted, "inappratings_confirmation_prompt_prompted_time"},
        {UserDefaultKeys::isRelogined, "is_relogin_required"},
        {UserDefaultKeys::deviceToken, "deviceToken"},
        {UserDefaultKeys::mapViewType, "mapViewType"},
    };
    for (auto [key, raw] : renamed) {
        EXPECT_EQ(rawValue(key), raw);
        EXPECT_EQ(userDefaultKeysFromRawValue(raw), key) << raw;
    }
    EXPECT_FALSE(userDefaultKeysFromRawValue("notificationBadgeCount"));  // the case name is not its key
    // The lookup minds upper and lower case: "BadgeCount" is a key and this is not.
    EXPECT_FALSE(userDefaultKeysFromRawValue("badgecount"));

    std::set<std::string> raws;
    for (UserDefaultKeys key : all) raws.insert(rawValue(key));
    // As many different texts as keys, so no two keys share an entry and overwrite each other's
    // value.
    EXPECT_EQ(raws.size(), 60u);
}

TEST_F(AssetsTest, SetValueStoresAndKeepsEmptyTexts) {
    auto& defaults = Foundation::UserDefaults::standard();
    setValue(UserDefaultKeys::deviceToken, "abc");
    // Among overloads, C++ prefers turning a string literal into a bool over making a std::string.
    // Reading the text back shows that the literal was not stored as true.
    EXPECT_EQ(defaults.string("deviceToken"), "abc");
    setValue(UserDefaultKeys::deviceToken, "");
    // An empty text has to stay as an entry of its own, not remove the one that was there.
    ASSERT_TRUE(defaults.object("deviceToken"));
    EXPECT_EQ(defaults.string("deviceToken"), "");
    setValue(UserDefaultKeys::isAppCrashed, false);
    // False is likewise a value to store, and it must keep its type instead of becoming a text or
    // a missing entry.
    ASSERT_TRUE(defaults.object("isappcrashed"));
    EXPECT_TRUE(defaults.object("isappcrashed")->isBool());

    Foundation::UserDefaults::resetStandardUserDefaults();  // as after a relaunch
    // The store is asked for again instead of using the reference taken before the reset. Finding
    // the empty text shows that it was saved and did not live only in the earlier object.
    EXPECT_EQ(Foundation::UserDefaults::standard().string("deviceToken"), "");
}

}  // namespace
