// Saving the form for state restoration and getting it back once.
#include "engine/EngineTestSupport.h"

#include "UISDK/StateRestoration/StateRestoration.h"

#include "RIRavaRodidirov/Form/Services/FormCoding.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/UserActivity.h"
#include "UIKit/UIApplication.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using Foundation::NSUserActivity;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests reach the interactor only through the notification centre, so these strings must equal
// the ones it observes. With a different spelling a post would reach nobody, and a test that
// expects nothing to be written would still pass.
const Foundation::Notification::Name encodeName("FormStateRestorationEncode");
const Foundation::Notification::Name removeName("FormStateRestorationRemoveEncodedData");

// Runs in tablet mode, where saved state lives in the screen's user activity under the key
// "order". On a phone it lives in the form store instead, so the phone tests switch the mode off
// first.
class RestorationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setTablet(true);
        // Screen and test share one activity object, so what a test posts or prepares is what the
        // restoring interactor later finds through its screen.
        presenter->screen->activity = activity;
        plexora::StateRestoration::shared().setCurrentLiveComponent(component());
    }
    // Assertions follow a post directly, without settle(), so they rely on observers having run
    // before this returns.
    void post(const Foundation::Notification::Name& name, Foundation::AnyObject object) {
        Foundation::NotificationCenter::defaultCenter().post(name, std::move(object));
    }
    // An interactor built as the router builds one for the live component.
    std::shared_ptr<plexora::FormInteractor> restoringInteractor() {
        // The old screen's teardown cleared the live component; the shell sets it again.
        plexora::StateRestoration::shared().setCurrentLiveComponent(component());
        auto interactor = makeInteractor();
        // An interactor with a restored component tries the saved state before it asks the
        // service. The fetch clears the component again, as the first test checks.
        interactor->restoredComponent = plexora::StateRestoration::shared().currentLiveComponent();
        return interactor;
    }
    std::shared_ptr<NSUserActivity> activity = std::make_shared<NSUserActivity>("scene");
};

TEST_F(RestorationTest, SavedFormComesBackOnceIntoANewScreen) {
    // Loading the first form already puts one entry in presenter->loaded, which is why the
    // restored form is looked for at index 1 below.
    auto first = loadedInteractor(makeForm({text("name", "typed")}));
    post(encodeName, activity);
    ASSERT_TRUE(activity->userInfo() && activity->userInfo()->contains("order"));
    // The first interactor has to go before the second is built. Its teardown clears the live
    // component, and doing that later would undo what restoringInteractor() has just set.
    first.reset();

    auto second = restoringInteractor();
    second->fetchForm();
    settle();
    EXPECT_THAT(service->requests, IsEmpty());
    ASSERT_EQ(presenter->loaded.size(), 2u);
    const auto& [form, changeSet] = presenter->loaded[1];
    EXPECT_EQ(textOf(form, "name"), "typed");
    // A restored form is presented with an empty change set: its values are already in place and
    // no field is announced as changed.
    EXPECT_TRUE(changeSet.fieldAccessPathArray().empty());
    EXPECT_TRUE(second->decoded());
    EXPECT_FALSE(second->restoredComponent);
    EXPECT_FALSE(activity->userInfo()->contains("order")) << "saved state is used once";

    // Saved again and fetched again on the same screen: no second restore.
    post(encodeName, activity);
    // Dropping both the current and the initial form makes fetchForm() start from nothing. The
    // activity holds a fresh entry again, yet the single request shows that this interactor,
    // having decoded once, goes to the service.
    second->setForm(std::nullopt);
    second->initialForm.reset();
    second->fetchForm();
    EXPECT_EQ(service->kinds(), std::vector<std::string>{"form"});
}

