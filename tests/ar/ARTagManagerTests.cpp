// The tag manager alone: the next tag's number, and every change kept for
// undo and redo and mirrored in the linked session.

#include "ARTestSupport.h"

#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace artagmanager {

using namespace artest;
using ::testing::ElementsAre;

// A session that writes down what the manager tells it.
class RecordingSession final : public plexora::ARTrackingViewController {
public:
    void addTag(const rr::ARTag& tag) override { calls.push_back("add " + tag.id); }
    void removeTag(const rr::ARTag& tag) override { calls.push_back("remove " + tag.id); }
    // The text is written down too, so an edit and its undo can be told apart. A tag with no text
    // leaves a trailing space after its id, as in "update b ".
    void updateTag(const rr::ARTag& tag) override { calls.push_back("update " + tag.id + " " + tag.text); }
    std::vector<std::string> calls;
};

// Keeps the manager's own order, which the tests compare as well as the contents.
std::vector<std::string> ids(const plexora::ARViewTagManager& manager) {
    std::vector<std::string> out;
    for (const auto& tag : manager.tags()) out.push_back(tag.id);
    return out;
}

// Only titles made wholly of the digits 0 to 9 count, so signs, spaces and other scripts' digits
// are passed over. "007" reads as 7 and gives 8. A number too large to hold is skipped, leaving 4
// to give 5. With no number at all the count starts at 1.
TEST(ARTagManagerTest, TheNextNumberFollowsTheLargestPlainNumber) {
    struct Case {
        std::vector<const char*> titles;
        long next;
    } cases[] = {
        {{}, 1},      {{"", "x", "+3", " 3", "3 ", "٣"}, 1}, {{"2", "10", "x"}, 11}, {{"1", "3"}, 4},
        {{"007"}, 8}, {{"99999999999999999999999", "4"}, 5},
    };
    for (const auto& c : cases) {
        plexora::ARViewTagManager manager;
        std::vector<rr::ARTag> tags;
        for (size_t i = 0; i < c.titles.size(); ++i)
            tags.push_back(tagAt("t" + std::to_string(i), c.titles[i], 0, 0, 0));
        manager.set(tags);
        EXPECT_EQ(manager.nextTagNumber(), c.next) << ::testing::PrintToString(c.titles);
    }
}

TEST(ARTagManagerTest, ChangesUndoAndRedoThroughTheLinkedSession) {
    auto manager = std::make_shared<plexora::ARViewTagManager>();
    auto session = UIKit::UIViewController::make<RecordingSession>();
    // Linked before the tags are set, so the session hears of the loaded tags as additions too.
    // Those calls are cleared afterwards to leave only the changes.
    manager->setTrackingViewController(session);
    manager->set({tagAt("a", "1", 0, 0, 0), tagAt("b", "2", 0, 0, 0)});
    EXPECT_FALSE(manager->canUndo()) << "loaded tags are not a change";
    EXPECT_THAT(session->calls, ElementsAre("add a", "add b"));
    session->calls.clear();

    manager->addTag(tagAt("c", "3", 1, 0, 0), true);
    EXPECT_EQ(manager->nextTagNumber(), 4);
    manager->undo();
    EXPECT_THAT(ids(*manager), ElementsAre("a", "b"));
    EXPECT_EQ(manager->nextTagNumber(), 3) << "the number of the last tag is handed out again";
    EXPECT_TRUE(manager->canRedo());
    manager->redo();
    EXPECT_THAT(ids(*manager), ElementsAre("a", "b", "c"));

    manager->removeTag(tagAt("a", "1", 0, 0, 0), true);
    manager->undo();
    EXPECT_THAT(ids(*manager), ElementsAre("b", "c", "a")) << "an undone removal comes back at the end";
    // The redo finds the tag by its identity and not by its old place, since the undo had moved it
    // from the front to the end.
    manager->redo();
    EXPECT_THAT(ids(*manager), ElementsAre("b", "c"));

    // A copy, so changing its text does not touch the manager until updateTag is called. The front
    // tag is "b" by now.
    auto edited = manager->tags().front();
    edited.text = "Leg";
    manager->updateTag(edited, true);
    manager->undo();
    EXPECT_EQ(manager->tags().front().text, "");
    EXPECT_THAT(session->calls, ElementsAre("add c", "remove c", "add c", "remove a", "add a", "remove a",
                                            "update b Leg", "update b "));

    // Unknown and unchanged tags leave everything as it is.
    session->calls.clear();
    // The undo above has left a step to redo. A newly recorded change would discard it, so an
    // unchanged answer shows that none of the three calls was recorded.
    const bool couldRedo = manager->canRedo();
    manager->updateTag(manager->tags().front(), true);
    manager->updateTag(tagAt("zz", "9", 0, 0, 0), true);
    manager->removeTag(tagAt("zz", "9", 0, 0, 0), true);
    EXPECT_TRUE(session->calls.empty());
    EXPECT_EQ(manager->canRedo(), couldRedo) << "no step was recorded";

    // Empties the tags and both histories in one go. The session is not told, so a linked viewer
    // keeps what it had been given.
    manager->flush();
    EXPECT_TRUE(manager->tags().empty());
    EXPECT_FALSE(manager->canUndo());
    EXPECT_FALSE(manager->canRedo());
    EXPECT_TRUE(session->calls.empty()) << "a flush tells no viewer";
}

TEST(ARTagManagerTest, ANewTagHasAnIdentifierNoOtherTagHas) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        auto tag = rr::ARTag::make({{1, 2, 3}}, "1", "", {{0, 0, 1}});
        // The arguments are the same on every pass, so the identifier cannot come from the tag's
        // contents. insert reports false in second if the id was seen before.
        EXPECT_TRUE(seen.insert(tag.id).second);
        EXPECT_EQ(tag.geometry().position, (rr::ARPosition{1, 2, 3}));
    }
}

}  // namespace artagmanager
