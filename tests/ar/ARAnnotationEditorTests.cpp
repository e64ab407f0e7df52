// The tag editor as a person meets it in its sheet: a title row that takes
// two characters and hands Return on, a note row that keeps what is typed,
// Save that is on only for a real title and speaks only for a change, the
// placeholder badge of a new tag, and the sheet that leaves the scene
// undimmed and follows the rows.

#include "ARTestSupport.h"

#include "Form/AugmentedReality/ARView/ARAddAnnotationControllerDelegate.h"
#include "Form/AugmentedReality/ARView/ARTagEditing.h"
#include "Form/AugmentedReality/ARView/Annotation/ARAddAnnotationController.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Utilities/Translator.h"

#include "SceneKit/SCNNode.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace arannotationeditor {

using namespace artest;
using plexora::ARAddAnnotationController;
using plexora::KQLocalizedString;

// Hears the editor as a screen would, and hangs placeholder badges under a
// node of its own.
class EditorListener final : public plexora::ARAddAnnotationControllerDelegate {
public:
    void update(const rr::ARTag& tag, ARAddAnnotationController&) override { updates.push_back(tag); }
    std::shared_ptr<plexora::ARTagNode> addPlaceholder(const rr::ARTag& tag,
                                                       ARAddAnnotationController&) override {
        ++placeholdersAsked;
        auto node = std::make_shared<plexora::ARTagNode>(tag, 35);
        scene->addChildNode(node);
        return node;
    }
    void didChangeHeight(const rr::ARTag&, UIKit::CGFloat height, ARAddAnnotationController&) override {
        heights.push_back(height);
    }

    std::vector<rr::ARTag> updates;
    std::vector<UIKit::CGFloat> heights;
    int placeholdersAsked = 0;
    std::shared_ptr<SceneKit::SCNNode> scene = std::make_shared<SceneKit::SCNNode>();
};

class ARAnnotationEditorTest : public ARFixture {
protected:
    void SetUp() override {
        ARFixture::SetUp();
        root->view()->setBackgroundColor(UIKit::UIColor::orange());
    }
    void TearDown() override {
        editor.reset();
        ARFixture::TearDown();
    }
    ARAddAnnotationController& open(const rr::ARTag& tag, bool isNew) {
        plexora::presentAnnotationEditor(*root, tag, isNew, listener, root->view(), {120, 300});
        advance(1);
        auto sheet = editorSheet(*root);
        EXPECT_TRUE(sheet);
        editor = sheet ? editorIn(*sheet) : nullptr;
        EXPECT_TRUE(editor);
        return *editor;
    }
    void forgetEditor() {
        closed = editor;
        editor.reset();
        advance(1);
    }
    UIKit::UITextView& row(const std::string& name) {
        auto* view = dynamic_cast<UIKit::UITextView*>(driver->findTextInput(name));
        EXPECT_TRUE(view) << name;
        return *view;
    }
    UIKit::UITextView& title() { return row("ar.annotation.title"); }
    UIKit::UITextView& note() { return row("ar.annotation.description"); }
    bool saveEnabled() {
        const auto& item = editor->saveItem();
        EXPECT_EQ(item->isEnabled(), item->button()->isEnabled()) << "the item and its button agree";
        return item->isEnabled();
    }

    std::shared_ptr<EditorListener> listener = std::make_shared<EditorListener>();
    std::shared_ptr<ARAddAnnotationController> editor;
    std::weak_ptr<ARAddAnnotationController> closed;
    rr::ARTag seat = tagAt("t1", "3", 0.1, 0.5, -0.2, "Seat");
};