TEST_F(RestorationTest, EncodeWritesOnlyForTheLiveComponentAndAnActivity) {
    auto interactor = loadedInteractor(makeForm({text("name", "typed")}));
    // The posted object must be a user activity. A string wrapped in AnyObject is ignored, and the
    // screen's own activity is not used in its place.
    post(encodeName, Foundation::AnyObject::of(std::string("not an activity")));
    EXPECT_FALSE(activity->userInfo());
    // The interactor still shows the default component while "invoice" is live, so the save is not
    // its business and the activity stays without user info.
    plexora::StateRestoration::shared().setCurrentLiveComponent(component("invoice"));
    post(encodeName, activity);
    EXPECT_FALSE(activity->userInfo());
    plexora::StateRestoration::shared().setCurrentLiveComponent(component());
    // An unrelated entry is put in first to show that saving merges into the user info. Two saves
    // then leave two keys, "other" and "order", not three.
    NSUserActivity::Dictionary other;
    other.set("other", Foundation::PropertyListValue(std::string("kept")));
    activity->addUserInfoEntries(other);
    post(encodeName, activity);
    post(encodeName, activity);
    EXPECT_EQ(activity->userInfo()->size(), 2u) << "one entry for the form, replaced by the later save";
    EXPECT_TRUE(activity->userInfo()->contains("other"));
}

TEST_F(RestorationTest, EncodeBeforeTheFormHasLoadedWritesNothing) {
    auto interactor = makeInteractor();
    // Registers the observer explicitly, so the untouched activity shows that a missing form is
    // not saved, rather than that nobody heard the post.
    interactor->addObserver();
    post(encodeName, activity);
    EXPECT_FALSE(activity->userInfo());
}

TEST_F(RestorationTest, RemoveNoticeClearsTheGivenActivityTheScreensActivityAndTheStore) {
    auto interactor = loadedInteractor(makeForm({text("name", "typed")}));
    post(encodeName, activity);
    // On a tablet the encode notice fills the activity, so the store is filled by hand. State now
    // sits in the screen's activity and in the store, and the activity given below adds a third
    // place.
    RIRavaRodidirov::FormEncoder({*interactor->form(), {}, {}, {}}).storeInStore();
    auto given = std::make_shared<NSUserActivity>("other scene");
    NSUserActivity::Dictionary entry;
    entry.set("order", Foundation::PropertyListValue(std::string("x")));
    given->addUserInfoEntries(entry);
    // Only the other scene's activity is named in the notice, yet all three places must be emptied
    // by this one post.
    post(removeName, given);
    EXPECT_FALSE(given->userInfo()->contains("order"));
    EXPECT_FALSE(activity->userInfo()->contains("order"));
    EXPECT_FALSE(RIRavaRodidirov::FormDecoder::storeHoldsForm());
    // An activity without user info keeps none.
    auto bare = std::make_shared<NSUserActivity>("bare");
    // Removing from an activity without user info must not leave an empty dictionary behind,
    // because other checks here tell "no user info" from "no entry".
    post(removeName, bare);
    EXPECT_FALSE(bare->userInfo());
}

