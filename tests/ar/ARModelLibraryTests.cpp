// The AR model library as a person meets it in a form's sheet: sets as
// collapsible sections of tiles, thumbnails asked once, search over set and
// model names, the scan button for libraries with markers, a tile opening
// the viewer and the choice closing both before the form hears of it.

#include "ARTestSupport.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"

#include "Form/AugmentedReality/ARListCollectionViewCell.h"
#include "Form/AugmentedReality/ARListCollectionViewFlowLayout.h"
#include "Form/AugmentedReality/ARListCompositionalCollectionViewController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "ToolTip/Pop.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITextField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace armodellibrary {

using namespace artest;
using plexora::ARListCompositionalCollectionViewController;
using plexora::ARThumbnailDownloadState;
using plexora::KQLocalizedString;
using ::testing::ElementsAre;
using IndexPath = Foundation::IndexPath;

// Stands in for the form behind the library. Each request is logged as a string before it is
// answered, so tests can compare which requests were made and in what order; the public fields
// choose between success, failure and a held answer. Answers are given inside the call itself,
// except thumbnails that are held.
class RecordingLibraryHost final : public plexora::ARListCompositionalCollectionViewControllerDelegate {
public:
    plexora::FormViewMode viewMode() const override { return mode; }
    void fetchARSets(const plexora::ARViewModel&, SetsCompletion completion) override {
        calls.push_back("sets");
        // The request is already logged here, so one made without a completion still counts.
        if (!completion) return;
        if (setsFail) return completion(Base::makeUnexpected(Base::makeError<Base::GenericError>("offline")));
        completion(sets);
    }
    void downloadThumbnail(const rr::ARModel& model, const plexora::ARViewModel&,
                           plexora::ARViewControllerDelegate::DataCompletion completion) override {
        calls.push_back("thumbnail " + model.name);
        // Holding comes before the failure check, so a held thumbnail neither fails nor succeeds
        // until the test runs its completion.
        if (holdThumbnails) return held.push_back(std::move(completion));
        if (model.name == failingThumbnail)
            return completion(Base::makeUnexpected(Base::makeError<Base::GenericError>("gone")));
        completion(markerPicture(32, 32));
    }
    void downloadARAsset(const rr::ARModel& model, const plexora::ARViewModel&,
                         plexora::ARViewControllerDelegate::DataCompletion completion) override {
        calls.push_back("asset " + model.name);
        if (completion) completion(Foundation::Data::fromString("glb"));
    }
    void downloadARMarkers(const plexora::ARViewModel&,
                           plexora::ARViewControllerDelegate::MarkersCompletion completion) override {
        calls.push_back("markers");
        // The key is the same path the scan test gives to the chair as its marker.
        if (completion) completion(std::map<std::string, Foundation::Data>{{"markers/chair.jpg", markerPicture(64, 64)}});
    }
    void downloadAnnotation(const rr::ARModel& model, const plexora::ARViewModel&, TagsCompletion completion) override {
        calls.push_back("tags " + model.name);
        // Exactly one tag, so a choice made through the viewer is logged "with 1 tags", while one
        // made without loading annotations is logged "with 0 tags".
        if (completion) completion(std::vector<rr::ARTag>{tagAt("t1", "1", 0, 0.5, 0)});
    }
    void didSelect(const rr::ARModel& model, const std::vector<rr::ARTag>& annotation,
                   const plexora::ARViewModel&) override {
        calls.push_back("select " + model.name + " with " + std::to_string(annotation.size()) + " tags");
    }
    void showARLimitationBanner() override { calls.push_back("limitation"); }

    plexora::FormViewMode mode = plexora::FormViewMode::compact;
    std::vector<std::string> calls;
    std::vector<rr::ARSet> sets;
    bool setsFail = false;
    bool holdThumbnails = false;
    std::string failingThumbnail;
    // Owns the thumbnail completions not yet run, along with whatever they capture; the test on
    // freeing the library depends on that.
    std::vector<plexora::ARViewControllerDelegate::DataCompletion> held;
};