TEST_F(ARAnnotationEditorTest, TheTitleTakesTwoCharactersAndReturnMovesToTheNote) {
    struct Case {
        const char* name;
        std::string start;
        std::function<void(UIKit::UITextView&)> act;
        std::string after;
    } cases[] = {
        {"a second digit", "4", [](UIKit::UITextView& t) { t.type("2"); }, "42"},
        {"a third is refused", "42", [](UIKit::UITextView& t) { t.type("7"); }, "42"},
        {"five pasted digits are refused whole", "", [](UIKit::UITextView& t) { t.paste("12345"); }, ""},
        {"two pasted digits go in", "", [](UIKit::UITextView& t) { t.paste("12"); }, "12"},
        {"a long title may shrink", "123", [](UIKit::UITextView& t) { t.deleteBackward(); }, "12"},
        {"characters as a person counts them", "4", [](UIKit::UITextView& t) { t.type("👍🏽"); },
         "4👍🏽"},
        {"Return inserts nothing", "4", [](UIKit::UITextView& t) { t.type("\n"); }, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tag = seat;
        tag.title = c.start;
        open(tag, false);
        auto& t = title();
        ASSERT_TRUE(driver->tap(t));
        t.setSelectedRange({Foundation::Strings::utf16Count(c.start), 0});
        c.act(t);
        driver->pump();
        EXPECT_EQ(t.text(), c.after);
        EXPECT_EQ(editor->tag().title, c.after);
        root->dismiss(false);
        advance(1);
        forgetEditor();
        EXPECT_TRUE(closed.expired());
    }

    open(seat, false);
    EXPECT_TRUE(note().isFirstResponder()) << "the note takes the keyboard as the editor appears";
    ASSERT_TRUE(driver->tap(title()));
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_TRUE(note().isFirstResponder()) << "Return in the title moves on to the note";
    EXPECT_EQ(title().text(), "3");
    ASSERT_TRUE(driver->pressReturn());
    ASSERT_TRUE(driver->typeInto(note(), "worn"));
    EXPECT_EQ(editor->tag().text, "Seat\nworn") << "in the note Return is a line break";
}

TEST_F(ARAnnotationEditorTest, SpacesAreNoTitleAndTheNoteKeepsWhatIsTyped) {
    open(seat, false);
    EXPECT_EQ(editor->title(), KQLocalizedString("ar.annotation.notes"));
    EXPECT_TRUE(saveEnabled());
    ASSERT_TRUE(driver->clearText(title()));
    EXPECT_FALSE(saveEnabled());
    ASSERT_TRUE(driver->typeInto(title(), "  "));
    EXPECT_EQ(title().text(), "  ");
    EXPECT_EQ(editor->tag().title, "") << "spaces alone are stored as no title";
    EXPECT_FALSE(saveEnabled());
    (void)driver->tapButton(KQLocalizedString("ar.annotation.save"));
    advance(1);
    EXPECT_TRUE(editorSheet(*root)) << "a disabled Save closes nothing";
    editor->save();
    advance(1);
    EXPECT_TRUE(editorSheet(*root)) << "Save reached anyway does nothing";
    EXPECT_TRUE(listener->updates.empty());

    ASSERT_TRUE(driver->clearText(title()));
    ASSERT_TRUE(driver->typeInto(title(), " 7"));
    EXPECT_EQ(editor->tag().title, "7");
    EXPECT_TRUE(saveEnabled());
    ASSERT_TRUE(driver->clearText(note()));
    EXPECT_EQ(note().text(), "");
    EXPECT_TRUE(driver->findView(KQLocalizedString("ar.annotation.description.placeholder")))
        << "the empty note shows its placeholder";
    ASSERT_TRUE(driver->typeInto(note(), "  Loose screw\n  under the seat  "));
    EXPECT_FALSE(driver->findView(KQLocalizedString("ar.annotation.description.placeholder")));
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
    advance(1);
    ASSERT_EQ(listener->updates.size(), 1u);
    const auto& saved = listener->updates[0];
    EXPECT_EQ(saved.text, "  Loose screw\n  under the seat  ");
    EXPECT_EQ(saved.title, "7");
    EXPECT_EQ(saved.id, seat.id);
    EXPECT_EQ(saved.geometry(), seat.geometry()) << "the place passes through";
    EXPECT_EQ(saved.camera, seat.camera);
    EXPECT_FALSE(editorSheet(*root)) << "Save closes the sheet";
}

TEST_F(ARAnnotationEditorTest, SaveSpeaksForANewTagAndForAChangeOnly) {
    open(seat, false);
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
    advance(1);
    EXPECT_FALSE(editorSheet(*root));
    EXPECT_TRUE(listener->updates.empty()) << "an unchanged tag is not sent";
    forgetEditor();

    open(seat, false);
    ASSERT_TRUE(driver->typeInto(note(), " cushion"));
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
    advance(1);
    ASSERT_EQ(listener->updates.size(), 1u) << "a changed note alone is a change";
    EXPECT_EQ(listener->updates[0].text, "Seat cushion");
    forgetEditor();

    open(seat, false);
    ASSERT_TRUE(driver->typeInto(note(), "!"));
    tapBesideTheSheet(*root);
    EXPECT_FALSE(editorSheet(*root));
    EXPECT_EQ(listener->updates.size(), 1u) << "closed without Save, nothing is sent";
    forgetEditor();

    const auto fresh = tagAt("n1", "5", 0, 1, 0);
    open(fresh, true);
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
    advance(1);
    ASSERT_EQ(listener->updates.size(), 2u) << "a new tag is sent as it is";
    EXPECT_EQ(listener->updates[1], fresh);
}

TEST_F(ARAnnotationEditorTest, ANewTagsBadgeShowsUntilTheEditorGoesSavedOrNot) {
    for (const bool saves : {false, true}) {
        SCOPED_TRACE(saves ? "saved" : "closed beside the sheet");
        listener = std::make_shared<EditorListener>();
        std::weak_ptr<plexora::DraggableViewController> sheet;
        std::weak_ptr<plexora::ChoiceSelectionNavigationController> frame;
        {
            open(tagAt("n1", "5", 0, 1, 0), true);
            EXPECT_EQ(listener->placeholdersAsked, 1);
            auto badge = editor->placeholderNode();
            ASSERT_TRUE(badge);
            EXPECT_EQ(badge->parent(), listener->scene.get());
            EXPECT_EQ(badge->tag()->title, "5");
            sheet = editorSheet(*root);
            frame = editor->choiceSelectionNavigationController();
            ASSERT_FALSE(listener->heights.empty());
            EXPECT_GT(listener->heights.back(), 0) << "the rising sheet reports its height";
            if (saves)
                ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
            else
                tapBesideTheSheet(*root);
            advance(1);
        }
        forgetEditor();
        EXPECT_TRUE(closed.expired());
        EXPECT_TRUE(frame.expired());
        EXPECT_TRUE(sheet.expired()) << "the whole sheet is freed";
        EXPECT_TRUE(listener->scene->childNodes().empty()) << "the badge went with the editor";
        EXPECT_EQ(listener->heights.back(), 0) << "the last report is height 0";
        EXPECT_EQ(listener->updates.size(), saves ? 1u : 0u);
    }

    listener = std::make_shared<EditorListener>();
    open(seat, false);
    EXPECT_EQ(listener->placeholdersAsked, 0) << "an existing tag has its own node";
    EXPECT_FALSE(editor->placeholderNode());
}

TEST_F(ARAnnotationEditorTest, TheSheetLeavesTheSceneUndimmedAndFollowsTheRows) {
    open(seat, false);
    auto sheet = editorSheet(*root);
    ASSERT_TRUE(sheet);
    auto frame = editor->choiceSelectionNavigationController();
    ASSERT_TRUE(frame);
    EXPECT_EQ(sheet->preferredContentSize().width, 375);
    EXPECT_GT(sheet->preferredContentSize().height, 150) << "150 under the bar";
    EXPECT_EQ(sheet->dimmingViewColor(), UIKit::UIColor::clear());
    EXPECT_THAT(driver->visibleTexts(), ::testing::IsSupersetOf(std::vector<std::string>{
                                            KQLocalizedString("ar.annotation.notes"),
                                            KQLocalizedString("ar.annotation.save"), "3", "Seat"}));

    auto shot = driver->snapshot();
    ASSERT_TRUE(shot);
    const double s = shot->scale();
    EXPECT_EQ(shot->bitmap().pixel(int(20 * s), int(60 * s)).hexString(),
              UIKit::UIColor::orange().hexString())
        << "the screen behind the sheet is not darkened";
    if (const char* folder = std::getenv("PLX_AR_SNAPSHOTS"))
        driver->saveSnapshot(std::string(folder) + "/editor.png");

    const auto height = sheet->height();
    EXPECT_GT(height, frame->navigationBar().absoluteHeight());
    ASSERT_TRUE(driver->typeInto(note(), "\nUnder the seat\nLeft of the rail\nCheck monthly"));
    advance(1);
    EXPECT_GT(sheet->height(), height + 40) << "the sheet grows with the note";
    EXPECT_EQ(listener->heights.back(), sheet->height()) << "and says how high it now is";
    if (const char* folder = std::getenv("PLX_AR_SNAPSHOTS"))
        driver->saveSnapshot(std::string(folder) + "/editor-long.png");
}

}  // namespace arannotationeditor