TEST_F(RestorationTest, UnusableSavedStateLoadsTheFormNormally) {
    // Each case writes a different unusable "order" entry, and all must end alike: one ordinary
    // form request, the entry gone and nothing shown to the user.
    struct Case {
        const char* name;
        std::function<void(NSUserActivity&)> prepare;
    } cases[] = {
        {"entry that is not data",
         [](NSUserActivity& a) {
             NSUserActivity::Dictionary d;
             d.set("order", Foundation::PropertyListValue(std::string("text")));
             a.addUserInfoEntries(d);
         }},
        {"data that names no saved form",
         [](NSUserActivity& a) {
             NSUserActivity::Dictionary d;
             // The type is right this time, so the entry gets past a check for data and fails only
             // when its content is decoded.
             d.set("order", Foundation::PropertyListValue(Foundation::Data::fromString("garbage")));
             a.addUserInfoEntries(d);
         }},
        {"saved form of another component",
         [](NSUserActivity& a) {
             // These bytes are a properly encoded form, but one of the "invoice" component. Only
             // the comparison with the component being restored can turn it down.
             auto bytes = RIRavaRodidirov::FormEncoder({makeForm({}, "invoice"), {}, {}, {}}).encodedData();
             NSUserActivity::Dictionary d;
             d.set("order", Foundation::PropertyListValue(Foundation::Data(*bytes)));
             a.addUserInfoEntries(d);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        activity->setUserInfo(std::nullopt);
        c.prepare(*activity);
        // The order matters: dropping the requests queues answers for the previous case, settle()
        // delivers them, and only then are the presenter's calls cleared. Clearing them earlier
        // would let old answers count against this case.
        service->requests.clear();
        settle();  // the guard answers for each call dropped
        presenter->calls.clear();
        auto interactor = restoringInteractor();
        interactor->fetchForm();
        settle();
        EXPECT_EQ(service->kinds(), std::vector<std::string>{"form"});
        // A failed decode must not leave a half-restored form behind as the initial form.
        EXPECT_FALSE(interactor->overridenInitialForm);
        // The entry is removed although it could not be used, so the same bad state is not tried
        // again at the next launch.
        EXPECT_FALSE(activity->userInfo()->contains("order"));
        EXPECT_THAT(presenter->calls, IsEmpty()) << "a failed restore shows nothing";
    }
}

TEST_F(RestorationTest, ScreenNotYetInAWindowLoadsNormallyAndLeavesTheEntry) {
    auto first = loadedInteractor(makeForm({text("name", "typed")}));
    post(encodeName, activity);
    first.reset();
    // The store gets a form as well, to show that a tablet does not fall back to it: the form is
    // requested from the service and the store is emptied all the same.
    RIRavaRodidirov::FormEncoder({makeForm({}), {}, {}, {}}).storeInStore();
    // Without an activity on the screen the interactor has no way to the saved entry, so the entry
    // can be neither read nor removed and must still be there afterwards.
    presenter->screen->activity = nullptr;
    auto second = restoringInteractor();
    second->fetchForm();
    EXPECT_EQ(service->kinds(), std::vector<std::string>{"form"});
    EXPECT_TRUE(activity->userInfo()->contains("order"));
    EXPECT_FALSE(RIRavaRodidirov::FormDecoder::storeHoldsForm());
}

TEST_F(RestorationTest, PhoneSavesOnTerminationAndRestoresFromTheStore) {
    // Replaces the tablet mode from SetUp before an interactor exists, so both interactors run as
    // on a phone from the start.
    setTablet(false);
    auto first = loadedInteractor(makeForm({text("name", "typed")}));
    post(encodeName, activity);
    EXPECT_FALSE(activity->userInfo()) << "phones ignore the named notifications";
    // The termination notice carries no object, so there is no activity to write to and the form
    // goes to the store.
    post(UIKit::UIApplication::willTerminateNotification(), nullptr);
    ASSERT_TRUE(RIRavaRodidirov::FormDecoder::storeHoldsForm());
    first.reset();
    auto second = restoringInteractor();
    second->fetchForm();
    settle();
    ASSERT_EQ(presenter->loaded.size(), 2u);
    EXPECT_EQ(textOf(presenter->loaded[1].first, "name"), "typed");
    EXPECT_FALSE(RIRavaRodidirov::FormDecoder::storeHoldsForm());
    // Restored values become the baseline for comparison, so a form that has just come back does
    // not count as modified.
    EXPECT_FALSE(second->checkFormHasModified());
}

TEST_F(RestorationTest, PhoneWithAnEmptyStoreFetchesAfterTheFailedDecode) {
    setTablet(false);
    auto interactor = restoringInteractor();
    interactor->fetchForm();
    settle();
    EXPECT_EQ(service->kinds(), std::vector<std::string>{"form"});
    // The flag says that decoding was attempted, not that it succeeded: it is true here with an
    // empty store as well as after a real restore.
    EXPECT_TRUE(interactor->decoded());
}

}  // namespace
}  // namespace enginetest