class ARModelLibraryTest : public ARFixture {
protected:
    // Two sets of two models, with the chair in both so that sharing a thumbnail and matching one
    // model in two sets can be tested. The accent in "Lámpara" serves the search test.
    void SetUp() override {
        ARFixture::SetUp();
        rr::ARModel table{"8", "Table", "models/chair.glb", "", std::nullopt};
        rr::ARModel lamp{"9", "Lámpara", "models/chair.glb", "", std::nullopt};
        library->sets = {rr::ARSet{"Showroom", {chair, table}, "s1", "catalogue"},
                         rr::ARSet{"Lighting", {lamp, chair}, "s2", "catalogue"}};
    }
    // Opens the picker as a form would: wrapped in its navigation controller, inside a draggable
    // sheet presented on root. By the time it returns, the sheet has appeared and the fetch has
    // been answered. The result is a strong reference, so a test on the picker's lifetime must let
    // go of it.
    std::shared_ptr<ARListCompositionalCollectionViewController> openLibrary(
        std::vector<rr::ARSet> known = {}, std::optional<std::string> toolTip = std::nullopt,
        rr::ARSaturation saturation = {}) {
        rr::FieldBase base;
        base.linkName = "showroom_model";
        // Without a tool tip the field keeps its default description, so most tests open a library
        // that has none to show.
        if (toolTip) {
            base.description = {rr::DescriptionType::toolTip, *toolTip};
        }
        plexora::ARViewModel field{rr::ARField(base)};
        field.shouldAnnotate = true;
        // These are the sets the field knew before the fetch; whether they are shown depends on
        // how the fetch ends and on the saturation.
        field.arLibrary = std::move(known);
        field.saturation = std::move(saturation);
        auto picker = UIKit::UIViewController::make<ARListCompositionalCollectionViewController>(field, library);
        auto frame = plexora::ChoiceSelectionNavigationController::wrap(picker);
        auto sheet = UIKit::UIViewController::make<plexora::DraggableViewController>(frame, root->view());
        root->present(sheet, false);
        driver->pump();
        advance(1);
        return picker;
    }
    // Each section's tile titles, in order.
    std::vector<std::vector<std::string>> tiles(ARListCompositionalCollectionViewController& picker) {
        // A collapsed section gives an empty inner list and a missing section gives no list at
        // all, so the two cannot be confused in a comparison.
        std::vector<std::vector<std::string>> shown;
        auto& collection = *picker.collectionView();
        for (long section = 0; section < collection.numberOfSections(); ++section) {
            shown.emplace_back();
            for (long item = 0; item < collection.numberOfItems(section); ++item) {
                auto cell = std::dynamic_pointer_cast<plexora::ARListCollectionViewCell>(
                    collection.cellForItem(IndexPath::forItem(item, section)));
                // A collection view returns no cell for an item it is not displaying; "?" then
                // makes the comparison fail readably instead of dereferencing null.
                shown.back().push_back(cell ? cell->titleLabel().text() : "?");
            }
        }
        return shown;
    }
    // Searches by the translated text, so the expectations hold whatever language the translator
    // uses.
    bool shows(const std::string& key) { return driver->findView(KQLocalizedString(key)) != nullptr; }

    std::shared_ptr<RecordingLibraryHost> library = std::make_shared<RecordingLibraryHost>();
};

TEST_F(ARModelLibraryTest, FetchedSetsShowAsSectionsOfTilesAndEachThumbnailIsAskedOnce) {
    library->failingThumbnail = "Table";
    auto picker = openLibrary();
    EXPECT_THAT(tiles(*picker), ElementsAre(ElementsAre("Chair", "Table"), ElementsAre("Lámpara", "Chair")));
    // Four tiles lead to three requests, in tile order. The failure of Table does not stop Lámpara
    // from being asked for.
    EXPECT_THAT(library->calls, ElementsAre("sets", "thumbnail Chair", "thumbnail Table", "thumbnail Lámpara"))
        << "the same chair in two sets is asked for once";
    // This is Lámpara, and the next check looks at Table, the model set to fail.
    EXPECT_EQ(picker->thumbnailState(library->sets[1].models[0])->kind, ARThumbnailDownloadState::Kind::downloaded);
    EXPECT_EQ(picker->thumbnailState(library->sets[0].models[1])->kind, ARThumbnailDownloadState::Kind::downloadfailed);
    auto& collection = *picker->collectionView();
    // forItem takes the item first and the section second, so this is the chair in Lighting, the
    // tile that made no request of its own.
    auto chairTile = std::dynamic_pointer_cast<plexora::ARListCollectionViewCell>(collection.cellForItem(IndexPath::forItem(1, 1)));
    ASSERT_TRUE(chairTile);
    ASSERT_TRUE(chairTile->iconView().image());
    EXPECT_NE(chairTile->iconView().image()->name(), "img_loading") << "both chair tiles show the picture";
    auto tableTile = std::dynamic_pointer_cast<plexora::ARListCollectionViewCell>(collection.cellForItem(IndexPath::forItem(1, 0)));
    ASSERT_TRUE(tableTile && tableTile->iconView().image());
    EXPECT_EQ(tableTile->iconView().image()->name(), "img_loading") << "a failed thumbnail keeps the loading picture";
    // Reloading configures the tiles again, which would send a second request if the failure had
    // not been remembered.
    collection.reloadData();
    driver->pump();
    EXPECT_EQ(std::count(library->calls.begin(), library->calls.end(), "thumbnail Table"), 1) << "and is not asked again";
}

