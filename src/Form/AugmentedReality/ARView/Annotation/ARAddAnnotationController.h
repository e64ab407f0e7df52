#pragma once
// The editor of one tag in the pickers' sheet: two rows, the title (at most
// two characters, the tag's number) and the note. It edits a copy of the
// tag; Save is on only while the title holds more than spaces, hands the
// copy to the screen (for an existing tag only when it changed) and closes
// the sheet. For a new tag the screen shows a placeholder badge while the
// editor is open, which goes when the editor goes, saved or not. The sheet
// follows the rows' height.

#include "Form/AugmentedReality/ARView/ARAddAnnotationControllerDelegate.h"
#include "Form/AugmentedReality/ARView/Annotation/ARAddAnnotationTextViewCell.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNominalTableAdapter.h"
#include "PluginController/KeyboardToggleProtocol.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include <memory>

namespace plexora {

class ChoiceSelectionBarButtonItem;

class ARAddAnnotationController final : public ChoiceSelectionNominalTableAdapter,
                                        public UIKit::UITableViewDataSource,
                                        public ARAddAnnotationTextViewCellDelegate,
                                        public KeyboardToggle<ARAddAnnotationController> {
public:
    using FieldType = ARAddAnnotationTextViewCell::FieldType;
    static constexpr long restrictedTitleCharacters = 2;
    static constexpr UIKit::CGFloat estimatedRowHeight = 24;
    static constexpr UIKit::CGFloat sheetWidth = 375;
    // Under the sheet's bar.
    static constexpr UIKit::CGFloat sheetContentHeight = 150;

    ARAddAnnotationController(RIRavaRodidirov::ARTag tag, bool isNew,
                              std::weak_ptr<ARAddAnnotationControllerDelegate> delegate);
    // Reports height 0 and takes the placeholder badge out of the scene.
    ~ARAddAnnotationController() override;
    std::string className() const override { return "ARAddAnnotationController"; }

    const RIRavaRodidirov::ARTag& tag() const { return m_tag; }
    const RIRavaRodidirov::ARTag& originalTag() const { return m_originalTag; }
    std::shared_ptr<ARAddAnnotationControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ARAddAnnotationControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    std::shared_ptr<ARTagNode> placeholderNode() const { return m_placeholderNode.lock(); }
    const std::shared_ptr<ChoiceSelectionBarButtonItem>& saveItem() const { return m_saveItem; }

    bool prefersPopOverTitle() const override { return true; }
    void viewDidLoad() override;
    // The keyboard is watched only while the editor is on screen.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;

    // Save: nothing while the title is empty.
    void save();
    void nextTapped(FieldType fieldType) override;
    void textViewDidChange(const std::optional<std::string>& text, FieldType fieldType) override;
    void dragDidChange(UIKit::CGFloat height) override;

    bool shouldRespondForKeyboardNotification() const override { return true; }
    // A keyboard coming up re-fits the sheet; one going down changes nothing.
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;

private:
    ARAddAnnotationTextViewCell* row(FieldType fieldType);
    void setSaveEnabled(bool enabled);

    std::weak_ptr<ARTagNode> m_placeholderNode;
    RIRavaRodidirov::ARTag m_tag;
    RIRavaRodidirov::ARTag m_originalTag;
    std::weak_ptr<ARAddAnnotationControllerDelegate> m_delegate;
    bool m_isNew;
    // The sheet's bar holds its right item weakly.
    std::shared_ptr<ChoiceSelectionBarButtonItem> m_saveItem;
};

// Opens the editor for the AR screens: the editor framed in the pickers'
// bar, in a sheet (a pop-over on a tablet) pointing at the tag's point, with
// no dimming behind it. Called once at start-up.
void installARAnnotationEditor();

}  // namespace plexora