TEST_F(ARModelLibraryTest, OnALandscapePhoneTilesKeepClearOfTheNotchWhileSetHeadersSpanTheWidth) {
    ASSERT_TRUE(driver->resizeWindow({844, 390}));
    // The order is top, left, bottom, right: 47 on both sides for the notch and 21 at the bottom.
    // It is set before opening so that the first layout already uses it.
    window->setSafeAreaInsets({0, 47, 21, 47});
    auto picker = openLibrary();
    auto& collection = *picker->collectionView();
    // The cells, headers and labels live in different coordinate spaces, so frames are compared
    // only after conversion to the window's.
    const auto inWindow = [this](UIKit::UIView& view) { return view.convert(view.bounds(), window.get()); };
    ASSERT_EQ(inWindow(collection).minX(), 0) << "the library spans the screen, under the notch";
    auto first = collection.cellForItem(IndexPath::forItem(0, 0));
    ASSERT_TRUE(first);
    // The side inset of 47 plus the section's own margin of 15 puts the first tile at 62.
    EXPECT_EQ(inWindow(*first).minX(), 47 + 15);
    auto* header = dynamic_cast<plexora::ARListCollectionViewHeader*>(
        collection.supplementaryView(UIKit::UICollectionElementKindSectionHeader, IndexPath::forItem(0, 0)));
    ASSERT_TRUE(header);
    EXPECT_EQ(inWindow(*header).minX(), 0);
    EXPECT_EQ(inWindow(*header).size.width, collection.bounds().size.width);
    // The header itself starts at 0, but its title must start at 62 or further in, so the notch
    // never covers the text.
    EXPECT_GE(inWindow(header->titleLabel()).minX(), 47 + 15);
}

TEST_F(ARModelLibraryTest, AFailedFetchKeepsKnownSetsOrSaysItFailed) {
    struct Case {
        const char* name;
        bool fails;
        std::vector<rr::ARSet> fetched, known;
        // Tile counts per section: {1} is one section with one tile, and an empty list means no
        // sections at all. In the last row {2} shows that the fetched set took the place of the
        // known one, which has a single tile.
        std::vector<size_t> sections;
        // Null when neither message may appear.
        const char* message;
    } cases[] = {
        {"failed with nothing known", true, {}, {}, {}, "commonerror.erroroccured"},
        {"failed with the field's sets", true, {}, {rr::ARSet{"Known", {chair}, "k", "catalogue"}}, {1}, nullptr},
        {"an empty library", false, {}, {}, {}, "ar.nomodelsfound"},
        {"the fetch replaces the known sets", false, {rr::ARSet{"New", {chair, chair}, "n", "catalogue"}},
         {rr::ARSet{"Known", {chair}, "k", "catalogue"}}, {2}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        library->setsFail = c.fails;
        library->sets = c.fetched;
        auto picker = openLibrary(c.known);
        std::vector<size_t> sections;
        for (const auto& section : tiles(*picker)) sections.push_back(section.size());
        EXPECT_EQ(sections, c.sections);
        // Both messages are looked for in every row, so the wrong one showing fails the test as
        // surely as the right one missing. The null check must come before the string is built.
        for (const char* key : {"commonerror.erroroccured", "ar.nomodelsfound"})
            EXPECT_EQ(shows(key), c.message && std::string(c.message) == key) << key;
        // The next row presents a new sheet on the same root, so this one has to be gone first.
        root->dismiss(false);
        advance(1);
    }
}

TEST_F(ARModelLibraryTest, TheFieldsOwnSetsComeFirstAndWhenSaturatedAreAllThereIs) {
    // The only model here with a marker path, so a scan button can come only from the field's own
    // set.
    rr::ARModel stool{"10", "Stool", "models/chair.glb", "", std::nullopt, {"markers/stool.jpg"}};
    const rr::ARSet own{"Own", {stool}, "o1", "catalogue"};
    const rr::ARSet known{"Known", {chair}, "k", "catalogue"};
    struct Case {
        const char* name;
        bool saturated, fails;
        // The known set is passed in every row but expected only when the fetch fails: a
        // successful fetch replaces it with Showroom and Lighting, and a saturated field ignores
        // it. Own leads in all three.
        std::vector<std::string> sections;
        bool fetched;
    } cases[] = {
        {"saturated: the field's sets alone, nothing fetched", true, false, {"Own"}, false},
        {"the field's sets before the fetched ones", false, false, {"Own", "Showroom", "Lighting"}, true},
        {"a failed fetch keeps the field's and the known sets", false, true, {"Own", "Known"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One host serves all rows, so the log is emptied to count only this row's fetches.
        library->calls.clear();
        library->setsFail = c.fails;
        rr::ARSaturation saturation;
        saturation.isSaturated = c.saturated;
        saturation.sets = {own};
        auto picker = openLibrary({known}, std::nullopt, saturation);
        std::vector<std::string> names;
        // Nothing has been typed, so the filtered library is the full merged list in display
        // order.
        for (const auto& set : picker->filteredLibrary()) names.push_back(set.name);
        EXPECT_EQ(names, c.sections);
        EXPECT_EQ(picker->collectionView()->numberOfSections(), long(c.sections.size()));
        auto* first =
            dynamic_cast<plexora::ARListCollectionViewHeader*>(picker->collectionView()->supplementaryView(
                UIKit::UICollectionElementKindSectionHeader, IndexPath::forItem(0, 0)));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->titleLabel().text(), "Own");
        // Zero is as important as one here: a saturated field must not fetch at all.
        EXPECT_EQ(std::count(library->calls.begin(), library->calls.end(), "sets"), c.fetched ? 1 : 0);
        if (!c.fails) {
            EXPECT_TRUE(picker->choiceSelectionNavigationController()->rightBarButtonItem())
                << "the field's stool stands on a marker, so scan is offered";
        }
        root->dismiss(false);
        advance(1);
    }
}

TEST_F(ARModelLibraryTest, SearchKeepsASetWholeByItsNameOrOnlyItsMatchingModels) {
    auto picker = openLibrary();
    auto& field = picker->searchBar().searchTextField();
    // "SHOW" matches a set's name, ignoring case, and keeps both its models. "tab" matches only a
    // model, so Showroom stays with Table alone. "lampara" finds "Lámpara" without the accent, and
    // "chair" keeps one model in each set.
    struct Case {
        const char* typed;
        std::vector<std::vector<std::string>> shown;
        std::vector<std::string> setNames;
    } cases[] = {
        {"SHOW", {{"Chair", "Table"}}, {"Showroom"}},
        {"tab", {{"Table"}}, {"Showroom"}},
        {"lampara", {{"Lámpara"}}, {"Lighting"}},
        {"chair", {{"Chair"}, {"Chair"}}, {"Showroom", "Lighting"}},
        {"zzz", {}, {}},
        {"", {{"Chair", "Table"}, {"Lámpara", "Chair"}}, {"Showroom", "Lighting"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Text left from the row before would be joined to the new text, making "SHOWtab" out of
        // the first two rows.
        ASSERT_TRUE(driver->clearText(field));
        // Tests the first character, so the empty row types nothing and checks that clearing the
        // field brings everything back.
        if (*c.typed) {
            ASSERT_TRUE(driver->typeInto(field, c.typed));
        }
        EXPECT_EQ(tiles(*picker), c.shown);
        std::vector<std::string> names;
        for (const auto& set : picker->filteredLibrary()) names.push_back(set.name);
        EXPECT_EQ(names, c.setNames);
        EXPECT_EQ(shows("ar.nomodelsfound"), c.shown.empty());
    }
    // The last row left the search empty, so the first set is Showroom again, with the id it was
    // given in SetUp.
    EXPECT_EQ(picker->filteredLibrary()[0].id, "s1");
}

TEST_F(ARModelLibraryTest, ACollapsedSetShowsNoTilesAndStaysCollapsedThroughSearch) {
    auto picker = openLibrary();
    auto& collection = *picker->collectionView();
    // Item 0 of section 1: the header of Lighting, the set this test collapses.
    auto* header = dynamic_cast<plexora::ARListCollectionViewHeader*>(
        collection.supplementaryView(UIKit::UICollectionElementKindSectionHeader, IndexPath::forItem(0, 1)));
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->separator().isHidden());
    auto* first = dynamic_cast<plexora::ARListCollectionViewHeader*>(
        collection.supplementaryView(UIKit::UICollectionElementKindSectionHeader, IndexPath::forItem(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->separator().isHidden()) << "no separator above the first set";
    ASSERT_TRUE(driver->tap(header->button()));
    advance(0.5);
    // The collapsed set keeps its section and header and loses only its tiles, so it can still be
    // opened again.
    EXPECT_THAT(tiles(*picker), ElementsAre(ElementsAre("Chair", "Table"), ::testing::IsEmpty()));
    EXPECT_EQ(picker->insetForSection(1).bottom, 0) << "collapsed sections keep no bottom inset";
    EXPECT_EQ(picker->insetForSection(0).bottom, 15);
    // Only Lighting matches, so it moves from section 1 to section 0. It must still be collapsed
    // there, which means the state follows the set and not its position.
    ASSERT_TRUE(driver->typeInto(picker->searchBar().searchTextField(), "lamp"));
    EXPECT_THAT(tiles(*picker), ElementsAre(::testing::IsEmpty()));
    ASSERT_TRUE(driver->clearText(picker->searchBar().searchTextField()));
    // Fetched again because the search changed the sections, and a collection view reuses its
    // header views; the earlier pointer may no longer belong to Lighting.
    header = dynamic_cast<plexora::ARListCollectionViewHeader*>(
        collection.supplementaryView(UIKit::UICollectionElementKindSectionHeader, IndexPath::forItem(0, 1)));
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->button().isSelected()) << "the header shows it collapsed";
    ASSERT_TRUE(driver->tap(header->button()));
    advance(0.5);
    EXPECT_THAT(tiles(*picker), ElementsAre(ElementsAre("Chair", "Table"), ElementsAre("Lámpara", "Chair")));
}

TEST_F(ARModelLibraryTest, ATileOpensTheViewerAndTheChoiceClosesBothBeforeTheFormHears) {
    auto picker = openLibrary();
    // Drops the set fetch and thumbnails of the opening, so the log below holds only what the tap
    // caused.
    library->calls.clear();
    ASSERT_TRUE(picker->collectionView()->simulateTapItem(IndexPath::forItem(0, 0)));
    advance(1);
    auto viewer = std::dynamic_pointer_cast<plexora::ARViewController>(picker->presentedViewController());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->viewMode(), plexora::ARViewMode::write);
    EXPECT_TRUE(viewer->shouldAnnotate());
    // The viewer asks for the model file before the annotation, and nothing is selected until Done
    // is tapped.
    EXPECT_THAT(library->calls, ElementsAre("asset Chair", "tags Chair"));
    ASSERT_TRUE(arDoneButton(*driver));
    ASSERT_TRUE(driver->tap(*arDoneButton(*driver)));
    advance(2);
    // The single tag is the one the host returned for the annotation, carried through the viewer
    // and back to the form.
    EXPECT_THAT(library->calls, ElementsAre("asset Chair", "tags Chair", "select Chair with 1 tags"));
    EXPECT_FALSE(root->presentedViewController()) << "viewer and sheet closed first";
}

TEST_F(ARModelLibraryTest, BeforeElevenThreeATileIsChosenAtOnceAfterTheLimitation) {
    // Set before the library opens, so the picker runs under the old version from the start.
    UIKit::PlatformSettings::setSystemVersion("11.2");
    auto picker = openLibrary();
    library->calls.clear();
    ASSERT_TRUE(picker->collectionView()->simulateTapItem(IndexPath::forItem(1, 0)));
    advance(1);
    // No asset or annotation is requested because no viewer opens, hence the 0 tags. The
    // limitation is reported first, then the choice, and the sheet closes without a Done button.
    EXPECT_THAT(library->calls, ElementsAre("limitation", "select Table with 0 tags"));
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(ARModelLibraryTest, ScanIsOfferedForMarkersAndOpensTheViewerOnTheWholeLibrary) {
    {
        auto picker = openLibrary();
        EXPECT_FALSE(picker->choiceSelectionNavigationController()->rightBarButtonItem()) << "no markers, no scan";
        root->dismiss(false);
        advance(1);
    }
    // Changes only the chair in Showroom, since each set holds its own copy. One model with a
    // marker in the whole library is enough for the button.
    library->sets[0].models[0].markerFilePaths = {"markers/chair.jpg"};
    // Scanning needs the camera, so permission is granted before the button is used.
    UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera, UIKit::AuthorizationStatus::authorized);
    auto picker = openLibrary();
    auto scan = picker->choiceSelectionNavigationController()->rightBarButtonItem();
    ASSERT_TRUE(scan);
    library->calls.clear();
    picker->scanTapped();
    advance(1);
    auto viewer = std::dynamic_pointer_cast<plexora::ARViewController>(picker->presentedViewController());
    ASSERT_TRUE(viewer);
    // A scan hands over all the sets and no chosen model, unlike a tile tap. That is why only
    // markers are requested and no asset yet.
    EXPECT_EQ(viewer->dataSource().sets(), library->sets);
    EXPECT_FALSE(viewer->dataSource().model());
    EXPECT_THAT(library->calls, ElementsAre("markers"));
}

TEST_F(ARModelLibraryTest, AClosedLibraryIsFreed) {
    std::weak_ptr<ARListCompositionalCollectionViewController> gone;
    // Keeps the completions stored in the host beyond the picker's life, as a slow download would.
    library->holdThumbnails = true;
    {
        auto picker = openLibrary();
        // The strong reference ends with this block, leaving the presented sheet as the owner
        // until it is dismissed.
        gone = picker;
    }
    root->dismiss(false);
    advance(1);
    // Late answers must cope with a picker that is gone. The completions stay in the list
    // afterwards, so one that held the picker strongly would keep it alive and fail the next
    // check.
    for (auto& completion : library->held) completion(markerPicture(32, 32));
    EXPECT_TRUE(gone.expired());
}

TEST_F(ARModelLibraryTest, AToolTipShowsUnderTheBarInCompactFormsAndATapOnTheBarTogglesIt) {
    // One tool tip view is shared by the whole app, so having a superview is what tells whether it
    // is showing.
    auto& pop = *plexora::Pop::shared();
    // The returned picker is not kept; the presented sheet holds it.
    openLibrary({}, std::string("Pick the showroom piece"));
    EXPECT_TRUE(pop.superview()) << "shown as the sheet appears";
    EXPECT_TRUE(driver->findView("Pick the showroom piece"));
    advance(4);
    EXPECT_FALSE(pop.superview()) << "gone after three seconds";
    auto* bar = driver->findViewByClass("ChoiceSelectionNavigationBar");
    ASSERT_TRUE(bar);
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*bar));
    EXPECT_TRUE(pop.superview()) << "a tap shows it again";
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*bar));
    // Hiding takes a moment, so time passes before the view is expected to be gone.
    advance(1);
    EXPECT_FALSE(pop.superview()) << "and the next hides it";

    // A regular form never shows it, on appearance or on a tap.
    root->dismiss(false);
    advance(1);
    // Set before the second opening, so the new library is in a regular form from its first
    // appearance.
    library->mode = plexora::FormViewMode::regular;
    openLibrary({}, std::string("Pick the showroom piece"));
    EXPECT_FALSE(pop.superview());
    auto* regularBar = driver->findViewByClass("ChoiceSelectionNavigationBar");
    ASSERT_TRUE(regularBar);
    // The same gesture that showed the tip in the compact form, fired on the new sheet's bar, must
    // now have no effect.
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*regularBar));
    EXPECT_FALSE(pop.superview());
}

}  // namespace armodellibrary
